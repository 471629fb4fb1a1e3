// Faults on real files during a content scan: files that shrink or vanish while they are
// scanned, files that cannot be read, signals arriving during reads, and a large sparse file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/ContentCriteria.h"
#include "engine/PhraseScanners.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/Unicode.h"
#include "tests/scanners/ScanSupport.h"
#include "tests/support/TempTree.h"
#include "tests/support/Unprivileged.h"

namespace vindrel::test {
namespace {

using namespace std::string_literals;

// The real file system with hooks around opening a file and a wrapper for its reader, so that
// a test can change the file at the moment it wants.
class HookedFileSystem final : public platform::FileSystem {
 public:
  std::function<void(const std::string&)> beforeOpen, afterOpen;  // given the raw path
  std::function<std::unique_ptr<platform::FileReader>(std::unique_ptr<platform::FileReader>,
                                                      const std::string& path)>
      wrap;

  bool ReadFolder(std::u16string_view folder, platform::FolderListing& listing) override {
    return real_.ReadFolder(folder, listing);
  }
  bool Describe(platform::FolderListing& listing, std::size_t index) override {
    return real_.Describe(listing, index);
  }
  std::unique_ptr<platform::FileReader> OpenContent(std::u16string_view path, int& error) override {
    const std::string raw = platform::Utf16ToUtf8(path);
    if (beforeOpen) beforeOpen(raw);
    auto reader = real_.OpenContent(path, error);
    if (reader && afterOpen) afterOpen(raw);
    if (reader && wrap) reader = wrap(std::move(reader), raw);
    return reader;
  }

 private:
  platform::PosixFileSystem real_;
};

// Passes reads through to the real file and, right after the first read of a whole block
// (more than the few bytes of the mark), truncates the file to `newSize` and sets `cut`.
class TruncatingReader final : public platform::FileReader {
 public:
  TruncatingReader(std::unique_ptr<platform::FileReader> inner, std::string path, off_t newSize,
                   bool& cut)
      : inner_(std::move(inner)), path_(std::move(path)), newSize_(newSize), cut_(cut) {}
  std::size_t Read(void* buffer, std::size_t count) override {
    const std::size_t n = inner_->Read(buffer, count);
    if (!cut_ && n > 3) {
      cut_ = true;
      if (::truncate(path_.c_str(), newSize_) != 0) ADD_FAILURE() << "truncate: " << errno;
    }
    return n;
  }
  bool Seek(std::int64_t offset) override { return inner_->Seek(offset); }

