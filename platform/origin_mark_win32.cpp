#include "platform/origin_mark_win32.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/errors_win32.h"
#include "platform/nt_files_win32.h"

namespace velunar::platform {
namespace {

// Relative to a file's handle, a name that begins with ":" is a stream of
// that file.
constexpr std::wstring_view kMarkName = L":Zone.Identifier";

class SystemStreams final : public MarkStreams {
 public:
  HANDLE OpenMark(HANDLE file, std::error_code& ec) override {
    return nt::Open({file, kMarkName},
                    {FILE_READ_DATA, FILE_OPEN, FILE_NON_DIRECTORY_FILE | FILE_SEQUENTIAL_ONLY},
                    ec);
  }

  HANDLE CreateMark(HANDLE file, std::error_code& ec) override {
    return nt::Open(
        {file, kMarkName},
        {GENERIC_WRITE, FILE_OVERWRITE_IF, FILE_NON_DIRECTORY_FILE | FILE_SEQUENTIAL_ONLY}, ec);
  }

  bool HoldsStreams(HANDLE file, std::error_code& ec) override {
    DWORD flags = 0;
    if (!GetVolumeInformationByHandleW(file, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)) {
      ec = LastWin32Error();
      return false;
    }
    return (flags & FILE_NAMED_STREAMS) != 0;
  }

  bool DeletionPending(HANDLE file, std::error_code& ec) override {
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard)) {
      ec = LastWin32Error();
      return false;
    }
    return standard.DeletePending != FALSE;
  }

  void SetDeletion(HANDLE file, bool remove, std::error_code& ec) override {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    if (!SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition)) {
      ec = LastWin32Error();
    }
  }

  std::size_t Read(HANDLE stream, void* buffer, std::size_t count, std::error_code& ec) override {
    DWORD got = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(count, kMarkBlock));
    if (!ReadFile(stream, buffer, ask, &got, nullptr)) ec = LastWin32Error();
    return got;
  }

  void Write(HANDLE stream, const void* data, std::size_t count, std::error_code& ec) override {
    while (count > 0) {
      DWORD put = 0;
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(count, kMarkBlock));
      if (!WriteFile(stream, data, ask, &put, nullptr)) {
        ec = LastWin32Error();
        return;
      }
      if (put == 0) {
        ec = Win32Error(ERROR_DISK_FULL);
        return;
      }
      data = static_cast<const char*>(data) + put;
      count -= put;
    }
  }

  void Close(HANDLE stream) override { CloseHandle(stream); }
};

// Whether a failed open of a file's mark only says that its file system
// holds no streams at all. Where that cannot be asked, the open's own reason
// stands.
bool WithoutStreams(HANDLE file, MarkStreams& streams) {
  std::error_code ec;
  const bool holds = streams.HoldsStreams(file, ec);
  return !ec && !holds;
}

// Makes the mark of `to` and fills it from the open mark of the source.
void WriteMark(HANDLE mark, HANDLE to, MarkStreams& streams, std::error_code& ec) {
  const bool pending = streams.DeletionPending(to, ec);
  if (pending && !ec) streams.SetDeletion(to, false, ec);
  if (ec) return;
  const HANDLE copy = streams.CreateMark(to, ec);
  if (!ec) {
    std::vector<char> block(kMarkBlock);
    for (;;) {
      const std::size_t got = streams.Read(mark, block.data(), block.size(), ec);
      if (ec || got == 0) break;
      streams.Write(copy, block.data(), got, ec);
      if (ec) break;
    }
    streams.Close(copy);
  }
  if (pending) {
    std::error_code again;
    streams.SetDeletion(to, true, again);
    if (!ec) ec = again;
  }
}

}  // namespace

MarkStreams& SystemMarkStreams() {
  static SystemStreams streams;
  return streams;
}

void CopyOriginMark(HANDLE from, HANDLE to, MarkStreams& streams, std::error_code& ec) {
  const HANDLE mark = streams.OpenMark(from, ec);
  if (ec) {
    // No mark there, or a file system that holds none: nothing to carry.
    if (ec == std::errc::no_such_file_or_directory || WithoutStreams(from, streams)) ec.clear();
    return;
  }
  // A target that can hold no mark gets none, as Explorer gives it none.
  const bool holds = streams.HoldsStreams(to, ec);
  if (holds && !ec) WriteMark(mark, to, streams, ec);
  streams.Close(mark);
}

void CopyOriginMark(HANDLE from, HANDLE to, std::error_code& ec) {
  CopyOriginMark(from, to, SystemMarkStreams(), ec);
}

}  // namespace velunar::platform
