/*
 * Each transform turns the text into Windows-1254 codes through TransformCodes, lets a function
 * map every code (with its position from 1) to a new one, and turns the codes back into text.
 * ScrambleText and UnscrambleText both fold the key into one number with KeySum, so a text
 * unscrambles only under a key with the same code sum. ConvertTurkishCodePage looks each code up
 * in the twelve-row table instead of working arithmetically.
 */
#include "lib/text/code_transforms.h"

#include <array>
#include <utility>
#include <vector>

#include "lib/text/windows1254.h"

namespace velunar::text {
namespace {

// The Turkish letters Ç ü ç ı ö İ Ö Ü Ş ş ğ Ğ: code page 857, code page 1254.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 12> kTurkishLetters = {{
    {128, 199},
    {129, 252},
    {135, 231},
    {141, 253},
    {148, 246},
    {152, 221},
    {153, 214},
    {154, 220},
    {158, 222},
    {159, 254},
    {167, 240},
    {166, 208},
}};

// Every code is at most 255, so the sum grows by at most 255 per key character and the 64-bit
// total has ample room.
std::int64_t KeySum(std::string_view key) {
  std::int64_t sum = 0;
  for (const std::uint8_t code : ToWindows1254(key)) sum += code;
  return sum;
}

// The cast keeps only the low 8 bits of what the transform returns, so each transform here keeps
// its result within 0 to 255.
template <typename Transform>
std::string TransformCodes(std::string_view text, Transform transform) {
  std::vector<std::uint8_t> codes = ToWindows1254(text);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    codes[i] = static_cast<std::uint8_t>(
        transform(std::int64_t{codes[i]}, static_cast<std::int64_t>(i + 1)));
  }
  return FromWindows1254(codes);
}

}  // namespace

std::string ConvertTurkishCodePage(std::string_view text, std::int32_t direction) {
  // This path returns the input untouched, so characters that the code page cannot hold are not
  // turned into "?" as they are on the converting path.
  if (direction != 0 && direction != 1) return std::string(text);
  // No code that a row produces is one that another row looks for, so one pass
  // over the codes equals replacing row after row.
  return TransformCodes(text, [direction](std::int64_t code, std::int64_t) {
    // The first matching row decides; a code in no row passes through unchanged.
    for (const auto& [dos, windows] : kTurkishLetters) {
      if (direction == 0 && code == dos) return std::int64_t{windows};
      if (direction == 1 && code == windows) return std::int64_t{dos};
    }
    return code;
  });
}

std::string ScrambleText(std::string_view text, std::string_view key) {
  const std::int64_t sum = KeySum(key);
  return TransformCodes(text, [sum](std::int64_t code, std::int64_t position) {
    // With a key sum of 300, code 65 at position 1 becomes (300 + 65 + 1) % 255 = 111.
    return (sum + code + position) % 255;
  });
}

std::string UnscrambleText(std::string_view text, std::string_view key) {
  const std::int64_t sum = KeySum(key);
  return TransformCodes(text, [sum](std::int64_t code, std::int64_t position) {
    // The C++ remainder keeps the dividend's sign, so the loop lifts a negative result into 0 to
    // 254: 111 - 300 - 1 = -190, and -190 + 255 gives back 65.
    std::int64_t value = (code - sum - position) % 255;
    while (value < 0) value += 255;
    return value;
  });
}

std::string ShiftText(std::string_view text, std::string_view direction, std::int16_t shift) {
  // A zero, negative or too large shift falls back to kDefaultShift.
  const std::int64_t amount = shift > 255 || shift <= 0 ? kDefaultShift : shift;
  return TransformCodes(text, [&](std::int64_t code, std::int64_t) -> std::int64_t {
    // With shift 13, code 250 becomes 263 - 255 = 8, and under "-" code 0 becomes -13 + 255 = 242.
    if (direction == "+") return code + amount > 255 ? code + amount - 255 : code + amount;
    if (direction == "-") return code - amount < 0 ? code - amount + 255 : code - amount;
    return 0;
  });
}

}  // namespace velunar::text
