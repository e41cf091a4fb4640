// Component registration with the test libraries, on every system; which
// files are loaded at all is in components_posix_test.cpp and
// components_win32_test.cpp.
#include "tests/system/components_fixture.h"

#include <memory>

#include "tests/support/recording_file_system.h"

namespace velunar::system {
namespace {

class NamedObject final : public text::Object {
 public:
  std::string TypeName() const override { return "Velunar.InProgram"; }
};

TEST_F(ComponentsTest, RegisteringMakesTheLibrarysObjectsCreatableUntilUnregistered) {
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Object"), ComponentError);
  ASSERT_TRUE(RegisterComponent(good_, false));
  const text::ObjectRef object = CreateComponentObject("velunar.good.OBJECT");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->TypeName(), "Velunar.Good:velunar.good.OBJECT");
  // A registered identifier whose library gives no object is an error.
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Other"), ComponentError);

  EXPECT_TRUE(RegisterComponent(good_, true));
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Object"), ComponentError);
  // The object made before stays usable: its library stays loaded with it.
  EXPECT_EQ(object->TypeName(), "Velunar.Good:velunar.good.OBJECT");
}

TEST_F(ComponentsTest, TheResultIsWhatTheChosenEntryPointReports) {
  EXPECT_FALSE(RegisterComponent(failing_, false));  // its registration reports failure
  EXPECT_TRUE(RegisterComponent(failing_, true));    // its unregistration succeeds
  EXPECT_THROW(CreateComponentObject("Velunar.Failing.Object"), ComponentError);
  EXPECT_FALSE(RegisterComponent(bare_, false));  // no entry points at all
  EXPECT_FALSE(RegisterComponent(bare_, true));
}

TEST_F(ComponentsTest, AnObjectThatCanBeMadeLeavesTheLibraryAlone) {
  RegisterComponentFactory("Velunar.InProgram", [] { return std::make_shared<NamedObject>(); });
  testing::RecordingFileSystem fs;
  std::string path = "  " + good_ + "  ";
  const text::ObjectRef object = CreateObjectRegistering("VELUNAR.INPROGRAM", path, fs);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->TypeName(), "Velunar.InProgram");
  EXPECT_EQ(path, good_);
  EXPECT_EQ(fs.opens + fs.listings + fs.probes, 0);
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Object"), ComponentError);
}

TEST_F(ComponentsTest, AMissingObjectRegistersTheNamedLibraryFirst) {
  std::string empty = "   ";
  testing::RecordingFileSystem fs;
  EXPECT_EQ(CreateObjectRegistering("Velunar.Good.Object", empty, fs), nullptr);
  EXPECT_EQ(empty, "");
  EXPECT_EQ(fs.opens + fs.listings, 0);

  std::string failing = failing_;
  EXPECT_EQ(CreateObjectRegistering("Velunar.Failing.Object", failing), nullptr);

  std::string path = " " + good_;
  const text::ObjectRef object = CreateObjectRegistering("Velunar.Good.Object", path);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->TypeName(), "Velunar.Good:Velunar.Good.Object");
  EXPECT_EQ(path, good_);
}

TEST_F(ComponentsTest, TheSecondAttemptsFailureReachesTheCaller) {
  std::string path = good_;
  EXPECT_THROW(CreateObjectRegistering("Velunar.Good.Other", path), ComponentError);
  // An identifier that the registered library does not provide at all.
  EXPECT_THROW(CreateObjectRegistering("Velunar.Unknown", path), ComponentError);
}

}  // namespace
}  // namespace velunar::system
