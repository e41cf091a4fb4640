// The walk on trees that other programs change while it runs: the fixture
// that the tests of every system and the POSIX-only ones share.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/copy_engine.h"
#include "tests/support/name_limits.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/recording_targets.h"
#include "tests/support/status_lines.h"
#include "tests/support/temp_folder.h"

namespace velunar::engine {

namespace lines = testing::lines;
using testing::Exists;
using testing::ListHidden;
using testing::ListTree;
using testing::MakeFolder;
using testing::ReadFile;
using testing::RecordingFileSystem;
using testing::RecordingList;
using testing::RecordingProgress;
using testing::SetModified;
using testing::TempFolder;
using testing::WriteFile;
using Lines = std::vector<std::string>;

// A path written with "/" as the program joins it, with the system's
// separator.
using testing::Native;

class LiveTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolder(src);
    MakeFolder(outside);
    WriteFile(outside + "gizli", "başkasının verisi");
  }
  Lines Run(platform::FileSystem& file_system) {
    CopyEngine engine(file_system, [this] {
      if (on_yield) on_yield();
    });
    engine.RunCopy(src, dst, {.progress = &progress, .status = &list});
    return list.lines;
  }
  static Lines Framed(const Lines& walk, const char* closing) {
    Lines framed{lines::kPreparing, lines::kStarted, ""};
    framed.insert(framed.end(), walk.begin(), walk.end());
    framed.push_back("");
    framed.push_back(closing);
    return framed;
  }

  TempFolder dir;
  std::string src = dir / Native("kaynak/");
  std::string dst = dir / Native("hedef/");
  std::string outside = dir / Native("dışarı/");
  RecordingFileSystem fs;
  std::function<void()> on_yield;
  RecordingList list;
  RecordingProgress progress;
};

}  // namespace velunar::engine
