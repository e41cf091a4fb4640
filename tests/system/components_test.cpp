#include "lib/system/components.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/recording_file_system.h"
#include "tests/support/temp_folder.h"

namespace velunar::system {
namespace {

class NamedObject final : public text::Object {
 public:
  std::string TypeName() const override { return "Velunar.InProgram"; }
};

class ComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterComponent(kGood, true); }
  void TearDown() override {
    RegisterComponent(kGood, true);
    UnregisterComponentFactory("Velunar.InProgram");
  }

  static constexpr const char* kGood = TEST_GOOD_COMPONENT;
  static constexpr const char* kFailing = TEST_FAILING_COMPONENT;
  static constexpr const char* kBare = TEST_BARE_COMPONENT;
};

TEST_F(ComponentsTest, RegisteringMakesTheLibrarysObjectsCreatableUntilUnregistered) {
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Object"), ComponentError);
  ASSERT_TRUE(RegisterComponent(kGood, false));
  const text::ObjectRef object = CreateComponentObject("velunar.good.OBJECT");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->TypeName(), "Velunar.Good:velunar.good.OBJECT");
  // A registered identifier whose library gives no object is an error.
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Other"), ComponentError);

  EXPECT_TRUE(RegisterComponent(kGood, true));
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Object"), ComponentError);
  // The object made before stays usable: its library stays loaded with it.
  EXPECT_EQ(object->TypeName(), "Velunar.Good:velunar.good.OBJECT");
}

TEST_F(ComponentsTest, TheResultIsWhatTheChosenEntryPointReports) {
  EXPECT_FALSE(RegisterComponent(kFailing, false));  // its registration reports failure
  EXPECT_TRUE(RegisterComponent(kFailing, true));    // its unregistration succeeds
  EXPECT_THROW(CreateComponentObject("Velunar.Failing.Object"), ComponentError);
  EXPECT_FALSE(RegisterComponent(kBare, false));  // no entry points at all
  EXPECT_FALSE(RegisterComponent(kBare, true));
}

TEST_F(ComponentsTest, OnlyPlainVisibleFilesAreLoaded) {
  testing::TempFolder folder;
  std::filesystem::copy_file(kGood, folder / ".hidden.so");
  std::filesystem::create_symlink(kGood, folder / "link.so");
  testing::WriteFile(folder / "notes.txt", "no library");
  testing::MakeFolder(folder / "lib.so");
  for (const std::string& path :
       {folder / ".hidden.so", folder / "link.so", folder / "notes.txt", folder / "lib.so",
        folder / "lib.so/", folder / "missing.so", std::string()}) {
    EXPECT_FALSE(RegisterComponent(path, false)) << path;
  }
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Object"), ComponentError);
  std::filesystem::copy_file(kGood, folder / "copy.so");
  EXPECT_TRUE(RegisterComponent(folder / "copy.so", false));
  EXPECT_TRUE(RegisterComponent(folder / "copy.so", true));
}

TEST_F(ComponentsTest, AnObjectThatCanBeMadeLeavesTheLibraryAlone) {
  RegisterComponentFactory("Velunar.InProgram", [] { return std::make_shared<NamedObject>(); });
  testing::RecordingFileSystem fs;
  std::string path = std::string("  ") + kGood + "  ";
  const text::ObjectRef object = CreateObjectRegistering("VELUNAR.INPROGRAM", path, fs);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->TypeName(), "Velunar.InProgram");
  EXPECT_EQ(path, kGood);
  EXPECT_EQ(fs.opens + fs.listings + fs.probes, 0);
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Object"), ComponentError);
}

TEST_F(ComponentsTest, AMissingObjectRegistersTheNamedLibraryFirst) {
  std::string empty = "   ";
  testing::RecordingFileSystem fs;
  EXPECT_EQ(CreateObjectRegistering("Velunar.Good.Object", empty, fs), nullptr);
  EXPECT_EQ(empty, "");
  EXPECT_EQ(fs.opens + fs.listings, 0);

  std::string failing = kFailing;
  EXPECT_EQ(CreateObjectRegistering("Velunar.Failing.Object", failing), nullptr);

  std::string path = std::string(" ") + kGood;
  const text::ObjectRef object = CreateObjectRegistering("Velunar.Good.Object", path);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->TypeName(), "Velunar.Good:Velunar.Good.Object");
  EXPECT_EQ(path, kGood);
}

TEST_F(ComponentsTest, TheSecondAttemptsFailureReachesTheCaller) {
  std::string path = kGood;
  EXPECT_THROW(CreateObjectRegistering("Velunar.Good.Other", path), ComponentError);
  // An identifier that the registered library does not provide at all.
  EXPECT_THROW(CreateObjectRegistering("Velunar.Unknown", path), ComponentError);
}

}  // namespace
}  // namespace velunar::system
