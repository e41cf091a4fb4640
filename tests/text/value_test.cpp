/*
 * Tests Value itself. The empty Value, null and the empty text are three distinct states. Arrays
 * compare by their elements in order, while object references compare by identity, so two equal
 * Fields still differ. MakeDateTime rolls an overlong day into the next month. TextForm writes
 * texts, numbers and dates, but gives no text at all for null, arrays or objects.
 */
#include "lib/text/value.h"

#include <gtest/gtest.h>

#include <memory>

namespace velunar::text {
namespace {

TEST(ValueTest, KeepsEmptyNullAndTheEmptyTextApart) {
  const Value empty;
  const Value null{Null{}};
  const Value no_text{""};
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(empty.IsNull());
  EXPECT_TRUE(null.IsNull());
  EXPECT_FALSE(null.IsEmpty());
  EXPECT_TRUE(no_text.IsText());
  EXPECT_NE(empty, null);
  EXPECT_NE(empty, no_text);
  EXPECT_NE(null, no_text);
}

TEST(ValueTest, ComparesArraysByContentAndObjectsByIdentity) {
  EXPECT_EQ(Value(Array{1, "a"}), Value(Array{1, "a"}));
  EXPECT_NE(Value(Array{1, "a"}), Value(Array{"a", 1}));
  const auto field = std::make_shared<Field>(202, Value("x"));
  EXPECT_EQ(Value(ObjectRef(field)), Value(ObjectRef(field)));
  EXPECT_NE(Value(ObjectRef(field)), Value(ObjectRef(std::make_shared<Field>(202, Value("x")))));
  EXPECT_EQ(field->TypeName(), "Field");
}

// 2005 is not a leap year, so February 31 is three days past February 28, which is March 3. In
// 2004 February has 29 days, so the 30th is March 1.
TEST(ValueTest, MakeDateTimeCarriesDaysIntoTheNextMonth) {
  EXPECT_EQ(MakeDateTime(2005, 2, 31), MakeDateTime(2005, 3, 3));
  EXPECT_EQ(MakeDateTime(2004, 2, 30), MakeDateTime(2004, 3, 1));
}

struct TextFormCase {
  Value value;
  const char* expected;
};

class TextFormTest : public ::testing::TestWithParam<TextFormCase> {};

TEST_P(TextFormTest, WritesTheValue) {
  const TextFormCase& c = GetParam();
  EXPECT_EQ(TextForm(c.value), c.expected);
}

// Numbers print in their shortest form, so 0.1 + 0.2 reads 0.3, and 1e15 switches to exponent
// form. Dates print as day.month.year, and the date made without a time prints no time part.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormTest,
    ::testing::Values(TextFormCase{Value(), ""}, TextFormCase{Value("metin"), "metin"},
                      TextFormCase{Value(0.5), "0.5"}, TextFormCase{Value(-12), "-12"},
                      TextFormCase{Value(1234567.125), "1234567.125"},
                      TextFormCase{Value(0.1 + 0.2), "0.3"}, TextFormCase{Value(1e15), "1E+15"},
                      TextFormCase{Value(MakeDateTime(2005, 12, 25)), "25.12.2005"},
                      TextFormCase{Value(MakeDateTime(2005, 12, 25, 14, 5, 9)),
                                   "25.12.2005 14:05:09"}));

TEST(TextFormTest, NullArraysAndObjectsHaveNone) {
  EXPECT_FALSE(TextForm(Value(Null{})).has_value());
  EXPECT_FALSE(TextForm(Value(Array{})).has_value());
  EXPECT_FALSE(TextForm(Value(ObjectRef(std::make_shared<Field>(3, Value(1))))).has_value());
}

}  // namespace
}  // namespace velunar::text
