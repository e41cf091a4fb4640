// The sweep of stale temporary files on POSIX, shared by the copy's file
// system and the settings file's store.
#pragma once

#include "platform/temporary_names.h"

namespace velunar::platform {

// Removes from the folder open as `folder_fd` every entry that
// IsStaleTemporary judges a stale temporary file of ours by `pattern`: the
// owner is the running user (the effective user ID). Entries are judged
// without following a link and removed with unlinkat, which follows none and
// removes no folder, should an entry be swapped meanwhile. What cannot be
// read or removed stays for a later sweep. The caller keeps `folder_fd`.
void RemoveStaleTemporariesAt(int folder_fd, const TemporaryPattern& pattern);

}  // namespace velunar::platform
