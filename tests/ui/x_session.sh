#!/usr/bin/env bash
# A screen for the tests of what a person does: Xvfb on a free display with
# the openbox window manager on it.
#   x_session.sh start FOLDER   starts both; FOLDER/display holds ":N" once the
#                               window manager runs
#   x_session.sh stop FOLDER    stops both
set -euo pipefail
action=$1
folder=$2
mkdir -p "$folder"

stop() {
  for name in openbox xvfb; do
    [ -f "$folder/$name.pid" ] || continue
    pid=$(cat "$folder/$name.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$folder/$name.pid"
  done
  rm -f "$folder/display"
}

# Waits up to 30 seconds for a command to succeed.
wait_for() {
  for _ in $(seq 600); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

case $action in
  start)
    stop
    # Xvfb picks a free display itself and writes its number when it is ready.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
      3>"$folder/display.number" </dev/null >"$folder/xvfb.log" 2>&1 &
    echo $! >"$folder/xvfb.pid"
    if ! wait_for test -s "$folder/display.number"; then
      echo "Xvfb did not start:" >&2
      cat "$folder/xvfb.log" >&2
      stop
      exit 1
    fi
    display=":$(head -1 "$folder/display.number")"
    DISPLAY=$display setsid openbox --sm-disable </dev/null >"$folder/openbox.log" 2>&1 &
    echo $! >"$folder/openbox.pid"
    # The window manager announces itself on the root window.
    if ! wait_for bash -c "DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"; then
      echo "openbox did not start:" >&2
      cat "$folder/openbox.log" >&2
      stop
      exit 1
    fi
    echo "$display" >"$folder/display"
    echo "screen $display with openbox"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: x_session.sh start|stop FOLDER" >&2
    exit 2
    ;;
esac
