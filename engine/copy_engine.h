// The copy engine: mirrors a source folder tree onto a target folder in one
// direction. It copies every file that is missing in the target or older
// there, creates missing folders, and never deletes anything.
#pragma once

#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/copy_error.h"
#include "engine/held_folder.h"
#include "engine/worker_pool.h"
#include "platform/file_system.h"
#include "portable/targets.h"

namespace velunar::engine {

// The engine reports through the portable target interfaces: one call per
// event, which each target shows in its own way.
using portable::LabelStatusTarget;
using portable::MissingPlace;
using portable::ProgressTarget;
using portable::RunResult;
using portable::StatusTarget;
using portable::YieldHook;

// How many files a run copies at once onto a network file system, each in
// a target folder of its own. On an SSH file system of this machine 16 gave
// some 5% more than 8 (bench/share_bench.sh); 8 keeps a server's load small.
inline constexpr std::size_t kNetworkFilesInFlight = 8;

enum class FileOutcome : std::uint8_t { kSkipped, kCopied, kFailed, kWouldCopy };

// What became of one file, and for a failed one the reason.
struct FileResult {
  FileOutcome outcome = FileOutcome::kSkipped;
  std::error_code reason;
  bool source_side = false;  // the source file failed, not the target
  std::uint64_t bytes = 0;   // the source's size, for a file that a dry run would copy
};

// What a walk or a run reports to and how it treats a file that the target
// already has. The program passes true for both flags.
struct RunOptions {
  ProgressTarget* progress = nullptr;
  StatusTarget* status = nullptr;
  // false: an existing target file is never replaced.
  bool overwrite_existing = true;
  // true: an existing target file is replaced only when the source file was
  // modified later.
  bool only_if_newer = true;
  // true: a dry run. The walk judges every file and folder as a run would
  // and reports what a run would copy (FileWouldCopy), but changes nothing
  // anywhere: no folder is made, no file written, no temporary file of an
  // earlier run removed. A folder that a run would make is taken as made
  // and empty. Failures that only writing would show are not foreseen.
  bool dry_run = false;
  // How many file copies may be under way at once: 0 for as many as suit
  // the target, several on a network file system (where each operation
  // waits for the server), one on a local disk.
  int files_in_flight = 0;
  // true: the count also sums the files' sizes for the progress target, at
  // one probe more per file (the listing tells no sizes); for a bar that
  // shows bytes and the time left.
  bool count_bytes = false;
};

class CopyEngine {
 public:
  explicit CopyEngine(platform::FileSystem& fs = platform::NativeFileSystem(),
                      YieldHook yield = {});
  ~CopyEngine();
  CopyEngine(const CopyEngine&) = delete;
  CopyEngine& operator=(const CopyEngine&) = delete;

  // --- Path and file primitives (file_primitives.cpp) ---

  // Whether the file can be opened for reading and, with non_empty, holds
  // at least one byte. Never fails.
  bool FileExists(const std::string& path, bool non_empty) const;
  // 1 if the first file was modified later, 2 if the second was, 0 if both
  // in the same whole second. Throws CopyError when a time cannot be read.
  int CompareFileTimes(const std::string& first, const std::string& second) const;
  // Copies every byte: the remainder of the length modulo 32768 first, then
  // 16384-byte blocks with a yield after each. The bytes go into a new file
  // beside the target (without a name where the file system allows) that
  // takes the target's place only when complete; on failure an existing
  // target stays as it was. A read-only target is not replaced. The folders
  // of the two paths are followed if they are links, the files themselves
  // never are. Returns false on any failure.
  bool CopyFileBlocks(const std::string& source, const std::string& target);

  // --- Folder tree walk (folder_walk.cpp) ---

  // count_only != 0 counts the files of the source tree; 0 mirrors it. Both
  // folder paths end with a separator. Returns the number of files gone
  // through. Throws CopyError for a failure that ends the walk.
  std::int32_t WalkFolderTree(std::int32_t count_only, const std::string& source,
                              const std::string& target, const RunOptions& options = {});

  // --- Copy run (copy_run.cpp) ---

