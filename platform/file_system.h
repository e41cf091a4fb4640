// The file-system services that the program needs from the operating system.
// Abstract so that tests can record calls and inject faults; the real
// implementation is NativeFileSystem() (file_system_posix.cpp,
// file_system_win32.cpp). Every operation reports failure through a
// std::error_code and never throws.
//
// Two ways in: by path, for callers that take a path from the user, and by
// folder handle, for a walk through a tree that other programs may change
// meanwhile. A folder opened by handle stays the same folder however its
// path changes; an entry below it is reached by its name alone, and a link
// is never followed there, so nothing inside a tree is resolved from the
// root again and a tree may be deeper than the system's path length limit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "portable/path.h"

namespace velunar::platform {

using portable::kPathSeparator;

using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;
// An open folder (a descriptor on POSIX, a directory HANDLE on Windows).
using FolderHandle = std::intptr_t;
inline constexpr FolderHandle kNoFolder = -1;

// What a folder listing tells of each entry. Hidden and system entries (on
// POSIX: dot names, links, FIFOs, sockets, devices) are never delivered.
enum class EntryKind : std::uint8_t { kFile, kFolder };

// What tells one file or folder from every other on the system, whatever
// path leads to it: device and inode on POSIX; volume serial number and
// file index on Windows.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

// What a folder that the user chose by its path is opened for. Run by root
// on POSIX, the way to a source (kRead) or a target (kWrite) may not lead
// through another user's link or folder to where she could not read or
// write (chosen_folders_posix.h); kFollow follows the path as open() does.
enum class FolderUse : std::uint8_t { kFollow, kRead, kWrite };

// How a file system is reached: on this machine's own disks, or over a
// network (NFS, SMB, an SSH file system), where every operation waits for a
// server and several at once get through faster than one after another.
enum class StorageKind : std::uint8_t { kLocal, kNetwork };

// Permission bits of a new file and a new folder when the caller gives
// none (POSIX mode bits, less the umask; Windows has none: a new entry
// inherits its folder's access list).
inline constexpr std::uint32_t kNewFilePermissions = 0666;
inline constexpr std::uint32_t kNewFolderPermissions = 0777;

struct FolderEntry {
  std::string name;
  EntryKind kind;
};

// What a probe of a path tells without opening it.
struct PathInfo {
  bool exists = false;
  bool is_file = false;  // a regular file
  bool is_folder = false;
  bool readable = false;  // a regular file that this process may open for reading
  bool writable = false;  // not read-only: the owner's write bit is set and access allows writing
  std::int64_t modified = 0;  // last modification, whole seconds of the file system's clock
  std::int32_t modified_nanoseconds = 0;  // ... and the part of a second as far as it keeps it
  std::uint64_t size = 0;
  // POSIX permission bits (07777); on Windows, which has none (an access
  // list decides), 0777.
  std::uint32_t permissions = 0;
  FileId id;
};

// Whether two probes of one name found the same entry in the same state:
// nothing changed it, replaced it or made it read-only in between.
inline bool SameState(const PathInfo& a, const PathInfo& b) {
  return a.exists == b.exists && a.is_file == b.is_file && a.is_folder == b.is_folder &&
         a.writable == b.writable && a.modified == b.modified &&
         a.modified_nanoseconds == b.modified_nanoseconds && a.size == b.size && a.id == b.id;
}

// Every operation may be called from several threads at once, on different
// files.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Probes a path, following a final link. A missing path gives exists=false
  // and no error; other failures (access refused on the way) set `ec`.
  virtual PathInfo Probe(const std::string& path, std::error_code& ec) = 0;

  // Opens a regular file for reading (never a folder, and never waiting on a
  // FIFO); `length` receives its length in bytes.
  virtual FileHandle OpenRead(const std::string& path, std::uint64_t& length,
                              std::error_code& ec) = 0;
  FileHandle OpenRead(const std::string& path, std::error_code& ec) {
    std::uint64_t ignored = 0;
    return OpenRead(path, ignored, ec);
  }

