// The letter case that names ignore whatever the language and the system:
// the registry's key and value names and the folder listing's wildcards. A
// fixed table of our own, not the system's case mapping, so that a stored
// registry file and a listing pattern match the same way on every system and
// with every version of Unicode's tables.
//
// The pairs: the capital and small letters of ASCII, Latin-1 and Latin
// Extended-A (Turkish Ç Ğ Ö Ş Ü among them), the Greek capitals Α to Ω and the
// Cyrillic Ѐ to Я with their small letters. The Turkish İ and ı belong to no
// pair, as in the file systems' own case tables; nor do the micro sign (whose
// capital is Greek), ß, ĸ, ŉ and the long s, which have no partner here.
#pragma once

namespace velunar::portable {

// The small letter of a capital of these pairs; any other character itself.
char32_t NameSmallLetter(char32_t c);
// The capital of a small letter of these pairs; any other character itself.
char32_t NameCapitalLetter(char32_t c);

}  // namespace velunar::portable
