// Sets or clears one environment variable until the end of the scope, then
// puts back what was there. Names and values are UTF-8; on Windows an empty
// value clears the variable, as the system knows no empty one.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace velunar::testing {

#ifdef _WIN32
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(Wide(name)) {
    if (const wchar_t* old = _wgetenv(name_.c_str())) old_ = old;
    // The C runtime's copy and the process's own environment (which the
    // system's calls read) both change.
    _wputenv_s(name_.c_str(), value != nullptr ? Wide(value).c_str() : L"");
  }
  ~ScopedEnvironment() { _wputenv_s(name_.c_str(), old_ ? old_->c_str() : L""); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  static std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
  }

  std::wstring name_;
  std::optional<std::wstring> old_;
};
#else
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnvironment() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }

  const char* name_;
  std::optional<std::string> old_;
};
#endif

}  // namespace velunar::testing
