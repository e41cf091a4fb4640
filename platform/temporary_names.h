// The names of the hidden temporary files that a copy writes before it
// gives a file its real name: short and of fixed length, so that a target
// name of the file system's full length still has room beside it, and
// recognisable, so that a later run can remove the ones an ended run left
// behind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velunar::platform {

// A temporary file not changed for this long belongs to no run going on.
inline constexpr std::int64_t kStaleAfterSeconds = 10 * 60;

// ".velunar-" + 10 random letters or digits + ".tmp".
std::string TemporaryName();
bool IsTemporaryName(std::string_view name);

}  // namespace velunar::platform
