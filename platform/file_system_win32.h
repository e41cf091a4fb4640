// The path forms of the Windows file system, for its own use and its tests.
#pragma once

#include <string>
#include <string_view>

namespace velunar::platform {

// The wide form of a path for the system's calls: made absolute, with "/"
// turned into "\", in the "\\?\" (or "\\?\UNC\") form that lifts the
// length limit. A path already in that form is passed on as it is.
std::wstring SystemPath(const std::string& path);

// The drive of a path as the user sees it: "C:\" for "C:\..." (also in the
// "\\?\" form), "\\server\share\" for a path on a share, and empty for a
// relative path, which has no drive.
std::string DrivePart(std::string_view path);

}  // namespace velunar::platform
