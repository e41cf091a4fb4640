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

bool TemporaryPattern::Matches(std::string_view name) const {
  if (name.size() != prefix.size() + random + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix)) {
    return false;
  }
  return name.substr(prefix.size(), random).find_first_not_of(letters) == std::string_view::npos;
}

TemporaryPattern CopyTemporaryPattern() {
  return {kTemporaryPrefix, kTemporaryRandom, kTemporaryDigits, kTemporarySuffix};
}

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
  return CopyTemporaryPattern().Matches(name);
}

bool IsStaleTemporary(const TemporaryCandidate& entry, const TemporaryPattern& pattern,
                      std::int64_t now) {
  return pattern.Matches(entry.name) && entry.regular_file && entry.ours &&
         now - entry.modified >= kStaleAfterSeconds;
}

}  // namespace velunar::platform