 private:
  std::unique_ptr<platform::FileReader> inner_;
  std::string path_;
  off_t newSize_;
  bool& cut_;
};

// A file is cut short after the scanner has read its first block. The scan goes on with what
// the file still holds: reads past the new end yield nothing, which ends the text, and the
// verdict is that of the text read up to there.
TEST(ContentFaults, FileShrinksWhileItIsScanned) {
  constexpr std::size_t kBlock = ScanBufferSize;
  auto utf16 = [](const std::string& ascii) {
    std::string out = "\xFF\xFE"s;
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
  };
  // 200,000 bytes of filler with words placed in them; UTF-16 files hold 100,000 units.
  auto text = [](std::initializer_list<std::pair<std::size_t, std::string>> words,
                 std::size_t size) {
    std::string s(size, '.');
    for (const auto& [at, word] : words) s.replace(at, word.size(), word);
    return s;
  };
  struct Row {
    const char* what;
    std::string content;
    off_t cutTo;  // -1: never cut
    TContentSearchOptions options;
    bool expected;  // csoNegate turns it
  };
  const std::string late = text({{100000, "needle"}}, 200000);
  const std::string early = text({{10000, "needle"}}, 200000);
  // 'needle' ends with the first block and 's' follows: Whole Word rejects it while the 's'
  // is there to be read.
  const std::string atBlockEnd = text({{kBlock - 6, "needles"}}, 200000);
  const std::string wide = utf16(text({{50000, "needle"}}, 100000));
  const Row rows[] = {
      {"the phrase lay past the cut", late, off_t(kBlock), 0, false},
      {"cut inside the phrase", late, 100003, 0, false},
      {"cut right after the phrase", late, 100006, 0, true},
      {"cut below the read position: the next read yields nothing", late, 1000, 0, false},
      {"found in the first block, before the cut mattered", early, 0, 0, true},
      {"uncut, Whole Word rejects 'needles'", atBlockEnd, -1, csoWholeWord, false},
      {"cut before the look-ahead: the end of the text is not a word character", atBlockEnd,
       off_t(kBlock), csoWholeWord, true},
      {"UTF-16 cut inside the phrase, an odd byte left", wide, 2 + 100000 + 7, 0, false},
      {"UTF-16 cut after the phrase, an odd byte left", wide, 2 + 100000 + 13, 0, true},
  };
  for (const Row& row : rows) {
    for (const TContentSearchOptions negate : {0, int(csoNegate)}) {
      TempTree tree;
      tree.File("shrinks.txt", row.content);
      HookedFileSystem fs;
      bool cut = false;
      if (row.cutTo >= 0) {
        fs.wrap = [&](std::unique_ptr<platform::FileReader> inner, const std::string& path) {
          return std::make_unique<TruncatingReader>(std::move(inner), path, row.cutTo, cut);
        };
      }
      const bool verdict = Criteria(u"needle", row.options | negate)
                               .Matches(platform::Utf8ToUtf16(tree.Path("shrinks.txt")), fs);
      EXPECT_EQ(verdict, row.expected != (negate != 0))
          << row.what << ", options " << int(row.options | negate);
      EXPECT_EQ(cut, row.cutTo >= 0) << row.what;
    }
  }
}

// A file removed after it was opened is still read to its end through the open handle; one
// removed before it could be opened does not match, with or without csoNegate.
TEST(ContentFaults, FileVanishes) {
  enum class When { AfterOpen, BeforeOpen };
  struct Row {
    const char* what;
    When when;
    const char* content;
    bool expected, expectedNegated;
  };
  const Row rows[] = {
      {"removed after opening, holds the phrase", When::AfterOpen, "a needle here", true, false},
      {"removed after opening, lacks it", When::AfterOpen, "nothing here", false, true},
      {"removed before opening, holds the phrase", When::BeforeOpen, "a needle here", false, false},
      {"removed before opening, lacks it", When::BeforeOpen, "nothing here", false, false},
  };
  for (const Row& row : rows) {
    for (const TContentSearchOptions options : {0, int(csoNegate)}) {
      TempTree tree;
      // Large enough that the scan reads several blocks after the name is gone.
      tree.File("goes.txt", std::string(3 * ScanBufferSize, ' ') + row.content);
      const std::string path = tree.Path("goes.txt");
      HookedFileSystem fs;
      auto remove = [](const std::string& p) { ASSERT_EQ(::unlink(p.c_str()), 0) << p; };
      (row.when == When::AfterOpen ? fs.afterOpen : fs.beforeOpen) = remove;
      const bool verdict = Criteria(u"needle", options).Matches(platform::Utf8ToUtf16(path), fs);
      EXPECT_EQ(verdict, options == 0 ? row.expected : row.expectedNegated)
          << row.what << ", options " << int(options);
      EXPECT_NE(::access(path.c_str(), F_OK), 0) << row.what << ": the file is still there";
    }
  }
}

// A file the user may not read (EACCES) does not match, with or without csoNegate, while a
// readable file beside it does. Checked in a child process that runs as 'nobody' when the
// tests run as root, since root reads everything.
TEST(ContentFaults, FileThatCannotBeReadForLackOfPermission) {
  TempTree tree;
  tree.File("locked.txt", "a needle here");
  tree.File("open.txt", "a needle here");
  ASSERT_EQ(::chmod(tree.Root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(tree.Path("open.txt").c_str(), 0644), 0);
  ASSERT_EQ(::chmod(tree.Path("locked.txt").c_str(), ::geteuid() == 0 ? 0600 : 0000), 0);
  const std::string locked = tree.Path("locked.txt"), open = tree.Path("open.txt");

  // The check's result: 0 when all holds, otherwise the first check that failed.
  enum Check { kAllHold = 0, kOpenNotDenied = 1, kLockedMatched = 2, kOpenNotMatched = 3 };
  const int status = RunUnprivileged([&] {
    const int fd = ::open(locked.c_str(), O_RDONLY);
    if (fd >= 0 || errno != EACCES) return kOpenNotDenied;
    platform::PosixFileSystem fs;
    for (const TContentSearchOptions options : {0, int(csoNegate), int(csoWholeWord)})
      if (Criteria(u"needle", options).Matches(platform::Utf8ToUtf16(locked), fs))
        return kLockedMatched;
    if (!Criteria(u"needle", 0).Matches(platform::Utf8ToUtf16(open), fs)) return kOpenNotMatched;
    return kAllHold;
  });
  ASSERT_GE(status, 0) << "the child died";
  if (status == kCannotChangeUser) GTEST_SKIP() << "cannot run as another user here";
  EXPECT_NE(status, kOpenNotDenied) << "opening the locked file was not EACCES";
  EXPECT_NE(status, kLockedMatched) << "a file that cannot be read matched";
  EXPECT_NE(status, kOpenNotMatched) << "the readable file did not match";
  EXPECT_EQ(status, kAllHold);
}

// Counts the SIGALRMs delivered.
std::atomic<int> gAlarms{0};
void CountAlarm(int) {
  gAlarms.fetch_add(1, std::memory_order_relaxed);
}

// SIGALRM every 50 microseconds while it lives, with a handler installed without SA_RESTART,
// so that any system call the signal interrupts fails with EINTR instead of resuming.
class AlarmStorm {
 public:
  AlarmStorm() {
    struct sigaction action {};
    action.sa_handler = CountAlarm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ok_ = ::sigaction(SIGALRM, &action, &previous_) == 0;
    itimerval timer{};
    timer.it_interval.tv_usec = 50;
    timer.it_value.tv_usec = 50;
    ok_ = ok_ && ::setitimer(ITIMER_REAL, &timer, nullptr) == 0;
  }
  ~AlarmStorm() {
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    // Ignoring the signal discards one still pending, which the previous (default) action
    // would turn into the end of the process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGALRM, &ignore, nullptr);
    ::sigaction(SIGALRM, &previous_, nullptr);
  }
  AlarmStorm(const AlarmStorm&) = delete;
  AlarmStorm& operator=(const AlarmStorm&) = delete;
  bool Ok() const { return ok_; }

 private:
  struct sigaction previous_ {};
  bool ok_ = false;
};

// Signals arriving all through a scan of a large file through the real reader change nothing:
// an interrupted read is tried again rather than taken for the end of the file, in every
// encoding. (Linux rarely interrupts a read of a regular file on a local disk, but the scan
// must be right on any file system that does.)
TEST(ContentFaults, SignalsDuringReadsChangeNothing) {
  // 8 MiB of text, with the phrase only at the very end. The phrase's letter 'z' occurs
  // nowhere else, so that even an unoptimised sanitizer build skips through the text quickly.
  const std::u16string filler = u"a quick brown fox jumps over the idle cat ";
  const std::u16string ending = u"the zebra";
  struct Row {
    Encoding encoding;
    std::u16string phrase;
    TContentSearchOptions options;
  };
  const Row rows[] = {
      {Encoding::Utf8Plain, u"zebra", csoNegate},  {Encoding::Utf8Marked, u"ZEBRA", 0},
      {Encoding::Utf16Le, u"zebra", csoWholeWord}, {Encoding::Utf16Be, u"zebra", 0},
      {Encoding::Utf8Plain, u"jazz", 0},
  };
  platform::PosixFileSystem fs;
  for (const Row& row : rows) {
    TempTree tree;
    std::string file;
    ASSERT_TRUE(EncodeFile("", row.encoding, file));  // the mark alone
    const std::string piece = EncodeText(filler, row.encoding);
    while (file.size() < 8u << 20) file += piece;
    file += EncodeText(ending, row.encoding);
    tree.File("large.txt", file);
    file.clear();
    const std::u16string path = platform::Utf8ToUtf16(tree.Path("large.txt"));
    const TContentCriteria criteria = Criteria(row.phrase, row.options);
    const bool quiet = criteria.Matches(path, fs);
    gAlarms = 0;
    bool stormy = false;
    {
      AlarmStorm storm;
      ASSERT_TRUE(storm.Ok());
      stormy = criteria.Matches(path, fs);
    }
    const char* what = EncodingName(row.encoding);
    EXPECT_EQ(stormy, quiet) << what << ", options " << int(row.options);
    EXPECT_EQ(quiet, row.phrase != u"jazz" && row.options != csoNegate) << what;
    EXPECT_GT(gAlarms.load(), 0) << what << ": no signal arrived during the scan";
  }
}

// A 64 MiB sparse file (holes read as zero bytes, which are not word characters) is read to
// its end, where the phrase is found. ('z' is rare enough for the quickest skip loop, which
// keeps the unoptimised sanitizer builds quick.)
TEST(ContentFaults, LargeSparseFileFoundAtItsEnd) {
  constexpr off_t kSize = off_t(64) << 20;
  struct Row {
    const char* what;
    bool utf16;
    std::u16string phrase;
    TContentSearchOptions options;
    bool expected;
  };
  const Row rows[] = {
      {"no mark, whole word after zero bytes", false, u"zebra", csoWholeWord, true},
      {"no mark, other case, excluded", false, u"ZEBRA", csoNegate, false},
      {"no mark, absent: read to the end", false, u"quiz", 0, false},
      {"UTF-16, whole word", true, u"zebra", csoWholeWord, true},
  };
  platform::PosixFileSystem fs;
  for (const Row& row : rows) {
    TempTree tree;
    const std::string path = tree.Path("sparse.bin");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string tail = row.utf16 ? EncodeText(u"zebra", Encoding::Utf16Le) : "zebra";
    ASSERT_EQ(::ftruncate(fd, kSize), 0);
    if (row.utf16) {
      ASSERT_EQ(::pwrite(fd, "\xFF\xFE", 2, 0), 2);
    }
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), kSize - off_t(tail.size())),
              ssize_t(tail.size()));
    ::close(fd);
    EXPECT_EQ(Criteria(row.phrase, row.options).Matches(platform::Utf8ToUtf16(path), fs),
              row.expected)
        << row.what;
  }
}

}  // namespace
}  // namespace vindrel::test

