// ConvertTurkishCodePage, ScrambleText/UnscrambleText and ShiftText on texts
// of Windows-1254 characters: every result has as many characters as its
// input, a conversion there and back restores a text that holds no letter
// of the far side, unscrambling restores every code below 255, and "-"
// undoes "+" for every code but 255.
// Input: one byte of options (and shift), the key, 0x1F, the text's codes.
#include <algorithm>

#include "lib/text/code_transforms.h"
#include "lib/text/windows1254.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using velunar::fuzz::Show;
using velunar::text::FromWindows1254;
using velunar::text::ToWindows1254;

// The codes of the twelve Turkish letters in code pages 857 and 1254.
constexpr std::uint8_t kDos[] = {128, 129, 135, 141, 148, 152, 153, 154, 158, 159, 167, 166};
constexpr std::uint8_t kWindows[] = {199, 252, 231, 253, 246, 221, 214, 220, 222, 254, 240, 208};

bool Holds(const std::vector<std::uint8_t>& codes, const std::uint8_t (&set)[12]) {
  return std::any_of(codes.begin(), codes.end(), [&set](std::uint8_t code) {
    return std::find(std::begin(set), std::end(set), code) != std::end(set);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velunar::fuzz::Input in(data, size);
  const std::uint8_t options = in.Byte();
  const std::string key_bytes = in.Text();
  const std::string text_bytes = in.Rest();
  const std::vector<std::uint8_t> codes(text_bytes.begin(), text_bytes.end());
  const std::vector<std::uint8_t> key_codes(key_bytes.begin(), key_bytes.end());
  const std::string text = FromWindows1254(codes);
  const std::string key = FromWindows1254(key_codes);
  FUZZ_CHECK(ToWindows1254(text) == codes, Show(text));

  // Code pages: the letters of one side move to the other, nothing else moves.
  const std::string to_windows = velunar::text::ConvertTurkishCodePage(text, 0);
  const std::string to_dos = velunar::text::ConvertTurkishCodePage(text, 1);
  FUZZ_CHECK(ToWindows1254(to_windows).size() == codes.size(), Show(text));
  FUZZ_CHECK(ToWindows1254(to_dos).size() == codes.size(), Show(text));
  FUZZ_CHECK(velunar::text::ConvertTurkishCodePage(text, 2 + options) == text, Show(text));
  if (!Holds(codes, kWindows)) {
    FUZZ_CHECK(velunar::text::ConvertTurkishCodePage(to_windows, 1) == text, Show(text));
  }
  if (!Holds(codes, kDos)) {
    FUZZ_CHECK(velunar::text::ConvertTurkishCodePage(to_dos, 0) == text, Show(text));
  }
  const std::vector<std::uint8_t> converted = ToWindows1254(to_windows);
  for (std::size_t i = 0; i < codes.size() && i < converted.size(); ++i) {
    const auto* at = std::find(std::begin(kDos), std::end(kDos), codes[i]);
    const std::uint8_t want = at == std::end(kDos) ? codes[i] : kWindows[at - std::begin(kDos)];
    FUZZ_CHECK(converted[i] == want, Show(text) + " at " + std::to_string(i));
  }

  // Scrambling: modulo 255, so code 255 comes back as 0.
  const std::string scrambled = velunar::text::ScrambleText(text, key);
  const std::vector<std::uint8_t> scrambled_codes = ToWindows1254(scrambled);
  FUZZ_CHECK(scrambled_codes.size() == codes.size(), Show(text));
  std::uint32_t key_sum = 0;
  for (const std::uint8_t code : key_codes) key_sum += code;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    FUZZ_CHECK(scrambled_codes[i] == (key_sum + codes[i] + i + 1) % 255,
               Show(text) + " key " + Show(key) + " at " + std::to_string(i));
  }
  const std::vector<std::uint8_t> restored =
      ToWindows1254(velunar::text::UnscrambleText(scrambled, key));
  FUZZ_CHECK(restored.size() == codes.size(), Show(text));
  for (std::size_t i = 0; i < codes.size(); ++i) {
    FUZZ_CHECK(restored[i] == (codes[i] == 255 ? 0 : codes[i]),
               Show(text) + " key " + Show(key) + " at " + std::to_string(i));
  }

  // Shifting: "-" undoes "+" for every code but 255, which comes back as 0.
  const auto shift = static_cast<std::int16_t>(static_cast<std::int8_t>(options) * 3);
  const std::vector<std::uint8_t> there_and_back = ToWindows1254(
      velunar::text::ShiftText(velunar::text::ShiftText(text, "+", shift), "-", shift));
  FUZZ_CHECK(there_and_back.size() == codes.size(), Show(text));
  for (std::size_t i = 0; i < codes.size(); ++i) {
    FUZZ_CHECK(there_and_back[i] == (codes[i] == 255 ? 0 : codes[i]),
               Show(text) + " shift " + std::to_string(shift) + " at " + std::to_string(i));
  }
  const std::string other = velunar::text::ShiftText(text, key, shift);
  if (key != "+" && key != "-") {
    FUZZ_CHECK(other == std::string(codes.size(), '\0'), Show(text) + " " + Show(key));
  }
  return 0;
}
