// Opening a file or an address with its associated program.
#pragma once

#include <string>
#include <string_view>

#include "lib/system/form.h"
#include "platform/file_system.h"

namespace velunar::system {

inline constexpr const char* kDesktopOpener = "xdg-open";

// The opener's argument: an address (it has a scheme) as it is, a file path
// made absolute against the current folder, so that the opener starts in
// the root folder and a name beginning with "-" is never taken as an option.
// A name that exists in the current folder is a file, also when it looks
// like an address ("rapor:1.txt"). An absolute path goes as it is: on
// Windows also one with a drive ("C:\x").
std::string ShellTarget(std::string_view target,
                        platform::FileSystem& fs = platform::NativeFileSystem());

// Opens the target with `opener`, started in the root folder; the shell's
// result code (above 32 on success).
int ShellOpenTarget(std::string_view target, const std::string& opener = kDesktopOpener);

// Opens the target for the form's window; gives no sign of success or failure.
void ShellOpen(const Form* form, std::string_view target);

}  // namespace velunar::system
