// How registry key paths and value names compare: without regard to case,
// as on Windows, for ASCII and for the Latin letters of Latin-1 and Latin
// Extended-A (which hold every Turkish letter).
#pragma once

#include <string>
#include <string_view>

namespace velunar::settings::regfile {

// The upper-case form that names compare by. Lower-case letters map to their
// capitals; dotless "ı" maps to "I" and "İ" stays itself, as the Windows
// registry compares them. Bytes that are not UTF-8 stay as they are.
std::string FoldCase(std::string_view name);

bool SameName(std::string_view a, std::string_view b);

// Whether `key` is `ancestor` or lies below it (both already folded).
bool IsSameOrBelow(std::string_view key, std::string_view ancestor);

}  // namespace velunar::settings::regfile
