#!/usr/bin/env bash
# Times velunar-sync onto an SSH share of this machine against `cp -ru`,
# `rsync -r --update` and several `cp` at once, all through the same sshfs
# mount, interleaved, and prints medians and ratios against `cp -ru`.
#
#   bench/share_bench.sh [-r RUNS] [-f FILES] [-d FOLDERS] [-s SIZE] [-t TOOLS] [VELUNAR_SYNC]
#
#   -r RUNS     timed runs per tool and scenario (default 3; the table shows medians)
#   -f FILES    files in the tree (default 2000)
#   -d FOLDERS  folders they are spread over (default 40)
#   -s SIZE     bytes per file (default 4096)
#   -t TOOLS    what to time, blank-separated (default "velunar cp rsync cp8"):
#               velunar  velunar-sync SOURCE TARGET
#               cp       cp -ru SOURCE/. TARGET/     (the reference, always timed)
#               rsync    rsync -r --update SOURCE/ TARGET/
#               cpN      N `cp -ru` at once (xargs -P N), one for each folder of the tree
#   VELUNAR_SYNC  the program to time; else $VELUNAR_SYNC; else the release
#                 build, build/release/cli/velunar-sync (not built here)
#
# Runs as root: it starts an sshd of its own on a free port of 127.0.0.1 (its own
# configuration, host key and authorised key, all in a temporary folder; nothing
# under /etc/ssh or ~/.ssh is read or changed) and mounts a local folder through
# it with sshfs as a user would: no -o at all, so sshfs's defaults hold (3.7:
# names and attributes cached for 20 s by sshfs and 1 s by the kernel, missing
# names not cached, one SSH connection, no compression); ssh reads a
# configuration file of the bench's own (-F) that names the key and records no
# host key. The temporary folder (tree, share, mount point, keys) is removed at
# the end, also after a failure or Ctrl-C. Without root, FUSE, sshfs or sshd it
# is skipped (status 77).
#
# Scenarios: a first copy into an empty folder on the share, then a second run
# onto the full target (nothing to copy). Every timed run starts on a freshly
# mounted share (nothing cached from the run before, as when a person mirrors
# again another day) after a `sync`; the tools' order turns by one place each
# round. After every run the share's folder is compared with the source
# (`diff -r` on the server's side, so a hidden temporary file left behind counts
# too): a fast but wrong run fails the bench. velunar-sync's output goes to a
# log in the temporary folder, shown when it fails.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."

usage() { sed -n '6,18p' "$0" | sed 's/^# \{0,1\}//'; }
runs=3 files=2000 folders=40 size=4096 tools="velunar cp rsync cp8"
while getopts 'r:f:d:s:t:h' option; do
  case $option in
    r) runs=$OPTARG ;;
    f) files=$OPTARG ;;
    d) folders=$OPTARG ;;
    s) size=$OPTARG ;;
    t) tools=$OPTARG ;;
    h) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
for number in "$runs" "$files" "$folders" "$size"; do
  [[ $number =~ ^[0-9]+$ && $number -gt 0 ]] || { echo "not a positive number: $number" >&2; exit 2; }
done
read -ra tools <<<"$tools"
[[ " ${tools[*]} " == *" cp "* ]] || tools=(cp "${tools[@]}")
for tool in "${tools[@]}"; do
  [[ $tool =~ ^(velunar|cp|rsync|cp[1-9][0-9]*)$ ]] || { echo "unknown tool: $tool" >&2; exit 2; }
done

skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "mounting the share needs root"
[ -c /dev/fuse ] || skip "no /dev/fuse"
for command in sshfs /usr/sbin/sshd ssh ssh-keygen fusermount python3; do
  command -v "$command" >/dev/null || skip "$command is missing (scripts/install-deps.sh installs it)"
done
[[ " ${tools[*]} " != *" rsync "* ]] || command -v rsync >/dev/null ||
  skip "rsync is missing (scripts/install-deps.sh installs it)"

