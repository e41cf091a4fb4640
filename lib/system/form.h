// What the window routines need to know of a form: its window, its controls
// in the form's own order, its outer place and size, and its coordinate unit.
// The Qt back end adapts a widget (qt_form.h); tests describe forms directly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/system/window_service.h"

namespace velunar::system {

struct ControlInfo {
  std::string name;
  std::optional<std::int16_t> array_index;  // only for a member of a control array
  bool visible = true;
};

// A place and size in twips, in screen coordinates.
struct TwipsBounds {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

class Form {
 public:
  virtual ~Form() = default;
  virtual WindowHandle Handle() const = 0;
  virtual std::vector<ControlInfo> Controls() const = 0;
  // The outer frame, caption and borders included.
  virtual TwipsBounds OuterBounds() const = 0;
  // Makes pixels the form's internal coordinate unit, for good.
  virtual void SetScaleModePixels() = 0;
};

}  // namespace velunar::system
