// The font object of a hosted control: face, size, weight, style and
// character set, shared by reference between its holders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace velunar::controls {

struct StdFont {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  std::int16_t charset = 0;  // 0 Western, 162 Turkish

  friend bool operator==(const StdFont&, const StdFont&) = default;
};

// Assigning a font object hands over a reference, not a copy.
using FontRef = std::shared_ptr<StdFont>;

inline FontRef MakeFont(StdFont font) {
  return std::make_shared<StdFont>(std::move(font));
}

}  // namespace velunar::controls
