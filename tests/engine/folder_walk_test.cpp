#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "engine/copy_engine.h"
#include "engine/status_texts.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/recording_targets.h"
#include "tests/support/temp_folder.h"

namespace velunar::engine {
namespace {

using testing::Exists;
using testing::ListTree;
using testing::MakeFolder;
using testing::ReadFile;
using testing::RecordingFileSystem;
using testing::RecordingLabel;
using testing::RecordingList;
using testing::RecordingProgress;
using testing::SetModified;
using testing::TempFolder;
using testing::WriteFile;
using Lines = std::vector<std::string>;

class WalkTest : public ::testing::Test {
 protected:
  TempFolder dir;
  std::string src = dir / "kaynak/";
  std::string dst = dir / "hedef/";
  RecordingFileSystem fs;
  int yields = 0;
  std::function<void()> on_yield;
  CopyEngine engine{fs, [this] {
                      ++yields;
                      if (on_yield) on_yield();
                    }};
  RecordingList list;
  RecordingProgress progress;

  void SetUp() override { MakeFolder(src); }

  std::int32_t Copy(StatusTarget* status, bool overwrite = true, bool newer = true) {
    return engine.WalkFolderTree(0, src, dst, {&progress, status, overwrite, newer});
  }
};

TEST_F(WalkTest, CopiesFilesThenSubFoldersDepthFirst) {
  WriteFile(src + "b.txt", "b");
  WriteFile(src + "a.txt", "a");
  MakeFolder(src + "Alt");
  WriteFile(src + "Alt/c.txt", "c");
  MakeFolder(src + "Boş");

  EXPECT_EQ(Copy(&list), 3);
  EXPECT_EQ(list.lines, (Lines{texts::CopiedLine(src + "a.txt"), texts::CopiedLine(src + "b.txt"),
                               texts::CopiedLine(src + "Alt/c.txt")}));
  EXPECT_EQ(list.selected, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(progress.events, (Lines{"Value=1", "Value=2", "Value=3"}));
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
    src = case_dir / "s/";
    dst = case_dir / "t/";
    MakeFolder(src);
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
    EXPECT_EQ(list.lines, c.copied ? Lines{texts::CopiedLine(src + "f")} : Lines{});
  }
}

TEST_F(WalkTest, HiddenAndSystemEntriesAreNeitherCountedNorEntered) {
  MakeFolder(src + ".gizli");
  WriteFile(src + ".gizli/x", "x");
  WriteFile(src + ".profile", "p");
  WriteFile(src + "görünür dosya.txt", "v");
  MakeFolder(src + "alt");
  ASSERT_EQ(mkfifo((src + "fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink(src, src + "alt/döngü");                  // a link cycle
  std::filesystem::create_symlink("/etc", src + "dış");                     // a foreign tree
  std::filesystem::create_symlink(src + "görünür dosya.txt", src + "bağ");  // a file link
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string sock_path = src + "soket";
  if (sock_path.size() < sizeof address.sun_path) {
    sock_path.copy(address.sun_path, sock_path.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }

  EXPECT_EQ(engine.CountTreeFiles(src), 1);
  EXPECT_EQ(Copy(&list), 1);
  close(sock);
  EXPECT_EQ(ListTree(dst), "alt/\ngörünür dosya.txt\n");
  EXPECT_EQ(testing::ListHidden(dst), "");
}

TEST_F(WalkTest, MissingSourceIsReportedAndCreatesNothing) {
  src = dir / "yok/";
  EXPECT_EQ(Copy(&list), 0);
  EXPECT_EQ(list.lines, Lines{texts::kSourceMissing});
  EXPECT_TRUE(list.selected.empty());
  EXPECT_TRUE(engine.CopyCancelled());
  EXPECT_FALSE(Exists(dst));
}

TEST_F(WalkTest, TargetWithoutADriveIsReported) {
  MakeFolder(src);
  dst = "göreli/hedef/";
  EXPECT_EQ(Copy(&list), 0);
  EXPECT_EQ(list.lines, Lines{texts::kTargetDriveMissing});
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
  fs.on_list = [&](const std::string& path) {
    if (path == src + "a/") std::filesystem::remove_all(src + "b");
  };
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(list.lines, (Lines{texts::CopiedLine(src + "a/1"), texts::kSourceMissing,
                               texts::CopiedLine(src + "c/3")}));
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
    EXPECT_EQ(error.path(), dst + "Alt/");
    EXPECT_EQ(error.code(), std::errc::file_exists);
  }
  EXPECT_EQ(list.lines, Lines{texts::CopiedLine(src + "a")});
  EXPECT_FALSE(engine.CopyCancelled());
}

TEST_F(WalkTest, FailedCopyIsReportedAndSelected) {
  WriteFile(src + "a", "new");
  WriteFile(src + "b", "b");
  MakeFolder(dst);
  WriteFile(dst + "a", "old");
  SetModified(dst + "a", 1000);
  ASSERT_EQ(chmod((dst + "a").c_str(), 0444), 0);
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(list.lines, (Lines{texts::CopyFailedLine(src + "a"), texts::CopiedLine(src + "b")}));
  EXPECT_EQ(list.selected, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(ReadFile(dst + "a"), "old");
  EXPECT_TRUE(engine.CopyFailed());
}

TEST_F(WalkTest, TargetInsideTheSourceIsSkipped) {
  WriteFile(src + "a", "a");
  MakeFolder(src + "yedek");
  WriteFile(src + "yedek/eski", "e");
  dst = src + "yedek/kopya/";
  EXPECT_EQ(engine.CountTreeFiles(src), 2) << "a plain count knows no target";
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(ListTree(dst), "a\nyedek/\nyedek/eski\n");
}

// On this system a folder's name may end in a blank; it is a folder of its
// own, not the one without the blank.
TEST_F(WalkTest, FolderNamesEndingInABlankKeepTheirBlank) {
  MakeFolder(src + "Alt");
  WriteFile(src + "Alt/düz", "1");
  MakeFolder(src + "Alt ");
  WriteFile(src + "Alt /boşluklu", "2");
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(ListTree(dst), "Alt /\nAlt /boşluklu\nAlt/\nAlt/düz\n");
  EXPECT_FALSE(engine.CopyCancelled());
}

// A link inside the target tree is not followed: the mirror never writes
// outside its target.
TEST_F(WalkTest, LinkInsideTheTargetTreeEndsTheRun) {
  MakeFolder(src + "Alt");
  WriteFile(src + "Alt/f", "f");
  MakeFolder(dst);
  MakeFolder(dir / "dışarı");
  std::filesystem::create_symlink(dir / "dışarı", dst + "Alt");
  try {
    Copy(&list);
    FAIL() << "no failure";
  } catch (const CopyError& error) {
    EXPECT_EQ(error.path(), dst + "Alt/");
  }
  EXPECT_EQ(ListTree(dir / "dışarı"), "");
}

// A sub-folder that becomes a link after its parent was listed is not
// entered either.
TEST_F(WalkTest, SubFolderSwappedForALinkIsNotEntered) {
  MakeFolder(src + "a");
  MakeFolder(src + "b");
  MakeFolder(dir / "yabancı");
  WriteFile(dir / "yabancı/gizli-veri", "x");
  fs.on_list = [&](const std::string& path) {
    if (path != src + "a/") return;
    std::filesystem::remove_all(src + "b");
    std::filesystem::create_symlink(dir / "yabancı", src + "b");
  };
  EXPECT_EQ(Copy(&list), 0);
  EXPECT_FALSE(Exists(dst + "b/gizli-veri"));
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

// A new target folder is not probed file by file, yet a file that appears
// in it during the run is never replaced.
TEST_F(WalkTest, FileAppearingInANewTargetFolderIsNotReplaced) {
  WriteFile(src + "a", "a");
  WriteFile(src + "b", "b");
  on_yield = [&] {
    if (!Exists(dst + "b")) WriteFile(dst + "b", "someone else's");
  };
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(fs.probes, 0);
  EXPECT_EQ(list.lines, (Lines{texts::CopiedLine(src + "a"), texts::CopyFailedLine(src + "b")}));
  EXPECT_EQ(ReadFile(dst + "b"), "someone else's");
}

TEST_F(WalkTest, SourceFileVanishingBeforeItsCopyIsAFailedCopy) {
  WriteFile(src + "a", "a");
  WriteFile(src + "b", "b");
  on_yield = [&] { std::filesystem::remove(src + "b"); };
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(list.lines, (Lines{texts::CopiedLine(src + "a"), texts::CopyFailedLine(src + "b")}));
  EXPECT_FALSE(Exists(dst + "b"));
}

}  // namespace
}  // namespace velunar::engine
