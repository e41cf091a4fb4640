// Fonts that Windows programs name, mapped onto close fonts installed here
// (Liberation where it is metric-compatible, DejaVu otherwise), at the same
// point size. A family that is installed is used as it is.
#pragma once

#include <QFont>
#include <QString>
#include <string>

namespace velunar::ui {

QFont MapWindowsFont(const std::string& family, double points, bool bold, bool italic = false,
                     bool underline = false, bool strikeout = false);

// The installed family that stands in for a Windows family.
QString InstalledFamily(const QString& windows_family);

}  // namespace velunar::ui
