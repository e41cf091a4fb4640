// The POSIX file system with chosen features of the kernel and the file
// system switched off, so that tests reach the ways the copy takes where a
// file system lacks them (FAT has no hard links, older kernels no unnamed
// files).
#pragma once

#include <memory>

#include "platform/file_system.h"

namespace velunar::platform {

struct PosixFeatures {
  bool unnamed_files = true;     // open(O_TMPFILE)
  bool hard_links = true;        // link()
  bool rename_noreplace = true;  // renameat2(RENAME_NOREPLACE)
};

std::unique_ptr<FileSystem> MakePosixFileSystem(PosixFeatures features);

}  // namespace velunar::platform
