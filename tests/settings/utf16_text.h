// Registry files as regedit writes them (UTF-16LE after a byte order mark),
// converted by the system's own converter, which is not the code under test:
// iconv on POSIX, MultiByteToWideChar and WideCharToMultiByte on Windows.
#pragma once

#include <stdexcept>
#include <string>

namespace velunar::testing {

// Converted by the system's converter (utf16_text.cpp); UTF-16LE as bytes.
std::string Utf16FromUtf8(const std::string& text);
std::string Utf8FromUtf16(const std::string& bytes);

// A registry file's text as UTF-8: a file that begins with the UTF-16LE byte
// order mark is decoded, any other is given as it is.
inline std::string FileText(const std::string& bytes) {
  if (bytes.rfind("\xFF\xFE", 0) != 0) return bytes;
  return Utf8FromUtf16(bytes.substr(2));
}
// A file as regedit exports it: the text in UTF-16LE after its byte order mark.
inline std::string Utf16File(const std::string& text) {
  return "\xFF\xFE" + Utf16FromUtf8(text);
}

}  // namespace velunar::testing
