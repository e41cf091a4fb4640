// Values of several kinds, for the general routines that take or return
// "anything": empty (never set), null, a number, a text, a date, an array or
// an object. Empty and null are two different states, and the empty text is
// neither of them.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace velunar::text {

struct Empty {
  friend bool operator==(Empty, Empty) = default;
};
struct Null {
  friend bool operator==(Null, Null) = default;
};

// A calendar date with a time of day, both local.
struct DateTime {
  std::chrono::local_days day{};
  std::chrono::seconds time{0};  // since midnight, 0 to 86399

  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Something that a value can refer to. The type name tells kinds apart, as
// "Field" does for a database field.
class Object {
 public:
  virtual ~Object() = default;
  virtual std::string TypeName() const = 0;
};

class Value;
using Array = std::vector<Value>;
using ObjectRef = std::shared_ptr<Object>;

class Value {
 public:
  using Data = std::variant<Empty, Null, double, std::string, DateTime, Array, ObjectRef>;

  Value() = default;
  Value(Null n) : data_(n) {}
  Value(double number) : data_(number) {}
  Value(int number) : data_(static_cast<double>(number)) {}
  Value(std::string text) : data_(std::move(text)) {}
  Value(std::string_view text) : data_(std::string(text)) {}
  Value(const char* text) : data_(std::string(text)) {}
  Value(DateTime date) : data_(date) {}
  Value(Array array) : data_(std::move(array)) {}
  Value(ObjectRef object) : data_(std::move(object)) {}

  bool IsEmpty() const { return std::holds_alternative<Empty>(data_); }
  bool IsNull() const { return std::holds_alternative<Null>(data_); }
  bool IsNumber() const { return std::holds_alternative<double>(data_); }
  bool IsText() const { return std::holds_alternative<std::string>(data_); }
  bool IsDate() const { return std::holds_alternative<DateTime>(data_); }
  bool IsArray() const { return std::holds_alternative<Array>(data_); }
  bool IsObject() const { return std::holds_alternative<ObjectRef>(data_); }

  // The held item; these throw std::bad_variant_access for another kind.
  double Number() const { return std::get<double>(data_); }
  const std::string& Text() const { return std::get<std::string>(data_); }
  const DateTime& Date() const { return std::get<DateTime>(data_); }
  const Array& Items() const { return std::get<Array>(data_); }
  Array& Items() { return std::get<Array>(data_); }
  const ObjectRef& Ref() const { return std::get<ObjectRef>(data_); }

  const Data& data() const { return data_; }

  // Same kind and same content; objects compare by identity.
  friend bool operator==(const Value&, const Value&) = default;

 private:
  Data data_;
};

// A database field: its column type code and its content (which can be null).
class Field : public Object {
 public:
  Field(int type, Value content) : type_(type), content_(std::move(content)) {}
  std::string TypeName() const override { return "Field"; }
  int Type() const { return type_; }
  const Value& Content() const { return content_; }

 private:
  int type_;
  Value content_;
};

// The number written as plain decimal text with "." as the decimal point and at
// most 15 significant digits; exponent form ("1E+15") only where plain
// digits would need more than 15.
std::string GeneralNumberText(double number);

// A date's text: dd.mm.yyyy, followed by " hh:mm:ss" when it has a time of day.
std::string DateText(const DateTime& date);

// The text form of a value: a text itself, a number's general text, a date's
// text, the empty text for the empty value. Null, arrays and objects have none.
std::optional<std::string> TextForm(const Value& value);

}  // namespace velunar::text
