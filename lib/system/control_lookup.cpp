#include "lib/system/control_lookup.h"

#include "platform/letter_case.h"

namespace velunar::system {

bool FindControlByName(const Form& form, std::string_view name, std::int16_t& index,
                       bool visible_only) {
  index = -1;
  bool found = false;
  const std::string wanted = platform::PlainUpperCase(name);
  for (const ControlInfo& control : form.Controls()) {
    if (platform::PlainUpperCase(control.name) != wanted) continue;
    if (visible_only && !control.visible) continue;
    if (control.array_index && *control.array_index > index) index = *control.array_index;
    found = true;
  }
  return found;
}

}  // namespace velunar::system
