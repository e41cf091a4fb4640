// The real file system, with every transfer recorded and chosen operations
// made to fail, so that tests see block schedules, full disks and vanishing
// files without a real disk fault; and with a hook before every operation on
// an entry of an open folder, so that a test can change the tree between two
// calls of a walk (a folder or file swapped for a link, say) at exactly the
// moment it wants.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace velunar::testing {

class RecordingFileSystem final : public platform::FileSystem {
 public:
  RecordingFileSystem() : real_(platform::NativeFileSystem()) {}
  explicit RecordingFileSystem(platform::FileSystem& real) : real_(real) {}

  // Sizes of every Transfer call, in order; "yield" marks are added by tests
  // through the yield hook into the same log.
  std::vector<std::string> log;
  // Transfer fails with this error once `transfers_before_failure` transfers
  // have succeeded (negative: never).
  std::atomic<int> transfers_before_failure = -1;
  std::error_code transfer_error = std::make_error_code(std::errc::no_space_on_device);
  std::error_code commit_error;                     // when set, committing fails
  std::function<void(const std::string&)> on_list;  // runs before each listing by path
  // Runs before each operation by folder handle, with the operation's name
  // ("OpenFolderAt", "ListFolderAt", "ListNamesAt", "ProbeAt", "OpenReadAt", "CreateFolderAt",
  // "CreatePendingAt", "CommitPendingAt") and the entry's name (empty for a
  // listing and a new file); also before "CreateFolder" with its path.
  std::function<void(std::string_view operation, const std::string& name)> before;
  // Operations by folder handle that fail, keyed "operation:name".
  std::map<std::string, std::error_code> failures;
  // Counted from any thread: a walk may copy several files at once. The
  // hooks above are called from those threads too.
  std::atomic<int> probes = 0;
  std::atomic<int> opens = 0;
  std::atomic<int> listings = 0;
  std::atomic<int> name_listings = 0;
  std::atomic<int> open_folders = 0;  // folders opened and not yet closed

  platform::PathInfo Probe(const std::string& path, std::error_code& ec) override {
    ++probes;
    return real_.Probe(path, ec);
  }
  platform::FileHandle OpenRead(const std::string& path, std::uint64_t& length,
                                std::error_code& ec) override {
    ++opens;
    return real_.OpenRead(path, length, ec);
  }
  platform::FileHandle CreateTemporary(const std::string& folder, std::string& path,
                                       std::error_code& ec) override {
    return real_.CreateTemporary(folder, path, ec);
  }
  platform::FileHandle OpenWrite(const std::string& path, std::error_code& ec) override {
    return real_.OpenWrite(path, ec);
  }
  std::size_t Read(platform::FileHandle f, void* b, std::size_t n, std::error_code& ec) override {
    return real_.Read(f, b, n, ec);
  }
  std::size_t Write(platform::FileHandle f, const void* d, std::size_t n,
                    std::error_code& ec) override {
    return real_.Write(f, d, n, ec);
  }
  void Transfer(platform::FileHandle from, platform::FileHandle to, std::uint64_t count,
                std::error_code& ec) override;
  void DiscardPending(platform::FileHandle f) override { real_.DiscardPending(f); }
  void CarryOriginMark(platform::FileHandle from, platform::FileHandle to,
                       std::error_code& ec) override {
    real_.CarryOriginMark(from, to, ec);
  }
  void Close(platform::FileHandle f, std::error_code& ec) override { real_.Close(f, ec); }
  void Remove(const std::string& path, std::error_code& ec) override { real_.Remove(path, ec); }
  std::vector<platform::FolderEntry> ListFolder(const std::string& path, bool follow,
                                                std::error_code& ec) override {
    ++listings;
    if (on_list) on_list(path);
    return real_.ListFolder(path, follow, ec);
  }
  using FileSystem::FolderExists;
  bool FolderExists(const std::string& path, bool follow_link) override {
    return real_.FolderExists(path, follow_link);
  }
  bool DriveExists(std::string_view path) override { return real_.DriveExists(path); }
  using FileSystem::CreateFolder;
  void CreateFolder(const std::string& path, std::uint32_t permissions,
                    std::error_code& ec) override {
    if (!Fails("CreateFolder", path, ec)) real_.CreateFolder(path, permissions, ec);
  }
  std::string CanonicalPath(const std::string& path) override { return real_.CanonicalPath(path); }

  using FileSystem::OpenFolder;
  platform::FolderHandle OpenFolder(const std::string& path, platform::FolderUse use,
                                    std::error_code& ec) override;
  platform::FolderHandle OpenFolderAt(platform::FolderHandle parent, const std::string& name,
                                      std::error_code& ec) override;
  platform::PathInfo ProbeFolder(platform::FolderHandle folder, std::error_code& ec) override {
    return real_.ProbeFolder(folder, ec);
  }
  platform::StorageKind KindOf(platform::FolderHandle folder, const std::string& path) override {
    return real_.KindOf(folder, path);
  }
  void CloseFolder(platform::FolderHandle folder) override;
  std::vector<platform::FolderEntry> ListFolderAt(platform::FolderHandle folder,
                                                  std::error_code& ec) override;
  std::vector<std::string> ListNamesAt(platform::FolderHandle folder, std::error_code& ec) override;
  platform::PathInfo ProbeAt(platform::FolderHandle folder, const std::string& name,
                             std::error_code& ec) override;
  platform::FileHandle OpenReadAt(platform::FolderHandle folder, const std::string& name,
                                  platform::PathInfo& info, std::error_code& ec) override;
  using FileSystem::CreateFolderAt;
  void CreateFolderAt(platform::FolderHandle parent, const std::string& name,
                      std::uint32_t permissions, std::error_code& ec) override;
  void SetFolderPermissions(platform::FolderHandle folder, std::uint32_t permissions,
                            std::error_code& ec) override {
    real_.SetFolderPermissions(folder, permissions, ec);
  }
  using FileSystem::CreatePendingAt;
  platform::FileHandle CreatePendingAt(platform::FolderHandle folder, std::uint32_t permissions,
                                       std::error_code& ec) override;
  void CommitPendingAt(platform::FileHandle file, platform::FolderHandle folder,
                       const std::string& name, bool replace, std::error_code& ec) override;
  void RemoveStaleTemporaries(platform::FolderHandle folder) override {
    real_.RemoveStaleTemporaries(folder);
  }

 private:
  // Runs the hook, then tells whether the operation is to fail.
  bool Fails(std::string_view operation, const std::string& name, std::error_code& ec);

  platform::FileSystem& real_;
  std::mutex log_mutex_;
};

}  // namespace velunar::testing
