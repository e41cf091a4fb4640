// A failure that ends a copy run: a target folder that cannot be created, a
// folder that cannot be listed, a time that cannot be read.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace velunar::engine {

class CopyError : public std::runtime_error {
 public:
  CopyError(std::string path, const std::error_code& reason)
      : std::runtime_error(path + ": " + reason.message()),
        path_(std::move(path)),
        reason_(reason.message()),
        code_(reason) {}

  const std::string& path() const { return path_; }
  // The operating system's words for the failure.
  const std::string& reason() const { return reason_; }
  const std::error_code& code() const { return code_; }

 private:
  std::string path_;
  std::string reason_;
  std::error_code code_;
};

}  // namespace velunar::engine
