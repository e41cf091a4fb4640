#!/usr/bin/env bash
# Installs what is missing, builds Velunar and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
# Only the programs it may start: the window, and the command it falls back
# to when the window is not built (no Qt).
targets=(velunar-sync)
if grep -q '^VELUNAR_GUI:BOOL=ON' build/release/CMakeCache.txt; then
  targets+=(velunar)
fi
cmake --build --preset release --target "${targets[@]}"
if [ -x build/release/ui/qt/velunar ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a build/release/ui/qt/velunar "$@"
  fi
  exec build/release/ui/qt/velunar "$@"
fi
exec build/release/cli/velunar-sync "${@:---help}"
