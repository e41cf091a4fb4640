// POSIX: the locale's character set is UTF-8, so texts pass unchanged.
#include "platform/code_page.h"

namespace velunar::platform {

std::string SystemCodePageFromUtf8(std::string_view text, std::error_code& /*ec*/) {
  return std::string(text);
}

std::string Utf8FromSystemCodePage(std::string_view bytes, std::error_code& /*ec*/) {
  return std::string(bytes);
}

}  // namespace velunar::platform
