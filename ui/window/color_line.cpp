/*
 * A widget that fills its whole rectangle with one colour, repaints when SetColor changes it, and
 * lets mouse events pass through to whatever lies beneath.
 */
#include "ui/window/color_line.h"

#include <QPainter>

namespace velunar::ui {

ColorLine::ColorLine(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ColorLine::SetColor(QColor color) {
  color_ = color;
  update();
}

void ColorLine::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
}

}  // namespace velunar::ui
