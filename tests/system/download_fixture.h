// Downloads from a local server into a test folder, with the window
// service recorded: the fixture of the downloads' tests on every system and
// on POSIX.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/system/network.h"
#include "tests/support/recording_services.h"
#include "tests/support/temp_folder.h"
#include "tests/system/local_http_server.h"

namespace velunar::system {

class DownloadTest : public ::testing::Test {
 protected:
  DownloadTest()
      : server_({{"/file.txt", {200, "içerik\n", ""}},
                 {"/moved", {302, "", "/file.txt"}},
                 {"/to-file", {302, "", "file:///etc/hostname"}},
                 {"/empty", {200, "", ""}}}) {}

  std::string Url(const std::string& path) { return server_.Url(path); }
  // Every pointer change the downloads made, in order.
  std::vector<long long> Pointers() const {
    std::vector<long long> out;
    for (const auto& call : windows_.calls) {
      if (call.name == "SetMousePointer") out.push_back(call.numbers.at(0));
    }
    return out;
  }

  testing::LocalHttpServer server_;
  testing::TempFolder folder_;
  testing::RecordingWindowService windows_;
  ScopedServices services_{&windows_, nullptr};
};

}  // namespace velunar::system
