#include "platform/temporary_names.h"

#include <chrono>
#include <random>

namespace velunar::platform {
namespace {

constexpr std::string_view kTemporaryPrefix = ".velunar-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kTemporaryDigits = "abcdefghijklmnopqrstuvwxyz234567";
constexpr std::size_t kTemporaryRandom = 10;

}  // namespace

std::string TemporaryName() {
  static std::mt19937_64 random{
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  std::string name(kTemporaryPrefix);
  std::uint64_t bits = random();
  for (std::size_t i = 0; i < kTemporaryRandom; ++i, bits >>= 5) {
    name += kTemporaryDigits[bits & 31U];
  }
  return name.append(kTemporarySuffix);
}

bool IsTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporaryRandom + kTemporarySuffix.size() ||
      !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  const std::string_view random = name.substr(kTemporaryPrefix.size(), kTemporaryRandom);
  return random.find_first_not_of(kTemporaryDigits) == std::string_view::npos;
}

}  // namespace velunar::platform
