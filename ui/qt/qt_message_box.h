// The program's message boxes: titled "Velunar", without an icon, with
// Turkish buttons; a question has Yes as its default answer. Tests answer
// them through SetAnswerHook instead of a person.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace velunar::ui {

enum class BoxKind { kNotice, kQuestion };

// Returns true for Yes (questions) and is called instead of showing a box.
using AnswerHook = std::function<bool(BoxKind kind, const std::string& text)>;

void SetAnswerHook(AnswerHook hook);

void ShowNotice(QWidget* parent, const std::string& text);
bool AskYesNo(QWidget* parent, const std::string& text);

}  // namespace velunar::ui
