#include "tests/support/recording_file_system.h"

namespace velunar::testing {

void RecordingFileSystem::Transfer(platform::FileHandle from, platform::FileHandle to,
                                   std::uint64_t count, std::error_code& ec) {
  if (transfers_before_failure == 0) {
    log.push_back("fail " + std::to_string(count));
    ec = transfer_error;
    return;
  }
  if (transfers_before_failure > 0) --transfers_before_failure;
  log.push_back(std::to_string(count));
  real_.Transfer(from, to, count, ec);
}

}  // namespace velunar::testing
