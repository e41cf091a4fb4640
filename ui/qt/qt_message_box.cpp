#include "ui/qt/qt_message_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "velunar/version.h"

namespace velunar::ui {
namespace {

AnswerHook& Hook() {
  static AnswerHook hook;
  return hook;
}

// The texts carry Windows line breaks; Qt wants its own.
QString Displayed(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The texts hold folder names, which may look like markup ("<b>x</b>" is a
// valid name): they are shown as plain text, never guessed to be rich text.
void ShowAsPlainText(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
}

}  // namespace

void SetAnswerHook(AnswerHook hook) {
  Hook() = std::move(hook);
}

void ShowNotice(QWidget* parent, const std::string& text) {
  if (Hook()) {
    Hook()(BoxKind::kNotice, text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(version::kProduct), Displayed(text),
                  QMessageBox::NoButton, parent);
  ShowAsPlainText(box);
  box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
  box.exec();
}

bool AskYesNo(QWidget* parent, const std::string& text) {
  if (Hook()) return Hook()(BoxKind::kQuestion, text);
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(version::kProduct), Displayed(text),
                  QMessageBox::NoButton, parent);
  ShowAsPlainText(box);
  QPushButton* yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
  box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace velunar::ui
