// Parsing and writing the registry export format. Every line keeps its text,
// so that a file that a person edited comes back unchanged except for the
// lines that the program touched.
#include "settings/registry_text.h"

#include <algorithm>
#include <array>

#include "portable/utf8.h"

namespace velunar::settings::regfile {
namespace {

// Only spaces and tabs are trimmed; a CR before LF is removed by PhysicalLines instead.
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16ByteOrderMark = "\xFF\xFE";
constexpr std::size_t kHexLineWidth = 77;  // regedit keeps hex lines within 80 columns

std::string_view Trim(std::string_view text) {
  return portable::Trim(text, kBlanks);
}

// `prefix` must be lower case, since only ASCII capitals in `text` are lowered: "DWORD:" matches
// "dword:".
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Looks for `part` anywhere in a line's text, continuation lines included.
bool ContainsNoCase(std::string_view text, std::string_view part) {
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
    if (StartsWithNoCase(text.substr(at), part)) return true;
  }
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Up to `max_digits` hexadecimal digits, all of `text`.
std::optional<std::uint32_t> ParseHexNumber(std::string_view text, std::size_t max_digits) {
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  std::uint32_t number = 0;
  for (const char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    number = number * 16 + static_cast<std::uint32_t>(digit);
  }
  return number;
}

// A quoted text starting at text[pos] == '"'. `\\` and `\"` are escapes; a
// backslash before any other character stands for itself, as regedit reads
// it. Moves `pos` past the closing quote.
std::optional<std::string> ParseQuoted(std::string_view text, std::size_t& pos) {
  std::string result;
  for (++pos; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '"') {
      ++pos;
      return result;
    }
    if (c == '\\' && pos + 1 < text.size() && (text[pos + 1] == '\\' || text[pos + 1] == '"')) {
      ++pos;
    }
    result += text[pos];
  }
  return std::nullopt;
}

// The comma-separated bytes of hex data, continuation marks already removed.
std::optional<std::string> ParseHexBytes(std::string_view body) {
  std::string bytes;
  while (true) {
    const std::size_t comma = body.find(',');
    const std::string_view token = Trim(body.substr(0, comma));
    if (comma == std::string_view::npos && token.empty()) return bytes;  // "hex:" or a final ","
    const auto number = ParseHexNumber(token, 2);
    if (!number) return std::nullopt;
    bytes += static_cast<char>(*number);
    if (comma == std::string_view::npos) return bytes;
    body.remove_prefix(comma + 1);
  }
}

// UTF-16LE bytes as UTF-8; nullopt when they are not well-formed (an odd
// count of bytes, a surrogate without its partner).
std::optional<std::string> Utf16ToUtf8(std::string_view bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unit = [&](std::size_t at) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    char32_t code = unit(at);
    if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
    if (code >= 0xD800 && code <= 0xDBFF) {
      // A high surrogate in the last unit has no partner to join.
      if (at + 2 >= bytes.size()) return std::nullopt;
      const char32_t low = unit(at + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      at += 2;
    }
    portable::AppendUtf8(text, code);
  }
  return text;
}

// Well-formed UTF-8 as UTF-16LE bytes.
std::string Utf8ToUtf16(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  const auto put = [&](char32_t unit) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  };
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0xFFFD;
    const std::size_t length = portable::Utf8SequenceAt(text, at, code);
    // Each step moves on at least one byte, so the loop ends even on bytes that are not UTF-8.
    at += length == 0 ? 1 : length;
    // Code points above U+FFFF become a high and a low surrogate.
    if (code >= 0x10000) {
      put(0xD800 + ((code - 0x10000) >> 10));
      put(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      put(code);
    }
  }
  return bytes;
}

// The file's physical lines, one at a time, with their ends: read in place,
// so that parsing holds no second copy of the file's lines.
class PhysicalLines {
 public:
  explicit PhysicalLines(std::string_view text) : rest_(text) {}
  bool AtEnd() const { return rest_.empty(); }
  // The next line's text without its end; `ending` gets "\r\n", "\n" or "".
  std::string_view Next(std::string_view& ending) {
    // Only LF ends a line, and a CR just before it goes into the ending. Example: "a\r\nb" gives
    // "a" with "\r\n", then "b" with "".
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_;
    if (end == std::string_view::npos) {
      ending = {};
      rest_ = {};
      return line;
    }
    const bool crlf = end > 0 && rest_[end - 1] == '\r';
    line = rest_.substr(0, crlf ? end - 1 : end);
    ending = crlf ? "\r\n" : "\n";
    rest_.remove_prefix(end + 1);
    return line;
  }

