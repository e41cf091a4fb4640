// WalkFolderTree: the one place where the engine goes through the source tree
// and touches the target tree. Every folder below the two chosen ones is
// reached through its parent, held open, and every file through its folder,
// so a folder or file that another program swaps for a link meanwhile is
// never followed, nothing is written outside the target, and the depth of a
// tree is not limited by the length of its paths.
#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "engine/copy_engine.h"
#include "engine/held_folder.h"
#include "engine/skip_scope.h"
#include "platform/errors.h"
#include "portable/path.h"

namespace velunar::engine {
namespace {

// A copied file and a failed one are events; a file that needed no copy is
// none.
void ReportFile(StatusTarget* status, const FileResult& result, const std::string& source,
                const std::string& target) {
  if (!status) return;
  if (result.outcome == FileOutcome::kCopied) status->FileCopied(source, target);
  if (result.outcome == FileOutcome::kWouldCopy) status->FileWouldCopy(source, result.bytes);
  if (result.outcome == FileOutcome::kFailed) status->FileFailed(source, result.reason);
}

// The folder is not there (any more) as a folder: removed, or replaced by a
// file or a link.
bool IsGone(const std::error_code& ec) {
  return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

// A failure that no file or folder of the target can escape: its file
// system is read-only, or it is gone (a share disconnected, a stick pulled
// out, a handle gone stale).
bool TargetIsGone(const std::error_code& ec) {
#ifdef ESTALE
  if (ec == std::errc(ESTALE)) return true;
#endif
  return ec == std::errc::read_only_file_system || ec == std::errc::not_connected ||
         ec == std::errc::no_such_device || ec == std::errc::no_such_device_or_address;
}

// A failure that is the entry's own: the target as a whole may go on.
bool EntrysOwn(const std::error_code& ec) {
  return ec.category() == platform::ErrorCategory() || ec == std::errc::no_space_on_device ||
         ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
         ec == std::errc::file_exists || ec == std::errc::invalid_argument ||
         ec == std::errc::filename_too_long || ec == std::errc::illegal_byte_sequence ||
         ec == std::errc::file_too_large || ec == std::errc::not_a_directory ||
         ec == std::errc::is_a_directory || ec == std::errc::too_many_links ||
         ec == std::errc::no_such_file_or_directory || ec == std::errc::device_or_resource_busy;
}

}  // namespace

std::optional<platform::FileId> CopyEngine::FolderToSkip(const std::string& target) const {
  if (target.empty()) return std::nullopt;
  std::error_code ec;
  const HeldFolder folder(fs_, fs_.OpenFolder(target, ec));
  if (ec) return std::nullopt;
  const platform::PathInfo about = fs_.ProbeFolder(folder.get(), ec);
  if (ec) return std::nullopt;
  return about.id;
}

std::int32_t CopyEngine::ReportMissing(StatusTarget* status, MissingPlace place) {
  if (status) status->PlaceMissing(place);
  copy_cancelled_ = true;
  return 0;
}

void CopyEngine::ReportUnreadable(const WalkRules& rules, const std::string& folder,
                                  const std::error_code& reason) {
  if (rules.count_only) return;
  Settle(rules);
  copy_failed_ = true;
  if (rules.options.status) rules.options.status->FolderUnreadable(folder, reason);
}

std::int32_t CopyEngine::WalkFolderTree(std::int32_t count_only, const std::string& source,
                                        const std::string& target, const RunOptions& options) {
  const WalkRules rules{count_only != 0, options};
  StatusTarget* status = options.status;
  // OpenTargetFolder hears it from here: it has no rules of its own.
  dry_run_ = options.dry_run && !rules.count_only;

  // Only the two chosen folders may be links: they are followed once, here.
  // A folder that is not there is missing; one that the system cannot open
  // (no access, a path too long) ends the run with the real reason.
  std::error_code ec;
  HeldFolder source_folder(fs_, fs_.OpenFolder(source, platform::FolderUse::kRead, ec));
  if (IsGone(ec)) return ReportMissing(status, MissingPlace::kSourceFolder);
  platform::PathInfo source_about;
  if (!ec) source_about = fs_.ProbeFolder(source_folder.get(), ec);
  if (ec) throw CopyError(source, ec);

  HeldFolder target_folder(fs_);
  bool target_made = false;
  std::optional<platform::FileId> target_id = skip_folder_;
  if (!rules.count_only) {
    if (!fs_.DriveExists(target)) return ReportMissing(status, MissingPlace::kTargetDrive);
    std::error_code why_not;
    target_folder =
        HeldFolder(fs_, OpenTargetFolder(nullptr, std::string(), target, source_about.permissions,
                                         target_made, why_not));
    // The target as it is now, made just now perhaps, inside the source
    // tree or not: the walk never enters it.
    const platform::PathInfo target_about = fs_.ProbeFolder(target_folder.get(), ec);
    if (!ec) target_id = target_about.id;
    ec.clear();
  }
  const SkipScope skip(skip_folder_, target_id);
  // The chosen source folder that cannot be listed ends the run too.
  std::vector<platform::FolderEntry> entries = fs_.ListFolderAt(source_folder.get(), ec);
  if (ec) throw CopyError(source, ec);
  if (rules.count_only) {
    const WalkFolder source_walk{source_folder.get(), source, false};
    return WalkListed(rules, source_walk, nullptr, std::move(entries));
  }

  // Several files at once where the target gains from it; the pool lasts
  // as long as the walk, and no file outlives it in flight.
  struct PoolScope {
    CopyEngine& engine;
    ~PoolScope() { engine.StopPool(); }
  } pool_scope{*this};
  const std::size_t in_flight = FilesInFlight(options, target_folder.get(), target);
  if (in_flight > 1) StartPool(options, in_flight);
  const auto pair = std::make_shared<FolderPair>(fs_, source_folder.release(), source,
                                                 target_folder.release(), target, target_made);
  std::int32_t files = 0;
  try {
    files = WalkListed(rules, pair->source, &pair->target, std::move(entries), pair);
    Settle(rules);
  } catch (...) {
    // The files before the failure still get their lines; a failure of
    // one of them comes first.
    Settle(rules);
    throw;
  }
  FinishMadeFolder(rules, pair->source, pair->target, source_about.permissions);
  return files;
}

void CopyEngine::FinishMadeFolder(const WalkRules& rules, const WalkFolder& source,
                                  const WalkFolder& target, std::uint32_t permissions) {
  if (!target.made_now || dry_run_ || (permissions & 0700) == 0700) return;
  // Its files first: the bits may keep them from being written.
  Settle(rules);
  std::error_code ec;
  fs_.SetFolderPermissions(target.handle, permissions, ec);
  if (!ec) return;
  copy_failed_ = true;
  if (rules.options.status) rules.options.status->FolderNotMade(source.path, ec);
}

bool CopyEngine::HoldsExactly(const WalkFolder& folder, const std::string& name) {
  std::unique_lock lock(names_mutex_);
  const auto holds = [&] {
    return folder.names && std::binary_search(folder.names->begin(), folder.names->end(), name);
  };
  if (holds()) return true;
  // Read again before the answer is no: another program may have made the
  // name since the names were read.
  std::error_code ec;
  std::vector<std::string> names = fs_.ListNamesAt(folder.handle, ec);
  if (ec) {
    lock.unlock();
    EndRunIfTargetGone(folder, ec);
    return true;  // the names cannot be read: the entry is taken for the name itself
  }
  folder.names = std::move(names);
  return holds();
}

void CopyEngine::Remember(const WalkFolder& folder, const std::string& name) {
  const std::lock_guard lock(names_mutex_);
  if (!folder.names) return;
  const auto at = std::lower_bound(folder.names->begin(), folder.names->end(), name);
  if (at == folder.names->end() || *at != name) folder.names->insert(at, name);
}

// Any other failure (an I/O error, a connection broken off) may be one
// entry's or the target's: the target folder itself tells, by whether it
// still answers. A full target is no such failure: a smaller file may fit.
void CopyEngine::EndRunIfTargetGone(const WalkFolder& folder, const std::error_code& ec) {
  if (TargetIsGone(ec)) throw CopyError(folder.path, ec);
  if (EntrysOwn(ec)) return;
  std::error_code check;
  fs_.ListNamesAt(folder.handle, check);
  if (check) throw CopyError(folder.path, TargetIsGone(check) ? check : ec);
}

platform::FolderHandle CopyEngine::OpenTargetFolder(const WalkFolder* parent,
                                                    const std::string& name,
                                                    const std::string& path,
                                                    std::uint32_t permissions, bool& made_now,
                                                    std::error_code& why_not) {
  const bool top = parent == nullptr;
  const auto open = [&](std::error_code& ec) {
    return top ? fs_.OpenFolder(path, platform::FolderUse::kWrite, ec)
               : fs_.OpenFolderAt(parent->handle, name, ec);
  };
  // The chosen folder is the target as a whole; below it, a folder that
  // cannot be had is that folder's failure alone.
  const auto fail = [&](const std::error_code& ec) {
    if (top) throw CopyError(path, ec);
    EndRunIfTargetGone(*parent, ec);
    why_not = ec;
    return platform::kNoFolder;
  };
  // A folder that the target answers for under another spelling is
  // another folder: the two are not merged.
  const auto other_spelling = [&](platform::FolderHandle folder, bool is_folder) {
    fs_.CloseFolder(folder);
    return fail(is_folder ? platform::Error::kFolderInOtherSpelling
                          : platform::Error::kFileInOtherSpelling);
  };
  std::error_code ec;
  made_now = false;
  // In a folder made just now there is nothing to open yet.
  if (top || !parent->made_now) {
    const platform::FolderHandle folder = open(ec);
    if (!ec) {
      if (!top && !HoldsExactly(*parent, name)) return other_spelling(folder, true);
      if (!dry_run_) fs_.RemoveStaleTemporaries(folder);
      return folder;
    }
    if (!IsGone(ec)) return fail(ec);
    ec.clear();
  }
  if (dry_run_) {
    // What stands under the name tells without writing whether the folder
    // could be made: a file there (of this spelling or another) keeps it
    // from being made, as it would keep the run.
    if (top) {
      const platform::PathInfo there = fs_.Probe(path, ec);
      if (!ec && there.exists) fail(std::make_error_code(std::errc::file_exists));
    } else if (!parent->made_now) {
      const platform::PathInfo there = fs_.ProbeAt(parent->handle, name, ec);
      if (!ec && there.exists) {
        return HoldsExactly(*parent, name) ? fail(std::make_error_code(std::errc::file_exists))
                                           : other_spelling(platform::kNoFolder, false);
      }
    }
    made_now = true;
    return platform::kNoFolder;
  }
  // The source folder's permissions, open to the owner until the walk has
  // filled the folder (FinishMadeFolder).
  const std::uint32_t made = (permissions & 0777) | 0700;
  if (top) {
    fs_.CreateFolder(path, made, ec);
  } else {
    fs_.CreateFolderAt(parent->handle, name, made, ec);
  }
  made_now = !ec;
  const bool made_meanwhile = ec == std::errc::file_exists;
  if (ec && !made_meanwhile) return fail(ec);
  if (made_now && !top) Remember(*parent, name);
  std::error_code open_ec;
  const platform::FolderHandle folder = open(open_ec);
  const bool exact = !made_meanwhile || top || HoldsExactly(*parent, name);
  if (!open_ec) return exact ? folder : other_spelling(folder, true);
  if (!exact) return other_spelling(platform::kNoFolder, false);
  // Something that is not a folder holds the name: the folder cannot be made.
  return fail(made_meanwhile && open_ec == std::errc::not_a_directory ? ec : open_ec);
}

std::int32_t CopyEngine::ReportNotMade(const WalkRules& rules, const WalkFolder& source,
                                       std::vector<platform::FolderEntry> entries,
                                       const std::error_code& why) {
  // Counted as the count pass counted them, so that the bar still reaches
  // its end; a folder missing below is no missing folder of the run.
  Settle(rules);
  const bool cancelled = copy_cancelled_;
  const RunOptions counting{.only_if_newer = false};
  const std::int32_t files =
      WalkListed(WalkRules{true, counting}, source, nullptr, std::move(entries));
  copy_cancelled_ = cancelled;
  copy_failed_ = true;
  if (rules.options.progress && files > 0) rules.options.progress->AdvanceFiles(files);
  if (rules.options.status) rules.options.status->FolderNotMade(source.path, why);
  return files;
}

std::int32_t CopyEngine::WalkSubFolder(const WalkRules& rules, const WalkFolder& source_parent,
                                       const WalkFolder* target_parent, const std::string& name) {
  // The name is joined as it is: on this system a folder's name may end in
  // a blank, which trimming would lose.
  const std::string source = source_parent.path + name + platform::kPathSeparator;
  std::error_code ec;
  HeldFolder source_folder(fs_, fs_.OpenFolderAt(source_parent.handle, name, ec));
  if (IsGone(ec)) {
    if (!rules.count_only) Settle(rules);
    return ReportMissing(rules.options.status, MissingPlace::kSourceFolder);
  }
  // A folder below the chosen one that cannot be read gets its line, and
  // the walk goes on with the next one.
  platform::PathInfo about;
  if (!ec) about = fs_.ProbeFolder(source_folder.get(), ec);
  // The target folder itself, where it lies inside the source tree, is
  // neither counted nor entered.
  if (!ec && skip_folder_ && about.id == *skip_folder_) return 0;
  std::vector<platform::FolderEntry> entries;
  if (!ec) entries = fs_.ListFolderAt(source_folder.get(), ec);
  if (ec) {
    ReportUnreadable(rules, source, ec);
    return 0;
  }
  const WalkFolder source_walk{source_folder.get(), source, false};
  if (rules.count_only) return WalkListed(rules, source_walk, nullptr, std::move(entries));

  const std::string target = target_parent->path + name + platform::kPathSeparator;
  bool target_made = false;
  std::error_code why_not;
  HeldFolder target_folder(
      fs_, OpenTargetFolder(target_parent, name, target, about.permissions, target_made, why_not));
  if (why_not) return ReportNotMade(rules, source_walk, std::move(entries), why_not);
  // Held for as long as a file of theirs may be in flight.
  const auto pair = std::make_shared<FolderPair>(fs_, source_folder.release(), source,
                                                 target_folder.release(), target, target_made);
  const std::int32_t files =
      WalkListed(rules, pair->source, &pair->target, std::move(entries), pair);
  FinishMadeFolder(rules, pair->source, pair->target, about.permissions);
  return files;
}

std::int32_t CopyEngine::WalkListed(const WalkRules& rules, const WalkFolder& source,
                                    const WalkFolder* target,
                                    std::vector<platform::FolderEntry> entries,
                                    const std::shared_ptr<FolderPair>& pair) {
  std::int32_t files = 0;
  std::vector<std::string> folders;
  for (platform::FolderEntry& entry : entries) {
    if (entry.kind == platform::EntryKind::kFolder) {
      folders.push_back(std::move(entry.name));
      continue;
    }
    if (rules.count_only) {
      if (count_bytes_) {
        // The size, where the file can still be probed; one that cannot is
        // counted without it, and the copy pass reports it.
        std::error_code ec;
        const platform::PathInfo info = fs_.ProbeAt(source.handle, entry.name, ec);
        if (!ec) *count_bytes_ += info.size;
      }
      ++files;
    } else if (pool_ && pair) {
      Enqueue(rules, pair, std::move(entry.name));
      ++files;
    } else {
      FileDone(rules, source, *target, entry.name,
               CopyFileStep(source, *target, entry.name, rules.options));
      ++files;
    }
  }
  entries.clear();
  entries.shrink_to_fit();

  for (const std::string& name : folders) files += WalkSubFolder(rules, source, target, name);
  return files;
}

void CopyEngine::FileDone(const WalkRules& rules, const WalkFolder& source,
                          const WalkFolder& target, const std::string& name,
                          const FileResult& result) {
  if (result.outcome == FileOutcome::kFailed) copy_failed_ = true;
  if (rules.options.progress) rules.options.progress->AdvanceFiles(1);
  ReportFile(rules.options.status, result, source.path + name, target.path + name);
  Yield();
}

std::size_t CopyEngine::FilesInFlight(const RunOptions& options, platform::FolderHandle target,
                                      const std::string& path) {
  if (options.files_in_flight > 0) return static_cast<std::size_t>(options.files_in_flight);
  if (target == platform::kNoFolder) return 1;
  return fs_.KindOf(target, path) == platform::StorageKind::kNetwork ? kNetworkFilesInFlight : 1;
}

// One probe of the target answers both whether it exists (can be opened for
// reading) and how old it is, so a file that needs no copy costs two probes.
// In a folder made by this walk there is nothing to probe; a file of the
// same name that appears there meanwhile is judged when the copy is placed.
FileResult CopyEngine::CopyFileStep(const WalkFolder& source, const WalkFolder& target,
                                    const std::string& name, const RunOptions& options,
                                    bool in_flight) {
  std::error_code ec;
  const platform::PathInfo target_info =
      target.made_now ? platform::PathInfo{} : fs_.ProbeAt(target.handle, name, ec);
  if (ec) EndRunIfTargetGone(target, ec);
  FileResult result;
  if (!ec && target_info.exists && !HoldsExactly(target, name)) {
    // The target answers for the name with another file (or folder): the
    // source file is not judged against it, and it stays as it is.
    return {FileOutcome::kFailed, target_info.is_folder ? platform::Error::kFolderInOtherSpelling
                                                        : platform::Error::kFileInOtherSpelling};
  }
  const bool exists = !ec && target_info.readable;
  if (exists && !options.overwrite_existing) return {};
  platform::PathInfo source_info;
  bool source_probed = false;
  if (exists && options.only_if_newer) {
    // A source file that vanished or is no longer a file cannot be copied.
    source_info = fs_.ProbeAt(source.handle, name, ec);
    source_probed = !ec;
    if (!ec && !source_info.is_file) ec = platform::Error::kNotAFile;
    if (ec) {
      result = {FileOutcome::kFailed, ec, true};
    } else if (source_info.modified <= target_info.modified) {
      return {};
    }
  }
  if (result.outcome != FileOutcome::kFailed) {
    result = options.dry_run ? WouldCopy(source.handle, name, target_info,
                                         source_probed ? &source_info : nullptr)
                             : CopyInto(source.handle, name, target.handle, name, target_info,
                                        options, &target, in_flight);
  }
  if (result.outcome == FileOutcome::kFailed && !result.source_side)
    EndRunIfTargetGone(target, result.reason);
  return result;
}

// The checks of CopyInto that need no writing: a read-only target is kept,
// and a source that is no longer a file cannot be copied.
FileResult CopyEngine::WouldCopy(platform::FolderHandle source_folder, const std::string& name,
                                 const platform::PathInfo& target_info,
                                 const platform::PathInfo* source_info) {
  if (target_info.exists && target_info.is_file && !target_info.writable)
    return {FileOutcome::kFailed, platform::Error::kTargetReadOnly};
  std::error_code ec;
  const platform::PathInfo source =
      source_info ? *source_info : fs_.ProbeAt(source_folder, name, ec);
  if (!ec && !source.is_file) ec = platform::Error::kNotAFile;
  if (ec) return {FileOutcome::kFailed, ec, true};
  return {FileOutcome::kWouldCopy, {}, false, source.size};
}

}  // namespace velunar::engine