namespace vindrel::test {
namespace {

// Hands out at most `cap` bytes per read, as network and FUSE file systems may.
class ShortReader final : public platform::FileReader {
 public:
  ShortReader(std::string content, std::size_t cap) : inner_(std::move(content)), cap_(cap) {}
  std::size_t Read(void* buffer, std::size_t count) override {
    return inner_.Read(buffer, std::min(count, cap_));
  }
  bool Seek(std::int64_t offset) override { return inner_.Seek(offset); }

 private:
  MemoryReader inner_;
  std::size_t cap_;
};

TEST(ContentFaults, ShortReadsThatSplitAUnitKeepTheTextInStep) {
  for (const Encoding e : {Encoding::Utf16Le, Encoding::Utf16Be}) {
    std::string file;
    ASSERT_TRUE(EncodeFile("123\xF0\x9F\x98\x80 x \xF0\x9F\x98\x80x needle here", e, file));
    for (const std::size_t cap : {1u, 3u, 5u, 7u, 61441u})
      for (const std::size_t block : {7u, 61440u})
        for (const TContentSearchOptions options : {TContentSearchOptions{0}, TContentSearchOptions{csoWholeWord}}) {
          ShortReader reader(file, cap);
          EXPECT_TRUE(StreamContainsPhrase(reader, VariantsOf("needle"), options, block))
              << EncodingName(e) << " cap " << cap << " block " << block;
        }
  }
}

}  // namespace
}  // namespace vindrel::test
