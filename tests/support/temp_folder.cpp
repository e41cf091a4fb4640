/*
 * Implements the test folder and the file helpers on std::filesystem. A TempFolder claims a
 * randomly named new folder under the system's temporary folder, and its destructor gives back
 * owner rights before removing the whole tree. Every path enters std::filesystem through FsPath
 * and comes back through Utf8, so UTF-8 names keep their bytes on Windows too. ListTree and
 * ListHidden share Collect, which sorts entries into the two lists by a leading dot in each name.
 * MarkHidden adds the Windows hidden attribute through win32_files.
 */
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include "tests/support/win32_files.h"
#endif

namespace velunar::testing {
namespace fs = std::filesystem;
namespace {

// Paths are UTF-8 in the program and its tests; std::filesystem takes a
// narrow string in the system's code page on Windows, so they go through
// char8_t both ways.
fs::path FsPath(const std::string& path) {
  // Building the path from a u8string makes the bytes read as UTF-8 rather than in the system's
  // code page.
  return fs::path(std::u8string(path.begin(), path.end()));
}

std::string Utf8(const std::u8string& text) {
  return std::string(text.begin(), text.end());
}

}  // namespace

TempFolder::TempFolder() {
  const fs::path base = fs::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 random(seed());
  // create_directory answers false when the name already exists, so a clash tries another number;
  // after 100 clashes the constructor throws.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path folder = base / ("velunar-test-" + std::to_string(random() % 1000000000));
    if (fs::create_directory(folder)) {
      // The trailing separator lets operator/ append a bare relative name, as in dir / "k".
      path_ = Utf8(folder.make_preferred().u8string()) +
              static_cast<char>(fs::path::preferred_separator);
      return;
    }
  }
  throw std::runtime_error("no fresh folder in " + Utf8(base.u8string()));
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Give back write rights that a test took away, so that everything goes.
  for (auto it = fs::recursive_directory_iterator(FsPath(path_), ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_symlink())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // Errors are only collected, so the destructor never throws.
  fs::remove_all(FsPath(path_), ec);
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(FsPath(path), std::ios::binary);
  out << content;
  // A file that could not be opened also leaves the stream failed, so this throws too.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  // A missing or empty file gives an empty string.
  std::ifstream in(FsPath(path), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void MakeFolder(const std::string& path) {
  // Makes the missing parents as well; an existing folder is not an error.
  fs::create_directories(FsPath(path));
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // symlink_status makes a dangling link count as existing; a failed query gives false.
  return fs::exists(fs::symlink_status(FsPath(path), ec));
}

void SetModified(const std::string& path, std::int64_t seconds, std::int64_t nanoseconds) {
  // For example, (1000, 500) gives 1000.0000005 s after the epoch, converted to the file clock by
  // from_sys.
  const std::chrono::sys_time<std::chrono::nanoseconds> time{std::chrono::seconds(seconds) +
                                                             std::chrono::nanoseconds(nanoseconds)};
  fs::last_write_time(FsPath(path), fs::file_time_type::clock::from_sys(time));
}

std::int64_t Modified(const std::string& path) {
  const auto time = fs::file_time_type::clock::to_sys(fs::last_write_time(FsPath(path)));
  // floor rounds down, also before the epoch: 1000.9 s gives 1000.
  return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

namespace {
std::string Collect(const std::string& folder, bool hidden) {
  std::set<std::string> names;
  // Links to folders are listed but not entered.
  for (const auto& entry : fs::recursive_directory_iterator(FsPath(folder))) {
    const std::string relative =
        Utf8(fs::relative(entry.path(), FsPath(folder)).generic_u8string());
    // Only the entry's own name counts, so a plain file inside a dot-named folder appears in
    // ListTree as ".x/file".
    const bool is_hidden = entry.path().filename().u8string().front() == u8'.';
    if (is_hidden != hidden) continue;
    // The set sorts and drops repeats; only real folders get "/", as in "Alt/" before
    // "Alt/çiçek.txt".
    names.insert(relative + (entry.is_directory() && !entry.is_symlink() ? "/" : ""));
  }
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}
}  // namespace

void SetReadOnly(const std::string& path, bool read_only) {
  if (read_only) {
    // Removes all three write bits; the reverse gives back only the owner's.
    fs::permissions(FsPath(path),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  } else {
    fs::permissions(FsPath(path), fs::perms::owner_write, fs::perm_options::add);
  }
}

std::string Native(std::string path) {
  // On POSIX the separator is already "/", so nothing changes.
  std::replace(path.begin(), path.end(), '/', static_cast<char>(fs::path::preferred_separator));
  return path;
}

void MarkHidden(const std::string& path) {
  // Checks the name after the last "/" or "\"; with neither, npos + 1 is 0 and the whole path is
  // checked.
  if (path.substr(path.find_last_of("/\\") + 1).rfind('.', 0) != 0)
    throw std::logic_error("a hidden entry of the tests has a name that begins with \".\": " +
                           path);
#ifdef _WIN32
  // On POSIX the dot alone hides the entry.
  if (!AddAttributes(path, FILE_ATTRIBUTE_HIDDEN)) throw std::runtime_error("cannot hide " + path);
#endif
}

std::string ListTree(const std::string& folder) {
  return Collect(folder, false);
}
std::string ListHidden(const std::string& folder) {
  return Collect(folder, true);
}

}  // namespace velunar::testing
