// Windows file system: the only file that calls the system's file services
// for the copy. Paths are UTF-8 at the seam and wide inside; the two chosen
// folders are opened through their "\\?\" form, so their length is not
// limited, and everything below them is opened relative to the folder handle
// that the walk holds, never following a reparse point (a link or junction).
#include <windows.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/errors_win32.h"
#include "platform/file_system.h"
#include "platform/file_system_win32.h"
#include "platform/nt_files_win32.h"
#include "platform/origin_mark_win32.h"
#include "platform/temporary_names.h"
#include "platform/wide_text_win32.h"
#include "portable/path.h"

namespace velunar::platform {
namespace {

HANDLE Native(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t Held(HANDLE handle) {
  return reinterpret_cast<std::intptr_t>(handle);
}

// One entry of a folder: never a path, never "." or "..", and no stream
// name ("name:stream"), so that a name cannot lead out of its folder.
bool IsEntryName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/:") == std::string_view::npos;
}

// Sets `ec` and answers true for a name that is no entry name.
bool Refused(std::string_view name, std::error_code& ec) {
  if (IsEntryName(name)) return false;
  ec = std::make_error_code(std::errc::invalid_argument);
  return true;
}

bool IsMissing(const std::error_code& ec) {
  return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

// Whole seconds since 1970 (UTC) of a file time, rounded down.
std::int64_t UnixSeconds(const FILETIME& time) {
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  constexpr std::int64_t kEpochTicks = 116'444'736'000'000'000;  // 1601 to 1970
  const std::int64_t ticks =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                time.dwLowDateTime) -
      kEpochTicks;
  return ticks >= 0 ? ticks / kTicksPerSecond : -((-ticks + kTicksPerSecond - 1) / kTicksPerSecond);
}

// The part of a second of a file time, in nanoseconds.
std::int32_t SubSecondNanoseconds(const FILETIME& time) {
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return static_cast<std::int32_t>(ticks % 10'000'000) * 100;
}

constexpr DWORD kFolderAccess =
    FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens a path through its long form; `flags` adds FILE_FLAG_... values.
HANDLE OpenPath(const std::string& path, DWORD access, DWORD flags, std::error_code& ec) {
  const HANDLE handle = CreateFileW(SystemPath(path).c_str(), access, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ec = LastWin32Error();
  return handle;
}

// What an open entry is. A link opened as itself, and a handle to something
// that is not a disk file (a device such as "NUL"), exist but are neither
// file nor folder.
PathInfo Describe(HANDLE handle, bool readable, bool link, std::error_code& ec) {
  PathInfo info;
  info.exists = true;
  if (GetFileType(handle) != FILE_TYPE_DISK) return info;
  BY_HANDLE_FILE_INFORMATION about{};
  if (!GetFileInformationByHandle(handle, &about)) {
    ec = LastWin32Error();
    return {};
  }
  const DWORD attributes = about.dwFileAttributes;
  info.is_folder = !link && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info.is_file = !link && !info.is_folder;
  info.readable = info.is_file && readable;
  info.writable = (attributes & FILE_ATTRIBUTE_READONLY) == 0;
  info.modified = UnixSeconds(about.ftLastWriteTime);
  info.modified_nanoseconds = SubSecondNanoseconds(about.ftLastWriteTime);
  info.size = (static_cast<std::uint64_t>(about.nFileSizeHigh) << 32) | about.nFileSizeLow;
  // No permission bits: the access list decides, and a copy inherits its
  // folder's.
  info.permissions = 0777;
  info.id = {about.dwVolumeSerialNumber,
             (static_cast<std::uint64_t>(about.nFileIndexHigh) << 32) | about.nFileIndexLow};
  return info;
}

// Probes through a handle opened for reading where that is allowed and
// for its attributes alone where not (no right to read it, or another
// program holds it without sharing): then it is there but not readable.
template <typename Opener>
PathInfo ProbeWith(Opener open, std::error_code& ec) {
  bool readable = true;
  bool link = false;
  HANDLE handle = open(FILE_READ_DATA | FILE_READ_ATTRIBUTES, link, ec);
  if (ec == std::errc::permission_denied || ec == Win32Error(ERROR_SHARING_VIOLATION)) {
    ec.clear();
    readable = false;
    handle = open(FILE_READ_ATTRIBUTES, link, ec);
  }
  if (ec) {
    if (IsMissing(ec)) ec.clear();
    return {};
  }
  const PathInfo info = Describe(handle, readable, link, ec);
  CloseHandle(handle);
  return info;
}

// Reads the entries of an open folder: every one, hidden or not, with its
// attributes.
struct RawEntry {
  std::wstring name;
  DWORD attributes;
  DWORD reparse_tag;
};

std::vector<RawEntry> ReadFolder(HANDLE folder, std::error_code& ec) {
  std::vector<RawEntry> entries;
  alignas(8) std::array<unsigned char, 64 * 1024> buffer{};
  FILE_INFO_BY_HANDLE_CLASS query = FileFullDirectoryRestartInfo;
  for (;;) {
    if (!GetFileInformationByHandleEx(folder, query, buffer.data(),
                                      static_cast<DWORD>(buffer.size()))) {
      const DWORD error = GetLastError();
      if (error != ERROR_NO_MORE_FILES) ec = Win32Error(error);
      break;
    }
    query = FileFullDirectoryInfo;
    std::size_t offset = 0;
    for (;;) {
      const auto* entry = reinterpret_cast<const FILE_FULL_DIR_INFO*>(buffer.data() + offset);
      std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
      if (name != L"." && name != L"..")
        entries.push_back({std::move(name), entry->FileAttributes, entry->EaSize});
      if (entry->NextEntryOffset == 0) break;
      offset += entry->NextEntryOffset;
    }
  }
  return entries;
}

// The visible files and sub-folders, sorted by name in byte order: hidden
// and system entries and links (symbolic links, junctions) are left out,
// like dot names and links on POSIX. (The reparse tag of an entry comes in
// the field that otherwise gives the size of its extended attributes.)
std::vector<FolderEntry> VisibleEntries(HANDLE folder, std::error_code& ec) {
  std::vector<FolderEntry> visible;
  constexpr DWORD kLeftOut = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  for (const RawEntry& entry : ReadFolder(folder, ec)) {
    if ((entry.attributes & kLeftOut) != 0 || nt::IsLink(entry.attributes, entry.reparse_tag)) {
      continue;
    }
    const EntryKind kind =
        (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::kFolder : EntryKind::kFile;
    visible.push_back({Utf8FromWide(entry.name), kind});
  }
  std::sort(visible.begin(), visible.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return visible;
}

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/') &&
         path[path.size() - 2] != ':') {
    path.pop_back();
  }
  return path;
}

// The final path of an open entry, in the form the user writes.
std::string FinalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 3; ++attempt) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      if (path.starts_with(LR"(\\?\UNC\)")) return Utf8FromWide(L"\\" + path.substr(7));
      if (path.starts_with(LR"(\\?\)")) return Utf8FromWide(path.substr(4));
      return Utf8FromWide(path);
    }
    path.assign(length + 1, L'\0');
  }
  return {};
}

