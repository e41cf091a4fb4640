// Points the registry file at a fresh temporary folder for one test and puts
// the environment back afterwards.
#pragma once

#include <iconv.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/support/temp_folder.h"

namespace velunar::testing {

// Text converted by iconv, which is not the code under test.
inline std::string Iconv(const char* to, const char* from, std::string in) {
  iconv_t convert = iconv_open(to, from);
  if (convert == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  std::string out(in.size() * 2 + 4, '\0');
  char* in_at = in.data();
  char* out_at = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  const std::size_t done = iconv(convert, &in_at, &in_left, &out_at, &out_left);
  iconv_close(convert);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error(from);
  out.resize(out.size() - out_left);
  return out;
}
// A registry file's text as UTF-8: a file that begins with the UTF-16LE byte
// order mark is decoded, any other is given as it is.
inline std::string FileText(const std::string& bytes) {
  if (bytes.rfind("\xFF\xFE", 0) != 0) return bytes;
  return Iconv("UTF-8", "UTF-16LE", bytes.substr(2));
}
// A file as regedit exports it: the text in UTF-16LE after its byte order mark.
inline std::string Utf16File(const std::string& text) {
  return "\xFF\xFE" + Iconv("UTF-16LE", "UTF-8", text);
}

class ScopedRegistry {
 public:
  // The file lies two folders deep, which do not exist yet.
  ScopedRegistry() : path_(folder_ / "config/velunar/registry.reg") {
    if (const char* old = std::getenv("VELUNAR_REGISTRY")) old_ = old;
    setenv("VELUNAR_REGISTRY", path_.c_str(), 1);
  }
  ~ScopedRegistry() {
    if (old_) {
      setenv("VELUNAR_REGISTRY", old_->c_str(), 1);
    } else {
      unsetenv("VELUNAR_REGISTRY");
    }
  }
  ScopedRegistry(const ScopedRegistry&) = delete;
  ScopedRegistry& operator=(const ScopedRegistry&) = delete;

  const TempFolder& folder() const { return folder_; }
  const std::string& path() const { return path_; }
  // The file's text (see FileText) and its bytes.
  std::string Text() const { return FileText(ReadFile(path_)); }
  std::string Bytes() const { return ReadFile(path_); }

 private:
  TempFolder folder_;
  std::string path_;
  std::optional<std::string> old_;
};

}  // namespace velunar::testing
