#include "ui/qt/controls/qt_fonts.h"

#include <QFontDatabase>

#include "ui/rules/font_stand_ins.h"

namespace velunar::ui {
namespace {

QFont::StyleHint HintOf(FontKind kind) {
  switch (kind) {
    case FontKind::kMonospace:
      return QFont::Monospace;
    case FontKind::kSerif:
      return QFont::Serif;
    case FontKind::kSansSerif:
      break;
  }
  // kSansSerif breaks out of the switch to share this return with any value outside the enum.
  return QFont::SansSerif;
}

}  // namespace

QString InstalledFamily(const QString& windows_family) {
  const std::string family =
      InstalledFamily(windows_family.toStdString(), [](const std::string& name) {
        return QFontDatabase::hasFamily(QString::fromStdString(name));
      });
  // An empty answer from the rules falls back to the system's general font family.
  if (family.empty()) return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  return QString::fromStdString(family);
}

QFont MapWindowsFont(const std::string& family, double points, bool bold, bool italic,
                     bool underline, bool strikeout) {
  QFont font(InstalledFamily(QString::fromStdString(family)));
  font.setStyleHint(HintOf(KindOfFamily(family)));
  // A size of zero or less takes 8.25 points.
  font.setPointSizeF(points > 0 ? points : 8.25);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setStrikeOut(strikeout);
  return font;
}

}  // namespace velunar::ui