class Win32FileSystem final : public FileSystem {
 public:
  PathInfo Probe(const std::string& path, std::error_code& ec) override {
    return ProbeWith(
        [&](DWORD access, bool& link, std::error_code& e) {
          link = false;
          return OpenPath(path, access, 0, e);
        },
        ec);
  }

  PathInfo ProbeAt(FolderHandle folder, const std::string& name, std::error_code& ec) override {
    if (Refused(name, ec)) return {};
    const std::wstring wide = WideFromUtf8(name);
    return ProbeWith(
        [&](DWORD access, bool& link, std::error_code& e) {
          return nt::OpenEntry({Native(folder), wide}, {access, FILE_OPEN, 0}, link, e);
        },
        ec);
  }

  FileHandle OpenRead(const std::string& path, std::uint64_t& length,
                      std::error_code& ec) override {
    const HANDLE handle = OpenPath(path, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN, ec);
    if (ec) return kNoFile;
    PathInfo info;
    const FileHandle file = CheckReadable(handle, false, info, ec);
    length = info.size;
    return file;
  }

  FileHandle OpenReadAt(FolderHandle folder, const std::string& name, PathInfo& info,
                        std::error_code& ec) override {
    if (Refused(name, ec)) return kNoFile;
    bool link = false;
    const HANDLE handle = nt::OpenEntry(
        {Native(folder), WideFromUtf8(name)},
        {FILE_READ_DATA | FILE_READ_ATTRIBUTES, FILE_OPEN, FILE_SEQUENTIAL_ONLY}, link, ec);
    if (ec) return kNoFile;
    return CheckReadable(handle, link, info, ec);
  }

