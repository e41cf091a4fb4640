// Component objects created from their programmatic identifier, and the
// registration of the libraries that provide them (component_library.h).
// Identifiers compare without regard to case.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "lib/text/value.h"
#include "platform/file_system.h"

namespace velunar::system {

class ComponentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using ComponentFactory = std::function<text::ObjectRef()>;

// Components of the program itself, registered in code.
void RegisterComponentFactory(std::string_view identifier, ComponentFactory factory);
void UnregisterComponentFactory(std::string_view identifier);

// A new object for the identifier; throws ComponentError when no component
// of that identifier is registered or it gives no object.
text::ObjectRef CreateComponentObject(std::string_view identifier);

// Runs the library's registration entry point (its unregistration entry
// point with `unregister`); true exactly when it ran and returned 0. A path
// that names no plain, visible file (a folder, a hidden file, a link or
// another system entry), a library that cannot be loaded and a missing entry
// point all give false. Never throws.
bool RegisterComponent(std::string_view path, bool unregister,
                       platform::FileSystem& fs = platform::NativeFileSystem());

// The object for the identifier. When there is none and the trimmed library
// path (written back to `library_path`) names an existing file whose
// registration succeeds, a second attempt is made, and its ComponentError
// reaches the caller.
text::ObjectRef CreateObjectRegistering(std::string_view identifier, std::string& library_path,
                                        platform::FileSystem& fs = platform::NativeFileSystem());

}  // namespace velunar::system
