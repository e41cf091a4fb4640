#!/usr/bin/env bash
# Installs what is missing, builds Velunar and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/ui/window/velunar ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a build/release/ui/window/velunar "$@"
  fi
  exec build/release/ui/window/velunar "$@"
fi
exec build/release/cli/velunar-sync "${@:---help}"
