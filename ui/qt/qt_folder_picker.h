// MdlGenelAPI's folder picker: the system's folder chooser with a title, a
// start folder, folders only, and a status line that shows the full path of
// the folder under the cursor. It has no owner, so the window behind it
// stays usable while it is open.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QFileDialog;
class QString;

namespace velunar::ui {

// The start folder of the last browser, kept between calls.
extern std::string BrowseStartFolder;

// Returns the chosen folder's full path without blanks around it, or empty
// text on cancel. "C:\" as start folder means the system drive's root.
// `owner` is accepted for the callers' sake; the chooser has no owner.
std::string BrowseForFolder(std::intptr_t owner, const std::string& start_folder,
                            const std::string& title, bool new_style);

// The chooser's notifications, numbered as the system browser numbers them.
enum BrowseMessage : int { kBrowseInitialized = 1, kBrowseSelectionChanged = 2 };

// What the chooser is told when it opens (it selects BrowseStartFolder) and
// when the selection moves (the status line shows the new folder's path, but
// only for a folder of the file system). Returns 0, as nothing is answered.
int BrowseCallback(QFileDialog& dialog, int message, const QString& item);

// Tests answer the chooser through this hook instead of a person: it gets
// the title and the start folder and returns the chosen path (or empty).
using BrowseHook = std::function<std::string(const std::string& title, const std::string& start)>;
void SetBrowseHook(BrowseHook hook);

}  // namespace velunar::ui
