/*
 * Moves a byte count between two open descriptors, each from its current position. Move chooses
 * one of two paths. MoveData tries copy_file_range first and falls back to a 16 KiB buffer driven
 * by ReadFully and WriteFully. MoveAroundHoles walks the source with SEEK_DATA and SEEK_HOLE,
 * hands each data range to MoveData, and only repositions both files over holes. The kernel_copy_
 * flag lasts across calls, so once the kernel lacks copy_file_range, every later move goes
 * straight to the buffer.
 */
#include "platform/file_transfer_posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace velunar::platform {
namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

}  // namespace

std::size_t ReadFully(int fd, void* buffer, std::size_t count, std::error_code& ec) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = read(fd, static_cast<char*>(buffer) + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ec = LastError();
      break;
    }
    // A zero read is end of file; the caller sees it as a count below the one asked for.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::size_t WriteFully(int fd, const void* data, std::size_t count, std::error_code& ec) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = write(fd, static_cast<const char*>(data) + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    // A write that takes zero bytes without an error is reported as a full device, so the loop
    // cannot spin on it.
    if (put <= 0) {
      ec = put < 0 ? LastError() : std::make_error_code(std::errc::no_space_on_device);
      break;
    }
    done += static_cast<std::size_t>(put);
  }
  return done;
}

void FileTransfer::Move(int from, int to, std::uint64_t count, bool sparse, std::error_code& ec) {
  if (sparse) {
    MoveAroundHoles(from, to, count, ec);
  } else {
    MoveData(from, to, count, ec);
  }
}

void FileTransfer::MoveData(int from, int to, std::uint64_t count, std::error_code& ec) {
  while (count > 0 && kernel_copy_) {
    const ssize_t moved =
        copy_file_range(from, nullptr, to, nullptr, static_cast<std::size_t>(count), 0);
    if (moved > 0) {
      count -= static_cast<std::uint64_t>(moved);
      continue;
    }
    if (moved == 0) {  // the source ended before its length
      ec = std::make_error_code(std::errc::io_error);
      return;
    }
    if (errno == EINTR) continue;
    // These errors refuse only this pair of files, so the rest goes through the buffer. Bytes
    // already moved stay moved, because the null offsets advanced both positions. Only ENOSYS is
    // remembered for later calls.
    if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
      if (errno == ENOSYS) kernel_copy_ = false;
      break;  // this pair of files needs the copy through our buffer
    }
    ec = LastError();
    return;
  }
  std::array<char, 16384> buffer;
  while (count > 0) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer.size()));
    const std::size_t got = ReadFully(from, buffer.data(), want, ec);
    if (ec) return;
    // A short read means the source ended before `count` bytes, which is an error and not a short
    // copy.
    if (got < want) {
      ec = std::make_error_code(std::errc::io_error);
      return;
    }
    WriteFully(to, buffer.data(), got, ec);
    if (ec) return;
    count -= got;
  }
}

// The source's data ranges are copied; its holes only move both positions
// on. A copy that ends in a hole is given its length at the end.
void FileTransfer::MoveAroundHoles(int from, int to, std::uint64_t count, std::error_code& ec) {
  const off_t start = lseek(from, 0, SEEK_CUR);
  const off_t target_start = lseek(to, 0, SEEK_CUR);
  if (start < 0 || target_start < 0) {
    ec = LastError();
    return;
  }
  const off_t end = start + static_cast<off_t>(count);
  off_t at = start;
  bool ends_in_hole = false;
  while (at < end && !ec) {
    off_t data = lseek(from, at, SEEK_DATA);
    if (data < 0 && errno == ENXIO) {
      // Nothing but a hole up to the end of the file; a file that shrank
      // below the range cannot be copied whole.
      struct stat st {};
      if (fstat(from, &st) != 0 || st.st_size < end) {
        ec = std::make_error_code(std::errc::io_error);
        return;
      }
      data = end;
    } else if (data < 0) {
      data = at;  // no word on holes here: everything is data
    }
    // Data begins beyond `at`, so the gap is a hole: only `at` moves on, and the copy is left
    // unwritten there.
    if (data > at) {
      at = std::min(data, end);
      ends_in_hole = true;
      continue;
    }
    off_t hole = lseek(from, at, SEEK_HOLE);
    // If SEEK_HOLE fails or does not move forward, the rest of the range is taken as data.
    if (hole < 0 || hole <= at) hole = end;
    const off_t piece = std::min(hole, end) - at;
    // Both files are set to the piece's start, because skipped holes left their positions behind.
    // For example, with start 100 and target_start 0, `at` 4196 puts `to` at 4096.
    if (lseek(from, at, SEEK_SET) < 0 || lseek(to, target_start + (at - start), SEEK_SET) < 0) {
      ec = LastError();
      return;
    }
    MoveData(from, to, static_cast<std::uint64_t>(piece), ec);
    at += piece;
    ends_in_hole = false;
  }
  if (ec) return;
  const off_t target_end = target_start + (end - start);
  if (lseek(from, end, SEEK_SET) < 0 || lseek(to, target_end, SEEK_SET) < 0 ||
      (ends_in_hole && ftruncate(to, target_end) != 0)) {
    ec = LastError();
  }
}

}  // namespace velunar::platform
