// The content criteria on files: what cannot be opened, special files, empty and marked-only
// files, read failures, and how the scanners read (block sizes, look-ahead, stopping early).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/CharTables.h"
#include "engine/ContentCriteria.h"
#include "engine/PhraseScanners.h"
#include "platform/Unicode.h"
#include "platform/posix/PosixFileSystem.h"
#include "tests/scanners/ScanSupport.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

using namespace std::string_literals;

// ---- The criteria object ----------------------------------------------------------------------

TEST(ContentCriteria, StartsEmpty) {
  const TContentCriteria c;
  EXPECT_TRUE(c.Phrase().empty());
  EXPECT_TRUE(c.PhraseVariants().Ansi.empty());
  EXPECT_TRUE(c.PhraseVariants().Unicode.empty());
  EXPECT_TRUE(c.PhraseVariants().Utf8.empty());
  EXPECT_EQ(c.Options(), 0);
}

TEST(ContentCriteria, PhraseKeepsItsThreeForms) {
  TContentCriteria c;
  c.SetPhrase(u"Gr\u00FC\u00DFe \U0001F600");
  EXPECT_EQ(c.PhraseVariants().Unicode, u"Gr\u00FC\u00DFe \U0001F600");
  EXPECT_EQ(c.PhraseVariants().Utf8,
            "Gr\xC3\xBC\xC3\x9F"
            "e \xF0\x9F\x98\x80");
  // Under a UTF-8 locale the 8-bit form is UTF-8 too.
  EXPECT_EQ(c.PhraseVariants().Ansi, c.PhraseVariants().Utf8);
}

TEST(ContentCriteria, FormsAreRebuiltOnlyWhenThePhraseChanges) {
  TContentCriteria c;
  const std::u16string phrase = u"a phrase long enough to live on the heap";
  c.SetPhrase(phrase);
  const char* before = c.PhraseVariants().Utf8.data();
  c.SetPhrase(phrase);
  EXPECT_EQ(c.PhraseVariants().Utf8.data(), before);
  c.SetPhrase(u"A PHRASE LONG ENOUGH TO LIVE ON THE HEAP");  // differs only in case: a change
  EXPECT_EQ(c.PhraseVariants().Utf8, "A PHRASE LONG ENOUGH TO LIVE ON THE HEAP");
}

TEST(ContentCriteria, AssignAndClear) {
  const TContentCriteria source = Criteria(u"needle", csoWholeWord | csoNegate);
  TContentCriteria copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Phrase(), u"needle");
  EXPECT_EQ(copy.PhraseVariants().Utf8, "needle");
  EXPECT_EQ(copy.Options(), csoWholeWord | csoNegate);
  copy.Clear();
  EXPECT_TRUE(copy.Phrase().empty());
  EXPECT_TRUE(copy.PhraseVariants().Utf8.empty());
  EXPECT_EQ(copy.Options(), 0);
}

// ---- Files that cannot be read, or hold nothing
// --------------------------------------------------

TEST(ContentMatches, EmptyPhraseAcceptsWithoutOpening) {
  FakeFileSystem fs;
  fs.AddFile("/d/locked.txt", "abc").cannotOpen = true;
  for (const TContentSearchOptions options : {0, int(csoNegate | csoWholeWord)}) {
    const TContentCriteria c = Criteria(u"", options);
    EXPECT_TRUE(c.Matches(u"/d/locked.txt", fs));
    EXPECT_TRUE(c.Matches(u"/d/missing.txt", fs));
  }
  EXPECT_TRUE(fs.filesOpened.empty());
}

