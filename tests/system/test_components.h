// The test libraries that tests/system builds (test_component.cpp): beside
// the test programs on Windows, where the build puts every DLL with its
// program, and where the build put them on POSIX (named by the build).
#pragma once

#include <string>

#ifdef _WIN32
#include "tests/support/win32_files.h"
#endif

namespace velunar::testing {

#ifdef _WIN32
inline std::string GoodComponent() {
  return BesideTheTests("system_test_good.dll");
}
inline std::string FailingComponent() {
  return BesideTheTests("system_test_failing.dll");
}
inline std::string BareComponent() {
  return BesideTheTests("system_test_bare.dll");
}
#else
inline std::string GoodComponent() {
  return TEST_GOOD_COMPONENT;
}
inline std::string FailingComponent() {
  return TEST_FAILING_COMPONENT;
}
inline std::string BareComponent() {
  return TEST_BARE_COMPONENT;
}
#endif

}  // namespace velunar::testing
