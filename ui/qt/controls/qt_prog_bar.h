// The Qt host of CtlProgBar: a child widget whose picture is the control's
// retained image. Every property assignment redraws the image and repaints
// the widget before it returns, so the bar on the screen is always the
// current one, even while the caller keeps the event loop waiting.
//
// Position, size and visibility are the widget's own (setGeometry, move,
// show, hide). The control, reached through Control(), is the engine's
// progress target.
#pragma once

#include <QImage>
#include <QWidget>

#include "controls/ctl_prog_bar.h"
#include "controls/property_bag.h"
#include "ui/qt/controls/qt_drawing_surface.h"

namespace velunar::ui {

class QtProgBar final : public QWidget {
  Q_OBJECT

 public:
  // A new instance: the control takes the parent's font.
  explicit QtProgBar(QWidget* parent = nullptr);
  // A stored instance: the control loads its properties from the entries.
  explicit QtProgBar(const controls::PropertyBag& stored, QWidget* parent = nullptr);

  controls::CtlProgBar& Control() { return control_; }
  const controls::CtlProgBar& Control() const { return control_; }

  // Loads stored properties (UserControl_ReadProperties); entries that are
  // missing keep the current values.
  void ReadProperties(const controls::PropertyBag& stored);
  // Saves the properties (UserControl_WriteProperties).
  controls::PropertyBag WriteProperties() const;

  // The retained picture, as last drawn.
  const QImage& Image() const { return surface_.Image(); }
  const QtDrawingSurface& Surface() const { return surface_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowRefreshesAtOnce();
  // The hosting window's font as a font object.
  controls::FontRef AmbientFont() const;

  QtDrawingSurface surface_;  // before the control, which draws on it
  controls::CtlProgBar control_;
};

}  // namespace velunar::ui