sync_program=${1:-${VELUNAR_SYNC:-build/release/cli/velunar-sync}}
[[ $sync_program == /* || ! -e $here/$sync_program ]] || sync_program=$here/$sync_program
if [[ " ${tools[*]} " == *" velunar "* ]]; then
  [ -x "$sync_program" ] || {
    echo "no velunar-sync at $sync_program; build it with" >&2
    echo "  cmake --preset release && cmake --build --preset release --target velunar-sync" >&2
    exit 1
  }
  sync_program=$(realpath "$sync_program")
fi

# --- The temporary folder, the server and the share ----------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/velunar-share-bench.XXXXXX")
sshd_pid='' sshfs_pid=''
unmount() {
  if mountpoint -q "$work/mnt"; then
    fusermount -u "$work/mnt" 2>/dev/null || umount -l "$work/mnt"
  fi
  if [ -n "$sshfs_pid" ]; then
    for _ in $(seq 50); do kill -0 "$sshfs_pid" 2>/dev/null || break; sleep 0.1; done
    kill "$sshfs_pid" 2>/dev/null || true
    wait "$sshfs_pid" 2>/dev/null || true
    sshfs_pid=''
  fi
}
cleanup() {
  trap - EXIT INT TERM
  unmount
  if [ -n "$sshd_pid" ]; then
    kill "$sshd_pid" 2>/dev/null || true
    wait "$sshd_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$work/ssh" "$work/share" "$work/mnt"
# sshd's privilege separation folder; the openssh-server package's service makes it too.
mkdir -p /run/sshd
ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/host" >/dev/null
ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/client" >/dev/null
cp "$work/ssh/client.pub" "$work/ssh/authorized_keys"
user=$(id -un)
# The SFTP server of a stock Debian sshd.
sftp_server=/usr/lib/openssh/sftp-server
[ -x "$sftp_server" ] || sftp_server=internal-sftp
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
start_sshd() {
  for _ in 1 2 3 4 5; do
    port=$(free_port)
    cat >"$work/ssh/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $port
HostKey $work/ssh/host
AuthorizedKeysFile $work/ssh/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
StrictModes no
UsePAM no
Subsystem sftp $sftp_server
PidFile none
EOF
    /usr/sbin/sshd -D -f "$work/ssh/sshd_config" -E "$work/ssh/sshd.log" &
    sshd_pid=$!
    for _ in $(seq 50); do
      (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
      kill -0 "$sshd_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$sshd_pid" 2>/dev/null || true
    wait "$sshd_pid" 2>/dev/null || true
    sshd_pid=''
  done
  return 1
}
start_sshd || { echo "sshd did not start: $(tail -5 "$work/ssh/sshd.log")" >&2; exit 1; }
# The client reads this file only, not ~/.ssh/config, and records no host key.
cat >"$work/ssh/ssh_config" <<EOF
IdentityFile $work/ssh/client
IdentitiesOnly yes
StrictHostKeyChecking no
UserKnownHostsFile /dev/null
LogLevel ERROR
EOF
mount_share() {
  sshfs -f -F "$work/ssh/ssh_config" -p "$port" "$user@127.0.0.1:$work/share" "$work/mnt" \
    2>>"$work/sshfs.log" &
  sshfs_pid=$!
  for _ in $(seq 100); do
    mountpoint -q "$work/mnt" && return 0
    kill -0 "$sshfs_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "cannot mount the share: $(tail -5 "$work/sshfs.log") $(tail -5 "$work/ssh/sshd.log")" >&2
  exit 1
}
remount() { unmount; mount_share; }
mount_share
[ "$(stat -f -c %T "$work/mnt")" = fuseblk ] || [ "$(stat -f -c %t "$work/mnt")" = 65735546 ] ||
  { echo "the share is not a FUSE mount: $(stat -f -c '%T %t' "$work/mnt")" >&2; exit 1; }

# --- The tree and the tools ------------------------------------------------------
python3 bench/make_tree.py share "$work/tree" "$files" "$folders" "$size" >/dev/null
cat "$work"/tree/*/* >/dev/null

label() {
  case $1 in
    velunar) echo "velunar-sync" ;;
    cp) echo "cp -ru" ;;
    rsync) echo "rsync -r --update (through the mount)" ;;
    cp*) echo "${1#cp} \`cp\` at once (xargs -P${1#cp})" ;;
  esac
}
# N `cp -ru` at once, one for each entry at the top of the tree (its folders),
# as a person would split the work: each copies a folder as `cp -ru` does.
copy_parallel() {  # ways source target
  find "$2" -mindepth 1 -maxdepth 1 -print0 | xargs -0 -r -P "$1" -n 1 cp -ru -t "$3"
}
run_tool() {  # tool source target
  case $1 in
    velunar)
      "$sync_program" "$2" "$3" >"$work/velunar.log" 2>&1 || {
        echo "velunar-sync failed ($?):" >&2
        tail -20 "$work/velunar.log" >&2
        return 1
      }
      ;;
    cp) cp -ru "$2/." "$3/" ;;
    rsync) rsync -r --update "$2/" "$3/" ;;
    cp*) copy_parallel "${1#cp}" "$2" "$3" ;;
  esac
}
now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

declare -A times
timed() {  # tool scenario target-name
  sync
  remount
  local start
  start=$(now)
  run_tool "$1" "$work/tree" "$work/mnt/$3"
  times[$2-$1]+="$(($(now) - start)) "
  diff -rq "$work/tree" "$work/share/$3" >&2 ||
    { echo "$(label "$1"), $2: the share's copy differs from the source" >&2; exit 1; }
}

echo "Mirroring onto an sshfs share of 127.0.0.1: $files files of $size bytes in" \
  "$folders folders, medians of $runs interleaved runs"
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, $(uname -sr)," \
  "$(sshfs --version 2>&1 | grep -i "^sshfs version"), load average $(cut -d" " -f1-3 /proc/loadavg)"
for ((round = 0; round < runs; round++)); do
  for ((k = 0; k < ${#tools[@]}; k++)); do
    tool=${tools[(k + round) % ${#tools[@]}]}
    name=$tool-$round
    mkdir "$work/mnt/$name"
    timed "$tool" first "$name"
    timed "$tool" nothing "$name"
    rm -rf "${work:?}/share/$name"
  done
done
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"

for scenario in first nothing; do
  declare -A med=()
  for tool in "${tools[@]}"; do
    med[$tool]=$(tr ' ' '\n' <<<"${times[$scenario-$tool]}" | grep . | median)
  done
  echo
  [ "$scenario" = first ] && echo "| first copy | seconds | vs \`cp -ru\` |" ||
    echo "| nothing to copy | seconds | vs \`cp -ru\` |"
  echo "|---|---|---|"
  for tool in "${tools[@]}"; do
    awk -v l="$(label "$tool")" -v t="${med[$tool]}" -v c="${med[cp]}" -v ref="$([ "$tool" = cp ] && echo 1)" \
      'BEGIN {printf "| %s | %.2f | %s |\n", l, t / 1e9, ref ? "1" : sprintf("%.2fx", t / c)}'
  done
done
echo
echo "Every run in seconds (first copy / nothing to copy):"
for tool in "${tools[@]}"; do
  printf '  %-40s %s / %s\n' "$(label "$tool")" \
    "$(for t in ${times[first-$tool]}; do awk -v t="$t" 'BEGIN {printf "%.2f ", t / 1e9}'; done)" \
    "$(for t in ${times[nothing-$tool]}; do awk -v t="$t" 'BEGIN {printf "%.2f ", t / 1e9}'; done)"
done
