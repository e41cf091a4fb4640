// Letter case, as the system maps it: ICU on Linux (letter_case_icu.cpp), the
// system's own national language support on Windows (letter_case_win32.cpp,
// LCMapStringEx). Texts are UTF-8 and are mapped one character for one:
// the result has as many characters (portable::DecodeUtf8) as the text, in
// the same places, and a byte that is not UTF-8 stays as it is. No character
// becomes two ("ß" stays "ß" in upper case), and no character depends on its
// neighbours (a final "ς" stays "ς", an "I" before a combining dot above
// becomes "ı" as any other). Both systems give the same results for every
// letter of the Basic Multilingual Plane.
//
// Texts compare without regard to case by their lower-case forms: equal forms
// are equal texts ("kaydıt" and "KAYDIT" under the Turkish rules), and the
// characters of the forms stand where the texts' own do, so a search finds
// places in the text itself. The system's linguistic comparison
// (CompareStringEx, an ICU collator) would also take canonically equivalent
// texts as equal and skip ignorable characters such as the soft hyphen, which
// is more than letter case and would let the two systems answer differently.
//
// On Windows a failure of the system's mapping (a system that does not know
// the locale "tr-TR") throws std::system_error; ICU's mapping cannot fail.
#pragma once

#include <string>
#include <string_view>

namespace velunar::platform {

// The Turkish letter case (the locale "tr-TR"): i pairs with İ and ı with I;
// every other letter as Unicode's simple case mapping pairs it.
std::string TurkishUpperCase(std::string_view text);
std::string TurkishLowerCase(std::string_view text);

// Unicode's simple case mapping, without a language: i pairs with I; İ
// lowers to i and ı raises to I. For names that follow no language, such as
// the addresses of the internet.
std::string PlainUpperCase(std::string_view text);
std::string PlainLowerCase(std::string_view text);

}  // namespace velunar::platform
