// A component library for the tests. TEST_REGISTER_RESULT and
// TEST_UNREGISTER_RESULT choose what its entry points answer; without
// TEST_WITH_ENTRIES it has none.
#include <cstdint>
#include <string>

#include "lib/text/value.h"

// The entry points are the library's exports: by visibility on ELF, by
// export on Windows.
#ifdef _WIN32
#define TEST_EXPORT __declspec(dllexport)
#else
#define TEST_EXPORT __attribute__((visibility("default")))
#endif

namespace {

class TestObject final : public velunar::text::Object {
 public:
  explicit TestObject(std::string type) : type_(std::move(type)) {}
  std::string TypeName() const override { return type_; }

 private:
  std::string type_;
};

}  // namespace

extern "C" {

#ifdef TEST_WITH_ENTRIES
TEST_EXPORT std::int32_t DllRegisterServer() {
  return TEST_REGISTER_RESULT;
}
TEST_EXPORT std::int32_t DllUnregisterServer() {
  return TEST_UNREGISTER_RESULT;
}
#endif

TEST_EXPORT const char* const* VelunarComponentIdentifiers() {
  static const char* const identifiers[] = {TEST_IDENTIFIER ".Object", TEST_IDENTIFIER ".Other",
                                            nullptr};
  return identifiers;
}

TEST_EXPORT velunar::text::Object* VelunarCreateComponent(const char* identifier) {
  const std::string wanted(identifier);
  if (wanted.find(".Other") != std::string::npos) return nullptr;  // registered, but fails
  return new TestObject(std::string(TEST_IDENTIFIER) + ":" + wanted);
}
}
