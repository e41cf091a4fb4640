#!/bin/bash
# Windows programs under Wine on a screen of their own with a window manager,
# as a person's screen has one:
#   wine-x11-run.sh start FOLDER                  Xvfb on a free display with openbox
#                                                 (tests/ui/x_session.sh, the screen of
#                                                 the Linux window's tests)
#   wine-x11-run.sh FOLDER PROGRAM [ARGUMENT...]  runs the program there (wine-run.sh)
#   wine-x11-run.sh stop FOLDER                   the Wine server, then the screen
# The Wine prefix in FOLDER belongs to that screen alone: its Wine server and
# desktop are started on it and stopped before it, so no desktop outlives its
# screen. A program run while no screen is started (CTest asking a test program
# for its tests) runs without one, and start stops the Wine server that such a
# run left. Runs on one FOLDER must not overlap (CTest: RESOURCE_LOCK).
set -u
here=$(cd "$(dirname "$0")" && pwd)
session=$here/../tests/ui/x_session.sh

stop_wine() {
  [ -d "$WINEPREFIX" ] || return 0
  /usr/lib/wine/wineserver -k 2>/dev/null
  /usr/lib/wine/wineserver -w 2>/dev/null
  return 0
}

case $1 in
  start | stop)
    folder=$2
    mkdir -p "$folder"
    export WINEPREFIX="$folder/prefix"
    stop_wine
    if [ "$1" = start ]; then
      exec "$session" start "$folder/x-session"
    fi
    exec "$session" stop "$folder/x-session"
    ;;
esac
folder=$1
shift
display=
[ -s "$folder/x-session/display" ] && display=$(cat "$folder/x-session/display")
VELUNAR_WINE_DISPLAY=$display exec "$here/wine-run.sh" "$folder" "$@"
