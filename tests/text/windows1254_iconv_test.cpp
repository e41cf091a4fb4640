// The Windows-1254 table against glibc's converter (iconv).
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "lib/text/windows1254.h"

namespace velunar::text {
namespace {

// Each byte 0x80..0xFF is converted alone through iconv and compared with FromWindows1254. Bytes
// that iconv rejects are skipped. The final count of 121 shows that the right number of codes was
// compared, not just that no compared code differed.
TEST(Windows1254Test, MatchesTheSystemsConverterForEveryDefinedCode) {
  const iconv_t converter = iconv_open("UTF-8", "CP1254");
  // The test is skipped rather than failed where the C library has no CP1254 converter.
  if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP1254 converter here";
  int compared = 0;
  for (int code = 0x80; code < 0x100; ++code) {
    char in = static_cast<char>(code);
    char out[8] = {};
    char* in_at = &in;
    char* out_at = out;
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    if (iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
      continue;  // undefined in the code page
    }
    EXPECT_EQ(FromWindows1254({static_cast<std::uint8_t>(code)}), std::string(out, out_at))
        << "code " << code;
    ++compared;
  }
  iconv_close(converter);
  EXPECT_EQ(compared, 121);
}

}  // namespace
}  // namespace velunar::text
