// A process whose current folder (or the failure to read it) and terminals
// are given: the test double of platform::Process.
#pragma once

#include <set>
#include <string>
#include <system_error>

#include "platform/process.h"

namespace velunar::testing {

class FixedProcess final : public platform::Process {
 public:
  std::string folder;
  std::error_code folder_error;                  // when set, the current folder cannot be read
  std::set<platform::StandardStream> terminals;  // the streams that go to a terminal

  std::string CurrentFolder(std::error_code& ec) override {
    ec = folder_error;
    return ec ? std::string() : folder;
  }
  bool IsTerminal(platform::StandardStream stream) override { return terminals.contains(stream); }
};

}  // namespace velunar::testing
