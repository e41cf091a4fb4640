// A run on a tree as Windows has it: hidden and system files and folders stay
// out of the mirror, a read-only source file is copied as an ordinary file, a
// replaced hidden target stays hidden, a read-only older target is kept.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/copy_engine.h"
#include "tests/support/recording_targets.h"
#include "tests/support/status_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/support/win32_files.h"

namespace velunar::engine {
namespace {

namespace lines = testing::lines;
using Lines = std::vector<std::string>;
using testing::AddAttributes;
using testing::Attributes;
using testing::Names;

constexpr std::uint64_t kYear2001 = 126227808000000000ULL;  // 2001-01-01 00:00 UTC

TEST(WindowsTreeTest, AttributesDecideWhatIsCopiedAndWhatIsKept) {
  testing::TempFolder dir;
  const std::string src = dir / "kaynak\\";
  const std::string dst = dir / "hedef\\";
  ASSERT_TRUE(testing::MakeWin32Folder(src));
  for (const char* folder : {"Gizli klasör", "Sistem", "Ölçü"}) {
    ASSERT_TRUE(testing::MakeWin32Folder(src + folder));
    testing::WriteWin32File(src + folder + "\\iç.txt", folder);
  }
  for (const char* file : {"açık.txt", "gizli.txt", "sistem.dat", "salt.txt"}) {
    testing::WriteWin32File(src + file, file);
  }
  ASSERT_TRUE(AddAttributes(src + "Gizli klasör", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(AddAttributes(src + "Sistem", FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(AddAttributes(src + "gizli.txt", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(AddAttributes(src + "sistem.dat", FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(AddAttributes(src + "salt.txt", FILE_ATTRIBUTE_READONLY));

  CopyEngine engine;
  testing::RecordingList list;
  testing::RecordingProgress progress;
  EXPECT_EQ(engine.RunCopy(src, dst, {.progress = &progress, .status = &list}),
            RunResult::kCompleted);
  EXPECT_EQ(list.lines, (Lines{lines::kPreparing, lines::kStarted, "",
                               lines::Copied(src + "açık.txt"), lines::Copied(src + "salt.txt"),
                               lines::Copied(src + "Ölçü\\iç.txt"), "", lines::kCompleted}));
  EXPECT_EQ(Names(dst), (std::set<std::string>{"açık.txt", "salt.txt", "Ölçü"}));
  EXPECT_EQ(Attributes(dst + "salt.txt") & FILE_ATTRIBUTE_READONLY, 0U);

  // The source changes after the copies: an older hidden target is replaced
  // and stays hidden, an older read-only target is kept.
  ASSERT_TRUE(AddAttributes(dst + "açık.txt", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(AddAttributes(dst + "salt.txt", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(testing::SetWriteTime(dst + "açık.txt", kYear2001));
  ASSERT_TRUE(testing::SetWriteTime(dst + "salt.txt", kYear2001));
  testing::WriteWin32File(src + "açık.txt", "yeni");
  EXPECT_EQ(engine.RunCopy(src, dst, {.progress = &progress, .status = &list}),
            RunResult::kCompletedWithErrors);
  EXPECT_EQ(list.lines,
            (Lines{lines::kPreparing, lines::kStarted, "", lines::Copied(src + "açık.txt"),
                   lines::Failed(src + "salt.txt"), "", lines::kCompletedWithErrors}));
  EXPECT_EQ(testing::ReadWin32File(dst + "açık.txt"), "yeni");
  EXPECT_NE(Attributes(dst + "açık.txt") & FILE_ATTRIBUTE_HIDDEN, 0U);
  EXPECT_EQ(testing::ReadWin32File(dst + "salt.txt"), "salt.txt");
  EXPECT_EQ(Names(dst), (std::set<std::string>{"açık.txt", "salt.txt", "Ölçü"}));
}

// Letter case does not tell folders apart on Windows: a target written in
// other letters inside the source is still found inside it and skipped.
TEST(WindowsTreeTest, TargetInsideTheSourceInOtherLetterCase) {
  testing::TempFolder dir;
  ASSERT_TRUE(testing::MakeWin32Folder(dir / "Kaynak"));
  testing::WriteWin32File(dir / "Kaynak\\a.txt", "a");
  std::string lower = dir / "kaynak\\Yedek";
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

  CopyEngine engine;
  testing::RecordingList list;
  testing::RecordingProgress progress;
  EXPECT_EQ(engine.RunCopy(dir / "Kaynak", lower, {.progress = &progress, .status = &list}),
            RunResult::kCompleted);
  EXPECT_EQ(progress.max, 1);
  EXPECT_EQ(Names(dir / "Kaynak\\yedek"), (std::set<std::string>{"a.txt"}));
  EXPECT_EQ(engine.RunCopy(dir / "Kaynak", lower, {.progress = &progress, .status = &list}),
            RunResult::kCompleted);
  EXPECT_EQ(progress.max, 1) << "the target is not counted as part of the source";
}

// Chosen folders whose paths are longer than the old limit of 260
// characters (which Windows has and Wine has not), and a tree below them
// deeper still.
TEST(WindowsTreeTest, PathsLongerThanTheOldLimit) {
  testing::TempFolder dir;
  const std::string part(90, 'k');
  std::string src = dir / "";
  std::string dst = dir / "";
  for (int level = 0; level < 3; ++level) {
    src += part + "ş\\";
    dst += part + "ğ\\";
    ASSERT_TRUE(testing::MakeWin32Folder(src));
    ASSERT_TRUE(testing::MakeWin32Folder(dst));
  }
  ASSERT_GT(src.size(), 260U);
  ASSERT_TRUE(testing::MakeWin32Folder(src + part));
  testing::WriteWin32File(src + part + "\\derin.txt", "dip");

  CopyEngine engine;
  testing::RecordingList list;
  EXPECT_EQ(engine.RunCopy(src, dst, {.status = &list}), RunResult::kCompleted);
  EXPECT_EQ(list.lines, (Lines{lines::kStarted, "", lines::Copied(src + part + "\\derin.txt"), "",
                               lines::kCompleted}));
  EXPECT_EQ(testing::ReadWin32File(dst + part + "\\derin.txt"), "dip");
  testing::RemoveWin32Tree(dir / (part + "ş\\"));
  testing::RemoveWin32Tree(dir / (part + "ğ\\"));
}

}  // namespace
}  // namespace velunar::engine
