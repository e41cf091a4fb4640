// Failures that no operating system names (a download the server refused, a
// file that is not a loadable library), in a category of our own, so that
// every seam reports failure as a std::error_code: the system's number where
// the system gives one, one of these where it does not.
#pragma once

#include <system_error>
#include <type_traits>

namespace velunar::platform {

enum class Error : int {
  kAddressUnusable = 1,    // the address cannot be fetched as given
  kConnectionFailed,       // no connection to the server could be made
  kServerRefused,          // the server answered with a failure status
  kTransferStopped,        // the receiver of the body stopped the transfer
  kTransferFailed,         // the transfer broke off for another reason
  kNotALibraryPath,        // a library is loaded only by a path, never searched for
  kLibraryNotLoaded,       // the file cannot be loaded as a library
  kNoDisplay,              // no X display could be opened
  kNoKeyInjection,         // the X display cannot take synthetic keys (no XTest)
  kNoPointerBarriers,      // the X display cannot confine the cursor (no XFixes 5)
  kTargetReadOnly,         // a target file that is read-only is never replaced
  kNotAFile,               // a source entry is no longer a regular file
  kFileInOtherSpelling,    // the target answers for the name with a file of another spelling
  kFolderInOtherSpelling,  // ... with a folder of another spelling
  kWayOfAnotherUser,       // root's way to a chosen folder goes where another user steers it
};

const std::error_category& ErrorCategory();

inline std::error_code make_error_code(Error error) {
  return {static_cast<int>(error), ErrorCategory()};
}

}  // namespace velunar::platform

template <>
struct std::is_error_code_enum<velunar::platform::Error> : std::true_type {};