  // One whole mirroring, framed by the run's status lines. Throws CopyError
  // for a failure that ends the run; the lines shown so far stay, and the
  // caller tells the status target (RunStopped).
  RunResult RunCopy(std::string_view source, std::string_view target,
                    const RunOptions& options = {});
  std::int32_t CountTreeFiles(std::string_view folder);
  // Counts the files of the source tree as CountTreeFiles does and adds
  // their sizes to `bytes`.
  std::int32_t CountTreeFiles(std::string_view folder, std::uint64_t& bytes);

  // True once a source folder or the target drive was missing in this run.
  bool CopyCancelled() const { return copy_cancelled_; }
  // True once a file's copy failed or a sub-folder could not be read in
  // this run.
  bool CopyFailed() const { return copy_failed_; }

 private:
  // One folder of the walk on each side: held open, and named by the path
  // that the status lines show (ending with a separator).
  struct WalkFolder {
    platform::FolderHandle handle;
    const std::string& path;
    bool made_now;  // a folder made just now by this walk holds no files yet
    // On the target side: every name the folder holds as its file system
    // stores it, read when first needed, with what this walk made since.
    mutable std::optional<std::vector<std::string>> names{};
  };
  struct WalkRules {
    bool count_only;
    const RunOptions& options;
  };
  // A source folder and its target folder, held for as long as the walk or
  // a file in flight works in them.
  struct FolderPair {
    FolderPair(platform::FileSystem& fs, platform::FolderHandle source_handle,
               std::string source_path, platform::FolderHandle target_handle,
               std::string target_path, bool target_made)
        : source_folder(fs, source_handle),
          target_folder(fs, target_handle),
          source_path_(std::move(source_path)),
          target_path_(std::move(target_path)),
          source{source_handle, source_path_, false},
          target{target_handle, target_path_, target_made} {}
    HeldFolder source_folder;
    HeldFolder target_folder;
    std::string source_path_;
    std::string target_path_;
    WalkFolder source;
    WalkFolder target;
  };
  // One file in flight: copied on the pool, reported by the walk in order.
  struct InFlight {
    std::shared_ptr<FolderPair> folders;
    std::string name;
    FileResult result{};
    std::exception_ptr error{};
    bool done = false;  // under the pool's lock
  };

  std::int32_t WalkListed(const WalkRules& rules, const WalkFolder& source,
                          const WalkFolder* target, std::vector<platform::FolderEntry> entries,
                          const std::shared_ptr<FolderPair>& pair = nullptr);
  std::int32_t WalkSubFolder(const WalkRules& rules, const WalkFolder& source_parent,
                             const WalkFolder* target_parent, const std::string& name);
  std::int32_t ReportMissing(StatusTarget* status, MissingPlace place);
  void ReportUnreadable(const WalkRules& rules, const std::string& folder,
                        const std::error_code& reason);
  // Opens the target folder `name` below `parent` (the chosen target folder
  // at `path` when there is no parent), making it when it is not there; a
  // folder that another run made meanwhile is used. A folder below the
  // chosen one that cannot be had gives kNoFolder and the reason in
  // `why_not`; the chosen folder, and a failure of the target as a whole,
  // throw CopyError.
  // A folder made here gets `permissions`, the source folder's (POSIX).
  platform::FolderHandle OpenTargetFolder(const WalkFolder* parent, const std::string& name,
                                          const std::string& path, std::uint32_t permissions,
                                          bool& made_now, std::error_code& why_not);
  // A folder made by this walk was made open to its owner so that the walk
  // could fill it; once filled it gets the source folder's permissions.
  void FinishMadeFolder(const WalkRules& rules, const WalkFolder& source, const WalkFolder& target,
                        std::uint32_t permissions);
  // Whether the target folder holds `name` in exactly this spelling, asked
  // when the target answered for the name: a target that compares names
  // without case or normalises them answers with an entry of another.
  bool HoldsExactly(const WalkFolder& folder, const std::string& name);
  // Adds a name that this walk made to the folder's names, when read.
  void Remember(const WalkFolder& folder, const std::string& name);
  // Ends the run with CopyError when a failure in the target folder is one
  // of the target as a whole: its file system is read-only, or it is gone.
  void EndRunIfTargetGone(const WalkFolder& folder, const std::error_code& ec);
  // Files below a source folder whose target folder could not be had:
  // counted for the bar, reported, not tried.
  std::int32_t ReportNotMade(const WalkRules& rules, const WalkFolder& source,
                             std::vector<platform::FolderEntry> entries,
                             const std::error_code& why);
  // What a dry run foresees for a file that a run would copy over
  // `target_info`; `source_info`, when probed already, is the source's.
  FileResult WouldCopy(platform::FolderHandle source_folder, const std::string& name,
                       const platform::PathInfo& target_info,
                       const platform::PathInfo* source_info);
  // One file of the walk: judged and, when it must be, copied. `in_flight`:
  // on a worker thread, beside other files; it gives the window no turn.
  FileResult CopyFileStep(const WalkFolder& source, const WalkFolder& target,
                          const std::string& name, const RunOptions& options,
                          bool in_flight = false);
  // Reports a file whose step ended, in the walk's order (on the walk's
  // thread).
  void FileDone(const WalkRules& rules, const WalkFolder& source, const WalkFolder& target,
                const std::string& name, const FileResult& result);
  // --- Several files in flight (files_in_flight.cpp) ---

