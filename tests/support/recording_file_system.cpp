/*
 * Forwards every operation to a real file system and adds counting, logging, hooks and injected
 * failures on the way. Transfer logs each size under a mutex and counts down to a chosen failure.
 * Operations by folder handle go through Fails, which runs the before hook and then looks up
 * "operation:name" in failures. open_folders counts successful opens minus closes of real handles.
 * Counters are atomic because a walk calls in from several threads.
 */
#include "tests/support/recording_file_system.h"

namespace velunar::testing {

void RecordingFileSystem::Transfer(platform::FileHandle from, platform::FileHandle to,
                                   std::uint64_t count, std::error_code& ec) {
  {
    // The lock makes the check and the decrement one step among concurrent transfers. It is
    // released before the real transfer, so the transfers themselves still run in parallel.
    const std::lock_guard lock(log_mutex_);
    // At zero, the transfer is logged as "fail N" and the real transfer is not done. Nothing
    // raises the counter again, so every later transfer fails too. Example: with 2, two transfers
    // pass and the third fails.
    if (transfers_before_failure == 0) {
      log.push_back("fail " + std::to_string(count));
      ec = transfer_error;
      return;
    }
    // A negative value is never decremented, so it never fails.
    if (transfers_before_failure > 0) --transfers_before_failure;
    log.push_back(std::to_string(count));
  }
  real_.Transfer(from, to, count, ec);
}

bool RecordingFileSystem::Fails(std::string_view operation, const std::string& name,
                                std::error_code& ec) {
  // The hook runs before the failure lookup, so the test sees an attempt even when it is made to
  // fail. Listings and new files pass an empty name, giving keys such as "ListFolderAt:".
  if (before) before(operation, name);
  const auto failure = failures.find(std::string(operation) + ":" + name);
  if (failure == failures.end()) return false;
  ec = failure->second;
  return true;
}

platform::FolderHandle RecordingFileSystem::OpenFolder(const std::string& path,
                                                       platform::FolderUse use,
                                                       std::error_code& ec) {
  // OpenFolder does not go through Fails. Only a successful open is counted.
  const platform::FolderHandle folder = real_.OpenFolder(path, use, ec);
  if (!ec) ++open_folders;
  return folder;
}

platform::FolderHandle RecordingFileSystem::OpenFolderAt(platform::FolderHandle parent,
                                                         const std::string& name,
                                                         std::error_code& ec) {
  if (Fails("OpenFolderAt", name, ec)) return platform::kNoFolder;
  const platform::FolderHandle folder = real_.OpenFolderAt(parent, name, ec);
  if (!ec) ++open_folders;
  return folder;
}

void RecordingFileSystem::CloseFolder(platform::FolderHandle folder) {
  // kNoFolder was never counted as open, so closing it leaves the count unchanged.
  if (folder != platform::kNoFolder) --open_folders;
  real_.CloseFolder(folder);
}

std::vector<platform::FolderEntry> RecordingFileSystem::ListFolderAt(platform::FolderHandle folder,
                                                                     std::error_code& ec) {
  // Attempts are counted before the failure check, so listings that are made to fail count as
  // well; the same holds for probes and opens.
  ++listings;
  if (Fails("ListFolderAt", "", ec)) return {};
  return real_.ListFolderAt(folder, ec);
}

std::vector<std::string> RecordingFileSystem::ListNamesAt(platform::FolderHandle folder,
                                                          std::error_code& ec) {
  ++name_listings;
  if (Fails("ListNamesAt", "", ec)) return {};
  return real_.ListNamesAt(folder, ec);
}

platform::PathInfo RecordingFileSystem::ProbeAt(platform::FolderHandle folder,
                                                const std::string& name, std::error_code& ec) {
  ++probes;
  if (Fails("ProbeAt", name, ec)) return {};
  return real_.ProbeAt(folder, name, ec);
}

platform::FileHandle RecordingFileSystem::OpenReadAt(platform::FolderHandle folder,
                                                     const std::string& name,
                                                     platform::PathInfo& info,
                                                     std::error_code& ec) {
  ++opens;
  if (Fails("OpenReadAt", name, ec)) return platform::kNoFile;
  return real_.OpenReadAt(folder, name, info, ec);
}

void RecordingFileSystem::CreateFolderAt(platform::FolderHandle parent, const std::string& name,
                                         std::uint32_t permissions, std::error_code& ec) {
  if (Fails("CreateFolderAt", name, ec)) return;
  real_.CreateFolderAt(parent, name, permissions, ec);
}

platform::FileHandle RecordingFileSystem::CreatePendingAt(platform::FolderHandle folder,
                                                          std::uint32_t permissions,
                                                          std::error_code& ec) {
  if (Fails("CreatePendingAt", "", ec)) return platform::kNoFile;
  return real_.CreatePendingAt(folder, permissions, ec);
}

void RecordingFileSystem::CommitPendingAt(platform::FileHandle file, platform::FolderHandle folder,
                                          const std::string& name, bool replace,
                                          std::error_code& ec) {
  // commit_error is checked before Fails. So while it is set, the before hook does not run for
  // commits.
  if (commit_error) {
    ec = commit_error;
    return;
  }
  if (Fails("CommitPendingAt", name, ec)) return;
  real_.CommitPendingAt(file, folder, name, replace, ec);
}

}  // namespace velunar::testing
