/*
 * Reads a version-information block straight from its bytes as a tree of length-prefixed nodes.
 * ReadNode decodes one node's header, key and value range within a byte limit. FindNode starts at
 * the root at offset 0 and, for each path part, scans the parent's children, which start after the
 * parent's value, stepping to each child's 4-aligned end. Both queries share FindNode and differ
 * only in returning the value as raw bytes or decoding it from UTF-16 into UTF-8.
 */
#include "lib/system/version_block.h"

#include "portable/utf8.h"

namespace velunar::system {
namespace {

struct Node {
  std::size_t start = 0;
  std::size_t end = 0;  // just past the node
  std::size_t value = 0;
  std::size_t value_end = 0;
  std::uint32_t type = 0;
  std::u16string key;
};

// Rounds up to the next multiple of 4: 5 gives 8, 8 stays 8.
std::size_t Align4(std::size_t at) {
  return (at + 3) & ~std::size_t{3};
}

// Little-endian 16-bit value; the caller must keep at + 1 inside the block.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (std::uint32_t{b[at + 1]} << 8);
}

std::optional<Node> ReadNode(std::span<const std::uint8_t> block, std::size_t start,
                             std::size_t limit) {
  if (start + 6 > limit) return std::nullopt;
  Node node;
  node.start = start;
  const std::uint32_t length = U16(block, start);
  const std::uint32_t value_length = U16(block, start + 2);
  node.type = U16(block, start + 4);
  // The length includes the 6-byte header. A shorter length, or a node running past its parent's
  // end, is rejected.
  if (length < 6 || start + length > limit) return std::nullopt;
  node.end = start + length;
  std::size_t at = start + 6;
  for (;; at += 2) {
    if (at + 2 > node.end) return std::nullopt;
    const auto c = static_cast<char16_t>(U16(block, at));
    if (c == 0) break;
    node.key.push_back(c);
  }
  node.value = Align4(at + 2);
  // A text node counts its value in 16-bit units, so a value length of 5 means 10 bytes.
  const std::size_t value_bytes = node.type == 1 ? 2 * std::size_t{value_length} : value_length;
  node.value_end = node.value + value_bytes;
  // Clipping keeps both value offsets inside the node, so the queries never read past it.
  if (node.value > node.end) node.value = node.end;
  if (node.value_end > node.end) node.value_end = node.end;
  return node;
}

bool SameKey(const std::u16string& key, std::string_view name) {
  if (key.size() != name.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    char16_t a = key[i];
    char16_t b = static_cast<unsigned char>(name[i]);
    // Only ASCII letters are folded; other name bytes are compared as the code units 0x80..0xFF.
    if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - 32);
    if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - 32);
    if (a != b) return false;
  }
  return true;
}

std::optional<Node> FindNode(std::span<const std::uint8_t> block, std::string_view path) {
  std::optional<Node> node = ReadNode(block, 0, block.size());
  while (node) {
    while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    if (path.empty()) return node;
    const std::size_t cut = path.find('\\');
    const std::string_view name = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut);
    const Node parent = *node;
    node.reset();
    // The children follow the parent's value at the next 4-byte boundary. An unreadable child ends
    // the search for this part.
    for (std::size_t at = Align4(parent.value_end); at < parent.end;) {
      std::optional<Node> child = ReadNode(block, at, parent.end);
      if (!child) break;
      if (SameKey(child->key, name)) {
        node = child;
        break;
      }
      at = Align4(child->end);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> QueryVersionBytes(std::span<const std::uint8_t> block,
                                                           std::string_view path) {
  const std::optional<Node> node = FindNode(block, path);
  if (!node) return std::nullopt;
  return std::vector<std::uint8_t>(block.begin() + static_cast<std::ptrdiff_t>(node->value),
                                   block.begin() + static_cast<std::ptrdiff_t>(node->value_end));
}

std::optional<std::string> QueryVersionText(std::span<const std::uint8_t> block,
                                            std::string_view path) {
  const std::optional<Node> node = FindNode(block, path);
  if (!node) return std::nullopt;
  // Read up to the NUL within the node, whatever unit its value length is in.
  std::string text;
  for (std::size_t at = node->value; at + 2 <= node->end; at += 2) {
    char32_t c = U16(block, at);
    if (c == 0) break;
    // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && at + 4 <= node->end) {
      const char32_t low = U16(block, at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    // A surrogate left without its partner is written as U+FFFD.
    if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
    portable::AppendUtf8(text, c);
  }
  return text;
}

}  // namespace velunar::system
