#include "lib/text/turkish_letters.h"

#include <gtest/gtest.h>

namespace velunar::text {
namespace {

struct CaseCase {
  const char* lower;
  const char* upper;
};

class TurkishCaseTest : public ::testing::TestWithParam<CaseCase> {};

// Each pair is checked both ways, so every case also shows that the conversion round-trips for
// that text.
TEST_P(TurkishCaseTest, PairsTheDottedAndTheDotlessI) {
  const CaseCase& c = GetParam();
  EXPECT_EQ(TurkishUpperCase(c.lower), c.upper);
  EXPECT_EQ(TurkishLowerCase(c.upper), c.lower);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurkishCaseTest,
                         ::testing::Values(CaseCase{"istanbul ılık", "İSTANBUL ILIK"},
                                           CaseCase{"çğöşü ığdır", "ÇĞÖŞÜ IĞDIR"},
                                           CaseCase{"iki ılgın 42!", "İKİ ILGIN 42!"},
                                           CaseCase{"ärger éte", "ÄRGER ÉTE"}, CaseCase{"", ""}));

TEST(TurkishCaseTest, MixedCaseAndIllFormedBytes) {
  EXPECT_EQ(TurkishLowerCase("IşIk İçİn"), "ışık için");
  EXPECT_EQ(TurkishUpperCase("a\xFF"
                             "b"),
            "A\xFF"
            "B");
}

}  // namespace
}  // namespace velunar::text
