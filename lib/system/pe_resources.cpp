// PE layout: the DOS header points at "PE\0\0"; the file header gives the
// number of sections and the size of the optional header, whose data
// directory 2 locates the resource tree (as a relative virtual address); the
// section table turns such addresses into file offsets. Every read is checked
// against the file, every count is bounded, so a damaged file gives nothing.
#include "lib/system/pe_resources.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace velunar::system {
namespace {

constexpr std::uint32_t kVersionType = 16;
constexpr std::uint32_t kVersionName = 1;
constexpr std::uint32_t kMaxSections = 96;
constexpr std::uint32_t kMaxResourceSize = 1u << 20;

struct Section {
  std::uint32_t virtual_address;
  std::uint32_t virtual_size;
  std::uint32_t raw_size;
  std::uint32_t raw_offset;
};

class Reader {
 public:
  explicit Reader(ByteSource& source) : source_(source) {}

  bool U16(std::uint64_t offset, std::uint32_t& value) {
    std::array<std::uint8_t, 2> b{};
    if (!source_.ReadAt(offset, b)) return false;
    value = b[0] | (std::uint32_t{b[1]} << 8);
    return true;
  }
  bool U32(std::uint64_t offset, std::uint32_t& value) {
    std::array<std::uint8_t, 4> b{};
    if (!source_.ReadAt(offset, b)) return false;
    value = b[0] | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
            (std::uint32_t{b[3]} << 24);
    return true;
  }
  ByteSource& source() { return source_; }

 private:
  ByteSource& source_;
};

bool FileOffset(const std::vector<Section>& sections, std::uint32_t rva, std::uint64_t& offset) {
  for (const Section& s : sections) {
    const std::uint64_t span = s.virtual_size > s.raw_size ? s.virtual_size : s.raw_size;
    if (rva >= s.virtual_address && rva - s.virtual_address < span) {
      offset = std::uint64_t{s.raw_offset} + (rva - s.virtual_address);
      return true;
    }
  }
  return false;
}

// The entry of a resource directory with the given numeric id (or the first
// entry when `id` is 0); its offset field, relative to the tree's start.
bool FindEntry(Reader& r, std::uint64_t tree, std::uint64_t directory, std::uint32_t id,
               std::uint32_t& target) {
  std::uint32_t named = 0;
  std::uint32_t numbered = 0;
  if (!r.U16(tree + directory + 12, named) || !r.U16(tree + directory + 14, numbered)) {
    return false;
  }
  const std::uint32_t count = named + numbered;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t entry = tree + directory + 16 + 8 * std::uint64_t{i};
    std::uint32_t name = 0;
    if (!r.U32(entry, name) || !r.U32(entry + 4, target)) return false;
    if (id == 0 || name == id) return true;
  }
  return false;
}

}  // namespace

bool MemoryByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (offset > bytes_.size() || bytes_.size() - offset < out.size()) return false;
  if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
  return true;
}

FileByteSource::FileByteSource(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}

FileByteSource::~FileByteSource() {
  if (file_) std::fclose(file_);
}

bool FileByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (!file_ || offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
  if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out.data(), 1, out.size(), file_) == out.size();
}

std::optional<std::vector<std::uint8_t>> ReadVersionResource(ByteSource& source) {
  Reader r(source);
  std::uint32_t magic = 0;
  std::uint32_t pe = 0;
  std::uint32_t signature = 0;
  if (!r.U16(0, magic) || magic != 0x5A4D || !r.U32(0x3C, pe) || !r.U32(pe, signature) ||
      signature != 0x00004550) {
    return std::nullopt;
  }
  const std::uint64_t file_header = std::uint64_t{pe} + 4;
  std::uint32_t section_count = 0;
  std::uint32_t optional_size = 0;
  std::uint32_t optional_magic = 0;
  if (!r.U16(file_header + 2, section_count) || !r.U16(file_header + 16, optional_size) ||
      section_count > kMaxSections) {
    return std::nullopt;
  }
  const std::uint64_t optional = file_header + 20;
  if (!r.U16(optional, optional_magic)) return std::nullopt;
  std::uint64_t directories = 0;
  if (optional_magic == 0x10B) {
    directories = 96;
  } else if (optional_magic == 0x20B) {
    directories = 112;
  } else {
    return std::nullopt;
  }
  std::uint32_t directory_count = 0;
  std::uint32_t resource_rva = 0;
  if (!r.U32(optional + directories - 4, directory_count) || directory_count < 3 ||
      optional_size < directories + 3 * 8 || !r.U32(optional + directories + 2 * 8, resource_rva) ||
      resource_rva == 0) {
    return std::nullopt;
  }

  std::vector<Section> sections;
  const std::uint64_t table = optional + optional_size;
  for (std::uint32_t i = 0; i < section_count; ++i) {
    const std::uint64_t at = table + 40 * std::uint64_t{i};
    Section s{};
    if (!r.U32(at + 8, s.virtual_size) || !r.U32(at + 12, s.virtual_address) ||
        !r.U32(at + 16, s.raw_size) || !r.U32(at + 20, s.raw_offset)) {
      return std::nullopt;
    }
    sections.push_back(s);
  }

  // Three levels: type, name, language; subdirectory offsets carry the high bit.
  std::uint64_t tree = 0;
  if (!FileOffset(sections, resource_rva, tree)) return std::nullopt;
  constexpr std::uint32_t kSubdirectory = 0x80000000u;
  std::uint32_t names = 0;
  std::uint32_t languages = 0;
  std::uint32_t data_entry = 0;
  if (!FindEntry(r, tree, 0, kVersionType, names) || (names & kSubdirectory) == 0 ||
      !FindEntry(r, tree, names & ~kSubdirectory, kVersionName, languages) ||
      (languages & kSubdirectory) == 0 ||
      !FindEntry(r, tree, languages & ~kSubdirectory, 0, data_entry) ||
      (data_entry & kSubdirectory) != 0) {
    return std::nullopt;
  }
  std::uint32_t data_rva = 0;
  std::uint32_t data_size = 0;
  std::uint64_t data = 0;
  if (!r.U32(tree + data_entry, data_rva) || !r.U32(tree + data_entry + 4, data_size) ||
      data_size == 0 || data_size > kMaxResourceSize || !FileOffset(sections, data_rva, data)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(data_size);
  if (!source.ReadAt(data, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace velunar::system
