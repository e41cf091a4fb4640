// A file's version text from its version resource.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/system/native_version_info.h"
#include "platform/file_system.h"

namespace velunar::system {

// The name of a translation's text block: language and code page as 8
// upper-case hexadecimal digits, as "041F04E6".
std::string TranslationBlockName(std::uint16_t language, std::uint16_t code_page);

// A one-digit first part gets a leading "0"; a text still shorter than 10
// characters gets ".0000" appended: "1.00" becomes "01.00.0000".
std::string NormalizeVersionText(std::string version);

// The FileVersion text of the resource's first translation, normalised.
// An empty or blank path shows a notice and gives ""; a file that does not
// exist gives "00.00.0000"; any other failure (no PE file, no version
// resource, no such text) gives "". The version information is read by
// `info`: on Windows the system's reader, elsewhere the portable one.
std::string gsGetFileVersion(std::string_view path,
                             platform::FileSystem& fs = platform::NativeFileSystem(),
                             platform::VersionInfo& info = NativeVersionInfo());

}  // namespace velunar::system
