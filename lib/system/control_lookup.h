// Looking up a form's controls by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/system/form.h"

namespace velunar::system {

// Whether the form has a control of that name (compared without regard to
// case), visible when `visible_only`. `index` receives the highest array
// index among the matching controls, or -1 when none is an array member.
bool FindControlByName(const Form& form, std::string_view name, std::int16_t& index,
                       bool visible_only);

}  // namespace velunar::system
