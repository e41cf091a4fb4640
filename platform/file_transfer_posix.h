// Moving bytes between two open files on POSIX: inside the kernel where it
// can, through a buffer where it cannot, and around the holes of a sparse
// source so that they stay holes in the copy.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace velunar::platform {

// Reads up to `count` bytes, fewer only at the end of the file or on failure.
std::size_t ReadFully(int fd, void* buffer, std::size_t count, std::error_code& ec);
// Writes all `count` bytes unless a failure stops it.
std::size_t WriteFully(int fd, const void* data, std::size_t count, std::error_code& ec);

class FileTransfer {
 public:
  // Moves exactly `count` bytes from the current position of `from` to the
  // current position of `to`; both positions end `count` further on. With
  // `sparse`, the holes of `from` in that range are skipped in both files
  // (the copy must be a new file: what it skips stays unwritten).
  void Move(int from, int to, std::uint64_t count, bool sparse, std::error_code& ec);

 private:
  void MoveData(int from, int to, std::uint64_t count, std::error_code& ec);
  void MoveAroundHoles(int from, int to, std::uint64_t count, std::error_code& ec);
  std::atomic<bool> kernel_copy_ = true;  // false once the kernel has no copy_file_range
};

}  // namespace velunar::platform
