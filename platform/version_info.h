// A file's version information: the block of its version resource and the
// values in it, looked up by paths such as "\VarFileInfo\Translation" (keys
// without regard to case). Abstract so that each system reads it its own
// way: on Windows the system's own reader (platform/version_info_win32.h),
// elsewhere the portable reader of the routine library, which reads the
// executable itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velunar::platform {

class VersionInfo {
 public:
  virtual ~VersionInfo() = default;
  // The version-information block of the file at `path` (UTF-8), or nothing
  // when the file cannot be read or holds no version resource.
  virtual std::optional<std::vector<std::uint8_t>> ReadBlock(const std::string& path) = 0;
  // The lookups take a block that ReadBlock gave.
  // A binary value's bytes, or nothing when the block has no such value.
  virtual std::optional<std::vector<std::uint8_t>> QueryBytes(std::span<const std::uint8_t> block,
                                                              std::string_view path) = 0;
  // A text value up to its terminating NUL, in UTF-8, or nothing.
  virtual std::optional<std::string> QueryText(std::span<const std::uint8_t> block,
                                               std::string_view path) = 0;
};

}  // namespace velunar::platform
