// The version reader on damaged executables and damaged version blocks:
// what it hands back always lies inside what it was given (the resource
// inside the file, a value inside the block), texts come back as
// well-formed UTF-8, and the file version is read the way the routine
// gsGetFileVersion reads it.
// Input: one byte choosing whether the rest is a whole file or a version
// block alone, then the bytes.
#include <algorithm>
#include <functional>

#include "lib/system/file_version.h"
#include "lib/system/pe_resources.h"
#include "lib/system/version_block.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using velunar::fuzz::Show;
using Bytes = std::vector<std::uint8_t>;

bool Inside(const Bytes& part, std::span<const std::uint8_t> whole) {
  if (part.empty()) return true;
  return std::search(whole.begin(), whole.end(),
                     std::boyer_moore_horspool_searcher(part.begin(), part.end())) != whole.end();
}

// The steps of gsGetFileVersion after the file is read.
void CheckBlock(std::span<const std::uint8_t> block) {
  const std::string detail = "block of " + std::to_string(block.size()) + " bytes";
  for (const char* path : {"\\VarFileInfo\\Translation", "\\", "\\StringFileInfo",
                           "\\StringFileInfo\\041F04E6", "\\VarFileInfo"}) {
    if (const auto bytes = velunar::system::QueryVersionBytes(block, path)) {
      FUZZ_CHECK(Inside(*bytes, block), detail + " " + path);
    }
  }
  const auto translation = velunar::system::QueryVersionBytes(block, "\\VarFileInfo\\Translation");
  std::string name = "041F04E6";
  if (translation && translation->size() >= 4) {
    const auto& t = *translation;
    name = velunar::system::TranslationBlockName(static_cast<std::uint16_t>(t[0] | (t[1] << 8)),
                                                 static_cast<std::uint16_t>(t[2] | (t[3] << 8)));
    FUZZ_CHECK(name.size() == 8 && name.find_first_not_of("0123456789ABCDEF") == std::string::npos,
               detail + " " + Show(name));
  }
  for (const char* key : {"FileVersion", "CompanyName", "ProductName"}) {
    const auto text =
        velunar::system::QueryVersionText(block, "\\StringFileInfo\\" + name + "\\" + key);
    if (!text) continue;
    FUZZ_CHECK(velunar::fuzz::IsUtf8(*text), detail + " " + key + " " + Show(*text));
    FUZZ_CHECK(text->find('\0') == std::string::npos, detail + " " + Show(*text));
    const std::string version = velunar::system::NormalizeVersionText(*text);
    FUZZ_CHECK(version.ends_with(*text) || version.find(*text) != std::string::npos,
               Show(*text) + " -> " + Show(version));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if ((data[0] & 1U) != 0) {
    CheckBlock(rest);
    return 0;
  }
  velunar::system::MemoryByteSource source(Bytes(rest.begin(), rest.end()));
  const std::optional<Bytes> block = velunar::system::ReadVersionResource(source);
  if (!block) return 0;
  FUZZ_CHECK(block->size() <= rest.size() && Inside(*block, rest),
             "resource of " + std::to_string(block->size()) + " bytes");
  CheckBlock(*block);
  return 0;
}
