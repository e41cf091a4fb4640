#include "lib/system/native_version_info.h"
#include "lib/system/pe_resources.h"
#include "lib/system/version_block.h"

namespace velunar::system {
namespace {

class PortableVersionInfo final : public platform::VersionInfo {
 public:
  std::optional<std::vector<std::uint8_t>> ReadBlock(const std::string& path) override {
    FileByteSource source(path);
    return ReadVersionResource(source);
  }
  std::optional<std::vector<std::uint8_t>> QueryBytes(std::span<const std::uint8_t> block,
                                                      std::string_view path) override {
    return QueryVersionBytes(block, path);
  }
  std::optional<std::string> QueryText(std::span<const std::uint8_t> block,
                                       std::string_view path) override {
    return QueryVersionText(block, path);
  }
};

}  // namespace

platform::VersionInfo& NativeVersionInfo() {
  static PortableVersionInfo info;
  return info;
}

}  // namespace velunar::system
