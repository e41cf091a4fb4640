/*
 * Hosts CtlProgBar in a widget. The control draws into surface_, whose refresh hook repaints the
 * widget at once, and paintEvent copies the exposed part of that retained image to the screen.
 * Both constructors build the surface at the widget's initial size before the control and set up
 * the immediate repaint. They then hand the control the parent's font, either as the defaults of a
 * new instance or alongside stored properties.
 */
#include "ui/qt/controls/qt_prog_bar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace velunar::ui {

QtProgBar::QtProgBar(QWidget* parent)
    : QWidget(parent), surface_(width(), height()), control_(surface_) {
  ShowRefreshesAtOnce();
  control_.UserControl_InitProperties(AmbientFont());
}

QtProgBar::QtProgBar(const controls::PropertyBag& stored, QWidget* parent)
    : QWidget(parent), surface_(width(), height()), control_(surface_) {
  ShowRefreshesAtOnce();
  control_.UserControl_ReadProperties(stored, AmbientFont());
}

void QtProgBar::ShowRefreshesAtOnce() {
  // The image covers the whole widget: no background to paint first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  surface_.SetRefreshHook([this] {
    // Paints now, not at the next turn of the event loop; a hidden widget
    // has nothing to show and is painted when it appears.
    if (isVisible()) repaint();
  });
}

void QtProgBar::ReadProperties(const controls::PropertyBag& stored) {
  control_.UserControl_ReadProperties(stored, AmbientFont());
}

controls::PropertyBag QtProgBar::WriteProperties() const {
  controls::PropertyBag bag;
  control_.UserControl_WriteProperties(bag);
  return bag;
}

QSize QtProgBar::sizeHint() const {
  return {531, 24};
}

void QtProgBar::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The same rectangle is taken from the image and the widget, because Resize keeps the image the
  // widget's size.
  painter.drawImage(event->rect(), surface_.Image(), event->rect());
}

void QtProgBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The blank image comes first and the control redraws onto it next; in the other order the
  // control's drawing would land on the image that Resize then throws away.
  surface_.Resize(width(), height());
  control_.UserControl_Resize();
}

controls::FontRef QtProgBar::AmbientFont() const {
  // A widget without a parent uses its own font.
  const QFont host = parentWidget() ? parentWidget()->font() : font();
  double points = host.pointSizeF();
  // A font set in pixels has no point size, so it is converted at 96 dpi: for example, 16 px gives
  // 16 * 72 / 96 = 12 points.
  if (points <= 0) points = host.pixelSize() * 72.0 / 96.0;
  return controls::MakeFont({.name = host.family().toStdString(),
                             .size = points,
                             .bold = host.bold(),
                             .italic = host.italic(),
                             .underline = host.underline(),
                             .strikethrough = host.strikeOut(),
                             .charset = 0});
}

}  // namespace velunar::ui
