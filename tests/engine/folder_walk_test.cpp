// The walk through the source tree on real folders, as on every system.
#include <filesystem>

#include "tests/engine/walk_fixture.h"

namespace velunar::engine {
namespace {

TEST_F(WalkTest, CopiesFilesThenSubFoldersDepthFirst) {
  WriteFile(src + "b.txt", "b");
  WriteFile(src + "a.txt", "a");
  MakeFolder(src + "Alt");
  WriteFile(src + "Alt/c.txt", "c");
  MakeFolder(src + "Boş");

  EXPECT_EQ(Copy(&list), 3);
  EXPECT_EQ(list.lines, (Lines{lines::Copied(src + "a.txt"), lines::Copied(src + "b.txt"),
                               lines::Copied(src + Native("Alt/c.txt"))}));
  EXPECT_EQ(list.selected, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(progress.events, (Lines{"Files+1", "Files+1", "Files+1"}));
  EXPECT_EQ(yields, 3);
  EXPECT_EQ(ListTree(dst), "Alt/\nAlt/c.txt\nBoş/\na.txt\nb.txt\n");
  EXPECT_EQ(ReadFile(dst + "Alt/c.txt"), "c");
  EXPECT_FALSE(engine.CopyCancelled());
}

TEST_F(WalkTest, EmptySourceCreatesTheTargetAndNothingElse) {
  MakeFolder(src);
  EXPECT_EQ(Copy(&list), 0);
  EXPECT_TRUE(list.lines.empty());
  EXPECT_TRUE(progress.events.empty());
  EXPECT_TRUE(fs.FolderExists(dst));
}

TEST_F(WalkTest, DecidesByExistenceFlagsAndWholeSeconds) {
  struct Case {
    const char* what;
    bool target_exists;
    std::int64_t target_time;  // the source is at 2000
    bool overwrite;
    bool newer;
    bool copied;
  } cases[] = {{"missing target", false, 0, false, true, true},
               {"later target", true, 2001, true, true, false},
               {"same second", true, 2000, true, true, false},
               {"older target", true, 1999, true, true, true},
               {"no overwriting", true, 1000, false, true, false},
               {"overwriting regardless of age", true, 3000, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder case_dir;
    StartCase(case_dir);
    MakeFolder(dst);
    WriteFile(src + "f", "source");
    SetModified(src + "f", 2000);
    if (c.target_exists) {
      WriteFile(dst + "f", "target");
      SetModified(dst + "f", c.target_time);
    }
    list.lines.clear();
    progress.value = 0;
    EXPECT_EQ(Copy(&list, c.overwrite, c.newer), 1);
    EXPECT_EQ(progress.value, 1) << "the progress advances for every file";
    EXPECT_EQ(ReadFile(dst + "f"), c.copied ? "source" : "target");
    EXPECT_EQ(list.lines, c.copied ? Lines{lines::Copied(src + "f")} : Lines{});
  }
}

TEST_F(WalkTest, MissingSourceIsReportedAndCreatesNothing) {
  src = dir / Native("yok/");
  EXPECT_EQ(Copy(&list), 0);
  EXPECT_EQ(list.lines, Lines{lines::kSourceMissing});
  EXPECT_TRUE(list.selected.empty());
  EXPECT_TRUE(engine.CopyCancelled());
  EXPECT_FALSE(Exists(dst));
}

TEST_F(WalkTest, TargetWithoutADriveIsReported) {
  MakeFolder(src);
  dst = "göreli/hedef/";
  EXPECT_EQ(Copy(&list), 0);
  EXPECT_EQ(list.lines, Lines{lines::kTargetDriveMissing});
  EXPECT_TRUE(engine.CopyCancelled());
  EXPECT_FALSE(Exists("göreli"));
}

TEST_F(WalkTest, LabelShowsTheLastCopiedTargetAndOtherKindsGetNothing) {
  WriteFile(src + "a", "a");
  WriteFile(src + "b", "b");
  RecordingLabel label;
  EXPECT_EQ(Copy(&label), 2);
  EXPECT_EQ(label.captions, (Lines{dst + "a", dst + "b"}));
  EXPECT_EQ(label.refreshes, 2);

  WriteFile(src + "c", "c");
  testing::TextBoxTarget text_box;
  EXPECT_EQ(Copy(&text_box), 3);
  EXPECT_EQ(ReadFile(dst + "c"), "c");
  EXPECT_EQ(Copy(nullptr), 3);
}

TEST_F(WalkTest, CountModeTouchesNothing) {
  WriteFile(src + "a", "a");
  MakeFolder(src + "x/y");
  WriteFile(src + "x/y/b", "b");
  EXPECT_EQ(engine.WalkFolderTree(7, src, dst, {.progress = &progress, .status = &list}), 2);
  EXPECT_FALSE(Exists(dst));
  EXPECT_TRUE(progress.events.empty());
  EXPECT_TRUE(list.lines.empty());
  EXPECT_EQ(yields, 0);
  EXPECT_EQ(fs.opens, 0);
}

TEST_F(WalkTest, FolderRemovedBeforeItsTurnIsReportedAndTheWalkGoesOn) {
  MakeFolder(src + "a");
  WriteFile(src + "a/1", "1");
  MakeFolder(src + "b");
  WriteFile(src + "b/2", "2");
  MakeFolder(src + "c");
  WriteFile(src + "c/3", "3");
  fs.before = [&](std::string_view operation, const std::string& name) {
    if (operation == "OpenFolderAt" && name == "a") std::filesystem::remove_all(src + "b");
  };
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(list.lines, (Lines{lines::Copied(src + Native("a/1")), lines::kSourceMissing,
                               lines::Copied(src + Native("c/3"))}));
  EXPECT_TRUE(engine.CopyCancelled());
}

TEST_F(WalkTest, TargetFolderThatCannotBeMadeEndsTheWalk) {
  WriteFile(src + "a", "a");
  MakeFolder(src + "Alt");
  WriteFile(src + "Alt/b", "b");
  MakeFolder(dst);
  WriteFile(dst + "Alt", "a file where the folder should go");
  try {
    Copy(&list);
    FAIL() << "no failure";
  } catch (const CopyError& error) {
    EXPECT_EQ(error.path(), dst + Native("Alt/"));
    EXPECT_EQ(error.code(), std::errc::file_exists);
  }
  EXPECT_EQ(list.lines, Lines{lines::Copied(src + "a")});
  EXPECT_FALSE(engine.CopyCancelled());
}

TEST_F(WalkTest, FailedCopyIsReportedAndSelected) {
  WriteFile(src + "a", "new");
  WriteFile(src + "b", "b");
  MakeFolder(dst);
  WriteFile(dst + "a", "old");
  SetModified(dst + "a", 1000);
  // Read-only: no write bits on POSIX, the read-only attribute on Windows.
  std::filesystem::permissions(dst + "a",
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(list.lines, (Lines{lines::Failed(src + "a"), lines::Copied(src + "b")}));
  EXPECT_EQ(list.selected, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(ReadFile(dst + "a"), "old");
  EXPECT_TRUE(engine.CopyFailed());
}

TEST_F(WalkTest, TargetInsideTheSourceIsSkipped) {
  WriteFile(src + "a", "a");
  MakeFolder(src + "yedek");
  WriteFile(src + "yedek/eski", "e");
  dst = src + Native("yedek/kopya/");
  EXPECT_EQ(engine.CountTreeFiles(src), 2) << "a plain count knows no target";
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(ListTree(dst), "a\nyedek/\nyedek/eski\n");
}

TEST_F(WalkTest, SourceEqualToTargetCopiesNothing) {
  WriteFile(src + "a", "a");
  MakeFolder(src + "alt");
  WriteFile(src + "alt/b", "b");
  dst = src;
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_TRUE(list.lines.empty());
  EXPECT_EQ(ListTree(src), "a\nalt/\nalt/b\n");
}

// A new target folder is not probed file by file; a file that another
// program (another run on the same target, say) puts there meanwhile is
// judged again as it is when the copy is placed: kept when it is not older
// than the source, replaced when it is.
TEST_F(WalkTest, FileAppearingInANewTargetFolderIsJudgedAgain) {
  struct Case {
    const char* what;
    std::int64_t appeared_time;  // the source is at 2000
    Lines lines;
    const char* content;
  } cases[] = {{"newer", 3000, {"a"}, "someone else's"},
               {"same second", 2000, {"a"}, "someone else's"},
               {"older", 1000, {"a", "b"}, "b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder case_dir;
    StartCase(case_dir);
    WriteFile(src + "a", "a");
    WriteFile(src + "b", "b");
    SetModified(src + "b", 2000);
    on_yield = [&] {
      if (Exists(dst + "b")) return;
      WriteFile(dst + "b", "someone else's");
      SetModified(dst + "b", c.appeared_time);
    };
    list.lines.clear();
    fs.probes = 0;
    EXPECT_EQ(Copy(&list), 2);
    Lines expected;
    for (const std::string& name : c.lines) expected.push_back(lines::Copied(src + name));
    EXPECT_EQ(list.lines, expected);
    EXPECT_EQ(fs.probes, 1) << "only the file that appeared is probed";
    EXPECT_EQ(ReadFile(dst + "b"), c.content);
    EXPECT_FALSE(engine.CopyFailed());
    EXPECT_EQ(testing::ListHidden(dst), "");
  }
}

TEST_F(WalkTest, SourceFileVanishingBeforeItsCopyIsAFailedCopy) {
  WriteFile(src + "a", "a");
  WriteFile(src + "b", "b");
  on_yield = [&] { std::filesystem::remove(src + "b"); };
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(list.lines, (Lines{lines::Copied(src + "a"), lines::Failed(src + "b")}));
  EXPECT_FALSE(Exists(dst + "b"));
}

}  // namespace
}  // namespace velunar::engine
