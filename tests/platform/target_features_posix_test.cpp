// What a target's file system lacks is learned from its first refusal and
// kept for that mounted file system only.
#include "platform/target_features_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace velunar::platform {
namespace {

using Feature = FeatureMemory::Feature;

// Owns a read-only descriptor opened on a directory; a failed open leaves fd_ negative, which each
// test checks with ASSERT_GE before use, and the destructor closes only a descriptor that opened.
class Folder {
 public:
  explicit Folder(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_DIRECTORY)) {}
  ~Folder() {
    if (fd_ >= 0) close(fd_);
  }
  // Copying is deleted so that two objects never close the same descriptor.
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

TEST(FeatureMemoryTest, ARefusalCountsForItsMountedFileSystemOnly) {
  testing::TempFolder dir;
  testing::MakeFolder(dir / "alt");
  const Folder here(dir.path());
  const Folder below(dir / "alt");
  const Folder elsewhere("/proc");  // another mounted file system
  ASSERT_GE(here.fd(), 0);
  ASSERT_GE(below.fd(), 0);
  ASSERT_GE(elsewhere.fd(), 0);
  FeatureMemory memory(PosixFeatures{});
  EXPECT_TRUE(memory.May(here.fd(), Feature::kHardLinks));

  // After one refusal through here, May also says no for below, which sits on the same mount, but
  // still says yes for /proc and for a different feature on here.
  memory.Refused(here.fd(), Feature::kHardLinks);
  EXPECT_FALSE(memory.May(here.fd(), Feature::kHardLinks));
  EXPECT_FALSE(memory.May(below.fd(), Feature::kHardLinks)) << "the same file system";
  EXPECT_TRUE(memory.May(elsewhere.fd(), Feature::kHardLinks)) << "another file system";
  EXPECT_TRUE(memory.May(here.fd(), Feature::kRenameNoReplace)) << "another feature";

  // RefusedEverywhere refuses the feature for any descriptor, even one whose file system never
  // refused it.
  memory.RefusedEverywhere(Feature::kUnnamedFiles);
  EXPECT_FALSE(memory.May(elsewhere.fd(), Feature::kUnnamedFiles));
}

TEST(FeatureMemoryTest, WhatIsNotOfferedIsNeverTried) {
  testing::TempFolder dir;
  const Folder here(dir.path());
  // A feature that PosixFeatures marks false makes May return false before any refusal is
  // recorded, while hard_links set to true keeps May true.
  FeatureMemory memory(
      PosixFeatures{.unnamed_files = false, .hard_links = true, .rename_noreplace = false});
  EXPECT_FALSE(memory.May(here.fd(), Feature::kUnnamedFiles));
  EXPECT_TRUE(memory.May(here.fd(), Feature::kHardLinks));
  EXPECT_FALSE(memory.May(here.fd(), Feature::kRenameNoReplace));
}

}  // namespace
}  // namespace velunar::platform
