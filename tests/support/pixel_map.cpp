/*
 * Reads and writes binary PPM pictures, writes PNG pictures and compares a drawing with a
 * reference. The PNG is assembled by hand with no library. Rows of RGB bytes are wrapped in stored
 * zlib blocks with an Adler-32 sum, then put into chunks that each carry a CRC-32.
 * DifferenceFromReference writes the drawing first, then reads the reference and compares them
 * pixel by pixel.
 */
#include "tests/support/pixel_map.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace velunar::testing {
namespace {

// The next number of the header, after blanks and comment lines.
int HeaderNumber(std::istream& in, const std::filesystem::path& file) {
  // A PPM header may have blanks and comments (from # to the end of the line) between its numbers.
  // They are skipped before each number is read.
  for (;;) {
    const int c = in.peek();
    if (c == '#') {
      std::string comment;
      std::getline(in, comment);
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      in.get();
    } else {
      break;
    }
  }
  int number = -1;
  // number starts at -1, so a failed read and a negative value both throw.
  if (!(in >> number) || number < 0) {
    throw std::runtime_error("no picture header in " + file.string());
  }
  return number;
}

std::string Hex(portable::Color color) {
  // Six hex digits and the terminator. Example: red 255, green 128, blue 0 gives "FF8000".
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", portable::RedOf(color), portable::GreenOf(color),
                portable::BlueOf(color));
  return text;
}

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    // This is the bitwise CRC-32 that PNG uses. 0u - (crc & 1) is all ones when the low bit is set
    // and zero otherwise, so the polynomial is XORed in only then.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  // PNG numbers are big-endian. Example: 13 is written as 00 00 00 0D.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* kind, const std::string& data) {
  // The length counts only the data. The CRC covers the chunk type and the data but not the
  // length.
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(kind, 4) + data;
  out += body;
  PutBigEndian(out, Crc32(body));
}

// A zlib stream of stored (uncompressed) blocks.
std::string StoredZlib(const std::string& raw) {
  std::string out("\x78\x01", 2);
  std::size_t at = 0;
  // The do-while runs at least once, so empty input still gets one final block of length zero. A
  // stored block holds at most 65535 bytes. Example: 70000 bytes give a block of 65535 that is not
  // last, then a last block of 4465.
  do {
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + length == raw.size();
    // The block header byte sets only the last-block bit, with type 0 (stored). Then LEN and its
    // complement NLEN follow, each two bytes with the low byte first.
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>((~length >> 8) & 0xFF);
    out.append(raw, at, length);
    at += length;
  } while (at < raw.size());
  // This is the Adler-32 sum of the raw bytes, modulo 65521, as zlib ends its stream. It goes
  // after the blocks, most significant byte first.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char byte : raw) {
    a = (a + static_cast<unsigned char>(byte)) % 65521u;
    b = (b + a) % 65521u;
  }
  PutBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

PixelMap ReadPpm(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string magic(2, '\0');
  in.read(magic.data(), 2);
  if (magic != "P6") throw std::runtime_error("not a P6 picture: " + file.string());
  const int width = HeaderNumber(in, file);
  const int height = HeaderNumber(in, file);
  const int max_value = HeaderNumber(in, file);
  // Only 8-bit samples are read, and each side is at most 16384 pixels. This bounds the pixel
  // vector before it is allocated.
  if (max_value != 255 || width > 1 << 14 || height > 1 << 14) {
    throw std::runtime_error("not an 8-bit picture of a sensible size: " + file.string());
  }
  // Exactly one byte is skipped here. Skipping every blank would eat pixel bytes that happen to
  // equal a blank, such as a sample of 32.
  in.get();  // the one blank before the pixels
  PixelMap picture(width, height);
  for (portable::Color& pixel : picture.pixels) {
    unsigned char rgb[3];
    if (!in.read(reinterpret_cast<char*>(rgb), 3)) {
      throw std::runtime_error("picture cut short: " + file.string());
    }
    pixel = portable::Rgb(rgb[0], rgb[1], rgb[2]);
  }
  return picture;
}

void WritePpm(const std::filesystem::path& file, const PixelMap& picture) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
  for (const portable::Color pixel : picture.pixels) {
    const char rgb[3] = {static_cast<char>(portable::RedOf(pixel)),
                         static_cast<char>(portable::GreenOf(pixel)),
                         static_cast<char>(portable::BlueOf(pixel))};
    out.write(rgb, 3);
  }
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WritePng(const std::filesystem::path& file, const PixelMap& picture) {
  std::string raw;
  for (int y = 0; y < picture.height; ++y) {
    // Each row starts with its filter type byte, so a row takes width*3+1 bytes.
    raw += '\0';  // no filter
    for (int x = 0; x < picture.width; ++x) {
      const portable::Color pixel = picture.At(x, y);
      raw += static_cast<char>(portable::RedOf(pixel));
      raw += static_cast<char>(portable::GreenOf(pixel));
      raw += static_cast<char>(portable::BlueOf(pixel));
    }
  }
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(picture.width));
  PutBigEndian(header, static_cast<std::uint32_t>(picture.height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", "");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string PictureDifference(const PixelMap& drawn, const PixelMap& reference) {
  // The sizes are compared first, so the pixel loop below never reads past the smaller picture.
  if (drawn.width != reference.width || drawn.height != reference.height) {
    return "the picture is " + std::to_string(drawn.width) + " x " + std::to_string(drawn.height) +
           " pixels, the reference " + std::to_string(reference.width) + " x " +
           std::to_string(reference.height);
  }
  int count = 0;
  std::string first;
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      if (drawn.At(x, y) == reference.At(x, y)) continue;
      // Every differing pixel is counted, but only the first one in row order is described.
      if (count++ == 0) {
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + Hex(drawn.At(x, y)) +
                " drawn, " + Hex(reference.At(x, y)) + " in the reference";
      }
    }
  }
  if (count == 0) return {};
  return std::to_string(count) + " pixels differ, the first at " + first;
}

std::string DifferenceFromReference(const PixelMap& drawn, const std::string& name,
                                    const std::string& host) {
  const std::filesystem::path written =
      std::filesystem::path(VELUNAR_PICTURE_DIR) / (name + "-" + host + ".ppm");
  const std::filesystem::path reference =
      std::filesystem::path(VELUNAR_REFERENCE_PICTURES) / (name + ".ppm");
  // The drawing is written before the reference is read. So it stays for inspection even when
  // ReadPpm throws on a missing or broken reference. The host in its name keeps each host's
  // drawing apart.
  WritePpm(written, drawn);
  const std::string difference = PictureDifference(drawn, ReadPpm(reference));
  if (difference.empty()) return {};
  return difference + " (drawn: " + written.string() + ", reference: " + reference.string() + ")";
}

}  // namespace velunar::testing
