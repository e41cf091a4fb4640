// What a component library exports, for the authors of such libraries.
//
//   int32_t DllRegisterServer(void)     registration; 0 means success
//   int32_t DllUnregisterServer(void)   unregistration; 0 means success
//   const char* const* VelunarComponentIdentifiers(void)
//       the programmatic identifiers of its objects, ending with nullptr
//   velunar::text::Object* VelunarCreateComponent(const char* identifier)
//       a new object (allocated with new) or nullptr
//
// Registering a library makes its identifiers creatable for the rest of the
// run; nothing is stored beyond it, so no library is ever loaded again from
// a path that a file or another program supplied.
#pragma once

#include <cstdint>

#include "lib/text/value.h"

namespace velunar::system {

inline constexpr const char* kRegisterEntry = "DllRegisterServer";
inline constexpr const char* kUnregisterEntry = "DllUnregisterServer";
inline constexpr const char* kIdentifiersEntry = "VelunarComponentIdentifiers";
inline constexpr const char* kCreateEntry = "VelunarCreateComponent";

using RegistrationEntry = std::int32_t (*)();
using IdentifiersEntry = const char* const* (*)();
using CreateEntry = text::Object* (*)(const char*);

}  // namespace velunar::system
