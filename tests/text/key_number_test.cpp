#include "lib/text/key_number.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velunar::text {
namespace {

constexpr const char* kForm =
    "Begin VB.CommandButton \"Kaydet\"\n   Left = 120 Top = 2400\n   Width = -12.5\n"
    "Begin VB.CommandButton \"Sil\"\n   Left = 3000 Top = 123456789012\n   Height = 2.5\n"
    "   Width = 3.5 \n   Name = abc\n";

struct KeyCase {
  const char* name;
  const char* key;
  std::int32_t expected;
};

class ReadNumberAfterKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReadNumberAfterKeyTest, ReadsTheNumberAfterTheKey) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(ReadNumberAfterKey(c.name, c.key, kForm), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberAfterKeyTest,
                         ::testing::Values(KeyCase{"Kaydet", "Top", 2400},
                                           KeyCase{"Kaydet", "Left", 120},
                                           // Name and key are found without regard to case.
                                           KeyCase{"kaydet", "TOP", 2400},
                                           // by the Turkish rules: İ is the capital i, and
                                           // the I of HEIGHT is the capital ı.
                                           KeyCase{"SİL", "Left", 3000},
                                           KeyCase{"Sil", "HEIGHT", 0},
                                           // The search begins at the name: Sil's own Left.
                                           KeyCase{"Sil", "Left", 3000},
                                           // Only 8 characters after the blank behind "=" are read.
                                           KeyCase{"Sil", "Top", 12345678},
                                           // Halves go to the even neighbour, the sign is kept.
                                           KeyCase{"Kaydet", "Width", -12},
                                           KeyCase{"Sil", "Height", 2}, KeyCase{"Sil", "Width", 4},
                                           // Text that is no number reads as 0.
                                           KeyCase{"Sil", "Name", 0},
                                           // A key that does not follow the name gives 0.
                                           KeyCase{"Sil", "Caption", 0}));

TEST(ReadNumberAfterKeyTest, FailsWhenTheQuotedNameIsMissing) {
  EXPECT_THROW(ReadNumberAfterKey("Yok", "Top", kForm), std::invalid_argument);
  // The name must stand between double quotes.
  EXPECT_THROW(ReadNumberAfterKey("VB", "Top", kForm), std::invalid_argument);
}

}  // namespace
}  // namespace velunar::text
