// The walk's tests on real folders: the fixture that the portable tests and
// the POSIX-only ones share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/copy_engine.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/recording_targets.h"
#include "tests/support/status_lines.h"
#include "tests/support/temp_folder.h"

namespace velunar::engine {

namespace lines = testing::lines;

using testing::Exists;
using testing::ListTree;
using testing::MakeFolder;
using testing::ReadFile;
using testing::RecordingLabel;
using testing::SetModified;
using testing::TempFolder;
using testing::WriteFile;
using Lines = std::vector<std::string>;

// A path written with "/" as the program joins it, with the system's
// separator.
using testing::Native;

class WalkTest : public ::testing::Test {
 protected:
  testing::TempFolder dir;
  std::string src = dir / Native("kaynak/");
  std::string dst = dir / Native("hedef/");
  testing::RecordingFileSystem fs;
  int yields = 0;
  std::function<void()> on_yield;
  CopyEngine engine{fs, [this] {
                      ++yields;
                      if (on_yield) on_yield();
                    }};
  testing::RecordingList list;
  testing::RecordingProgress progress;

  void SetUp() override { testing::MakeFolder(src); }

  // Moves the test to a fresh pair of folders, for one case of a table.
  void StartCase(const testing::TempFolder& case_dir) {
    src = case_dir / Native("s/");
    dst = case_dir / Native("t/");
    testing::MakeFolder(src);
  }

  std::int32_t Copy(StatusTarget* status, bool overwrite = true, bool newer = true) {
    return engine.WalkFolderTree(0, src, dst, {&progress, status, overwrite, newer});
  }
};

}  // namespace velunar::engine
