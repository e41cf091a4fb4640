#include "ui/qt/qt_turkish_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

namespace velunar::ui {
namespace {

// Texts that Qt's Turkish translations do not carry yet (the file type
// names of Qt 6's icon provider), in the words Qt's older chooser used.
struct OwnText {
  const char* context;
  const char* source;
  const char* turkish;
};

constexpr OwnText kOwnTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Klasör"},
    {"QAbstractFileIconProvider", "File Folder", "Dosya Klasörü"},
    {"QAbstractFileIconProvider", "Drive", "Sürücü"},
    {"QAbstractFileIconProvider", "File", "Dosya"},
    {"QAbstractFileIconProvider", "%1 File", "%1 Dosyası"},
    {"QAbstractFileIconProvider", "Alias", "Kısayol"},
    {"QAbstractFileIconProvider", "Shortcut", "Kısayol"},
};

class OwnTranslator final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (!context || !source) return {};
    for (const OwnText& text : kOwnTexts) {
      if (std::strcmp(context, text.context) == 0 && std::strcmp(source, text.source) == 0)
        return QString::fromUtf8(text.turkish);
    }
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

QLocale TurkishLocale() {
  return QLocale(QLocale::Turkish, QLocale::Turkey);
}

void InstallTurkishTexts() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->property("velunarTurkish").toBool()) return;
  app->setProperty("velunarTurkish", true);
  auto* qt = new QTranslator(app);
  if (qt->load(TurkishLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  }
  // Installed last, so asked first; it answers only what Qt's lacks.
  QCoreApplication::installTranslator(new OwnTranslator(app));
}

}  // namespace velunar::ui
