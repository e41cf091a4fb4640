#!/bin/bash
# Runs a Windows program under Wine:  wine-run.sh FOLDER PROGRAM [ARGUMENT...]
# FOLDER (inside the build tree) holds the one Wine prefix of the build and a
# compiled tr_TR.UTF-8 locale; both are made on first use. Wine takes its code
# pages and its user locale from the Unix locale, so every program runs under
# Turkish settings, as on a Turkish Windows.
#
# Wine starts slowly: the first program of a prefix boots it (about 6 s), and
# every start without a running wineserver costs about 1 s. So the first call
# starts a wineserver that stays for a minute after its last program, and
# boots the prefix with its output to /dev/null: the services that the first
# Wine process starts inherit its output, and a caller reading a pipe (CTest,
# test discovery) would otherwise wait for them forever. For the same reason
# the server and those services get no other open file of the caller: a lock
# held by whoever started the run would stay held as long as they live.
set -eu
folder=$1
shift
wine_dir=/usr/lib/wine
# No Mono or Gecko download; no menu entry or file association on this
# machine for a shortcut that a program (the installer) makes in the prefix.
export WINEPREFIX="$folder/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LOCPATH="$folder/locale"
# Nothing below the window needs a screen; without one, no dialog of Wine's
# own (the prefix update, say) can appear and wait. The window's tests name
# their X display in VELUNAR_WINE_DISPLAY, and use a prefix of their own:
# the first program of a prefix decides for all whether there is a screen.
if [ -n "${VELUNAR_WINE_DISPLAY:-}" ]; then
  export DISPLAY=$VELUNAR_WINE_DISPLAY
  unset WAYLAND_DISPLAY
else
  unset DISPLAY WAYLAND_DISPLAY
fi

# The first boot of a fresh prefix has ended with a failed status while its
# log showed a complete boot (once, in CI, before the first test). A second
# boot tells such a stumble from a Wine that cannot start: it fails again.
boot_prefix() {
  local status=0
  "$wine_dir/wine64" wineboot || status=$?
  [ "$status" -eq 0 ] && return 0
  echo "wine-run.sh: wineboot failed ($status); booting once more" >&2
  "$wine_dir/wine64" wineboot
}

start_wine() {
  local fd
  for fd in /proc/self/fd/*; do
    fd=${fd##*/}
    [ "$fd" -gt 2 ] && eval "exec $fd>&-"
  done
  local status=0
  "$wine_dir/wineserver" -p60 || status=$?
  case $status in
    0) boot_prefix ;;                  # a new server: its services start now
    2) ;;                              # one is running for this prefix
    *) echo "wine-run.sh: wineserver failed ($status)" >&2; return 1 ;;
  esac
}

mkdir -p "$WINEPREFIX" "$LOCPATH"
(
  flock 9
  if [ ! -e "$LOCPATH/tr_TR.UTF-8/LC_CTYPE" ]; then
    localedef -i tr_TR -f UTF-8 "$LOCPATH/tr_TR.UTF-8" >/dev/null 2>&1 || {
      echo "wine-run.sh: cannot make the tr_TR.UTF-8 locale (Debian package locales)" >&2
      exit 1
    }
  fi
  (export LC_ALL=tr_TR.UTF-8; start_wine) </dev/null >/dev/null 2>"$folder/start.log" || { cat "$folder/start.log" >&2; exit 1; }
  grep -h '^wine-run.sh: ' "$folder/start.log" >&2 || true  # a second boot is never silent
) 9>"$folder/lock"
export LC_ALL=tr_TR.UTF-8
# The program runs as a child of this shell, not in its place. Run in its
# place, as CTest's own child, about one test in two thousand ended within a
# fraction of a second with no output and a failed status (4 in some 8,000
# runs; none in some 11,000 runs as a child). Should this shell be killed (a
# caller's timeout), the program dies with it.
status=0
setpriv --pdeathsig KILL "$wine_dir/wine64" "$@" || status=$?
exit $status