TEST(ContentMatches, FilesThatCannotBeReadOrHoldNothing) {
  FakeFileSystem fs;
  fs.AddFile("/d/locked.txt", "abc").cannotOpen = true;
  fs.AddFolder("/d/folder/");
  fs.AddFile("/d/empty.txt", "");
  fs.AddFile("/d/mark-only.txt", "\xFF\xFE"s);
  fs.AddFile("/d/has.txt", "xxabcxx");
  fs.AddFile("/d/broken.txt", std::string(100, '-') + "abc").failReadAfter = 50;
  fs.AddFile("/d/broken-late.txt", "abc" + std::string(100, '-')).failReadAfter = 50;
  // A read that fails before the phrase is met leaves its absence unknown: the file then
  // matches neither way and tells why; an occurrence read before the failure stands.
  const struct {
    const char* name;
    bool expected, expectedNegated;
    int error;  // the error number told for a file that cannot be read, either way
  } rows[] = {
      {"/d/locked.txt", false, false, FakeFileSystem::kFailError},
      {"/d/folder", false, false, 0},
      {"/d/missing.txt", false, false, 0},
      {"/d/empty.txt", false, true, 0},
      {"/d/mark-only.txt", false, true, 0},
      {"/d/has.txt", true, false, 0},
      {"/d/broken.txt", false, false, MemoryReader::kReadError},
      {"/d/broken-late.txt", true, false, 0},
  };
  for (const auto& row : rows) {
    const std::u16string name = platform::Utf8ToUtf16(row.name);
    int error = -1;
    EXPECT_EQ(Criteria(u"abc", 0).Matches(name, fs, {}, &error), row.expected) << row.name;
    EXPECT_EQ(error, row.expected ? 0 : row.error) << row.name;
    error = -1;
    EXPECT_EQ(Criteria(u"abc", csoNegate).Matches(name, fs, {}, &error), row.expectedNegated)
        << row.name;
    EXPECT_EQ(error, row.expectedNegated ? 0 : row.error) << row.name;
  }
}

// Runs `body` in a child process and fails if it has not finished within a few seconds.
void ExpectFinishesQuickly(const std::function<bool()>& body, bool expected, const char* what) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(body() == expected ? 0 : 1);
  int status = 0;
  for (int waited = 0; waited < 500; ++waited) {
    if (::waitpid(child, &status, WNOHANG) == child) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": wrong verdict";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  ADD_FAILURE() << what << ": still scanning after 5 s";
}

TEST(ContentMatches, SpecialFilesOnDiskAreNeverScanned) {
  TempTree tree;
  tree.File("plain.txt", "a needle here");
  tree.Fifo("pipe");
  tree.Folder("folder/");
  tree.Symlink("pipe-link", tree.Path("pipe"));
  tree.Symlink("device", "/dev/null");  // a device: scanned, it would pass with csoNegate
  // A socket: opening it fails outright.
  const std::string socketPath = tree.Path("socket");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

  platform::PosixFileSystem fs;
  auto matches = [&](const std::string& path, TContentSearchOptions options) {
    return Criteria(u"needle", options).Matches(platform::Utf8ToUtf16(path), fs);
  };
  EXPECT_TRUE(matches(tree.Path("plain.txt"), 0));
  EXPECT_FALSE(matches(tree.Path("plain.txt"), csoNegate));
  for (const char* name : {"pipe", "pipe-link", "device", "folder", "socket", "missing"}) {
    for (const TContentSearchOptions options : {0, int(csoNegate)}) {
      const std::string path = tree.Path(name);
      ExpectFinishesQuickly([&] { return matches(path, options); }, false, name);
    }
  }
  ::close(fd);
}

// ---- How the scanners read
// -----------------------------------------------------------------------

TEST(ScannerReads, LookAheadPastTheBlockIsGivenBack8Bit) {
  MemoryReader reader(
      "----word"
      "s tail");
  EXPECT_FALSE(ScanAnsiStream(reader, "word", csoWholeWord, 8));
  ASSERT_GE(reader.reads.size(), 3u);
  EXPECT_EQ(reader.reads[0], 8u);
  EXPECT_EQ(reader.reads[1], 1u);  // the byte after the match, from the file
  EXPECT_EQ(reader.reads[2], 8u);  // the next block starts with that byte again
  EXPECT_EQ(reader.seeks, (std::vector<std::int64_t>{-1}));
}