 private:
  std::string_view rest_;
};

// Turns physical lines into Lines: the header must come first, then key lines and value lines. A
// hex value continued with "\" becomes a single Line whose text holds its inner line ends, so that
// rewriting the value replaces all of its physical lines.
class Parser {
 public:
  Parser(std::string_view text, Encoding encoding) : physical_(text), encoding_(encoding) {
    // One logical line at most for every physical one: the vector is made
    // once, at its final size at most, and never moved while it grows.
    lines_ = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
             (text.empty() || text.back() == '\n' ? 0 : 1);
  }

  // `bad_line` gets the 1-based number of the physical line on which the failing logical line
  // begins.
  std::optional<Document> Run(std::size_t* bad_line) {
    Document document;
    document.lines.reserve(lines_);
    while (!physical_.AtEnd()) {
      const std::size_t number = next_ + 1;
      Line line;
      std::string_view ending;
      line.text = physical_.Next(ending);
      line.ending = ending;
      ++next_;
      if (!ParseLine(line)) {
        if (bad_line != nullptr) *bad_line = number;
        return std::nullopt;
      }
      document.lines.push_back(std::move(line));
    }
    return document;
  }

 private:
  bool ParseLine(Line& line) {
    const std::string_view trimmed = Trim(line.text);
    // Blank and comment lines are kept as lines that carry no key or value.
    if (trimmed.empty() || trimmed.front() == ';') return true;
    // The assignment both records and returns the result, so any line other than a blank, a
    // comment or one of the two headers before the header fails the whole parse.
    if (!header_seen_) return header_seen_ = (trimmed == kFileHeader || trimmed == kRegedit4Header);
    if (trimmed.front() == '[') return ParseKey(line, trimmed);
    // A value line before any key line fails the parse.
    return in_key_ && ParseValue(line, trimmed);
  }

  bool ParseKey(Line& line, std::string_view trimmed) {
    // "[x]" is the shortest key line. "[-]" fails: the key is empty once the '-' is removed.
    if (trimmed.size() < 3 || trimmed.back() != ']') return false;
    std::string_view key = trimmed.substr(1, trimmed.size() - 2);
    line.kind = LineKind::kKey;
    if (key.front() == '-') {
      line.kind = LineKind::kDeletedKey;
      key.remove_prefix(1);
    }
    while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
    // Trailing backslashes are dropped first, so "[HKEY_CURRENT_USER\Software\]" names the same
    // key as "[HKEY_CURRENT_USER\Software]".
    if (key.empty() || KeyDepth(key) > kMaxKeyDepth) return false;
    line.key = key;
    in_key_ = true;
    return true;
  }

  bool ParseValue(Line& line, std::string_view text) {
    // pos 1 skips the '@' of the default value, whose name stays empty.
    std::size_t pos = 1;
    if (text.front() == '"') {
      pos = 0;
      auto name = ParseQuoted(text, pos);
      if (!name) return false;
      line.name = std::move(*name);
    } else if (text.front() != '@') {
      return false;
    }
    text = Trim(text.substr(pos));
    if (text.empty() || text.front() != '=') return false;
    text = Trim(text.substr(1));
    line.kind = LineKind::kValue;
    // `"name"=-` only marks the value as removed and carries no data.
    if (text == "-") {
      line.kind = LineKind::kDeletedValue;
      return true;
    }
    if (!text.empty() && text.front() == '"') {
      pos = 0;
      auto data = ParseQuoted(text, pos);
      if (!data || !Trim(text.substr(pos)).empty()) return false;
      // Quoted data are stored with a final NUL, as REG_SZ data end with one.
      line.value = {1, *data + '\0'};
      return true;
    }
    // The number is stored least significant byte first: "dword:00000102" gives bytes 02 01 00 00.
    if (StartsWithNoCase(text, "dword:")) {
      const auto number = ParseHexNumber(Trim(text.substr(6)), 8);
      if (!number) return false;
      line.value.type = 4;
      for (int shift = 0; shift < 32; shift += 8)
        line.value.data += static_cast<char>(*number >> shift);
      return true;
    }
    return ParseHexValue(line, text);
  }

