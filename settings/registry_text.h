// The text of a registry file in the Windows export format ("Windows Registry
// Editor Version 5.00"): parsing it into lines that keep their original text,
// and writing key and value lines. Plain C++, no operating system calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velunar::settings::regfile {

inline constexpr std::string_view kFileHeader = "Windows Registry Editor Version 5.00";
// The deepest key the Windows registry allows: parts below the root key. A
// deeper key line makes the file damaged.
inline constexpr std::size_t kMaxKeyDepth = 512;

// How many parts below its root key a full key path has.
std::size_t KeyDepth(std::string_view key);

// A value as the registry keeps it: a type number and the data bytes.
struct Value {
  std::uint32_t type = 0;
  std::string data;
  bool operator==(const Value&) const = default;
};

enum class LineKind : std::uint8_t {
  kOther,         // the file header, a blank line or a comment
  kKey,           // [key path]
  kDeletedKey,    // [-key path]
  kValue,         // "name"=data
  kDeletedValue,  // "name"=-
};

// One logical line: a physical line, or a value line with its continuation
// lines. `text` is exactly as in the file (inner line ends included), without
// the final line end, which is in `ending`.
struct Line {
  std::string text;
  std::string ending;
  LineKind kind = LineKind::kOther;
  std::string key;   // kKey, kDeletedKey: the key path as written, trailing "\" removed
  std::string name;  // kValue, kDeletedValue: the value name, unescaped ("" for @)
  Value value;       // kValue
};

struct Document {
  bool byte_order_mark = false;  // the file began with a UTF-8 byte order mark
  std::vector<Line> lines;
};

// Parses a registry file. An empty or all-blank text is an empty document.
// Anything else that is not a well-formed file (a missing header, an
// unterminated text or key, bad hexadecimal, a value outside any key, a cut
// continuation) gives nullopt and, when asked, the 1-based number of the
// first bad line.
std::optional<Document> ParseDocument(std::string_view text, std::size_t* bad_line = nullptr);

// The file's text: every line as it was, in order.
std::string WriteDocument(const Document& document);

// `[key]`.
std::string FormatKeyLine(std::string_view key);
// A value line in the form regedit writes: `"name"="text"` for a REG_SZ whose
// bytes are one line of UTF-8 text ended by its only zero byte, `dword:` for
// a 4-byte REG_DWORD, `hex:` for REG_BINARY and `hex(n):` for everything else,
// so that parsing gives back the same bytes. Long hexadecimal data continue
// on further lines, joined with `ending`.
std::string FormatValueLine(std::string_view name, const Value& value, std::string_view ending);

// A name or text in quotes with `\` and `"` escaped.
std::string QuoteText(std::string_view text);

}  // namespace velunar::settings::regfile
