/*
 * Tests the value helpers through tables of inputs and exact results: binary text from an integer,
 * colour brightening and darkening, null-to-default substitution, in-place array sorting, and the
 * key lookup of Collection. Rows are Value, Array and ObjectRef literals built from plain numbers,
 * texts, nulls and shared Fields. Single tests check that arguments are left as they were, that a
 * non-array is not sorted, that mixed kinds keep every element, and that keys match by Turkish
 * letter case.
 */
#include "lib/text/value_routines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velunar::text {
namespace {

struct BinaryCase {
  std::int32_t value;
  const char* digits;
};

class ToBinaryTextTest : public ::testing::TestWithParam<BinaryCase> {};

// ToBinaryText takes the variable by reference. For a non-negative input the variable ends at 0. A
// negative input yields "0" and keeps its value, as the check on the next-but-one line expects.
TEST_P(ToBinaryTextTest, WritesTheDigitsAndCountsTheVariableDown) {
  std::int32_t value = GetParam().value;
  EXPECT_EQ(ToBinaryText(value), GetParam().digits);
  EXPECT_EQ(value, GetParam().value < 0 ? GetParam().value : 0);
}

// 32767 and 32768 sit on either side of the 16-bit limit, 2147483647 gives 31 ones, and both
// negative rows, including the lowest int32, give "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, ToBinaryTextTest,
    ::testing::Values(BinaryCase{0, "0"}, BinaryCase{1, "1"}, BinaryCase{2, "10"},
                      BinaryCase{5, "101"}, BinaryCase{32767, "111111111111111"},
                      BinaryCase{32768, "1000000000000000"},
                      BinaryCase{1 << 30, "1000000000000000000000000000000"},
                      BinaryCase{2147483647, "1111111111111111111111111111111"},
                      BinaryCase{-5, "0"}, BinaryCase{-2147483647 - 1, "0"}));

struct ColorCase {
  std::int32_t color;
  std::int32_t amount;
  std::int32_t expected;
};

// Red takes the low byte, green the next and blue the third. For example, Rgb(10, 100, 200) = 10 +
// 25600 + 13107200 = 13132810.
constexpr std::int32_t Rgb(std::int32_t r, std::int32_t g, std::int32_t b) {
  return r + 256 * g + 65536 * b;
}

class AdjustColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(AdjustColorTest, MovesEveryPartWithinItsRange) {
  EXPECT_EQ(AdjustColor(GetParam().color, GetParam().amount), GetParam().expected);
}

// Each part moves by the amount and is clamped to 0..255. Rgb(10, 100, 200) with -20 gives red
// 10-20 → 0, green 80 and blue 180. Amounts at either end of the int32 range saturate to white or
// black.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustColorTest,
    ::testing::Values(ColorCase{Rgb(255, 0, 0), 40, Rgb(255, 40, 40)},
                      ColorCase{Rgb(255, 0, 0), -300, 0},
                      ColorCase{Rgb(10, 100, 200), -20, Rgb(0, 80, 180)},
                      ColorCase{Rgb(10, 100, 200), 0, Rgb(10, 100, 200)},
                      ColorCase{0, 2147483647, Rgb(255, 255, 255)},
                      ColorCase{0xFFFFFF, -2147483647 - 1, 0},
                      // System colours and numbers above 0xFFFFFF come back unchanged.
                      ColorCase{static_cast<std::int32_t>(0x80000005u), 40,
                                static_cast<std::int32_t>(0x80000005u)},
                      ColorCase{0x1000000, 40, 0x1000000}));

// Wraps a Field with the given type number and content in a shared reference, so it can be stored
// in a Value as an object.
ObjectRef TextField(int type, Value content) {
  return std::make_shared<Field>(type, std::move(content));
}

struct DefaultCase {
  const char* name;
  Value value;
  Value default_value;
  Value expected;
};

class NullToDefaultTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(NullToDefaultTest, GivesTheDefaultOnlyForNullOrEmpty) {
  const DefaultCase& c = GetParam();
  EXPECT_EQ(NullToDefault(c.value, c.default_value), c.expected) << c.name;
}

// Null and the empty Value take the default, while a number and the empty text are kept. A type
// 202 or 203 field with null content reads as "" when the default is empty, a type 3 field gives
// the empty Value, and a field with content gives that content.
INSTANTIATE_TEST_SUITE_P(
    Cases, NullToDefaultTest,
    ::testing::Values(DefaultCase{"null", Value(Null{}), 5, 5},
                      DefaultCase{"null", Value(Null{}), Value(), Value()},
                      DefaultCase{"empty", Value(), "yok", "yok"}, DefaultCase{"number", 7, 5, 7},
                      DefaultCase{"number", 7, Value(), 7}, DefaultCase{"empty text", "", 5, ""},
                      DefaultCase{"text field 202", TextField(202, Null{}), Value(), ""},
                      DefaultCase{"text field 203", TextField(203, Null{}), Value(), ""},
                      DefaultCase{"text field with a default", TextField(202, Null{}), "x", "x"},
                      DefaultCase{"number field", TextField(3, Null{}), Value(), Value()},
                      DefaultCase{"field with content", TextField(202, "Ayşe"), Value(), "Ayşe"}));

