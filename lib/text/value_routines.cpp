#include "lib/text/value_routines.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace velunar::text {
namespace {

// ADO's codes for variable-length and long Unicode text.
constexpr int kTextField = 202;
constexpr int kLongTextField = 203;

const Field* AsField(const Value& value) {
  if (!value.IsObject() || !value.Ref() || value.Ref()->TypeName() != "Field") return nullptr;
  return dynamic_cast<const Field*>(value.Ref().get());
}

// A date as a number: days since 30 December 1899, the time as a fraction.
double DateNumber(const DateTime& date) {
  namespace ch = std::chrono;
  const ch::local_days epoch{ch::year{1899} / ch::December / 30};
  return static_cast<double>((date.day - epoch).count()) +
         static_cast<double>(date.time.count()) / 86400.0;
}

std::optional<double> AsNumber(const Value& value) {
  if (value.IsNumber()) return value.Number();
  if (value.IsDate()) return DateNumber(value.Date());
  if (value.IsEmpty()) return 0.0;
  return std::nullopt;
}

// Whether `a` is smaller than `b`; nothing when the two do not compare. A
// comparison with null is false.
std::optional<bool> Less(const Value& a, const Value& b) {
  if (a.IsNull() || b.IsNull()) return false;
  if ((a.IsText() || a.IsEmpty()) && (b.IsText() || b.IsEmpty()) && !(a.IsEmpty() && b.IsEmpty())) {
    return (a.IsText() ? a.Text() : std::string()) < (b.IsText() ? b.Text() : std::string());
  }
  const std::optional<double> x = AsNumber(a);
  const std::optional<double> y = AsNumber(b);
  if (!x || !y) return std::nullopt;
  return *x < *y;
}

}  // namespace

std::string ToBinaryText(std::int32_t& value) {
  if (value <= 0) return "0";
  std::string digits;
  for (int bit = 30; bit >= 0; --bit) {
    const bool set = (value >> bit) & 1;
    if (set || !digits.empty()) digits += set ? '1' : '0';
  }
  value = 0;
  return digits;
}

portable::Color AdjustColor(portable::Color color, std::int32_t amount) {
  if (color < 0 || color > 0xFFFFFF) return color;
  const auto part = [&](int shift) {
    const std::int64_t level = ((color >> shift) & 0xFF) + std::int64_t{amount};
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(level, 0, 255));
  };
  return portable::Rgb(part(0), part(8), part(16));
}

Value NullToDefault(const Value& value, const Value& default_value) {
  Value result = default_value;
  const Value* content = &value;
  if (const Field* field = AsField(value)) {
    if ((field->Type() == kTextField || field->Type() == kLongTextField) && result.IsEmpty()) {
      result = Value("");
    }
    content = &field->Content();
  }
  if (content->IsNull() || content->IsEmpty()) return result;
  return *content;
}

void SortArray(Value& value, bool descending) {
  if (!value.IsArray()) return;
  Array& items = value.Items();
  for (std::size_t j = 0; j + 1 < items.size(); ++j) {
    std::size_t chosen = j;
    for (std::size_t k = j + 1; k < items.size(); ++k) {
      const std::optional<bool> before =
          descending ? Less(items[chosen], items[k]) : Less(items[k], items[chosen]);
      if (before.value_or(false)) chosen = k;
    }
    std::swap(items[j], items[chosen]);
  }
}

// An item that holds an object reference answers true even when the
// reference is empty (Nothing): fetching it as an object still succeeds.
bool CollectionHasKey(const Collection& collection, std::string_view key) {
  const Value* item = collection.Find(key);
  return item != nullptr && item->IsObject();
}

}  // namespace velunar::text
