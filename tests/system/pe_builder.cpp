/*
 * Builds byte images for the version tests. BuildVersionBlock lays out a version-resource tree of
 * nested nodes, and BuildExecutable wraps that block in a minimal PE image with one resource
 * section. Put16 and Put32 write values low byte first at fixed offsets and grow the buffer as
 * needed, so fields may be written in any order. PeOptions choose the image width, the
 * translation, the block name and which parts exist, which lets tests make both good and damaged
 * files.
 */
#include "tests/system/pe_builder.h"

#include <cstdio>

namespace velunar::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Grows the buffer when the write lies past its end; any gap is filled with zeros.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
// Writes the low half first: 0x00010000 becomes bytes 00 00 01 00.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}
void Pad4(Bytes& b) {
  while (b.size() % 4 != 0) b.push_back(0);
}
// Widens each char to two bytes with a zero high byte, which is correct only for ASCII, and adds a
// two-byte terminator: "Ab" gives 6 bytes.
Bytes Utf16(const std::string& ascii) {
  Bytes out;
  for (const char c : ascii) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

// One node: length, value length, type, key, value, children.
Bytes Node(const std::string& key, std::uint16_t type, const Bytes& value,
           std::uint16_t value_length, const std::vector<Bytes>& children) {
  // The six header bytes are filled in at the end, once the size is known. The key and each child
  // start on a four-byte boundary.
  Bytes b(6, 0);
  const Bytes k = Utf16(key);
  b.insert(b.end(), k.begin(), k.end());
  Pad4(b);
  b.insert(b.end(), value.begin(), value.end());
  for (const Bytes& child : children) {
    Pad4(b);
    b.insert(b.end(), child.begin(), child.end());
  }
  // The length covers the header, key, value and all children. value_length is whatever the caller
  // passes and is not checked against the value.
  Put16(b, 0, static_cast<std::uint32_t>(b.size()));
  Put16(b, 2, value_length);
  Put16(b, 4, type);
  return b;
}

Bytes TextNode(const std::string& key, const std::string& text) {
  const Bytes value = Utf16(text);
  // The value length counts two-byte units including the terminator: "Velunar" takes 16 bytes,
  // which gives a length of 8.
  return Node(key, 1, value, static_cast<std::uint16_t>(value.size() / 2), {});
}

}  // namespace

Bytes BuildVersionBlock(const PeOptions& o) {
  // The fixed part is 52 bytes, and only its first two 32-bit words are set.
  Bytes fixed(52, 0);
  Put32(fixed, 0, 0xFEEF04BD);
  Put32(fixed, 4, 0x00010000);
  char name[9];
  // The block is named from the language and code page as eight hex digits unless block_name
  // overrides it.
  std::snprintf(name, sizeof name, "%04X%04X", unsigned{o.language}, unsigned{o.code_page});
  const std::string block = o.block_name.empty() ? name : o.block_name;
  Bytes product = TextNode("ProductName", "Velunar");
  // Makes the product value lack its terminator and claim 0x7FFF units, far more than the node
  // holds.
  if (o.overstated_lengths) {
    Bytes text = Utf16("Velunar");
    text.resize(text.size() - 2);  // no NUL
    product = Node("ProductName", 1, text, 0x7FFF, {});
  }
  const Bytes table =
      Node(block, 1, {}, 0,
           {TextNode("CompanyName", "KORVAT RODUVEZ"), TextNode("FileVersion", o.file_version),
            product});
  std::vector<Bytes> children = {Node("StringFileInfo", 1, {}, 0, {table})};
  if (o.with_translation) {
    Bytes translation;
    Put16(translation, 0, o.language);
    Put16(translation, 2, o.code_page);
    // With overstated lengths, the translation claims 0xFFFF bytes instead of its real 4.
    const std::uint16_t length = o.overstated_lengths ? 0xFFFF : 4;
    children.push_back(
        Node("VarFileInfo", 1, {}, 0, {Node("Translation", 0, translation, length, {})}));
  }
  return Node("VS_VERSION_INFO", 0, fixed, 52, children);
}

