// Links to folders and file system borders: a folder's own path wins over a link's, links are
// walked after the target's own tree (shallowest first), and the switches that keep the walk
// off links and on one file system.
#include <gtest/gtest.h>

#include "engine/SearchComponent.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/WalkRecorder.h"

namespace vindrel {
namespace {

using namespace platform;
using Log = std::vector<std::string>;

const char* kBegin = "begin busy=1 active=1";
const char* kFinish = "finish aborted=0 busy=0 active=0";

// /r/ lists, in this order: tcl (a link to tcl8.6), tcl8.6/ with tcl.h and up (a link back
// to /r/), a/b/deep (a link to /x/, outside the target), z/shallow (a link to /y/) and mnt/
// (another device) with m.h. /x/ holds x.h and /y/ holds y.h and again (a link to /x/).
std::shared_ptr<test::FakeFileSystem> Tree() {
  auto fs = std::make_shared<test::FakeFileSystem>();
  fs->AddFile("/x/x.h");
  fs->AddFile("/y/y.h");
  fs->AddLink("/y/again", "/x/");
  fs->AddFolder("/r/");
  fs->AddLink("/r/tcl", "/r/tcl8.6/");
  fs->AddLink("/r/a/b/deep", "/x/");
  fs->AddFile("/r/tcl8.6/tcl.h");
  fs->AddLink("/r/tcl8.6/up", "/r/");
  fs->AddLink("/r/z/shallow", "/y/");
  fs->AddFile("/r/mnt/m.h");
  fs->SetFolderId("/r/mnt/", FileId{2, 5000}, true);
  return fs;
}

struct Row {
  const char* name;
  std::function<void(TFindFileW&)> setup;
  Log expected;
};

class LinkWalk : public ::testing::TestWithParam<bool> {};

TEST_P(LinkWalk, Table) {
  const Row rows[] = {
      {"own paths first, then links, shallowest first, each folder once",
       [](TFindFileW&) {},
       {kBegin, "folder /r/ 1", "folder /r/tcl8.6/ 2", "match /r/tcl8.6/tcl.h", "folder /r/a/ 2",
        "folder /r/a/b/ 3", "folder /r/z/ 2", "folder /r/mnt/ 2", "match /r/mnt/m.h",
        "folder /r/z/shallow/ 3", "match /r/z/shallow/y.h", "folder /r/a/b/deep/ 4",
        "match /r/a/b/deep/x.h", kFinish}},
      {"a level limit counts a link's folder from the link",
       [](TFindFileW& f) { f.Criteria().Files().SetLocation(u"3>/r"); },
       {kBegin, "folder /r/ 1", "folder /r/tcl8.6/ 2", "match /r/tcl8.6/tcl.h", "folder /r/a/ 2",
        "folder /r/a/b/ 3", "folder /r/z/ 2", "folder /r/mnt/ 2", "match /r/mnt/m.h",
        "folder /r/z/shallow/ 3", "match /r/z/shallow/y.h", kFinish}},
      {"links reported in place and not followed",
       [](TFindFileW& f) {
         f.SetFollowLinks(false);
         f.Criteria().Files().SetFileName(u"*.h;tcl;deep;up;shallow");
         f.Criteria().Attributes().SetDirectory(fsIgnore);
       },
       {kBegin, "folder /r/ 1", "match /r/tcl", "folder /r/tcl8.6/ 2", "match /r/tcl8.6/tcl.h",
        "match /r/tcl8.6/up", "folder /r/a/ 2", "folder /r/a/b/ 3", "match /r/a/b/deep",
        "folder /r/z/ 2", "match /r/z/shallow", "folder /r/mnt/ 2", "match /r/mnt/m.h", kFinish}},
      {"one file system: another device is reported, not entered",
       [](TFindFileW& f) {
         f.SetOneFileSystem(true);
         f.Criteria().Files().SetFileName(u"*.h;mnt");
         f.Criteria().Attributes().SetDirectory(fsIgnore);
       },
       {kBegin, "folder /r/ 1", "match /r/mnt", "folder /r/tcl8.6/ 2", "match /r/tcl8.6/tcl.h",
        "folder /r/a/ 2", "folder /r/a/b/ 3", "folder /r/z/ 2", "folder /r/z/shallow/ 3",
        "match /r/z/shallow/y.h", "folder /r/a/b/deep/ 4", "match /r/a/b/deep/x.h", kFinish}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TFindFileW finder(nullptr, Tree());
    finder.Criteria().Files().SetFileName(u"*.h");
    finder.Criteria().Files().SetLocation(u"/r");
    row.setup(finder);
    test::WalkRecorder recorder;
    recorder.Attach(finder);
    test::RunSearch(finder, GetParam());
    EXPECT_EQ(recorder.log, row.expected);
    EXPECT_EQ(finder.CurrentLevel(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, LinkWalk, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Threaded" : "Unthreaded"; });

TEST(LinkWalk, AFolderFirstReachedByADeepLinkIsWalkedFromItsOwnLevel) {
  // /r/d1/d2/l leads to /r/t/, whose x/Local.h lies at level 3 by its own path.
  auto fs = std::make_shared<test::FakeFileSystem>();
  fs->AddFolder("/r/");
  fs->AddLink("/r/d1/d2/l", "/r/t/");
  fs->AddFile("/r/t/x/Local.h");
  TFindFileW finder(nullptr, fs);
  finder.Criteria().Files().SetFileName(u"Local.h");
  finder.Criteria().Files().SetLocation(u"4>/r");
  test::WalkRecorder recorder;
  recorder.Attach(finder);
  test::RunSearch(finder, false);
  EXPECT_EQ(recorder.matches, (Log{"/r/t/x/Local.h"}));
}

}  // namespace
}  // namespace vindrel
