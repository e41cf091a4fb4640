// The one fixed form of folder paths inside the copy engine: trimmed of
// blanks and ending with a separator, so that a name can be appended directly.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace velunar::engine {

// Trims spaces, then adds (add=true) or removes one trailing separator. An
// empty or all-blank text stays empty in both forms.
std::string SetTrailingBackslash(std::string_view path, bool add,
                                 char separator = platform::kPathSeparator);

}  // namespace velunar::engine
