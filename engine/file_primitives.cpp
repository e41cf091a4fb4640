// FileExists, CompareFileTimes and CopyFileBlocks.
#include "engine/copy_engine.h"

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
  std::error_code ec;
  const platform::PathInfo target_info = fs_.Probe(target, ec);
  return !ec && CopyKnownTarget(source, target, target_info);
}

bool CopyEngine::CopyKnownTarget(const std::string& source, const std::string& target,
                                 const platform::PathInfo& target_info) {
  // A read-only target is kept, as the system keeps it from being replaced.
  const bool replace = target_info.exists && target_info.is_file;
  if (replace && !target_info.writable) return false;

  std::error_code ec;
  std::uint64_t length = 0;
  ScopedFile from(fs_, fs_.OpenRead(source, length, ec));
  if (ec) return false;
  const platform::FileHandle to = fs_.CreatePending(target, replace, ec);
  if (ec) return false;

  // The remainder first, then the full blocks, so that the last block ends
  // exactly at the end of the source. Without a yield hook nothing can run
  // between two blocks, so they move in one go.
  fs_.Transfer(from.get(), to, length % kDoubleBlock, ec);
  std::uint64_t blocks = 2 * (length / kDoubleBlock);
  if (!yield_ && blocks > 0 && !ec) {
    fs_.Transfer(from.get(), to, blocks * kBlock, ec);
    blocks = 0;
  }
  for (; blocks > 0 && !ec; --blocks) {
    fs_.Transfer(from.get(), to, kBlock, ec);
    if (!ec) Yield();
  }
  if (ec) {
    fs_.DiscardPending(to);
    return false;
  }
  fs_.CommitPending(to, target, replace, ec);
  return !ec;
}

}  // namespace velunar::engine
