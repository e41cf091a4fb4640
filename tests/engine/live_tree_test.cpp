// The walk on trees that other programs change while it runs: folders made
// by another run, folders that cannot be read, files that vanish, paths the
// system cannot handle. Links swapped into the tree, permission bits and
// killed runs are in live_tree_posix_test.cpp.
#include "tests/engine/live_tree_fixture.h"

namespace velunar::engine {
namespace {

// Another run on the same target made a folder between our look and our
// making it: the folder is used, at the top and below it.
TEST_F(LiveTreeTest, FolderMadeMeanwhileByAnotherRunIsUsed) {
  MakeFolder(src + "Alt");
  WriteFile(src + Native("Alt/c"), "c");
  fs.before = [&](std::string_view operation, const std::string& name) {
    if (operation == "CreateFolder" && !Exists(name)) MakeFolder(name);
    if (operation == "CreateFolderAt" && !Exists(dst + name)) MakeFolder(dst + name);
  };
  EXPECT_EQ(Run(fs), Framed({lines::Copied(src + Native("Alt/c"))}, lines::kCompleted));
  EXPECT_EQ(ReadFile(dst + Native("Alt/c")), "c");
}

// A sub-folder that cannot be read gets its line; the walk goes on and the
// run closes with errors. The count counts nothing below it.
TEST_F(LiveTreeTest, UnreadableSubFolderIsReportedAndTheWalkGoesOn) {
  const std::errc reasons[] = {std::errc::permission_denied, std::errc::io_error};
  for (const std::errc reason : reasons) {
    SCOPED_TRACE(std::make_error_code(reason).message());
    TempFolder case_dir;
    src = case_dir / Native("kaynak/");
    dst = case_dir / Native("hedef/");
    MakeFolder(src + "a");
    MakeFolder(src + Native("b/iç"));
    MakeFolder(src + "c");
    WriteFile(src + Native("a/1"), "1");
    WriteFile(src + Native("b/2"), "2");
    WriteFile(src + Native("b/iç/3"), "3");
    WriteFile(src + Native("c/4"), "4");
    fs.failures = {{"OpenFolderAt:b", std::make_error_code(reason)}};
    list.lines.clear();
    EXPECT_EQ(Run(fs),
              Framed({lines::Copied(src + Native("a/1")), lines::Unreadable(src + Native("b/")),
                      lines::Copied(src + Native("c/4"))},
                     lines::kCompletedWithErrors));
    EXPECT_EQ(progress.max, 2);
    EXPECT_EQ(ListTree(dst), "a/\na/1\nc/\nc/4\n");
  }
}

// A source file that vanishes while an older copy of it is in the target is
// a failed copy; the rest of the tree is still mirrored.
TEST_F(LiveTreeTest, VanishingSourceFileWithAnOlderCopyInTheTarget) {
  WriteFile(src + "a", "a");
  WriteFile(src + "b", "b");
  MakeFolder(src + "alt");
  WriteFile(src + Native("alt/c"), "c");
  MakeFolder(dst);
  WriteFile(dst + "b", "eski b");
  SetModified(dst + "b", 1000);
  on_yield = [&] { std::filesystem::remove(src + "b"); };
  EXPECT_EQ(Run(platform::NativeFileSystem()),
            Framed({lines::Copied(src + "a"), lines::Failed(src + "b"),
                    lines::Copied(src + Native("alt/c"))},
                   lines::kCompletedWithErrors));
  EXPECT_EQ(ReadFile(dst + "b"), "eski b");
}

// A chosen folder whose path the system cannot handle is no missing folder:
// the run ends with the system's own reason. Only where the system says that
// such a name is not there (Wine) is it a missing folder, as any other.
TEST_F(LiveTreeTest, PathTooLongForTheSystemEndsTheRunWithItsReason) {
  src = dir / (std::string(5000, 'k') + Native("/"));
  if (testing::TooLongNamesAreMissing()) {
    EXPECT_EQ(Run(fs), Framed({lines::kSourceMissing}, lines::kCancelled));
    return;
  }
  try {
    Run(fs);
    FAIL() << "no failure";
  } catch (const CopyError& error) {
    EXPECT_TRUE(testing::IsTooLongNameRefusal(error.code())) << error.code();
    EXPECT_EQ(error.path(), src);
    EXPECT_EQ(error.reason(), error.code().message());
  }
  EXPECT_EQ(list.lines, Lines{lines::kPreparing});
}

}  // namespace
}  // namespace velunar::engine
