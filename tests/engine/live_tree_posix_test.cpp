// The walk on trees that other programs change while it runs, where POSIX
// is the point: files and folders swapped for links at an exact moment
// between two calls or while the window's events run, a folder this process
// may not read, and replacements killed midway with and without unnamed
// files.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>

#include "platform/file_system_posix.h"
#include "tests/engine/live_tree_fixture.h"

namespace velunar::engine {
namespace {

class PosixLiveTreeTest : public LiveTreeTest {
 protected:
  void SetUp() override {
    LiveTreeTest::SetUp();
    ASSERT_EQ(chmod((outside + "gizli").c_str(), 0600), 0);
  }
  // Puts a link to the outside where a file or folder of the tree was.
  void SwapForLink(const std::string& path, const std::string& to) {
    std::filesystem::remove_all(path);
    std::filesystem::create_symlink(to, path);
  }
  // Whether the outside's data reached the target anywhere.
  bool Leaked() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dst)) {
      if (entry.is_regular_file() && ReadFile(entry.path()) == "başkasının verisi") return true;
    }
    return false;
  }
};

// A source file swapped for a link to a file that only its owner may read,
// at any moment between the listing and the open, is never read through: it
// is a failed copy and the rest of the tree is still mirrored.
TEST_F(PosixLiveTreeTest, SourceFileSwappedForALinkIsNotReadThrough) {
  const char* moments[] = {"ProbeAt", "OpenReadAt"};
  for (const char* moment : moments) {
    SCOPED_TRACE(moment);
    TempFolder case_dir;
    src = case_dir / "kaynak/";
    dst = case_dir / "hedef/";
    MakeFolder(src + "alt");
    WriteFile(src + "a", "a");
    WriteFile(src + "b", "b");
    WriteFile(src + "alt/c", "c");
    MakeFolder(dst);
    WriteFile(dst + "b", "eski b");
    SetModified(dst + "b", 1000);  // older, so that the source's time is probed too
    // In the copy pass, after its listing: the count probes the sizes first.
    fs.before = [&](std::string_view operation, const std::string& name) {
      const bool copying = std::find(list.lines.begin(), list.lines.end(),
                                     std::string(lines::kStarted)) != list.lines.end();
      if (copying && operation == moment && name == "b" &&
          !std::filesystem::is_symlink(src + "b")) {
        SwapForLink(src + "b", outside + "gizli");
      }
    };
    list.lines.clear();
    EXPECT_EQ(Run(fs), Framed({lines::Copied(src + "a"), lines::Failed(src + "b"),
                               lines::Copied(src + "alt/c")},
                              lines::kCompletedWithErrors));
    EXPECT_EQ(ReadFile(dst + "b"), "eski b");
    EXPECT_FALSE(Leaked());
  }
}

// The same on the native file system: the link is put in place while the
// window's events run after the first file.
TEST_F(PosixLiveTreeTest, SourceFileSwappedForALinkOnTheRealDisk) {
  WriteFile(src + "a", "a");
  WriteFile(src + "b", "b");
  on_yield = [&] {
    if (!std::filesystem::is_symlink(src + "b")) SwapForLink(src + "b", outside + "gizli");
  };
  EXPECT_EQ(
      Run(platform::NativeFileSystem()),
      Framed({lines::Copied(src + "a"), lines::Failed(src + "b")}, lines::kCompletedWithErrors));
  EXPECT_FALSE(Exists(dst + "b"));
  EXPECT_EQ(ListHidden(dst), "");
}

// A folder moved away while the walk is inside it, and a link to the
// outside put in its place: the walk goes on in the folder it holds, which
// is still the real one, and reads nothing from the outside.
TEST_F(PosixLiveTreeTest, SourceFolderSwappedWhileTheWalkIsInsideIt) {
  MakeFolder(src + "b/alt");
  WriteFile(src + "b/1", "1");
  WriteFile(src + "b/2", "2");
  WriteFile(src + "b/alt/3", "3");
  WriteFile(outside + "2", "dışarıdaki 2");
  MakeFolder(outside + "alt");
  WriteFile(outside + "alt/3", "dışarıdaki 3");
  on_yield = [&] {
    if (std::filesystem::is_symlink(src + "b")) return;
    std::filesystem::rename(src + "b", dir / "taşınan");
    std::filesystem::create_symlink(outside, src + "b");
  };
  Run(platform::NativeFileSystem());
  EXPECT_EQ(ReadFile(dst + "b/2"), "2");
  EXPECT_EQ(ReadFile(dst + "b/alt/3"), "3");
  EXPECT_FALSE(Leaked());
}