  // hex:bytes or hex(type):bytes, continued on the next line after a "\".
  bool ParseHexValue(Line& line, std::string_view text) {
    // Example: "hex(2):41,00" sets type 2, and "hex:" sets type 3.
    if (StartsWithNoCase(text, "hex:")) {
      line.value.type = 3;
      text.remove_prefix(4);
    } else if (StartsWithNoCase(text, "hex(")) {
      const std::size_t close = text.find("):");
      const auto type = close == std::string_view::npos
                            ? std::nullopt
                            : ParseHexNumber(text.substr(4, close - 4), 8);
      if (!type) return false;
      line.value.type = *type;
      text.remove_prefix(close + 2);
    } else {
      return false;
    }
    std::string body;
    std::string_view part = Trim(text);
    while (!part.empty() && part.back() == '\\') {
      body += part.substr(0, part.size() - 1);
      // A "\" on the file's last line has no line to continue onto, so the parse fails.
      if (physical_.AtEnd() || line.ending.empty()) return false;
      std::string_view ending;
      const std::string_view more = physical_.Next(ending);
      ++next_;
      // The inner endings are kept in the text, so writing the document back gives the physical
      // lines unchanged.
      line.text += line.ending;
      line.text += more;
      line.ending = ending;
      part = Trim(more);
    }
    body += part;
    auto bytes = ParseHexBytes(body);
    if (!bytes) return false;
    line.value.data = std::move(*bytes);
    // Only a UTF-16 file holds text types as UTF-16 bytes; a UTF-8 file keeps its hex bytes as
    // they are.
    if (encoding_ == Encoding::kUtf16 && IsTextType(line.value.type)) {
      // Text in UTF-16LE, as regedit exports it; data that are not well-formed
      // UTF-16 are given as they are.
      if (auto decoded = Utf16ToUtf8(line.value.data)) line.value.data = std::move(*decoded);
    }
    return true;
  }

  PhysicalLines physical_;
  Encoding encoding_;
  std::size_t lines_ = 0;
  std::size_t next_ = 0;  // physical lines read
  bool header_seen_ = false;
  bool in_key_ = false;
};

// Whether the bytes are well-formed UTF-8 (so that a text editor keeps them).
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    // Lead bytes C0, C1 and F5 to FF fall through to length 0 and are refused.
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = lead <= 0xEF ? 3 : 0;
    } else if (lead >= 0xC2) {
      length = 2;
    } else if (lead >= 0x80) {
      length = 0;
    }
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    // For a one-byte sequence the lead is below 0x80, so the checks below never apply; clamping
    // the index keeps the read inside `text` at its last byte.
    const auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
      return false;  // over-long forms, surrogates, beyond U+10FFFF
    }
    i += length;
  }
  return true;
}

// A REG_SZ that the quoted form gives back byte for byte.
bool IsPlainText(const Value& value) {
  // Only type 1 ending in a NUL qualifies; an inner NUL, CR or LF, or bytes that are not UTF-8,
  // force the hex(1) form.
  if (value.type != 1 || value.data.empty() || value.data.back() != '\0') return false;
  const std::string_view text(value.data.data(), value.data.size() - 1);
  return text.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos &&
         IsUtf8(text);
}

// Writes exactly `digits` lower-case digits, zero-padded: 0x1F with 8 digits gives "0000001f".
void AppendHex(std::string& out, std::uint32_t number, int digits) {
  static constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                   '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
    out += kDigits[(number >> shift) & 15U];
}

}  // namespace

// Counts separators: "HKEY_CURRENT_USER\A\B" has depth 2.
std::size_t KeyDepth(std::string_view key) {
  return static_cast<std::size_t>(std::count(key.begin(), key.end(), '\\'));
}

bool IsTextType(std::uint32_t type) {
  return type == 1 || type == 2 || type == 7;
}

std::optional<Document> ParseDocument(std::string_view bytes, std::size_t* bad_line) {
  Document document;
  // Empty bytes give a document with no lines and Document's default encoding and flags.
  if (bytes.empty()) return document;
  std::optional<std::string> decoded;
  std::string_view text = bytes;
  if (bytes.substr(0, kUtf16ByteOrderMark.size()) == kUtf16ByteOrderMark) {
    decoded = Utf16ToUtf8(bytes.substr(kUtf16ByteOrderMark.size()));
    if (!decoded) {
      if (bad_line != nullptr) *bad_line = 1;
      return std::nullopt;
    }
    text = *decoded;
    document.byte_order_mark = true;
  } else {
    document.encoding = Encoding::kUtf8;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      document.byte_order_mark = true;
      text.remove_prefix(kByteOrderMark.size());
    }
  }
  auto parsed = Parser(text, document.encoding).Run(bad_line);
  if (!parsed) return std::nullopt;
  document.lines = std::move(parsed->lines);
  return document;
}

