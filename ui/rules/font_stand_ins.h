// Fonts that Windows programs name, and the installed fonts that stand in for
// them where they are missing: Liberation where it is metric-compatible,
// DejaVu otherwise. Both window hosts (Qt on Linux, GDI on Windows) choose
// their fonts by this one table, so a control draws with the same face on
// both wherever the Windows font itself is missing.
#pragma once

#include <functional>
#include <string>

namespace velunar::ui {

enum class FontKind { kSansSerif, kMonospace, kSerif };

// Whether a family is installed, as the host's font system answers.
using FamilyInstalled = std::function<bool(const std::string& family)>;

// The family to draw `windows_family` with: the family itself when it is
// installed, else the first installed stand-in, else empty text (the host's
// own default font then).
std::string InstalledFamily(const std::string& windows_family, const FamilyInstalled& installed);

// The kind of face a Windows family is: what a host asks for when it must
// pick a face of its own.
FontKind KindOfFamily(const std::string& windows_family);

}  // namespace velunar::ui
