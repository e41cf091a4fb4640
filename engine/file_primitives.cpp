// FileExists, CompareFileTimes and CopyFileBlocks.
#include <array>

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
  void Close(std::error_code& ec) {
    fs_.Close(file_, ec);
    file_ = platform::kNoFile;
  }

 private:
  platform::FileSystem& fs_;
  platform::FileHandle file_;
};

}  // namespace

CopyEngine::CopyEngine(platform::FileSystem& fs, YieldHook yield)
    : fs_(fs), yield_(std::move(yield)) {}

bool CopyEngine::FileExists(const std::string& path, bool non_empty) const {
  std::error_code ec;
  ScopedFile file(fs_, fs_.OpenRead(path, ec));
  if (ec) return false;
  if (!non_empty) return true;
  const std::uint64_t length = fs_.Length(file.get(), ec);
  return !ec && length > 0;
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
  if (target_info.exists && target_info.is_file && !target_info.writable) return false;

  std::error_code ec;
  ScopedFile from(fs_, fs_.OpenRead(source, ec));
  if (ec) return false;
  const std::uint64_t length = fs_.Length(from.get(), ec);
  if (ec) return false;

  const std::size_t cut = target.find_last_of(platform::kPathSeparator);
  const std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
  std::string temporary;
  ScopedFile to(fs_, fs_.CreateTemporary(folder, temporary, ec));
  if (ec) return false;

  const auto discard = [&] {
    std::error_code ignored;
    to.Close(ignored);
    fs_.Remove(temporary, ignored);
    return false;
  };

  // The remainder first, then the full blocks, so that the last block ends
  // exactly at the end of the source.
  fs_.Transfer(from.get(), to.get(), length % kDoubleBlock, ec);
  if (ec) return discard();
  for (std::uint64_t blocks = 2 * (length / kDoubleBlock); blocks > 0; --blocks) {
    fs_.Transfer(from.get(), to.get(), kBlock, ec);
    if (ec) return discard();
    Yield();
  }
  if (target_info.exists && target_info.is_file) fs_.CopyPermissions(target, to.get(), ec);
  if (!ec) to.Close(ec);
  if (!ec) fs_.Rename(temporary, target, ec);
  if (ec) return discard();
  return true;
}

}  // namespace velunar::engine