  FileHandle CreateTemporary(const std::string& folder, std::string& path,
                             std::error_code& ec) override {
    for (int attempt = 0; attempt < 100; ++attempt) {
      path = folder + TemporaryName();
      const HANDLE handle = CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
      if (handle != INVALID_HANDLE_VALUE) return Held(handle);
      if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    ec = LastWin32Error();
    path.clear();
    return kNoFile;
  }

  FileHandle OpenWrite(const std::string& path, std::error_code& ec) override {
    const std::wstring wide = SystemPath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      ec = std::make_error_code(std::errc::is_a_directory);
      return kNoFile;
    }
    // A read-only file refuses to be opened for writing (access denied).
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      ec = LastWin32Error();
      return kNoFile;
    }
    // Checked on the open file too: Wine lets root open a read-only file for
    // writing.
    BY_HANDLE_FILE_INFORMATION about{};
    if (GetFileType(handle) != FILE_TYPE_DISK) {
      ec = std::make_error_code(std::errc::invalid_argument);
    } else if (!GetFileInformationByHandle(handle, &about)) {
      ec = LastWin32Error();
    } else if ((about.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
      ec = std::make_error_code(std::errc::permission_denied);
    } else if (!SetEndOfFile(handle)) {
      ec = LastWin32Error();
    }
    if (ec) {
      CloseHandle(handle);
      return kNoFile;
    }
    return Held(handle);
  }

  std::size_t Read(FileHandle file, void* buffer, std::size_t count, std::error_code& ec) override {
    std::size_t done = 0;
    while (done < count) {
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(count - done, 1U << 30));
      DWORD got = 0;
      if (!ReadFile(Native(file), static_cast<char*>(buffer) + done, ask, &got, nullptr)) {
        ec = LastWin32Error();
        break;
      }
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  std::size_t Write(FileHandle file, const void* data, std::size_t count,
                    std::error_code& ec) override {
    std::size_t done = 0;
    while (done < count) {
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(count - done, 1U << 30));
      DWORD put = 0;
      if (!WriteFile(Native(file), static_cast<const char*>(data) + done, ask, &put, nullptr)) {
        ec = LastWin32Error();
        break;
      }
      if (put == 0) {
        ec = std::make_error_code(std::errc::no_space_on_device);
        break;
      }
      done += put;
    }
    return done;
  }

