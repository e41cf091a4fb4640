// The source and target folders that the user chose, opened and made by
// their paths. Run by anyone but root, these are plain open() and mkdir().
// Run by root (effective user 0), the way to the folder is taken one name at
// a time, and a folder or link on it that belongs to another user may not
// lead the run to a place that she could not read (a source) or write (a
// target): she could have turned it into a link to anywhere. Such a way is
// refused with Error::kWayOfAnotherUser (platform/errors.h). Links owned by root are followed as
// usual. docs/design.md, "Chosen folders in a run by root", gives the rule whole.
#pragma once

#include <sys/types.h>

#include <string>
#include <system_error>

namespace velunar::platform {

// What the run does with a chosen folder: reads the source, writes the target.
enum class ChosenUse { kRead, kWrite };

// Opens a chosen folder: an O_RDONLY|O_DIRECTORY|O_CLOEXEC descriptor, or -1
// with `ec` set. Links on the way and a final link are followed, as open()
// follows them, and the errors are open()'s (no_such_file_or_directory,
// not_a_directory, too_many_symbolic_link_levels, ...). In a run by root a
// way that another user could have steered where she may not read (kRead) or
// write (kWrite) gives Error::kWayOfAnotherUser.
int OpenChosenFolder(const std::string& path, ChosenUse use, std::error_code& ec);

// Makes a missing chosen target folder with `mode` (less the umask), whose
// parent exists, as mkdir() does: file_exists when something stands under
// its name, no_such_file_or_directory when its parent is missing. In a run by
// root the parent is judged as a target folder (kWrite) first, then the
// folder is made inside the parent held open.
void CreateChosenFolder(const std::string& path, mode_t mode, std::error_code& ec);

}  // namespace velunar::platform
