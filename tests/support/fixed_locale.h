// A locale whose settings are given: the test double of platform::Locale.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/locale.h"

namespace velunar::testing {

class FixedLocale : public platform::Locale {
 public:
  explicit FixedLocale(std::map<std::uint32_t, std::string> settings)
      : settings_(std::move(settings)) {}
  std::string Setting(std::uint32_t setting) const override {
    const auto found = settings_.find(setting);
    return found == settings_.end() ? std::string() : found->second;
  }

 private:
  std::map<std::uint32_t, std::string> settings_;
};

}  // namespace velunar::testing