Bytes BuildExecutable(const PeOptions& o) {
  constexpr std::uint32_t kPe = 0x80;
  constexpr std::uint32_t kRaw = 0x400;
  constexpr std::uint32_t kRva = 0x2000;
  const std::uint32_t optional_size = o.pe64 ? 240 : 224;
  Bytes b(kRaw, 0);
  b[0] = 'M';
  b[1] = 'Z';
  Put32(b, 0x3C, kPe);
  Put32(b, kPe, 0x00004550);
  const std::uint32_t file_header = kPe + 4;
  Put16(b, file_header, o.pe64 ? 0x8664 : 0x14C);
  Put16(b, file_header + 2, 1);
  Put16(b, file_header + 16, optional_size);
  Put16(b, file_header + 18, 0x0102);
  const std::uint32_t optional = file_header + 20;
  Put16(b, optional, o.pe64 ? 0x20B : 0x10B);
  // The data directories follow the fixed fields of the optional header, whose size depends on the
  // image width; the directory count of 16 is stored just before them.
  const std::uint32_t directories = o.pe64 ? 112 : 96;
  Put32(b, optional + directories - 4, 16);

  // The resource tree: an icon type first (skipped), then type 16 > name 1 >
  // language > data entry > version block.
  Bytes tree;
  // Each directory header is 16 bytes long and keeps its entry count at offset 14; its entries
  // follow it.
  const auto directory = [&tree](std::size_t at, std::uint32_t entries) {
    Put16(tree, at + 14, entries);
  };
  const Bytes version = BuildVersionBlock(o);
  directory(0, 2);
  Put32(tree, 16, 3);  // type 3 (icon)
  // The high bit marks an entry that leads to a subdirectory, here the one at tree offset 0x28.
  Put32(tree, 20, 0x80000000u | 0x28);
  // Without a version resource, the second type is 14 instead of 16; both entries lead to the same
  // subtree.
  Put32(tree, 24, o.with_version ? 16 : 14);
  Put32(tree, 28, 0x80000000u | 0x28);
  directory(0x28, 1);
  Put32(tree, 0x28 + 16, 1);
  Put32(tree, 0x28 + 20, 0x80000000u | 0x40);
  directory(0x40, 1);
  Put32(tree, 0x40 + 16, o.language);
  // Without the high bit, this entry leads to the data entry at 0x58 instead of a directory.
  Put32(tree, 0x40 + 20, 0x58);
  // The data entry holds the block's address, the section's RVA plus tree offset 0x68, and the
  // block's size.
  Put32(tree, 0x58, kRva + 0x68);
  Put32(tree, 0x5C, static_cast<std::uint32_t>(version.size()));
  tree.resize(0x68);
  tree.insert(tree.end(), version.begin(), version.end());
  Pad4(tree);

  // Without resources, the resource directory stays zero while the section itself is still
  // written.
  if (o.with_resources) {
    Put32(b, optional + directories + 16, kRva);
    Put32(b, optional + directories + 20, static_cast<std::uint32_t>(tree.size()));
  }
  const std::uint32_t section = optional + optional_size;
  const char* section_name = ".rsrc";
  for (int i = 0; i < 5; ++i)
    b[section + static_cast<std::uint32_t>(i)] = static_cast<std::uint8_t>(section_name[i]);
  // The raw data starts at kRaw, which is also the size of b before the tree is appended, so tree
  // offsets map to file offsets by adding 0x400.
  Put32(b, section + 8, static_cast<std::uint32_t>(tree.size()));
  Put32(b, section + 12, kRva);
  Put32(b, section + 16, static_cast<std::uint32_t>(tree.size()));
  Put32(b, section + 20, kRaw);
  b.insert(b.end(), tree.begin(), tree.end());
  return b;
}

}  // namespace velunar::testing
