/*
 * Turns a Windows font request into a Qt font. InstalledFamily keeps the requested family if it is
 * installed; otherwise it tries the table's candidates for that family in order, then a default
 * pair, then the system's general font. MapWindowsFont builds the QFont from that family and takes
 * its style hint from the same table, sans serif when the family is not listed. It then sets the
 * size and the style flags. Table lookups ignore case.
 */
#include "ui/controls/font_mapping.h"

#include <QFontDatabase>
#include <QStringList>

namespace velunar::ui {
namespace {

struct StandIn {
  const char* family;
  // InstalledFamily splits this on commas without trimming, so a space after a comma would become
  // part of the next family's name.
  const char* candidates;  // comma-separated, best first
  QFont::StyleHint hint;
};

// "MS Sans Serif" is a small sans serif close to Arial's metrics, so Arial's
// metric-compatible Liberation Sans comes first.
constexpr StandIn kStandIns[] = {
    {"MS Sans Serif", "Liberation Sans,DejaVu Sans", QFont::SansSerif},
    {"Microsoft Sans Serif", "Liberation Sans,DejaVu Sans", QFont::SansSerif},
    {"Arial", "Liberation Sans,DejaVu Sans", QFont::SansSerif},
    {"Tahoma", "DejaVu Sans,Liberation Sans", QFont::SansSerif},
    {"Verdana", "DejaVu Sans,Liberation Sans", QFont::SansSerif},
    {"Lucida Sans Unicode", "DejaVu Sans,Liberation Sans", QFont::SansSerif},
    {"Impact", "DejaVu Sans Condensed,Liberation Sans Narrow,DejaVu Sans", QFont::SansSerif},
    {"Courier New", "Liberation Mono,DejaVu Sans Mono", QFont::Monospace},
    {"Times New Roman", "Liberation Serif,DejaVu Serif", QFont::Serif},
};

// Linear scan; the first case-insensitive match wins, and an unlisted name gives nullptr.
const StandIn* FindStandIn(const QString& family) {
  for (const StandIn& stand_in : kStandIns) {
    if (family.compare(QLatin1String(stand_in.family), Qt::CaseInsensitive) == 0) return &stand_in;
  }
  return nullptr;
}

}  // namespace

QString InstalledFamily(const QString& windows_family) {
  // An installed family is kept as is, even one listed in the table.
  if (QFontDatabase::hasFamily(windows_family)) return windows_family;
  const StandIn* stand_in = FindStandIn(windows_family);
  const QString candidates =
      QLatin1String(stand_in ? stand_in->candidates : "DejaVu Sans,Liberation Sans");
  for (const QString& candidate : candidates.split(u',')) {
    if (QFontDatabase::hasFamily(candidate)) return candidate;
  }
  // Reached only when no candidate is installed.
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont MapWindowsFont(const std::string& family, double points, bool bold, bool italic,
                     bool underline, bool strikeout) {
  const QString name = QString::fromStdString(family);
  QFont font(InstalledFamily(name));
  const StandIn* stand_in = FindStandIn(name);
  font.setStyleHint(stand_in ? stand_in->hint : QFont::SansSerif);
  // A zero or negative size falls back to 8.25 points.
  font.setPointSizeF(points > 0 ? points : 8.25);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setStrikeOut(strikeout);
  return font;
}

}  // namespace velunar::ui
