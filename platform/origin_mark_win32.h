// The mark of a file's origin on Windows: the "Zone.Identifier" stream that
// a browser or a mail program gives a file it saves from the internet, and
// that makes the system warn before the file is run. The copy carries it
// from the source file to the new file, so that a copied download is still
// known as one.
#pragma once

#include <windows.h>

#include <cstddef>
#include <system_error>

namespace velunar::platform {

// The system's calls that carrying the mark makes, behind a seam: Wine, which
// the tests run under, holds no named streams, so the rules are tested with a
// double there. Errors come back in the category "win32"
// (platform/errors_win32.h).
class MarkStreams {
 public:
  virtual ~MarkStreams() = default;
  // Opens the mark of an open file for reading, or makes it anew (empty) for
  // writing; INVALID_HANDLE_VALUE and `ec` on failure.
  virtual HANDLE OpenMark(HANDLE file, std::error_code& ec) = 0;
  virtual HANDLE CreateMark(HANDLE file, std::error_code& ec) = 0;
  // Whether the file system of an open file holds named streams: NTFS and
  // ReFS do, FAT and exFAT do not.
  virtual bool HoldsStreams(HANDLE file, std::error_code& ec) = 0;
  // Whether an open file is marked to vanish when it is closed; the mark is
  // set and cleared through a handle with DELETE access.
  virtual bool DeletionPending(HANDLE file, std::error_code& ec) = 0;
  virtual void SetDeletion(HANDLE file, bool remove, std::error_code& ec) = 0;
  // Reads at most `count` bytes of a stream; 0 at its end.
  virtual std::size_t Read(HANDLE stream, void* buffer, std::size_t count, std::error_code& ec) = 0;
  // Writes all `count` bytes.
  virtual void Write(HANDLE stream, const void* data, std::size_t count, std::error_code& ec) = 0;
  virtual void Close(HANDLE stream) = 0;
};

// The system's own calls: the stream ":Zone.Identifier" opened with
// NtCreateFile relative to the file's handle, which names a stream of that
// file and never a path.
MarkStreams& SystemMarkStreams();

// The part of a mark held in memory at once. A mark takes a few hundred bytes
// (the zone, the page and the address it came from); a larger one is carried
// whole, in parts of this size.
inline constexpr std::size_t kMarkBlock = 64 * 1024;

// Gives `to`, a new file being written (opened for writing with DELETE
// access, not yet under its name), the mark of `from` (opened with
// FILE_READ_DATA), byte for byte:
// - `from` without a mark, or on a file system without named streams:
//   nothing, and no error.
// - `to` on a file system without named streams (FAT, exFAT, most sticks and
//   cards): nothing, and no error; Explorer drops the mark there too.
// - `to` marked to vanish when closed (the pending file of the copy): the mark
//   of deletion is lifted while the stream is made and set again afterwards,
//   also after a failure, since the system opens nothing more of a file whose
//   deletion is pending.
// - Any other failure (the mark cannot be read, the target refuses it, the
//   disk is full) is returned in `ec`, so that the copy fails with its reason;
//   `to` may then hold a part of the mark, and goes when the copy discards it.
// Call it before `to` gets its name: the file never stands in the target
// without its mark.
void CopyOriginMark(HANDLE from, HANDLE to, MarkStreams& streams, std::error_code& ec);
// The same through the system's calls.
void CopyOriginMark(HANDLE from, HANDLE to, std::error_code& ec);

}  // namespace velunar::platform
