/*
 * A widget that fills its whole rectangle with one colour and lets mouse events pass through to
 * whatever lies beneath it.
 */
#include "ui/qt/qt_color_line.h"

#include <QPainter>

namespace velunar::ui {

QtColorLine::QtColorLine(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QtColorLine::SetColor(QColor color) {
  color_ = color;
  // update schedules the repaint for the event loop instead of painting at once.
  update();
}

void QtColorLine::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
}

}  // namespace velunar::ui
