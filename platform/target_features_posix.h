// What a target's file system can do, learned while a copy writes to it, and
// how it is reached: on this machine's disks or over a network.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/file_system.h"
#include "platform/file_system_posix.h"

namespace velunar::platform {

// The features of a copy's commit that some file systems lack (FAT has no
// hard links, an SSH file system no unnamed files and no rename that
// refuses to replace). Each is tried until a file system refuses it, and
// then not again on that mounted file system: a refusal costs a round trip
// to the server on a share. Learned per mount, so that one target on FAT
// never lowers the guarantees for another. Safe to use from several
// threads.
class FeatureMemory {
 public:
  enum class Feature : std::uint8_t { kUnnamedFiles, kHardLinks, kRenameNoReplace };

  // `offered`: what may be tried at all (tests switch features off).
  explicit FeatureMemory(PosixFeatures offered) : offered_(offered) {}

  // Whether the file system that holds the open folder may have it.
  bool May(int folder, Feature feature);
  // The file system that holds the open folder refused it.
  void Refused(int folder, Feature feature);
  // Nothing is offered anywhere any more (/proc is missing, say).
  void RefusedEverywhere(Feature feature);
  // The folder is closed: its descriptor may stand for another one next.
  void Forget(int folder);

 private:
  // A mounted file system: its mount id where the system tells it, else its
  // device.
  std::uint64_t MountOf(int folder);
  static bool& Slot(PosixFeatures& features, Feature feature);

  std::mutex mutex_;
  PosixFeatures offered_;
  std::unordered_map<int, std::uint64_t> mounts_;  // open folder -> its mount
  std::map<std::uint64_t, PosixFeatures> lacks_;   // mount -> what it refused (true: refused)
};

// Whether the file system that holds the open folder is reached over a
// network: NFS, SMB/CIFS, AFS, Ceph, 9P, or a FUSE file system that has no
// block device of its own (sshfs; not exfat-fuse or ntfs-3g on a disk).
StorageKind KindOfFolder(int folder);

}  // namespace velunar::platform
