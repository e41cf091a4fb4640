#!/bin/bash
# Runs a Windows program under Wine on an X server of its own, with a window
# manager, as a person's screen has one:
#   wine-x11-run.sh FOLDER PROGRAM [ARGUMENT...]
# For programs that need real windows: Xvfb on a free display with openbox on
# it (tests/ui/x_session.sh, the screen of the Linux window's tests), and a
# Wine prefix in FOLDER (as wine-run.sh makes it) whose server and desktop
# belong to that display alone. All of it is stopped when the program ends, so
# a later run never meets a desktop whose screen is gone; runs on one FOLDER
# must not overlap (CTest: RESOURCE_LOCK). The program's exit status is
# returned.
set -u
folder=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
session=$here/../tests/ui/x_session.sh
mkdir -p "$folder"
export WINEPREFIX="$folder/prefix"

stop() {
  # The Wine server first: its desktop process holds the X connection.
  [ -d "$WINEPREFIX" ] && /usr/lib/wine/wineserver -k 2>/dev/null
  /usr/lib/wine/wineserver -w 2>/dev/null
  "$session" stop "$folder/x-session"
}
trap stop EXIT

# A server left from a run that was killed has a desktop on a dead screen.
[ -d "$WINEPREFIX" ] && /usr/lib/wine/wineserver -k 2>/dev/null
"$session" start "$folder/x-session" >/dev/null || exit 1
VELUNAR_WINE_DISPLAY=$(cat "$folder/x-session/display") "$here/wine-run.sh" "$folder" "$@"
status=$?
exit $status
