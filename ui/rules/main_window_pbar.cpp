/*
 * Builds the progress bar's stored properties as a bag of named values. A new bag is built and
 * returned on every call.
 */
#include "ui/rules/main_window_pbar.h"

#include <cstdint>

#include "portable/color.h"

namespace velunar::ui {

controls::PropertyBag MainWindowPBarProperties() {
  controls::PropertyBag bag;
  bag.WriteProperty("font",
                    controls::StdFont{.name = "MS Sans Serif", .size = 8.25, .charset = 162});
  bag.WriteProperty("backcolor", portable::Rgb(0, 0, 128));        // 8388608
  bag.WriteProperty("forecolor", portable::Rgb(0, 128, 0));        // 32768
  bag.WriteProperty("bordercolor", portable::Rgb(224, 224, 224));  // 14737632
  bag.WriteProperty("borderwidth", std::int32_t{0});
  // With maxvalue 1000 and value 600, the bar opens three fifths full.
  bag.WriteProperty("maxvalue", 1000.0);
  bag.WriteProperty("value", 600.0);
  return bag;
}

}  // namespace velunar::ui
