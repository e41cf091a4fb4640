#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/copy_engine.h"
#include "tests/engine/status_lines.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/recording_targets.h"
#include "tests/support/temp_folder.h"

namespace velunar::engine {
namespace {

namespace lines = testing::lines;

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

  // Moves the test to a fresh pair of folders, for one case of a table.
  void StartCase(const TempFolder& case_dir) {
    src = case_dir / "s/";
    dst = case_dir / "t/";
    MakeFolder(src);
  }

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
  EXPECT_EQ(list.lines, (Lines{lines::Copied(src + "a.txt"), lines::Copied(src + "b.txt"),
                               lines::Copied(src + "Alt/c.txt")}));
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
  EXPECT_EQ(list.lines,
            (Lines{lines::Copied(src + "a/1"), lines::kSourceMissing, lines::Copied(src + "c/3")}));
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
  EXPECT_EQ(list.lines, Lines{lines::Copied(src + "a")});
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
  EXPECT_EQ(list.lines, (Lines{lines::Failed(src + "a"), lines::Copied(src + "b")}));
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
  fs.before = [&](std::string_view operation, const std::string& name) {
    if (operation != "OpenFolderAt" || name != "a") return;
    std::filesystem::remove_all(src + "b");
    std::filesystem::create_symlink(dir / "yabancı", src + "b");
  };
  EXPECT_EQ(Copy(&list), 0);
  EXPECT_EQ(list.lines, Lines{lines::kSourceMissing}) << "gone as a folder";
  EXPECT_TRUE(engine.CopyCancelled());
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

// Makes `levels` nested folders of one name below `root`, each reached
// from its parent, with the file "f" at the bottom; returns the joined
// path of the bottom folder below `root`.
std::string MakeDeepTree(const std::string& root, int levels, const std::string& name) {
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
  std::string below;
  for (int i = 0; i < levels && fd >= 0; ++i) {
    mkdirat(fd, name.c_str(), 0755);
    const int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = sub;
    below += name + "/";
  }
  const int file = openat(fd, "f", O_WRONLY | O_CREAT, 0644);
  if (file < 0 || write(file, "dipte", 5) != 5) throw std::runtime_error("deep file");
  close(file);
  close(fd);
  return below;
}

// Reads a file by a path too long for the system, one folder at a time.
std::string ReadDeep(const std::string& root, const std::string& below) {
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
  std::size_t from = 0;
  for (std::size_t cut; (cut = below.find('/', from)) != std::string::npos; from = cut + 1) {
    const int sub = openat(fd, below.substr(from, cut - from).c_str(), O_RDONLY);
    close(fd);
    fd = sub;
  }
  const int file = openat(fd, below.substr(from).c_str(), O_RDONLY);
  close(fd);
  char buffer[64];
  const ssize_t got = file < 0 ? -1 : read(file, buffer, sizeof buffer);
  if (file >= 0) close(file);
  return got < 0 ? std::string("(unreadable)") : std::string(buffer, static_cast<std::size_t>(got));
}

// Removes a folder's content however deep it goes.
void RemoveDeep(int folder) {
  DIR* dir = fdopendir(dup(folder));
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (entry->d_type == DT_DIR) {
      const int sub = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
      RemoveDeep(sub);
      close(sub);
      unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    } else {
      unlinkat(folder, name.c_str(), 0);
    }
  }
  closedir(dir);
}

// A tree deeper than the system's path length limit is mirrored whole: every
// folder is reached from its parent, so no path is ever handed to the system.
TEST_F(WalkTest, TreeDeeperThanThePathLimitIsMirrored) {
  const std::string below = MakeDeepTree(src, 80, std::string(60, 'k'));
  ASSERT_GT((src + below).size(), 4096U);
  engine.RunCopy(src, dst, {.progress = &progress, .status = &list});
  EXPECT_EQ(list.lines, (Lines{lines::kPreparing, lines::kStarted, "",
                               lines::Copied(src + below + "f"), "", lines::kCompleted}));
  EXPECT_EQ(ReadDeep(dst, below + "f"), "dipte");
  for (const std::string& root : {src, dst}) {
    const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    RemoveDeep(fd);
    close(fd);
  }
}

}  // namespace
}  // namespace velunar::engine
