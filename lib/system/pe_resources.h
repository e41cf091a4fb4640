// A portable reader for the version resource of Windows executables and
// libraries (the PE format, 32 and 64 bit): it finds the resource of type 16
// (version), name 1, first language, by way of the section table, and hands
// back its bytes as the system's version-information buffer holds them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velunar::system {

// Bytes read by position, from a file or from memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills `out` from `offset`; false when the source has fewer bytes.
  virtual bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override;

 private:
  std::vector<std::uint8_t> bytes_;
};

class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(const std::string& path);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;
  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override;

 private:
  std::FILE* file_;
};

// The version resource's bytes, or nothing when the source is no PE file or
// has no version resource (or a damaged one).
std::optional<std::vector<std::uint8_t>> ReadVersionResource(ByteSource& source);

}  // namespace velunar::system
