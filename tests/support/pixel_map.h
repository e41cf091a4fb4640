// A picture as plain pixels, read from and written to binary PPM files (P6),
// a form both the Linux and the Windows tests read without a library. The
// progress bar's reference pictures are kept in it, and the pictures the
// tests draw are written in it into the build tree for anyone to look at.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "portable/color.h"

namespace velunar::testing {

struct PixelMap {
  int width = 0;
  int height = 0;
  std::vector<portable::Color> pixels;  // row by row from the top, red in the lowest byte

  PixelMap() = default;
  PixelMap(int w, int h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}
  portable::Color& At(int x, int y) {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  portable::Color At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Throw std::runtime_error when the file cannot be read or written, or is no
// 8-bit P6 picture.
PixelMap ReadPpm(const std::filesystem::path& file);
void WritePpm(const std::filesystem::path& file, const PixelMap& picture);
// A PNG file (8-bit RGB, stored without compression), for screenshots that
// anyone can look at in a browser.
void WritePng(const std::filesystem::path& file, const PixelMap& picture);

// Empty text when both are the same picture; otherwise what differs: the
// sizes, or how many pixels and where the first of them lies.
std::string PictureDifference(const PixelMap& drawn, const PixelMap& reference);

// What a host drew against the reference picture NAME.ppm that both hosts
// must match (tests/controls/pictures): writes the drawing into the build
// tree as NAME-HOST.ppm for anyone to look at, and returns the difference
// (empty when there is none) with both files named.
std::string DifferenceFromReference(const PixelMap& drawn, const std::string& name,
                                    const std::string& host);

}  // namespace velunar::testing
