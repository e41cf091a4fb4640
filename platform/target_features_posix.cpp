#include "platform/target_features_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace velunar::platform {

bool& FeatureMemory::Slot(PosixFeatures& features, Feature feature) {
  switch (feature) {
    case Feature::kUnnamedFiles:
      return features.unnamed_files;
    case Feature::kHardLinks:
      return features.hard_links;
    case Feature::kRenameNoReplace:
      break;
  }
  return features.rename_noreplace;
}

std::uint64_t FeatureMemory::MountOf(int folder) {
  if (const auto known = mounts_.find(folder); known != mounts_.end()) return known->second;
  std::uint64_t mount = 0;
#ifdef STATX_MNT_ID
  struct statx about {};
  if (statx(folder, "", AT_EMPTY_PATH, STATX_MNT_ID, &about) == 0 &&
      (about.stx_mask & STATX_MNT_ID) != 0) {
    mount = about.stx_mnt_id | (std::uint64_t{1} << 63);
  }
#endif
  if (mount == 0) {
    struct stat st {};
    if (fstat(folder, &st) == 0) mount = static_cast<std::uint64_t>(st.st_dev);
  }
  mounts_.emplace(folder, mount);
  return mount;
}

bool FeatureMemory::May(int folder, Feature feature) {
  const std::lock_guard lock(mutex_);
  if (!Slot(offered_, feature)) return false;
  const auto lacks = lacks_.find(MountOf(folder));
  return lacks == lacks_.end() || !Slot(lacks->second, feature);
}

void FeatureMemory::Refused(int folder, Feature feature) {
  const std::lock_guard lock(mutex_);
  auto [lacks, added] = lacks_.try_emplace(MountOf(folder), PosixFeatures{false, false, false});
  Slot(lacks->second, feature) = true;
}

void FeatureMemory::RefusedEverywhere(Feature feature) {
  const std::lock_guard lock(mutex_);
  Slot(offered_, feature) = false;
}

void FeatureMemory::Forget(int folder) {
  const std::lock_guard lock(mutex_);
  mounts_.erase(folder);
}

StorageKind KindOfFolder(int folder) {
  struct statfs about {};
  struct stat st {};
  if (fstatfs(folder, &about) != 0 || fstat(folder, &st) != 0) return StorageKind::kLocal;
  // The magic numbers of linux/magic.h, written out: not every C library
  // has them all.
  constexpr std::uint64_t kNfs = 0x6969, kSmb = 0x517B, kSmb2 = 0xFE534D42, kCifs = 0xFF534D42,
                          kAfs = 0x5346414F, kCeph = 0x00C36400, kNineP = 0x01021997,
                          kFuse = 0x65735546;
  const auto type = static_cast<std::uint64_t>(static_cast<std::uint32_t>(about.f_type));
  if (type == kNfs || type == kSmb || type == kSmb2 || type == kCifs || type == kAfs ||
      type == kCeph || type == kNineP) {
    return StorageKind::kNetwork;
  }
  // A FUSE file system on a disk is mounted as "fuseblk", with the disk's
  // device; one without a device of its own has an anonymous one (major 0).
  if (type == kFuse && major(st.st_dev) == 0) return StorageKind::kNetwork;
  return StorageKind::kLocal;
}

}  // namespace velunar::platform