// A target folder moved away and replaced by a link to the outside between
// two replacements: the next replacement goes into the folder the walk
// holds, never through the link, and leaves no temporary file anywhere.
TEST_F(PosixLiveTreeTest, TargetFolderSwappedBetweenTwoReplacements) {
  MakeFolder(src + "Alt");
  WriteFile(src + "Alt/x", "yeni x");
  WriteFile(src + "Alt/y", "yeni y");
  MakeFolder(dst + "Alt");
  WriteFile(dst + "Alt/x", "eski x");
  WriteFile(dst + "Alt/y", "eski y");
  SetModified(dst + "Alt/x", 1000);
  SetModified(dst + "Alt/y", 1000);
  WriteFile(outside + "y", "dışarıdaki y");
  on_yield = [&] {
    if (std::filesystem::is_symlink(dst + "Alt")) return;
    std::filesystem::rename(dst + "Alt", dir / "taşınan");
    std::filesystem::create_symlink(outside, dst + "Alt");
  };
  EXPECT_EQ(
      Run(platform::NativeFileSystem()),
      Framed({lines::Copied(src + "Alt/x"), lines::Copied(src + "Alt/y")}, lines::kCompleted));
  EXPECT_EQ(ReadFile(outside + "y"), "dışarıdaki y");
  EXPECT_EQ(ReadFile(dir / "taşınan/y"), "yeni y");
  EXPECT_EQ(ListHidden(dir / "taşınan") + ListHidden(outside), "");
}

// The same on the real disk: a folder that this process may not read. Root
// may read everything, so the run happens in a child that is not root.
TEST_F(PosixLiveTreeTest, UnreadableSubFolderOnTheRealDisk) {
  MakeFolder(src + "a");
  MakeFolder(src + "b");
  WriteFile(src + "a/1", "1");
  WriteFile(src + "b/2", "2");
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(chmod((src + "b").c_str(), 0), 0);
  const auto run_as_other_user = [&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    const Lines expected = Framed({lines::Copied(src + "a/1"), lines::Unreadable(src + "b/")},
                                  lines::kCompletedWithErrors);
    const Lines got = Run(platform::NativeFileSystem());
    for (const std::string& line : got) std::fprintf(stderr, "%s\n", line.c_str());
    _exit(got == expected && ListTree(dst) == "a/\na/1\n" ? 0 : 1);
  };
  EXPECT_EXIT(run_as_other_user(), ::testing::ExitedWithCode(0), "");
  ASSERT_EQ(chmod((src + "b").c_str(), 0755), 0);
}

// A replacement killed midway leaves nothing behind where the file system
// has files without a name. Where it has none, the hidden temporary file
// stays, and a later run removes it once nobody has touched it for ten
// minutes (a younger one may belong to a run still going on).
TEST_F(PosixLiveTreeTest, KilledReplacementLeavesNothingThatALaterRunKeeps) {
  std::string content(200000, 'x');
  WriteFile(src + "büyük", content);
  MakeFolder(dst);
  WriteFile(dst + "büyük", "eski");
  SetModified(dst + "büyük", 1000);
  const auto replace_and_die = [&](bool unnamed_files) {
    const std::unique_ptr<platform::FileSystem> posix =
        platform::MakePosixFileSystem({unnamed_files, true, true});
    int yields = 0;
    CopyEngine engine(*posix, [&] {
      if (++yields == 3) _exit(7);
    });
    engine.RunCopy(src, dst);
    _exit(0);
  };
  EXPECT_EXIT(replace_and_die(true), ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(ListHidden(dst), "");
  EXPECT_EQ(ReadFile(dst + "büyük"), "eski");

  EXPECT_EXIT(replace_and_die(false), ::testing::ExitedWithCode(7), "");
  const std::string left = ListHidden(dst);
  ASSERT_EQ(left.size(), std::string(".velunar-0123456789.tmp\n").size()) << left;
  EXPECT_EQ(ReadFile(dst + "büyük"), "eski");

  SetModified(dst + "büyük", 1000);
  Run(platform::NativeFileSystem());
  EXPECT_EQ(ListHidden(dst), left) << "a young temporary file is kept";
  SetModified(dst + left.substr(0, left.size() - 1), std::time(nullptr) - 11 * 60);
  SetModified(dst + "büyük", 1000);
  Run(platform::NativeFileSystem());
  EXPECT_EQ(ListHidden(dst), "");
  EXPECT_TRUE(ReadFile(dst + "büyük") == content);
}

}  // namespace
}  // namespace velunar::engine
