/*
 * Shows a QWidget to the system layer as a form: its handle comes from the program's shared handle
 * table, its child widgets are listed by object name, visibility and array index, and its outer
 * frame is reported in twips. TwipsPerPixel gives the conversion factor from the logical DPI of
 * the widget's screen.
 */
#include "ui/qt/system/qt_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

#include "ui/qt/system/qt_handles.h"

namespace velunar::system {

double TwipsPerPixel(const QWidget* widget, bool horizontal) {
  const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
  // The fallback of 15 is the factor for 96 dpi (1440 / 96 = 15); it is used when there is no
  // screen and, below, when the DPI is not positive.
  if (!screen) return 15;
  const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
  return dpi > 0 ? 1440.0 / dpi : 15;
}

WindowHandle QtForm::Handle() const {
  return Handles().HandleOf(widget_);
}

std::vector<ControlInfo> QtForm::Controls() const {
  std::vector<ControlInfo> controls;
  if (!widget_) return controls;
  // findChildren searches recursively, so nested widgets are listed as well, not only direct
  // children.
  for (const QWidget* child : widget_->findChildren<QWidget*>()) {
    ControlInfo info;
    info.name = child->objectName().toStdString();
    info.visible = !child->isHidden();
    bool is_number = false;
    const int index = child->property("index").toInt(&is_number);
    // Only an index that fits an int16 is kept; a missing, non-numeric or out-of-range value
    // leaves array_index at its default.
    if (is_number && index >= 0 && index <= 32767)
      info.array_index = static_cast<std::int16_t>(index);
    controls.push_back(std::move(info));
  }
  return controls;
}

TwipsBounds QtForm::OuterBounds() const {
  if (!widget_) return {};
  const QRect frame = widget_->frameGeometry();
  const double fx = TwipsPerPixel(widget_, true);
  const double fy = TwipsPerPixel(widget_, false);
  // For example, at 96 dpi a frame 200 pixels wide becomes 3000 twips.
  return {frame.x() * fx, frame.y() * fy, frame.width() * fx, frame.height() * fy};
}

void QtForm::SetScaleModePixels() {
  if (widget_) widget_->setProperty("scaleMode", 3);
}

}  // namespace velunar::system