std::string WriteDocument(const Document& document) {
  std::string text;
  // Each line is written with its own ending, so untouched lines come back byte for byte.
  for (const Line& line : document.lines) text += line.text + line.ending;
  if (document.encoding == Encoding::kUtf16) {
    // A UTF-16 document gets the byte order mark on any output except an empty one that had none.
    if (text.empty() && !document.byte_order_mark) return text;
    return std::string(kUtf16ByteOrderMark) + Utf8ToUtf16(text);
  }
  return document.byte_order_mark ? std::string(kByteOrderMark) + text : text;
}

bool CanHold(Encoding encoding, std::string_view text) {
  // A UTF-8 file keeps any bytes; a UTF-16 file needs well-formed UTF-8, which it writes as
  // UTF-16.
  return encoding == Encoding::kUtf8 || IsUtf8(text);
}

bool CanHold(Encoding encoding, const Value& value) {
  return !IsTextType(value.type) || CanHold(encoding, value.data);
}

bool ConvertToUtf16(Document& document) {
  if (document.encoding == Encoding::kUtf16) return true;
  // New value lines take the ending of the first line, or "\r\n" when there is none.
  std::string ending = "\r\n";
  if (!document.lines.empty() && !document.lines.front().ending.empty()) {
    ending = document.lines.front().ending;
  }
  // Every line is checked before any changes, so a refusal leaves the document as it was.
  for (const Line& line : document.lines) {
    if (Trim(line.text) == kRegedit4Header || !IsUtf8(line.text) ||
        !CanHold(Encoding::kUtf16, line.value)) {
      return false;
    }
  }
  for (Line& line : document.lines) {
    if (line.kind != LineKind::kValue || !IsTextType(line.value.type)) continue;
    // Only hex(n) lines change their meaning: quoted texts stay as they are.
    if (IsPlainText(line.value) && !ContainsNoCase(line.text, "hex(")) continue;
    // The rewritten line takes the form FormatValueLine chooses, which drops the spacing a person
    // gave it.
    line.text = FormatValueLine(line.name, line.value, ending, Encoding::kUtf16);
  }
  document.encoding = Encoding::kUtf16;
  document.byte_order_mark = true;
  return true;
}

std::string FormatKeyLine(std::string_view key) {
  return "[" + std::string(key) + "]";
}

// Example: a"b\c becomes "a\"b\\c", which ParseQuoted reads back as a"b\c.
std::string QuoteText(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::string FormatValueLine(std::string_view name, const Value& value, std::string_view ending,
                            Encoding encoding) {
  // The empty name is the default value, written as "@".
  std::string line = (name.empty() ? std::string("@") : QuoteText(name)) + "=";
  if (IsPlainText(value))
    return line + QuoteText(std::string_view(value.data).substr(0, value.data.size() - 1));
  // The dword form is used only for exactly four bytes; any other length of type 4 is written as
  // hex(4).
  if (value.type == 4 && value.data.size() == 4) {
    std::uint32_t number = 0;
    for (std::size_t i = 4; i-- > 0;)
      number = number * 256 + static_cast<unsigned char>(value.data[i]);
    line += "dword:";
    AppendHex(line, number, 8);
    return line;
  }
  if (value.type == 3) {
    line += "hex:";
  } else {
    // The type is written without leading zeros: 2 gives "hex(2):", and 0 gives "hex(0):".
    line += "hex(";
    std::string type;
    AppendHex(type, value.type, 8);
    const std::size_t first = type.find_first_not_of('0');
    line += first == std::string::npos ? "0" : type.substr(first);
    line += "):";
  }
  const std::string data =
      encoding == Encoding::kUtf16 && IsTextType(value.type) ? Utf8ToUtf16(value.data) : value.data;
  std::size_t column = line.size();
  for (std::size_t i = 0; i < data.size(); ++i) {
    // The break comes before a byte whose two digits and comma would pass the width, so no
    // continuation line is left with only a "\"; continuation lines start with two spaces.
    if (i > 0 && column + 3 > kHexLineWidth) {
      line += "\\";
      line += ending;
      line += "  ";
      column = 2;
    }
    AppendHex(line, static_cast<unsigned char>(data[i]), 2);
    column += 2;
    if (i + 1 < data.size()) {
      line += ',';
      ++column;
    }
  }
  return line;
}

}  // namespace velunar::settings::regfile