// Whatever comes back, the argument Value and the field it may hold are untouched. An array
// holding a null returns as itself rather than the default.
TEST(NullToDefaultTest, LeavesTheValueAsItWas) {
  const auto field = std::make_shared<Field>(202, Null{});
  for (Value value : {Value(Null{}), Value(), Value(field), Value(Array{1, Null{}})}) {
    const Value before = value;
    EXPECT_EQ(NullToDefault(value, 5), value.IsArray() ? value : Value(5));
    EXPECT_EQ(value, before);
  }
  EXPECT_TRUE(field->Content().IsNull());
}

struct SortCase {
  Array items;
  bool descending;
  Array expected;
};

class SortArrayTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortArrayTest, SortsInPlace) {
  Value value(GetParam().items);
  SortArray(value, GetParam().descending);
  EXPECT_EQ(value, Value(GetParam().expected));
}

// Dates sort by time, and a single item or an empty array comes back as it was. In the text row,
// "Armut" and "armut" end up together before "elma", the capitalised one first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortArrayTest,
    ::testing::Values(
        SortCase{{3, 1, 2}, false, {1, 2, 3}}, SortCase{{3, 1, 2}, true, {3, 2, 1}},
        SortCase{{2.5, -1, 2.25, 0}, false, {-1, 0, 2.25, 2.5}},
        SortCase{{"elma", "Armut", "çilek", "armut"}, false, {"Armut", "armut", "elma", "çilek"}},
        SortCase{{Value(MakeDateTime(2005, 12, 25)), Value(MakeDateTime(2004, 1, 1))},
                 false,
                 {Value(MakeDateTime(2004, 1, 1)), Value(MakeDateTime(2005, 12, 25))}},
        SortCase{{7}, false, {7}}, SortCase{{}, true, {}},
        // Comparisons with null are false: the null is never chosen.
        SortCase{{Value(Null{}), 2, 1}, false, {Value(Null{}), 1, 2}}));

TEST(SortArrayTest, LeavesAValueWithoutAnArrayAlone) {
  Value text("cba");
  SortArray(text, false);
  EXPECT_EQ(text, Value("cba"));
}

// With texts and numbers mixed, each kind stays in its own slots: the texts in slots 0 and 2 go
// from b,a to a,b, and the numbers in slots 1 and 3 go from 2,1 to 1,2.
TEST(SortArrayTest, SkipsComparisonsOfKindsThatDoNotCompare) {
  Value mixed(Array{"b", 2, "a", 1});
  SortArray(mixed, false);
  const Array& items = mixed.Items();
  ASSERT_EQ(items.size(), 4u);
  // Every element is still there; comparable neighbours are in order.
  EXPECT_EQ(items, (Array{"a", 1, "b", 2}));
}

// An empty object reference (Nothing) is still an object: fetching it succeeds.
TEST(CollectionHasKeyTest, TrueOnlyForAnObjectUnderTheKey) {
  // Add refuses a key equal to an existing one without regard to case, so "ALAN" fails after
  // "Alan". CollectionHasKey is true only for an object, including the empty ObjectRef under
  // "Boş". It is false for a number, a missing key or an empty collection.
  Collection collection;
  ASSERT_TRUE(collection.Add("Alan", TextField(202, "x")));
  ASSERT_TRUE(collection.Add("Sayı", 5));
  ASSERT_TRUE(collection.Add("Boş", ObjectRef()));
  EXPECT_FALSE(collection.Add("ALAN", 1));
  EXPECT_TRUE(CollectionHasKey(collection, "Alan"));
  EXPECT_TRUE(CollectionHasKey(collection, "aLAN"));
  EXPECT_FALSE(CollectionHasKey(collection, "Sayı"));
  EXPECT_TRUE(CollectionHasKey(collection, "Boş"));
  EXPECT_TRUE(CollectionHasKey(collection, "BOŞ"));
  EXPECT_FALSE(CollectionHasKey(collection, "Yok"));
  EXPECT_FALSE(CollectionHasKey(Collection(), ""));
}

// Keys compare as a Turkish system compares them: I with ı, İ with i.
TEST(CollectionTest, KeysCompareByTurkishLetterCase) {
  Collection collection;
  ASSERT_TRUE(collection.Add("KAYDIT", 1));
  ASSERT_TRUE(collection.Add("İzmir", 2));
  EXPECT_FALSE(collection.Add("kaydıt", 3));
  EXPECT_TRUE(collection.Add("kaydit", 4));
  ASSERT_NE(collection.Find("izmİR"), nullptr);
  EXPECT_EQ(*collection.Find("izmİR"), Value(2));
  EXPECT_EQ(collection.Find("IZMIR"), nullptr);
  EXPECT_EQ(collection.Count(), 3U);
}

}  // namespace
}  // namespace velunar::text
