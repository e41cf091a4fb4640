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

// A target folder that cannot be made (a name the target refuses, something
// else in its place, no permission) is that folder's failure; only a failure
// of the target as a whole ends the walk, at once and once.
TEST_F(WalkTest, ATargetFolderThatCannotBeMadeIsItsOwnFailureUnlessTheTargetIsGone) {
  struct Case {
    const char* what;
    std::error_code error;  // of making the folder "Alt"
    bool ends_the_walk;
  } cases[] = {
      {"a refused name", std::make_error_code(std::errc::invalid_argument), false},
      {"no permission", std::make_error_code(std::errc::permission_denied), false},
      {"an I/O error of that folder alone", std::make_error_code(std::errc::io_error), false},
      {"a read-only file system", std::make_error_code(std::errc::read_only_file_system), true},
      {"a share disconnected", std::make_error_code(std::errc::not_connected), true},
      {"a stick pulled out", std::make_error_code(std::errc::no_such_device), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder case_dir;
    StartCase(case_dir);
    WriteFile(src + "a", "a");
    MakeFolder(src + "Alt/Derin");
    WriteFile(src + "Alt/b", "b");
    WriteFile(src + "Alt/Derin/c", "c");
    MakeFolder(src + "Zed");
    WriteFile(src + "Zed/d", "d");
    list.lines.clear();
    list.selected.clear();
    progress.value = 0;
    testing::RecordingEvents events;
    fs.failures = {{"CreateFolderAt:Alt", c.error}};
    if (c.ends_the_walk) {
      try {
        Copy(&list);
        ADD_FAILURE() << "no failure";
      } catch (const CopyError& error) {
        EXPECT_EQ(error.path(), dst);
        EXPECT_EQ(error.code(), c.error);
      }
      EXPECT_EQ(list.lines, Lines{lines::Copied(src + "a")});
      continue;
    }
    EXPECT_EQ(engine.WalkFolderTree(0, src, dst, {&progress, &events}), 4);
    EXPECT_EQ(progress.value, 4) << "the bar reaches its end";
    EXPECT_EQ(events.events,
              (Lines{"copied " + src + "a -> " + dst + "a", "not made " + src + Native("Alt/"),
                     "copied " + src + Native("Zed/d -> ") + dst + Native("Zed/d")}));
    EXPECT_EQ(events.reasons, std::vector<std::error_code>{c.error});
    EXPECT_EQ(ListTree(dst), "Zed/\nZed/d\na\n");
    EXPECT_TRUE(engine.CopyFailed());
    EXPECT_FALSE(engine.CopyCancelled());
  }
}

// A file already in the place of the folder stays as it is, and the line
// is selected like a failed file's.
TEST_F(WalkTest, AFileInThePlaceOfAFolderGetsTheFoldersLine) {
  WriteFile(src + "a", "a");
  MakeFolder(src + "Alt");
  WriteFile(src + "Alt/b", "b");
  MakeFolder(dst);
  WriteFile(dst + "Alt", "a file where the folder should go");
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(list.lines, (Lines{lines::Copied(src + "a"), lines::NotMade(src + Native("Alt/"))}));
  EXPECT_EQ(list.selected, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(ReadFile(dst + "Alt"), "a file where the folder should go");
  EXPECT_FALSE(engine.CopyCancelled());
}

// A target that is gone fails every file the same way: the walk ends at the
// first one with its reason, instead of a failed line for each file left.
// A full target is no such failure: a later, smaller file may still fit.
TEST_F(WalkTest, AFileFailureOfTheWholeTargetEndsTheWalkAFullTargetDoesNot) {
  for (const char* name : {"a", "b", "c"}) WriteFile(src + name, name);
  fs.failures = {{"CreatePendingAt:", std::make_error_code(std::errc::no_space_on_device)}};
  testing::RecordingEvents events;
  EXPECT_EQ(engine.WalkFolderTree(0, src, dst, {&progress, &events}), 3);
  EXPECT_EQ(events.events,
            (Lines{"failed " + src + "a", "failed " + src + "b", "failed " + src + "c"}));
  EXPECT_EQ(events.reasons.at(0), std::errc::no_space_on_device);

  TempFolder gone_dir;
  StartCase(gone_dir);
  for (const char* name : {"a", "b", "c"}) WriteFile(src + name, name);
  fs.failures = {{"CreatePendingAt:", std::make_error_code(std::errc::not_connected)}};
  list.lines.clear();
  try {
    Copy(&list);
    FAIL() << "no failure";
  } catch (const CopyError& error) {
    EXPECT_EQ(error.path(), dst);
    EXPECT_EQ(error.code(), std::errc::not_connected);
  }
  EXPECT_TRUE(list.lines.empty()) << "no failed line for the files left";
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

// A target that someone saves anew while the older source is copied over
// it is judged again right before it would be replaced: a newer one wins
// and nothing is lost; one that is still older is replaced; one made
// read-only or replaced by a folder stays; one removed is copied anew. The
// change comes at a fixed moment: after the target's probe, before the
// commit.
TEST_F(WalkTest, TargetChangedDuringTheCopyIsJudgedAgainBeforeItIsReplaced) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> change;
    Lines lines;
    const char* content;  // what the target holds afterwards ("" for a folder)
  } cases[] = {
      {"saved anew",
       [](const std::string& t) {
         WriteFile(t, "saved meanwhile");
         SetModified(t, 3000);
       },
       {},
       "saved meanwhile"},
      {"saved anew, older still",
       [](const std::string& t) {
         WriteFile(t, "saved meanwhile");
         SetModified(t, 1500);
       },
       {"copied"},
       "new"},
      {"made read-only", [](const std::string& t) { testing::SetReadOnly(t); }, {"failed"}, "old"},
      {"removed", [](const std::string& t) { std::filesystem::remove(t); }, {"copied"}, "new"},
      {"a folder now",
       [](const std::string& t) {
         std::filesystem::remove(t);
         MakeFolder(t);
       },
       {"failed"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder case_dir;
    StartCase(case_dir);
    MakeFolder(dst);
    WriteFile(dst + "a", "old");
    SetModified(dst + "a", 1000);
    WriteFile(src + "a", "new");
    SetModified(src + "a", 2000);
    fs.before = [&](std::string_view operation, const std::string&) {
      if (operation == "CreatePendingAt") c.change(dst + "a");
    };
    list.lines.clear();
    EXPECT_EQ(Copy(&list), 1);
    fs.before = nullptr;
    Lines expected;
    for (const std::string& line : c.lines)
      expected.push_back(line == "copied" ? lines::Copied(src + "a") : lines::Failed(src + "a"));
    EXPECT_EQ(list.lines, expected);
    if (*c.content != '\0') {
      EXPECT_EQ(ReadFile(dst + "a"), c.content);
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(dst + "a"));
    }
    EXPECT_EQ(testing::ListHidden(dst), "");
    if (Exists(dst + "a") && !std::filesystem::is_directory(dst + "a"))
      testing::SetReadOnly(dst + "a", false);
  }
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
