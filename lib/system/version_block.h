// Looking up values in a version-information block: a tree of nodes, each
// with a length, a value length, a type (1 text, 0 binary), a UTF-16 key,
// its value and its children, every part aligned to 4 bytes. Paths name the
// nodes below the root, separated by "\", as "\VarFileInfo\Translation";
// keys compare without regard to case.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velunar::system {

// A binary value's bytes.
std::optional<std::vector<std::uint8_t>> QueryVersionBytes(std::span<const std::uint8_t> block,
                                                           std::string_view path);
// A text value up to its terminating NUL, as UTF-8.
std::optional<std::string> QueryVersionText(std::span<const std::uint8_t> block,
                                            std::string_view path);

}  // namespace velunar::system
