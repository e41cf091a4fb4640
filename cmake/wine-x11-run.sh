#!/bin/bash
# Runs a Windows program under Wine on an X server of its own:
#   wine-x11-run.sh FOLDER PROGRAM [ARGUMENT...]
# For programs that need real windows: an Xvfb on a free display, and a Wine
# prefix in FOLDER (as wine-run.sh makes it) whose server and desktop belong
# to that display alone. Both are stopped when the program ends, so a later
# run never meets a desktop whose screen is gone; runs on one FOLDER must
# not overlap (CTest: RESOURCE_LOCK). The program's exit status is returned.
set -u
folder=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$folder"
export WINEPREFIX="$folder/prefix"

xvfb_pid=
stop() {
  # The Wine server first: its desktop process holds the X connection.
  [ -d "$WINEPREFIX" ] && /usr/lib/wine/wineserver -k 2>/dev/null
  /usr/lib/wine/wineserver -w 2>/dev/null
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap stop EXIT

# A server left from a run that was killed has a desktop on a dead screen.
[ -d "$WINEPREFIX" ] && /usr/lib/wine/wineserver -k 2>/dev/null
rm -f "$folder/display.number"
# Xvfb picks a free display itself and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display.number" \
  </dev/null >"$folder/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 600); do
  [ -s "$folder/display.number" ] && break
  sleep 0.05
done
if [ ! -s "$folder/display.number" ]; then
  echo "wine-x11-run.sh: Xvfb did not start:" >&2
  cat "$folder/xvfb.log" >&2
  exit 1
fi
VELUNAR_WINE_DISPLAY=":$(head -1 "$folder/display.number")" "$here/wine-run.sh" "$folder" "$@"
status=$?
exit $status
