// The application's registry key, below HKEY_LOCAL_MACHINE, derived from the
// program's version information so that it follows the version.
#pragma once

#include <string>
#include <string_view>

namespace velunar::settings {

// Set once by the main window when it loads, before the first AppSetting
// call; empty until then.
extern std::string AppRegKey;

// "Software\" + company + "\" + product + "\" + major + "." + minor, the
// numbers in decimal without leading zeros.
std::string MakeAppRegKey(std::string_view company, std::string_view product, int major, int minor);

// MakeAppRegKey with the program's own version information:
// "Software\KORVAT RODUVEZ\Velunar\1.0".
std::string AppRegKeyFromVersion();

}  // namespace velunar::settings
