// A widget seen as a form: its handle, its child widgets by object name (an
// "index" property marks a member of a control array), its frame in twips.
#pragma once

#include <QPointer>
#include <QWidget>

#include "lib/system/form.h"

namespace velunar::system {

class QtForm final : public Form {
 public:
  explicit QtForm(QWidget* widget) : widget_(widget) {}
  WindowHandle Handle() const override;
  std::vector<ControlInfo> Controls() const override;
  TwipsBounds OuterBounds() const override;
  // Qt widgets measure in pixels already; the form records the unit in its
  // "scaleMode" property (3, pixels).
  void SetScaleModePixels() override;

 private:
  QPointer<QWidget> widget_;
};

// Twips per logical pixel of the widget's screen (the primary one without a widget).
double TwipsPerPixel(const QWidget* widget, bool horizontal);

}  // namespace velunar::system
