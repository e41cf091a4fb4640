#include "portable/name_letters.h"

namespace velunar::portable {
namespace {

// Latin Extended-A pairs neighbouring codes: in each run the capital is the
// even code of its pair or the odd one. İ and ı (U+0130, U+0131), ĸ (U+0138),
// ŉ (U+0149), Ÿ (U+0178, paired with ÿ) and the long s stand outside the runs.
struct Run {
  char32_t first;
  char32_t last;
  bool capital_even;
};
constexpr Run kLatinExtendedA[] = {{0x100, 0x12F, true},
                                   {0x132, 0x137, true},
                                   {0x139, 0x148, false},
                                   {0x14A, 0x177, true},
                                   {0x179, 0x17E, false}};

const Run* RunOf(char32_t c) {
  for (const Run& run : kLatinExtendedA) {
    if (c >= run.first && c <= run.last) return &run;
  }
  return nullptr;
}

bool IsCapitalOf(const Run& run, char32_t c) {
  return (c % 2 == 0) == run.capital_even;
}

}  // namespace

char32_t NameSmallLetter(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (const Run* run = RunOf(c)) return IsCapitalOf(*run, c) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  return c;
}

char32_t NameCapitalLetter(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (const Run* run = RunOf(c)) return IsCapitalOf(*run, c) ? c : c - 1;
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

}  // namespace velunar::portable
