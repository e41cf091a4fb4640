// FileExists, CompareFileTimes and CopyFileBlocks.
#include <utility>

#include "engine/copy_engine.h"
#include "engine/held_folder.h"
#include "platform/errors.h"

namespace velunar::engine {
namespace {

constexpr std::uint64_t kBlock = 16384;
constexpr std::uint64_t kDoubleBlock = 2 * kBlock;

// Closes what it holds when the copy ends, however it ends.
class ScopedFile {
 public:
  ScopedFile(platform::FileSystem& fs, platform::FileHandle file) : fs_(fs), file_(file) {}
  ScopedFile(const ScopedFile&) = delete;
  ScopedFile& operator=(const ScopedFile&) = delete;
  ~ScopedFile() {
    std::error_code ignored;
    fs_.Close(file_, ignored);
  }
  platform::FileHandle get() const { return file_; }

 private:
  platform::FileSystem& fs_;
  platform::FileHandle file_;
};

}  // namespace

CopyEngine::CopyEngine(platform::FileSystem& fs, YieldHook yield)
    : fs_(fs), yield_(std::move(yield)) {}

bool CopyEngine::FileExists(const std::string& path, bool non_empty) const {
  std::error_code ec;
  std::uint64_t length = 0;
  const ScopedFile file(fs_, fs_.OpenRead(path, length, ec));
  return !ec && (!non_empty || length > 0);
}

std::int64_t CopyEngine::ModifiedTime(const std::string& path) const {
  std::error_code ec;
  const platform::PathInfo info = fs_.Probe(path, ec);
  if (!ec && !info.exists) ec = std::make_error_code(std::errc::no_such_file_or_directory);
  if (ec) throw CopyError(path, ec);
  return info.modified;
}

int CopyEngine::CompareFileTimes(const std::string& first, const std::string& second) const {
  const std::int64_t a = ModifiedTime(first);
  const std::int64_t b = ModifiedTime(second);
  return a > b ? 1 : a < b ? 2 : 0;
}

bool CopyEngine::CopyFileBlocks(const std::string& source, const std::string& target) {
  const auto split = [](const std::string& path) {
    const std::size_t cut = path.find_last_of(platform::kPathSeparator);
    return cut == std::string::npos
               ? std::pair<std::string, std::string>(".", path)
               : std::pair<std::string, std::string>(path.substr(0, cut + 1), path.substr(cut + 1));
  };
  const auto [source_folder, source_name] = split(source);
  const auto [target_folder, target_name] = split(target);
  std::error_code ec;
  const HeldFolder from(fs_, fs_.OpenFolder(source_folder, platform::FolderUse::kRead, ec));
  if (ec) return false;
  const HeldFolder to(fs_, fs_.OpenFolder(target_folder, platform::FolderUse::kWrite, ec));
  if (ec) return false;
  const platform::PathInfo target_info = fs_.ProbeAt(to.get(), target_name, ec);
  return !ec && CopyInto(from.get(), source_name, to.get(), target_name, target_info,
                         RunOptions{.only_if_newer = false})
                        .outcome == FileOutcome::kCopied;
}

FileResult CopyEngine::CopyInto(platform::FolderHandle source_folder,
                                const std::string& source_name,
                                platform::FolderHandle target_folder,
                                const std::string& target_name,
                                const platform::PathInfo& target_info, const RunOptions& options,
                                const WalkFolder* target_walk, bool in_flight) {
  // A read-only target is kept, as the system keeps it from being replaced.
  if (target_info.exists && target_info.is_file && !target_info.writable)
    return {FileOutcome::kFailed, platform::Error::kTargetReadOnly};

  std::error_code ec;
  platform::PathInfo source_info;
  ScopedFile from(fs_, fs_.OpenReadAt(source_folder, source_name, source_info, ec));
  if (ec) return {FileOutcome::kFailed, ec, true};
  // The source's permission bits (never a set-user-ID, set-group-ID or
  // sticky bit), less the umask, as cp gives them.
  const platform::FileHandle to =
      fs_.CreatePendingAt(target_folder, source_info.permissions & 0777, ec);
  if (ec) return {FileOutcome::kFailed, ec};

  // The remainder first, then the full blocks, so that the last block ends
  // exactly at the end of the source. Without a yield hook nothing can run
  // between two blocks, so they move in one go; so do they on a worker
  // thread, where the walk's thread gives the window its turns.
  const auto transfer = [&](std::uint64_t bytes) {
    fs_.Transfer(from.get(), to, bytes, ec);
    if (!ec && bytes > 0 && options.progress) options.progress->AdvanceBytes(bytes);
  };
  const std::uint64_t length = source_info.size;
  transfer(length % kDoubleBlock);
  std::uint64_t blocks = 2 * (length / kDoubleBlock);
  if ((!yield_ || in_flight) && blocks > 0 && !ec) {
    transfer(blocks * kBlock);
    blocks = 0;
  }
  for (; blocks > 0 && !ec; --blocks) {
    transfer(kBlock);
    if (!ec) Yield();
  }
  // A copied download stays marked as one before it has its name.
  if (!ec) fs_.CarryOriginMark(from.get(), to, ec);
  if (ec) {
    fs_.DiscardPending(to);
    return {FileOutcome::kFailed, ec};
  }
  return PlacePending(to, source_info, target_folder, target_name, target_info, options,
                      target_walk);
}

FileResult CopyEngine::PlacePending(platform::FileHandle file,
                                    const platform::PathInfo& source_info,
                                    platform::FolderHandle folder, const std::string& name,
                                    platform::PathInfo there, const RunOptions& options,
                                    const WalkFolder* walk) {
  const auto fail = [&](std::error_code reason) {
    fs_.DiscardPending(file);
    return FileResult{FileOutcome::kFailed, reason};
  };
  // Another program may save the target, or another run make it, while the
  // copy is under way: what is there then is judged like any existing
  // target. A target that keeps changing is given up after a few rounds.
  bool judge = false;
  for (int round = 0; round < 4; ++round) {
    std::error_code ec;
    if (judge && there.exists) {
      // A target that compares names without case may answer with a file
      // of another spelling, which another file of the source put there:
      // that one is not judged against, and stays as it is.
      if (walk && !HoldsExactly(*walk, name)) return fail(platform::Error::kFileInOtherSpelling);
      const bool current =
          there.readable && (!options.overwrite_existing ||
                             (options.only_if_newer && source_info.modified <= there.modified));
      if (current) {
        fs_.DiscardPending(file);
        return {};
      }
    }
    const bool replace = there.exists;
    if (replace && !there.is_file) return fail(std::make_error_code(std::errc::file_exists));
    // A read-only target is kept, as the system keeps it from being replaced.
    if (replace && !there.writable) return fail(platform::Error::kTargetReadOnly);
    if (replace && !judge) {
      // Right before the old file goes: is it still the file that was judged
      // before the copy? (A file judged in this round was probed just now.)
      platform::PathInfo now = fs_.ProbeAt(folder, name, ec);
      if (ec) return fail(ec);
      if (!platform::SameState(now, there)) {
        there = now;
        judge = true;
        continue;
      }
    }
    fs_.CommitPendingAt(file, folder, name, replace, ec);
    if (!ec) {
      if (walk && !replace) Remember(*walk, name);
      return {FileOutcome::kCopied, {}};
    }
    if (ec != std::errc::file_exists || replace) return fail(ec);
    // A file took the name meanwhile.
    ec.clear();
    there = fs_.ProbeAt(folder, name, ec);
    if (ec) return fail(ec);
    judge = true;
  }
  return fail(std::make_error_code(std::errc::file_exists));
}

}  // namespace velunar::engine