  // The pool for a walk, with `threads` threads; StopPool waits for every
  // file still in flight and ends it.
  void StartPool(const RunOptions& options, std::size_t threads);
  void StopPool();
  // Hands a file of the pair's folders to the pool, after reporting as many
  // files in flight as must be done to make room for it.
  void Enqueue(const WalkRules& rules, const std::shared_ptr<FolderPair>& pair, std::string name);
  // Waits for the first file in flight and reports it; a failure that ends
  // the run is thrown from here, once every file in flight has ended.
  void ReportFirstInFlight(const WalkRules& rules);
  // Reports every file in flight, in order: before any other line of the
  // walk, and at its end.
  void Settle(const WalkRules& rules);
  // Waits, without reporting, until no file is in flight any more.
  void WaitForAllInFlight();
  // How many files the run copies at once onto the target folder.
  std::size_t FilesInFlight(const RunOptions& options, platform::FolderHandle target,
                            const std::string& path);
  // Copies one file into the target folder; `progress`, when given, hears
  // every block that arrived. `target_walk`, when given, is the target
  // folder as the walk holds it, whose names tell a file that another run
  // made meanwhile from one of another spelling.
  FileResult CopyInto(platform::FolderHandle source_folder, const std::string& source_name,
                      platform::FolderHandle target_folder, const std::string& target_name,
                      const platform::PathInfo& target_info, const RunOptions& options,
                      const WalkFolder* target_walk = nullptr, bool in_flight = false);
  // Gives the finished pending file `file` the target's name. `there` is
  // what the target's probe found; right before a file is replaced it is
  // probed again, and a target that changed meanwhile, or a file that took
  // the name meanwhile, is judged again as it is now.
  FileResult PlacePending(platform::FileHandle file, const platform::PathInfo& source_info,
                          platform::FolderHandle folder, const std::string& name,
                          platform::PathInfo there, const RunOptions& options,
                          const WalkFolder* walk);
  std::int64_t ModifiedTime(const std::string& path) const;
  // The identity of the target folder when it is there: a folder of the
  // source tree with that identity is the target itself (reached through
  // its path, a link or a bind mount), which the walk must not enter.
  std::optional<platform::FileId> FolderToSkip(const std::string& target) const;
  void Yield() const {
    if (yield_) yield_();
  }

  platform::FileSystem& fs_;
  YieldHook yield_;
  bool copy_cancelled_ = false;
  bool copy_failed_ = false;
  std::optional<platform::FileId> skip_folder_;  // set for the length of a run or walk
  std::unique_ptr<WorkerPool> pool_;             // for a walk that copies several files at once
  std::list<InFlight> in_flight_;                // the files on the pool, in the walk's order
  std::unique_ptr<ProgressTarget> tally_;        // the bytes that arrived on the pool's threads
  RunOptions pool_options_;                      // the walk's options, with the tally for a bar
  std::mutex names_mutex_;                // guards the target folders' names (WalkFolder::names)
  std::uint64_t* count_bytes_ = nullptr;  // a count that sums the sizes of its files
  bool dry_run_ = false;                  // the walk under way writes nothing
};

}  // namespace velunar::engine
