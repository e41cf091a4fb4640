// The real file system, with every transfer recorded and chosen operations
// made to fail, so that tests see block schedules, full disks and vanishing
// files without a real disk fault.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace velunar::testing {

class RecordingFileSystem final : public platform::FileSystem {
 public:
  RecordingFileSystem() : real_(platform::NativeFileSystem()) {}

  // Sizes of every Transfer call, in order; "yield" marks are added by tests
  // through the yield hook into the same log.
  std::vector<std::string> log;
  // Transfer fails with this error once `transfers_before_failure` transfers
  // have succeeded (negative: never).
  int transfers_before_failure = -1;
  std::error_code transfer_error = std::make_error_code(std::errc::no_space_on_device);
  std::error_code commit_error;                     // when set, CommitPending fails
  std::function<void(const std::string&)> on_list;  // runs before each listing
  int probes = 0;
  int opens = 0;
  int listings = 0;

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
  platform::FileHandle CreatePending(const std::string& target, bool replace,
                                     std::error_code& ec) override {
    return real_.CreatePending(target, replace, ec);
  }
  void CommitPending(platform::FileHandle f, const std::string& target, bool replace,
                     std::error_code& ec) override {
    if (commit_error) {
      real_.DiscardPending(f);
      ec = commit_error;
      return;
    }
    real_.CommitPending(f, target, replace, ec);
  }
  void DiscardPending(platform::FileHandle f) override { real_.DiscardPending(f); }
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
  void CreateFolder(const std::string& path, std::error_code& ec) override {
    real_.CreateFolder(path, ec);
  }
  std::string CanonicalPath(const std::string& path) override { return real_.CanonicalPath(path); }
  void KeepFoldersOpen(bool on) override { real_.KeepFoldersOpen(on); }

 private:
  platform::FileSystem& real_;
};

}  // namespace velunar::testing