  // A new file that takes `target`'s name only when committed, so that no
  // program ever sees it half written. With replace, the committed file
  // replaces an existing target in one step and keeps its permissions;
  // without it, the commit refuses to replace a file that appeared meanwhile.
  FileHandle CreatePending(const std::string& target, bool replace, std::error_code& ec);
  // Closes the finished file and gives it the target's name; on failure the
  // file is discarded.
  void CommitPending(FileHandle file, const std::string& target, bool replace, std::error_code& ec);
  // Closes an unfinished file and removes every trace of it.
  virtual void DiscardPending(FileHandle file) = 0;

  // --- By folder handle. A name is one entry of the folder: it holds no
  // separator and is neither "." nor ".."; a link is never followed. ---

  // Opens a folder the user chose by its path; links on the way and a
  // final link are followed, once, here (for root as `use` allows: a way
  // that another user steers gives Error::kWayOfAnotherUser).
  virtual FolderHandle OpenFolder(const std::string& path, FolderUse use, std::error_code& ec) = 0;
  FolderHandle OpenFolder(const std::string& path, std::error_code& ec) {
    return OpenFolder(path, FolderUse::kFollow, ec);
  }
  // What an open folder is: its identity and permission bits.
  virtual PathInfo ProbeFolder(FolderHandle folder, std::error_code& ec) = 0;
  // How the file system of an open folder (opened from `path`) is reached.
  virtual StorageKind KindOf(FolderHandle folder, const std::string& path) = 0;
  // Opens a sub-folder of an open folder. Something else under that name (a
  // file, a link to a folder) is refused with not_a_directory.
  virtual FolderHandle OpenFolderAt(FolderHandle parent, const std::string& name,
                                    std::error_code& ec) = 0;
  virtual void CloseFolder(FolderHandle folder) = 0;
  // Lists an open folder as ListFolder lists one by path.
  virtual std::vector<FolderEntry> ListFolderAt(FolderHandle folder, std::error_code& ec) = 0;
  // Every name in an open folder as the file system stores it, hidden and
  // system entries too ("." and ".." aside), sorted in byte order. A target
  // that compares names without case or normalises them answers a probe of
  // one name with an entry of another spelling: its names tell which.
  virtual std::vector<std::string> ListNamesAt(FolderHandle folder, std::error_code& ec) = 0;
  // Probes an entry without following a link: a link exists and is neither
  // a file nor a folder.
  virtual PathInfo ProbeAt(FolderHandle folder, const std::string& name, std::error_code& ec) = 0;
  // Opens a regular file for reading; `info` receives what the open file is
  // (its length and time), so that nothing can change between a probe and
  // the open.
  virtual FileHandle OpenReadAt(FolderHandle folder, const std::string& name, PathInfo& info,
                                std::error_code& ec) = 0;
  // Creates one sub-folder with `permissions` less the umask (POSIX); one of
  // that name already there gives file_exists.
  virtual void CreateFolderAt(FolderHandle parent, const std::string& name,
                              std::uint32_t permissions, std::error_code& ec) = 0;
  void CreateFolderAt(FolderHandle parent, const std::string& name, std::error_code& ec) {
    CreateFolderAt(parent, name, kNewFolderPermissions, ec);
  }
  // Sets an open folder's permission bits (0777 mask) less the umask (POSIX;
  // nothing on Windows).
  virtual void SetFolderPermissions(FolderHandle folder, std::uint32_t permissions,
                                    std::error_code& ec) = 0;
  // A new file in `folder` without a name where the file system allows, else
  // with a hidden temporary one; on POSIX with `permissions` (never more
  // than 0777) less the umask from its first moment.
  virtual FileHandle CreatePendingAt(FolderHandle folder, std::uint32_t permissions,
                                     std::error_code& ec) = 0;
  FileHandle CreatePendingAt(FolderHandle folder, std::error_code& ec) {
    return CreatePendingAt(folder, kNewFilePermissions, ec);
  }
  // Gives a pending file the marks of where its source came from that the
  // system keeps beside a file's content: on Windows the Zone.Identifier
  // stream that marks a download from the internet. Nothing elsewhere, and
  // nothing on a target that cannot hold it.
  virtual void CarryOriginMark(FileHandle /*from*/, FileHandle /*to*/, std::error_code& /*ec*/) {}
  // Gives a finished file the name. With replace, an existing file of that
  // name is replaced in one step; the new file keeps the permissions it was
  // created with (on Windows it takes over the hidden and system attributes
  // of the file it replaces); without it, a file that took the name
  // meanwhile is never replaced and gives file_exists. On success the file
  // is closed; on failure it stays pending, to be committed again or
  // discarded.
  virtual void CommitPendingAt(FileHandle file, FolderHandle folder, const std::string& name,
                               bool replace, std::error_code& ec) = 0;
  // Removes the hidden temporary files that an ended run left in a folder:
  // files of this program's own name pattern that the running user owns (on
  // Windows: hidden ones), not changed for ten minutes (a younger one may
  // belong to a run still going on); IsStaleTemporary (temporary_names.h).
  virtual void RemoveStaleTemporaries(FolderHandle folder) = 0;

