/*
 * File helpers over platform::FileSystem: text files converted between UTF-8 and the system code
 * page, pattern-based removal, and probes for existence, writability and folder kind. Reading and
 * writing throw std::filesystem::filesystem_error through Fail; the probes answer with a bool
 * instead.
 */
#include "lib/files/file_probes.h"

#include <filesystem>

#include "lib/files/pattern_listing.h"
#include "platform/code_page.h"
#include "portable/path.h"

namespace velunar::files {
namespace {

[[noreturn]] void Fail(const char* routine, const std::string& path, const std::error_code& ec) {
  // The file system refuses a FIFO, a socket or a device with this reason
  // before anything could wait on it.
  if (ec == std::errc::invalid_argument) {
    throw std::filesystem::filesystem_error(std::string(routine) + ": not a regular file", path,
                                            ec);
  }
  throw std::filesystem::filesystem_error(routine, path, ec);
}

}  // namespace

void WriteTextFile(const std::string& path, std::string_view text, platform::FileSystem& fs) {
  std::error_code ec;
  // Converted before the file is opened, so that a text that cannot be
  // converted leaves the file as it was.
  const std::string bytes = platform::SystemCodePageFromUtf8(text, ec);
  if (ec) Fail("WriteTextFile", path, ec);
  const platform::FileHandle file = fs.OpenWrite(path, ec);
  if (ec) Fail("WriteTextFile", path, ec);
  fs.Write(file, bytes.data(), bytes.size(), ec);
  std::error_code close_ec;
  fs.Close(file, close_ec);
  // A write error is reported ahead of a close error, and the file is closed in both cases.
  if (ec || close_ec) Fail("WriteTextFile", path, ec ? ec : close_ec);
}

std::string ReadTextFile(const std::string& path, platform::FileSystem& fs) {
  std::error_code ec;
  std::uint64_t length = 0;
  const platform::FileHandle file = fs.OpenRead(path, length, ec);
  if (ec) Fail("ReadTextFile", path, ec);
  std::string text;
  // A length above max_size skips reading but still closes the file before failing.
  if (length > text.max_size()) ec = std::make_error_code(std::errc::file_too_large);
  if (!ec) {
    text.resize(static_cast<std::size_t>(length));
    // The text keeps only as many bytes as Read reports.
    text.resize(fs.Read(file, text.data(), text.size(), ec));
  }
  std::error_code close_ec;
  fs.Close(file, close_ec);
  if (ec) Fail("ReadTextFile", path, ec);
  text = platform::Utf8FromSystemCodePage(text, ec);
  if (ec) Fail("ReadTextFile", path, ec);
  return text;
}

bool RemoveFile(const std::string& path, platform::FileSystem& fs) {
  const std::string folder = SplitPattern(SystemSeparators(path)).folder;
  const auto entries = ListByPattern(fs, path, false);
  // path may be a pattern matching several files; no match gives false, and one failed removal
  // makes the result false while the rest are still tried.
  bool all_gone = !entries.empty();
  for (const platform::FolderEntry& entry : entries) {
    const std::string file = folder + entry.name;
    std::error_code ec;
    const platform::PathInfo info = fs.Probe(file, ec);
    // A read-only file stays, as the system keeps it on Windows.
    if (!ec && info.exists && !info.writable)
      ec = std::make_error_code(std::errc::permission_denied);
    if (!ec) fs.Remove(file, ec);
    if (ec) all_gone = false;
  }
  return all_gone;
}

bool FileExists(const std::string& path, bool non_empty, platform::FileSystem& fs) {
  std::error_code ec;
  std::uint64_t length = 0;
  const platform::FileHandle file = fs.OpenRead(path, length, ec);
  if (ec) return false;
  std::error_code ignored;
  fs.Close(file, ignored);
  // With non_empty a file of length zero counts as missing.
  return !non_empty || length > 0;
}

bool IsFolderWritable(std::string_view folder, platform::FileSystem& fs) {
  std::string probe;
  std::error_code ec;
  // Tests by making a temporary file in the folder; a failed close makes the result false, while a
  // failed removal of the probe is ignored.
  const platform::FileHandle file =
      fs.CreateTemporary(portable::SetTrailingBackslash(SystemSeparators(folder), true), probe, ec);
  if (ec) return false;
  fs.Close(file, ec);
  std::error_code ignored;
  fs.Remove(probe, ignored);
  return !ec;
}

bool IsFolder(std::string_view given, platform::FileSystem& fs) {
  const std::string path = SystemSeparators(given);
  // A root ("/", "C:\", "\\server\share\") is no entry of a folder.
  const std::string folder = portable::SetTrailingBackslash(path, true);
  // A path equal to its root part is asked of FolderExists directly instead of listed.
  if (!folder.empty() && folder == portable::RootPart(folder)) return fs.FolderExists(folder);
  const std::string named = portable::SetTrailingBackslash(path, false);
  if (named.empty()) return false;
  const auto entries = ListByPattern(fs, named, true);
  // The separator-less name is listed, and only a first entry of folder kind counts.
  return !entries.empty() && entries.front().kind == platform::EntryKind::kFolder;
}

}  // namespace velunar::files
