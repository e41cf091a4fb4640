#include "lib/system/network.h"

#include "lib/system/services.h"
#include "platform/downloads.h"
#include "platform/letter_case.h"

namespace velunar::system {
namespace {

constexpr std::int32_t kPointerDefault = 0;
constexpr std::int32_t kPointerHourglass = 11;

class HourglassPointer {
 public:
  HourglassPointer() { Windows().SetMousePointer(kPointerHourglass); }
  ~HourglassPointer() { Windows().SetMousePointer(kPointerDefault); }
  HourglassPointer(const HourglassPointer&) = delete;
  HourglassPointer& operator=(const HourglassPointer&) = delete;
};

}  // namespace

std::string DownloadAddress(std::string_view address) {
  std::string lower = platform::PlainLowerCase(address);
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) lower.insert(0, "http://");
  return lower;
}

bool IsInternetReachable(std::string_view address) {
  if (address.empty()) return false;
  return platform::NativeDownloads().CheckConnection(std::string(address));
}

namespace {

// Only a regular file that is not read-only may be replaced; the owner's
// write bit clear is read-only for root too.
bool MayReplace(const platform::PathInfo& info) {
  return !info.exists || (info.is_file && info.writable);
}

}  // namespace

bool DownloadUrlToFile(std::string_view address, std::string_view file, platform::FileSystem& fs) {
  const std::string url = DownloadAddress(address);
  const std::string named(file);
  const HourglassPointer hourglass;
  std::error_code ec;
  const platform::PathInfo before = fs.Probe(named, ec);
  if (ec || !MayReplace(before)) return false;
  // A link is written through: the file it leads to takes the download and
  // the link stays a link. A link that leads nowhere is not replaced.
  const bool replace = before.exists;
  const std::string target = replace ? fs.CanonicalPath(named) : named;
  const platform::FileHandle pending = fs.CreatePending(target, replace, ec);
  if (ec) return false;
  bool written = true;
  const std::error_code fetch_error =
      platform::NativeDownloads().Download(url, [&](std::span<const char> bytes) {
        std::error_code write_error;
        const std::size_t count = fs.Write(pending, bytes.data(), bytes.size(), write_error);
        written = !write_error && count == bytes.size();
        return written;
      });
  // The target may have been made read-only while the body arrived.
  if (fetch_error || !written || !MayReplace(fs.Probe(target, ec)) || ec) {
    fs.DiscardPending(pending);
    return false;
  }
  fs.CommitPending(pending, target, replace, ec);
  return !ec;
}

}  // namespace velunar::system