TEST(ScannerReads, LookAheadAtTheEndOfTheFileFindsNothingToGiveBack) {
  MemoryReader reader("    word");  // exactly one block
  EXPECT_TRUE(ScanAnsiStream(reader, "word", csoWholeWord, 8));
  EXPECT_EQ(reader.reads, (std::vector<std::size_t>{8, 1}));
  EXPECT_TRUE(reader.seeks.empty());
}

TEST(ScannerReads, Utf8LookAheadReadsTheWholeCharacterOneByteAtATime) {
  for (const TContentSearchOptions options :
       {int(csoWholeWord), int(csoWholeWord | csoCaseSensitive)}) {
    MemoryReader reader(
        "----word"
        "\xC3\xA9 tail");
    EXPECT_FALSE(ScanUtf8Stream(reader, "word", options, 8));
    ASSERT_GE(reader.reads.size(), 5u);
    EXPECT_EQ(reader.reads[1], 1u);
    EXPECT_EQ(reader.reads[2], 1u);
    EXPECT_EQ(reader.reads[3], 1u);  // the space: it ends the character and is counted too
    EXPECT_EQ(reader.reads[4], 8u);
    EXPECT_EQ(reader.seeks, (std::vector<std::int64_t>{-3}));
  }
}

TEST(ScannerReads, Utf16LookAheadReadsOneUnit) {
  // 'word' ends the first block of 8 units; 's' begins the second.
  MemoryReader reader("-\0-\0-\0-\0w\0o\0r\0d\0s\0 \0"s);
  EXPECT_FALSE(ScanWideStream(reader, u"word", csoWholeWord, false, 16));
  ASSERT_GE(reader.reads.size(), 2u);
  EXPECT_EQ(reader.reads[0], 16u);
  EXPECT_EQ(reader.reads[1], 2u);
  EXPECT_EQ(reader.seeks, (std::vector<std::int64_t>{-2}));
}

TEST(ScannerReads, BlocksOfTheDocumentedSizeAndStopAtTheFirstAcceptedMatch) {
  std::string file(10 * ScanBufferSize, '-');
  file.replace(100, 6, "needle");
  file.replace(5 * ScanBufferSize, 6, "needle");
  MemoryReader reader(file);
  EXPECT_TRUE(ScanUtf8Stream(reader, "needle", 0));
  EXPECT_EQ(reader.reads, (std::vector<std::size_t>{ScanBufferSize}));
  EXPECT_EQ(reader.HighWater(), ScanBufferSize);

  // Whole Word rejects the first ('needles'); the second is four blocks on.
  file.replace(106, 1, "s");
  MemoryReader again(file);
  EXPECT_TRUE(ScanAnsiStream(again, "needle", csoWholeWord));
  EXPECT_EQ(again.HighWater(), 6 * ScanBufferSize);
  for (const std::size_t n : again.reads) EXPECT_EQ(n, ScanBufferSize);

  // Not found: read once, to the end, forwards.
  MemoryReader absent(std::string(3 * ScanBufferSize + 5, 'x'));
  EXPECT_FALSE(ScanWideStream(absent, u"needle", 0, false));
  EXPECT_EQ(absent.HighWater(), 3 * ScanBufferSize + 5);
  EXPECT_TRUE(absent.seeks.empty());
}

TEST(ScannerReads, MarkDispatchRewindsAFileWithoutAMark) {
  MemoryReader reader(
      "\xEF\xBB"
      "AB"s);
  EXPECT_TRUE(StreamContainsPhrase(reader, VariantsOf("AB"), 0));
  EXPECT_EQ(reader.seeks, (std::vector<std::int64_t>{-3}));
}

}  // namespace
}  // namespace vindrel::test
