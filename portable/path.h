// Paths as texts: the one place that knows the separator, the fixed folder
// form with a trailing separator, a path's folder part and parent, making a
// path absolute and telling whether one path lies inside another. Every
// routine takes the separator as a parameter that defaults to the native one,
// so the same code serves "/" and "\".
#pragma once

#include <string>
#include <string_view>

namespace velunar::portable {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Trims spaces, then adds (add=true) or removes one trailing separator. An
// empty or all-blank text stays empty in both forms. Inside the copy engine
// every folder path has the adding form, so a name can be appended directly.
std::string SetTrailingBackslash(std::string_view path, bool add, char separator = kPathSeparator);

// The path up to and including its last separator, after one trailing
// separator and the blanks around it are removed; "" when none is left.
std::string FolderPart(std::string_view path, char separator = kPathSeparator);

// The path with `levels` trailing parts removed (blanks around it and one
// trailing separator dropped first). When that would leave nothing (fewer
// separators than levels, levels of 0 or less, or only the leading
// separator left) the trimmed path itself. Any length of path is handled.
std::string ParentPath(std::string_view path, int levels, char separator = kPathSeparator);

// Whether the path, blanks before it ignored, does not begin at the root.
// An empty or all-blank text is not relative.
bool IsRelative(std::string_view path, char separator = kPathSeparator);

// The root that a path starts at, with its separator: "/" where "/"
// separates; where "\" separates a drive's root "C:\", a share's
// "\\server\share\" (also when the path ends at the share) or "\" (the
// current drive's root). "" for a relative path, and for "C:name", which
// starts at that drive's current folder. Blanks are not trimmed.
std::string RootPart(std::string_view path, char separator = kPathSeparator);

// A relative path (blanks before it dropped) joined to `current_folder`; any
// other path as it is.
std::string AbsolutePath(std::string_view path, std::string_view current_folder,
                         char separator = kPathSeparator);

// Whether `path` lies below `folder` (with or without its trailing
// separator), not being the folder itself. Both are compared byte for byte.
bool IsInside(std::string_view path, std::string_view folder, char separator = kPathSeparator);

}  // namespace velunar::portable
