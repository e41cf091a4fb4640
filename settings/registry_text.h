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
// The older header of an export in the ANSI code page, which regedit still imports.
inline constexpr std::string_view kRegedit4Header = "REGEDIT4";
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

// How the file's bytes hold its text. UTF-16LE with its byte order mark is
// what regedit writes and reads in every code page; a file without that mark
// is read as UTF-8, the system's 8-bit code page here.
enum class Encoding : std::uint8_t { kUtf8, kUtf16 };

// Whether the data of a value of type `type` are text that the file keeps in
// its own encoding when it is written as hex(n) (REG_SZ, REG_EXPAND_SZ,
// REG_MULTI_SZ): in a UTF-16 file such data are UTF-16LE, as regedit exports
// them, and the lines' values give them converted to UTF-8, as an 8-bit query
// of the registry does; in a UTF-8 file they are the bytes as they are.
bool IsTextType(std::uint32_t type);

// Lines are always UTF-8 text in memory, whatever the file's encoding.
struct Document {
  Encoding encoding = Encoding::kUtf16;  // a new file is written as regedit writes one
  // The file began with its encoding's byte order mark (a UTF-16 file with
  // any line always has one; an empty new document writes no byte at all).
  bool byte_order_mark = false;
  std::vector<Line> lines;
};

// Parses a registry file: UTF-16LE when it begins with that byte order mark,
// else UTF-8, with either header. An empty text is an empty new document; an
// all-blank one an empty UTF-8 document.
// Anything else that is not a well-formed file (a missing header, an
// unterminated text or key, bad hexadecimal, a value outside any key, a cut
// continuation) gives nullopt and, when asked, the 1-based number of the
// first bad line.
std::optional<Document> ParseDocument(std::string_view text, std::size_t* bad_line = nullptr);

// The file's bytes: every line as it was, in order, in the document's
// encoding. A UTF-16 document must hold UTF-8 text only (see CanHold).
std::string WriteDocument(const Document& document);

// Whether a name, a key path or a value's data can go into a file of this
// encoding: anything in UTF-8, only UTF-8 text in UTF-16 (the data of text
// types included).
bool CanHold(Encoding encoding, std::string_view text);
bool CanHold(Encoding encoding, const Value& value);

// Turns a UTF-8 document with the version 5 header into a UTF-16 one, keeping
// every line and rewriting the hex(n) lines of text types in UTF-16LE. False,
// and the document unchanged, when it holds something UTF-16 cannot (bytes
// that are not UTF-8) or is a REGEDIT4 file, which stays in its 8-bit form.
bool ConvertToUtf16(Document& document);

// `[key]`.
std::string FormatKeyLine(std::string_view key);
// A value line in the form regedit writes: `"name"="text"` for a REG_SZ whose
// bytes are one line of UTF-8 text ended by its only zero byte, `dword:` for
// a 4-byte REG_DWORD, `hex:` for REG_BINARY and `hex(n):` for everything else,
// so that parsing gives back the same bytes. In a UTF-16 file the hex(n) data
// of text types are written in UTF-16LE (see IsTextType; the data must be
// UTF-8). Long hexadecimal data continue on further lines, joined with `ending`.
std::string FormatValueLine(std::string_view name, const Value& value, std::string_view ending,
                            Encoding encoding = Encoding::kUtf8);

// A name or text in quotes with `\` and `"` escaped.
std::string QuoteText(std::string_view text);

}  // namespace velunar::settings::regfile
