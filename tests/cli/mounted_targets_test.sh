#!/bin/bash
# velunar-sync onto the file systems people copy onto, mounted here: exFAT
# (exfat-fuse on a loop device) and FAT32 (fusefat), which compare names
# without case and refuse some names, NTFS (ntfs-3g) and an SSH share of this
# machine (sshfs to an sshd on 127.0.0.1), which take every name as it is.
#   mounted_targets_test.sh VELUNAR_SYNC
# Needs root, FUSE and loop devices; without them it is skipped (status 77)
# and says why.
set -u
sync=$1
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "mounting needs root"
[ -c /dev/fuse ] || skip "no /dev/fuse"
for tool in losetup mkfs.exfat mount.exfat-fuse mkfs.vfat fusefat mkntfs ntfs-3g sshfs \
    /usr/sbin/sshd ssh-keygen fusermount; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh installs it)"
done

work=$(mktemp -d)
loop=
sshd_pid=
cleanup() {
  for point in "$work"/mnt/*; do
    mountpoint -q "$point" && { fusermount -u "$point" 2>/dev/null || umount -l "$point"; }
  done
  [ -n "$loop" ] && losetup -d "$loop" 2>/dev/null
  [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL [$1]: $2"
  failures=$((failures + 1))
}

# --- The file systems -------------------------------------------------------
mkdir -p "$work/mnt"/{exfat,fat32,ntfs,sshfs} "$work/images" "$work/share"
truncate -s 64M "$work/images/exfat" "$work/images/fat32" "$work/images/ntfs"
mkfs.exfat "$work/images/exfat" >/dev/null || skip "mkfs.exfat failed"
loop=$(losetup -f --show "$work/images/exfat" 2>/dev/null) || skip "no loop device"
mount.exfat-fuse "$loop" "$work/mnt/exfat" >/dev/null 2>&1 || skip "cannot mount exFAT through FUSE"
mkfs.vfat -F 32 "$work/images/fat32" >/dev/null
fusefat -o rw+ "$work/images/fat32" "$work/mnt/fat32" >/dev/null 2>&1 || skip "cannot mount FAT32"
mkntfs -q -F "$work/images/ntfs" >/dev/null 2>&1
ntfs-3g "$work/images/ntfs" "$work/mnt/ntfs" >/dev/null 2>&1 || skip "cannot mount NTFS"

# An sshd of the test's own on a free port of 127.0.0.1, with keys made now.
mkdir -p "$work/ssh" /run/sshd
ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/host" >/dev/null
ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/client" >/dev/null
cp "$work/ssh/client.pub" "$work/ssh/authorized_keys"
port=$((20000 + RANDOM % 20000))
cat >"$work/ssh/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $port
HostKey $work/ssh/host
AuthorizedKeysFile $work/ssh/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
StrictModes no
Subsystem sftp internal-sftp
PidFile $work/ssh/sshd.pid
EOF
/usr/sbin/sshd -D -f "$work/ssh/sshd_config" -E "$work/ssh/sshd.log" &
sshd_pid=$!
sshfs_options="IdentityFile=$work/ssh/client,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null"
mount_share() {
  for _ in $(seq 50); do
    sshfs -p "$port" -o "$sshfs_options" "root@127.0.0.1:$work/share" "$work/mnt/sshfs" \
      2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
mount_share || skip "cannot mount the SSH share (log: $(cat "$work/ssh/sshd.log"))"

# --- The cases --------------------------------------------------------------
# One row per file system: whether it takes two names that differ only in
# letter case for one, whether it refuses a ":" in a name, and whether it
# holds only names in ASCII (fusefat).
rows=("exfat 1 1 0" "fat32 1 1 1" "ntfs 0 0 0" "sshfs 0 0 0")

# Lines as the user reads them.
copied() { printf '"%s"  dosyası kopyalandı..\n' "$1"; }
failed() { printf '"%s"  dosyası kopyalanamadı!..\n' "$1"; }
not_made() { printf '"%s"  klasörü hedefte oluşturulamadı!..\n' "$1"; }
frame() {
  printf 'Kopyalama İçin Hazırlanıyor..\nKopyalama İşlemi Başladı..\n\n'
  cat
  printf '\n%s\n' "$1"
}

src=$work/src
mkdir -p "$src/ikiz" "$src/iki/Alt" "$src/iki/ALT" "$src/a:b" "$src/klasör0" "$src/son"
printf 'küçük harfle' >"$src/ikiz/rapor.txt"
printf 'BÜYÜK HARFLE' >"$src/ikiz/RAPOR.txt"
printf 'b' >"$src/iki/ALT/b"
printf 'a' >"$src/iki/Alt/a"
printf 'k' >"$src/klasör0/k"
printf 'x' >"$src/a:b/x"
printf 's' >"$src/son/s"
# Made a while ago, as the files one mirrors are: FAT keeps times in steps of
# two seconds, so a copy made in the same two seconds as its source would
# look older than the source.
find "$src" -type f -exec touch -d '2 hours ago' {} +

for row in "${rows[@]}"; do
  read -r fs case_blind refuses_colon ascii_only <<<"$row"
  target=$work/mnt/$fs/yedek
  # The walk takes names in byte order: "ALT" before "Alt", "RAPOR.txt"
  # before "rapor.txt", "a:b" first of the folders.
  expected=$(
    {
      if [ "$refuses_colon" = 1 ]; then not_made "$src/a:b/"; else copied "$src/a:b/x"; fi
      copied "$src/iki/ALT/b"
      if [ "$case_blind" = 1 ]; then not_made "$src/iki/Alt/"; else copied "$src/iki/Alt/a"; fi
      copied "$src/ikiz/RAPOR.txt"
      if [ "$case_blind" = 1 ]; then failed "$src/ikiz/rapor.txt"; else copied "$src/ikiz/rapor.txt"; fi
      if [ "$ascii_only" = 1 ]; then not_made "$src/klasör0/"; else copied "$src/klasör0/k"; fi
      copied "$src/son/s"
    } | if [ "$case_blind$refuses_colon" = 00 ]; then frame 'Kopyalama İşlemi Tamamlandı..'; else
      frame 'Kopyalama İşlemi Hatalarla Tamamlandı!..'; fi
  )
  want_status=1
  [ "$case_blind$refuses_colon" = 00 ] && want_status=0

  out=$("$sync" "$src" "$target" 2>"$work/err")
  status=$?
  [ "$out" = "$expected" ] || fail "$fs first run" "lines:"$'\n'"$out"$'\n'"expected:"$'\n'"$expected"
  [ "$status" = "$want_status" ] || fail "$fs first run" "exit status $status, expected $want_status"
  # Nothing merged: the first spelling keeps its own bytes.
  [ "$(cat "$target/ikiz/RAPOR.txt")" = "BÜYÜK HARFLE" ] || fail "$fs" "RAPOR.txt was overwritten"
  [ "$(cat "$target/iki/ALT/b")" = "b" ] || fail "$fs" "ALT/b is missing"
  if [ "$case_blind" = 1 ] && [ -e "$target/iki/ALT/a" ]; then
    fail "$fs" "Alt was merged into ALT"
  fi
  # No temporary file of ours is left behind.
  leftovers=$(find "$target" -name '.velunar-*')
  [ -z "$leftovers" ] || fail "$fs" "temporary files left: $leftovers"

  # A second run over the unchanged tree copies nothing, and fails again
  # only what the target cannot take.
  out=$("$sync" "$src" "$target" 2>/dev/null)
  status=$?
  second=$(grep -c 'dosyası kopyalandı' <<<"$out")
  [ "$second" = 0 ] || fail "$fs second run" "$second files copied again:"$'\n'"$out"
  [ "$status" = "$want_status" ] || fail "$fs second run" "exit status $status"
done

# The share goes away in the middle of a run: the run ends once, with the
# reason, instead of a failed line for every file left; what arrived is whole.
flat=$work/flat
mkdir -p "$flat"
for i in $(seq -w 1 400); do head -c 20000 /dev/urandom >"$flat/dosya$i"; done
target=$work/mnt/sshfs/düz
(
  while [ "$(find "$work/share/düz" -maxdepth 1 -name 'dosya*' 2>/dev/null | wc -l)" -lt 100 ]; do
    sleep 0.02
  done
  pkill -KILL -f "sshfs -p $port" 2>/dev/null
) &
watcher=$!
out=$("$sync" "$flat" "$target" 2>"$work/err")
status=$?
wait "$watcher"
[ "$status" = 2 ] || fail "share gone" "exit status $status, expected 2"
[ "$(tail -1 <<<"$out")" = "Kopyalama İşlemi Hata Nedeniyle Durdu!.." ] ||
  fail "share gone" "last line: $(tail -1 <<<"$out")"
failed_lines=$(grep -c 'kopyalanamadı' <<<"$out")
[ "$failed_lines" = 0 ] || fail "share gone" "$failed_lines failed lines instead of one stop:
$(grep 'kopyalanamadı' <<<"$out")
$(cat "$work/err")"
grep -q 'velunar-sync: .*düz/: ' "$work/err" || fail "share gone" "no reason: $(cat "$work/err")"
for file in "$work/share/düz"/dosya*; do
  cmp -s "$file" "$flat/${file##*/}" || fail "share gone" "${file##*/} arrived in part"
done
fusermount -u "$work/mnt/sshfs" 2>/dev/null || umount -l "$work/mnt/sshfs"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "every mounted target behaved"