  void Transfer(FileHandle from, FileHandle to, std::uint64_t count, std::error_code& ec) override {
    // A buffer for each thread: several copies may be under way at once.
    thread_local std::vector<char> buffer(256 * 1024);
    while (count > 0 && !ec) {
      const std::size_t part =
          static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer.size()));
      const std::size_t got = Read(from, buffer.data(), part, ec);
      if (ec) return;
      // The source ended early: it shrank while it was copied.
      if (got < part) ec = std::make_error_code(std::errc::io_error);
      Write(to, buffer.data(), got, ec);
      count -= got;
    }
  }

  // A new file inherits its folder's access list, as Explorer's copies do;
  // there are no permission bits to give it.
  using FileSystem::CreatePendingAt;
  FileHandle CreatePendingAt(FolderHandle folder, std::uint32_t /*permissions*/,
                             std::error_code& ec) override {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::wstring name = WideFromUtf8(TemporaryName());
      ec.clear();
      const HANDLE file =
          nt::Open({Native(folder), name},
                   {GENERIC_WRITE | DELETE | FILE_READ_ATTRIBUTES, FILE_CREATE,
                    FILE_NON_DIRECTORY_FILE | FILE_SEQUENTIAL_ONLY, FILE_ATTRIBUTE_HIDDEN, 0},
                   ec);
      if (!ec) {
        // Deleted when closed unless committed first, so that a run that is
        // killed leaves nothing; a system that does not keep the mark leaves
        // the hidden file for a later run to remove.
        std::error_code ignored;
        nt::MarkForDeletion(file, ignored);
        return Held(file);
      }
      if (ec != std::errc::file_exists) break;
    }
    return kNoFile;
  }

  void CommitPendingAt(FileHandle file, FolderHandle folder, const std::string& name, bool replace,
                       std::error_code& ec) override {
    if (Refused(name, ec)) return;
    const std::wstring wide = WideFromUtf8(name);
    // The new file is no longer hidden; one that replaces another keeps
    // that one's hidden and system attributes. A read-only file is never
    // replaced (Windows refuses to, Wine does not).
    const DWORD old = replace ? ReplacedAttributes(Native(folder), wide) : 0;
    if ((old & FILE_ATTRIBUTE_READONLY) != 0) {
      ec = std::make_error_code(std::errc::permission_denied);
      return;
    }
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    SetAttributes(file, FILE_ATTRIBUTE_ARCHIVE | (old & kKept), ec);
    if (!ec) SetDeletion(file, false, ec);
    if (!ec) nt::Rename(Native(file), {Native(folder), wide}, replace, ec);
    if (ec) {
      std::error_code ignored;
      SetAttributes(file, FILE_ATTRIBUTE_HIDDEN, ignored);
      SetDeletion(file, true, ignored);
      return;
    }
    Close(file, ec);
  }

  void CarryOriginMark(FileHandle from, FileHandle to, std::error_code& ec) override {
    CopyOriginMark(Native(from), Native(to), ec);
  }

  void DiscardPending(FileHandle file) override {
    std::error_code ignored;
    SetDeletion(file, true, ignored);
    Close(file, ignored);
  }

  void RemoveStaleTemporaries(FolderHandle folder) override {
    std::error_code ec;
    const std::vector<RawEntry> entries = ReadFolder(Native(folder), ec);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const TemporaryPattern pattern = CopyTemporaryPattern();
    for (const RawEntry& entry : entries) {
      const std::string name = Utf8FromWide(entry.name);
      if ((entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || !pattern.Matches(name)) {
        continue;
      }
      std::error_code ignored;
      const HANDLE file =
          nt::Open({Native(folder), entry.name},
                   {DELETE | FILE_READ_ATTRIBUTES, FILE_OPEN, FILE_NON_DIRECTORY_FILE}, ignored);
      if (ignored) continue;  // one that a run still writes is not shared
      const PathInfo info = Describe(file, false, nt::IsLink(file), ignored);
      // Our temporary files are hidden: a file that is not stands for another's.
      const TemporaryCandidate candidate{
          name, info.is_file, (entry.attributes & FILE_ATTRIBUTE_HIDDEN) != 0, info.modified};
      if (!ignored && IsStaleTemporary(candidate, pattern, UnixSeconds(now))) {
        nt::MarkForDeletion(file, ignored);
      }
      CloseHandle(file);
    }
  }

  void Close(FileHandle file, std::error_code& ec) override {
    if (file == kNoFile) return;
    if (!CloseHandle(Native(file)) && !ec) ec = LastWin32Error();
  }

  void Remove(const std::string& path, std::error_code& ec) override {
    if (!DeleteFileW(SystemPath(path).c_str())) ec = LastWin32Error();
  }

  using FileSystem::OpenFolder;
  FolderHandle OpenFolder(const std::string& path, FolderUse /*use*/,
                          std::error_code& ec) override {
    const HANDLE folder = OpenPath(path, kFolderAccess, 0, ec);
    if (ec) return kNoFolder;
    return CheckFolder(folder, false, ec);
  }

  FolderHandle OpenFolderAt(FolderHandle parent, const std::string& name,
                            std::error_code& ec) override {
    if (Refused(name, ec)) return kNoFolder;
    // A junction or a link under the name opens as itself and is refused.
    bool link = false;
    const HANDLE folder = nt::OpenEntry({Native(parent), WideFromUtf8(name)},
                                        {kFolderAccess, FILE_OPEN, FILE_DIRECTORY_FILE}, link, ec);
    if (ec) return kNoFolder;
    return CheckFolder(folder, link, ec);
  }

  PathInfo ProbeFolder(FolderHandle folder, std::error_code& ec) override {
    return Describe(Native(folder), false, false, ec);
  }

  // A share's path ("\\server\share\...") or a drive letter that the system
  // maps to one.
  StorageKind KindOf(FolderHandle /*folder*/, const std::string& path) override {
    const std::string drive = DrivePart(path);
    if (drive.size() > 3) return StorageKind::kNetwork;
    if (drive.size() == 3 && GetDriveTypeW(WideFromUtf8(drive).c_str()) == DRIVE_REMOTE) {
      return StorageKind::kNetwork;
    }
    return StorageKind::kLocal;
  }

  void SetFolderPermissions(FolderHandle /*folder*/, std::uint32_t /*permissions*/,
                            std::error_code& /*ec*/) override {}

  void CloseFolder(FolderHandle folder) override {
    if (folder != kNoFolder) CloseHandle(Native(folder));
  }

  std::vector<FolderEntry> ListFolderAt(FolderHandle folder, std::error_code& ec) override {
    return VisibleEntries(Native(folder), ec);
  }

  std::vector<std::string> ListNamesAt(FolderHandle folder, std::error_code& ec) override {
    std::vector<std::string> names;
    for (const RawEntry& entry : ReadFolder(Native(folder), ec)) {
      names.push_back(Utf8FromWide(entry.name));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<FolderEntry> ListFolder(const std::string& path, bool follow_link,
                                      std::error_code& ec) override {
    const HANDLE folder = OpenPath(WithoutTrailingSeparators(path), kFolderAccess,
                                   follow_link ? 0 : FILE_FLAG_OPEN_REPARSE_POINT, ec);
    if (ec) return {};
    const FolderHandle checked = CheckFolder(folder, !follow_link && nt::IsLink(folder), ec);
    if (ec) return {};
    std::vector<FolderEntry> entries = VisibleEntries(Native(checked), ec);
    CloseFolder(checked);
    return entries;
  }

  // The system's own lookup of one name: letter case ignored as the file
  // system ignores it, and the entry under its stored name.
  bool FindEntry(const std::string& folder, const std::string& name, FolderEntry& entry,
                 std::error_code& ec) override {
    if (!IsEntryName(name) || name.find_first_of("*?<>\"|") != std::string::npos) return false;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(SystemPath(folder + name).c_str(), FindExInfoBasic,
                                           &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
      ec = LastWin32Error();
      if (IsMissing(ec)) ec.clear();
      return false;
    }
    FindClose(search);
    // Hidden and system entries and links are no entries of the listing.
    // (The reparse tag comes in dwReserved0.)
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0 ||
        nt::IsLink(found.dwFileAttributes, found.dwReserved0)) {
      return false;
    }
    entry = {Utf8FromWide(found.cFileName), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                                                ? EntryKind::kFolder
                                                : EntryKind::kFile};
    return true;
  }

  using FileSystem::FolderExists;
  bool FolderExists(const std::string& path, bool follow_link) override {
    std::error_code ec;
    const HANDLE folder = OpenPath(WithoutTrailingSeparators(path), FILE_READ_ATTRIBUTES,
                                   follow_link ? 0 : FILE_FLAG_OPEN_REPARSE_POINT, ec);
    if (ec) return false;
    CloseFolder(CheckFolder(folder, !follow_link && nt::IsLink(folder), ec));
    return !ec;
  }

  bool DriveExists(std::string_view path) override {
    const std::string drive = DrivePart(path);
    if (drive.empty()) return false;
    const std::wstring root = WideFromUtf8(drive);
    // A drive letter counts when the system knows the drive, with or
    // without a medium in it; a share when it answers.
    if (drive.size() == 3) return GetDriveTypeW(root.c_str()) > DRIVE_NO_ROOT_DIR;
    return GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  using FileSystem::CreateFolder;
  void CreateFolder(const std::string& path, std::uint32_t /*permissions*/,
                    std::error_code& ec) override {
    if (!CreateDirectoryW(SystemPath(path).c_str(), nullptr)) ec = LastWin32Error();
  }

  using FileSystem::CreateFolderAt;
  void CreateFolderAt(FolderHandle parent, const std::string& name, std::uint32_t /*permissions*/,
                      std::error_code& ec) override {
    if (Refused(name, ec)) return;
    const HANDLE folder = nt::Open(
        {Native(parent), WideFromUtf8(name)},
        {FILE_LIST_DIRECTORY, FILE_CREATE, FILE_DIRECTORY_FILE, FILE_ATTRIBUTE_NORMAL}, ec);
    if (!ec) CloseHandle(folder);
  }

  std::string CanonicalPath(const std::string& path) override {
    const std::string trimmed = WithoutTrailingSeparators(path);
    if (trimmed.empty()) return trimmed;
    const std::wstring full = SystemPath(trimmed);
    std::error_code ec;
    const HANDLE handle = CreateFileW(full.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      std::string resolved = FinalPath(handle);
      CloseHandle(handle);
      if (!resolved.empty()) return resolved;
    }
    // The rest of a path that does not exist (yet) is appended as written.
    std::string plain = Utf8FromWide(full);
    if (plain.starts_with(R"(\\?\UNC\)")) {
      plain = "\\" + plain.substr(7);
    } else if (plain.starts_with(R"(\\?\)")) {
      plain = plain.substr(4);
    }
    const std::size_t cut = plain.find_last_of('\\');
    if (cut == std::string::npos || plain.size() - cut <= 1 || DrivePart(plain) == plain) {
      return plain;
    }
    const std::string parent = plain.substr(0, cut + 1);
    if (DrivePart(plain).size() > parent.size()) return plain;  // the parent is no folder
    std::string resolved = CanonicalPath(parent);
    if (resolved.empty() || resolved.back() != '\\') resolved += '\\';
    return resolved + plain.substr(cut + 1);
  }

 private:
  // An open entry that is no folder (a file, or a link or junction opened
  // as itself) is refused as not a folder.
  static FolderHandle CheckFolder(HANDLE folder, bool link, std::error_code& ec) {
    BY_HANDLE_FILE_INFORMATION about{};
    if (!GetFileInformationByHandle(folder, &about)) {
      ec = LastWin32Error();
    } else if ((about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || link) {
      ec = Win32Error(ERROR_DIRECTORY);
    }
    if (ec) {
      CloseHandle(folder);
      return kNoFolder;
    }
    return Held(folder);
  }

  // Keeps an open handle only when it is a regular file on a disk.
  static FileHandle CheckReadable(HANDLE file, bool link, PathInfo& info, std::error_code& ec) {
    info = Describe(file, true, link, ec);
    if (!ec && info.is_folder) {
      ec = std::make_error_code(std::errc::is_a_directory);
    } else if (!ec && !info.is_file) {
      ec = std::make_error_code(std::errc::invalid_argument);
    }
    if (ec) {
      CloseHandle(file);
      return kNoFile;
    }
    return Held(file);
  }

  // The attributes of the regular file that a commit replaces (none for a
  // folder or a link, which the rename refuses or replaces as itself).
  // The attributes of the file that a commit replaces; none for a folder
  // or a link, which the rename refuses or replaces as itself.
  static DWORD ReplacedAttributes(HANDLE folder, std::wstring_view name) {
    std::error_code ec;
    const HANDLE old = nt::Open({folder, name}, {FILE_READ_ATTRIBUTES, FILE_OPEN, 0}, ec);
    if (ec) return 0;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    const bool known =
        GetFileInformationByHandleEx(old, FileAttributeTagInfo, &tag, sizeof tag) != 0;
    CloseHandle(old);
    if (!known || (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        nt::IsLink(tag.FileAttributes, tag.ReparseTag)) {
      return 0;
    }
    return tag.FileAttributes;
  }

  static void SetAttributes(FileHandle file, DWORD attributes, std::error_code& ec) {
    FILE_BASIC_INFO basic{};  // times of zero stay as they are
    basic.FileAttributes = attributes;
    if (!SetFileInformationByHandle(Native(file), FileBasicInfo, &basic, sizeof basic)) {
      ec = LastWin32Error();
    }
  }

  static void SetDeletion(FileHandle file, bool remove, std::error_code& ec) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    if (!SetFileInformationByHandle(Native(file), FileDispositionInfo, &disposition,
                                    sizeof disposition)) {
      ec = LastWin32Error();
    }
  }
};

}  // namespace

std::wstring SystemPath(const std::string& path) {
  std::wstring wide = WideFromUtf8(path);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  if (wide.starts_with(LR"(\\?\)") || wide.starts_with(LR"(\\.\)") || wide.empty()) return wide;
  // The full path resolves "." and ".." and the current folder, which the
  // long form leaves to the caller.
  std::wstring full(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 3; ++attempt) {
    const DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return wide;
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    full.assign(length + 1, L'\0');
  }
  // A device ("NUL" is "\\.\NUL") keeps its own form.
  if (full.starts_with(LR"(\\.\)") || full.starts_with(LR"(\\?\)")) return full;
  if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
  if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return LR"(\\?\)" + full;
  return full;
}

std::string DrivePart(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '/', '\\');
  if (text.starts_with(R"(\\?\UNC\)")) {
    text = "\\" + text.substr(7);
  } else if (text.starts_with(R"(\\?\)") || text.starts_with(R"(\\.\)")) {
    text = text.substr(4);
  }
  const std::string root = portable::RootPart(text, '\\');
  return root.size() > 1 ? root : std::string();  // "\\" names no drive
}

FileSystem& NativeFileSystem() {
  static Win32FileSystem file_system;
  return file_system;
}

}  // namespace velunar::platform
