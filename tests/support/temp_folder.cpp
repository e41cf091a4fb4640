#include "tests/support/temp_folder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

namespace velunar::testing {
namespace fs = std::filesystem;
namespace {

// Paths are UTF-8 in the program and its tests; std::filesystem takes a
// narrow string in the system's code page on Windows, so they go through
// char8_t both ways.
fs::path Native(const std::string& path) {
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
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path folder = base / ("velunar-test-" + std::to_string(random() % 1000000000));
    if (fs::create_directory(folder)) {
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
  for (auto it = fs::recursive_directory_iterator(Native(path_), ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_symlink())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(Native(path_), ec);
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(Native(path), std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(Native(path), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void MakeFolder(const std::string& path) {
  fs::create_directories(Native(path));
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(Native(path), ec));
}

void SetModified(const std::string& path, std::int64_t seconds) {
  const std::chrono::sys_seconds time{std::chrono::seconds(seconds)};
  fs::last_write_time(Native(path), fs::file_time_type::clock::from_sys(time));
}

std::int64_t Modified(const std::string& path) {
  const auto time = fs::file_time_type::clock::to_sys(fs::last_write_time(Native(path)));
  return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

namespace {
std::string Collect(const std::string& folder, bool hidden) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(Native(folder))) {
    const std::string relative =
        Utf8(fs::relative(entry.path(), Native(folder)).generic_u8string());
    const bool is_hidden = entry.path().filename().u8string().front() == u8'.';
    if (is_hidden != hidden) continue;
    names.insert(relative + (entry.is_directory() && !entry.is_symlink() ? "/" : ""));
  }
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}
}  // namespace

std::string ListTree(const std::string& folder) {
  return Collect(folder, false);
}
std::string ListHidden(const std::string& folder) {
  return Collect(folder, true);
}

}  // namespace velunar::testing
