// A folder for the listing's tests: plain files, sub-folders and hidden
// entries as every system has them. The tests of each system's own entries
// add theirs to it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/files/folder_listing.h"
#include "tests/support/temp_folder.h"

namespace velunar::files {

using Names = std::vector<std::string>;

class FolderListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.txt", "b.txt", "BENİOKU", "Çizelge 2024.xlsx"}) {
      testing::WriteFile(temp_ / name, name);
    }
    testing::WriteFile(temp_ / ".gizli.txt", "");
    testing::MarkHidden(temp_ / ".gizli.txt");
    testing::MakeFolder(temp_ / "Alt");
    testing::MakeFolder(temp_ / "alt klasör.txt");
    testing::MakeFolder(temp_ / ".git");
    testing::MarkHidden(temp_ / ".git");
  }
  testing::TempFolder temp_;
};

}  // namespace velunar::files
