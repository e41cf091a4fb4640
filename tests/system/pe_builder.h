// Builds small Windows executables in memory, with or without a version
// resource, so that the version reader is tested without a Windows tool chain.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velunar::testing {

struct PeOptions {
  bool pe64 = false;
  bool with_resources = true;
  bool with_version = true;
  std::uint16_t language = 0x041F;
  std::uint16_t code_page = 0x04E6;
  // The block that holds FileVersion; by default the translation's.
  std::string block_name;
  std::string file_version = "1.00";
  bool with_translation = true;
  // Value lengths that claim more than their nodes hold, as a damaged or
  // hostile file's may: ProductName's text without its NUL and 0x7FFF
  // characters long, the translation 0xFFFF bytes long.
  bool overstated_lengths = false;
};

// The version-information block itself.
std::vector<std::uint8_t> BuildVersionBlock(const PeOptions& options);
// A whole executable: DOS header, PE headers, one ".rsrc" section.
std::vector<std::uint8_t> BuildExecutable(const PeOptions& options);

}  // namespace velunar::testing
