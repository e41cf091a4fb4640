// What a refused WriteTextFile throws, for the tests of refusals that each
// system makes in its own way.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "lib/files/file_probes.h"

namespace velunar::files {

// The reason of the failure (none when the write went through), and the
// message in `what`.
inline std::error_code WriteFailure(const std::string& path, const std::string& text,
                                    std::string* what = nullptr) {
  try {
    WriteTextFile(path, text);
  } catch (const std::filesystem::filesystem_error& e) {
    EXPECT_EQ(e.path1(), path);
    if (what != nullptr) *what = e.what();
    return e.code();
  }
  return {};
}

}  // namespace velunar::files