  // Creates a new hidden file with a unique short name inside `folder`
  // (which ends with a separator) for writing; `path` receives its full path.
  virtual FileHandle CreateTemporary(const std::string& folder, std::string& path,
                                     std::error_code& ec) = 0;
  // Opens a regular file for writing, creating it or cutting it to length 0.
  // Never waits on a FIFO. Anything but a regular file gives invalid_argument
  // (a folder is_a_directory) and a read-only file (the owner's write bit
  // clear, which holds for root too) permission_denied; neither is cut.
  virtual FileHandle OpenWrite(const std::string& path, std::error_code& ec) = 0;
  virtual std::size_t Read(FileHandle file, void* buffer, std::size_t count,
                           std::error_code& ec) = 0;
  virtual std::size_t Write(FileHandle file, const void* data, std::size_t count,
                            std::error_code& ec) = 0;
  // Moves exactly `count` bytes from the current position of `from` to the
  // current position of `to`, inside the kernel where it can.
  virtual void Transfer(FileHandle from, FileHandle to, std::uint64_t count,
                        std::error_code& ec) = 0;
  virtual void Close(FileHandle file, std::error_code& ec) = 0;

  virtual void Remove(const std::string& path, std::error_code& ec) = 0;

  // Lists a folder's visible files and sub-folders, sorted by name in byte
  // order. With follow_link false a folder that is itself a link is refused.
  virtual std::vector<FolderEntry> ListFolder(const std::string& path, bool follow_link,
                                              std::error_code& ec) = 0;
  // The visible entry of a folder that the file system takes `name` (one
  // name, without wildcards) for, with its name as the file system stores
  // it: on Windows letter case is ignored as the file system ignores it; by
  // default, as on POSIX, only the name itself. `folder` is "" for the
  // current folder, else it ends where a name may follow. False for nothing
  // there (no error) and, setting `ec`, for a folder that cannot be read.
  virtual bool FindEntry(const std::string& folder, const std::string& name, FolderEntry& entry,
                         std::error_code& ec);
  // Whether a folder is there; with follow_link false, a link to a folder
  // does not count.
  virtual bool FolderExists(const std::string& path, bool follow_link) = 0;
  bool FolderExists(const std::string& path) { return FolderExists(path, true); }
  // Whether the drive of a path exists: on POSIX every absolute path's drive
  // is "/"; a relative path has none.
  virtual bool DriveExists(std::string_view path) = 0;
  // Creates one folder whose parent exists, with `permissions` less the
  // umask (POSIX). It is a chosen target folder: run by root, its parent is
  // opened as a kWrite folder first.
  virtual void CreateFolder(const std::string& path, std::uint32_t permissions,
                            std::error_code& ec) = 0;
  void CreateFolder(const std::string& path, std::error_code& ec) {
    CreateFolder(path, kNewFolderPermissions, ec);
  }

  // The absolute path with links and "." / ".." resolved as far as the path
  // exists; the rest is appended as written.
  virtual std::string CanonicalPath(const std::string& path) = 0;
};

// The operating system's file system.
FileSystem& NativeFileSystem();

}  // namespace velunar::platform
