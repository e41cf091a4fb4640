#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
#   ./test.sh            the optimised build
#   ./test.sh --sanitize the AddressSanitizer + UndefinedBehaviorSanitizer build
#   ./test.sh --headless every library and test that needs no Qt (-DVELUNAR_GUI=OFF)
#   ./test.sh --windows  the Windows programs (MinGW-w64), their tests under Wine
set -euo pipefail
cd "$(dirname "$0")"
preset=ci
[ "${1:-}" = "--sanitize" ] && preset=asan
[ "${1:-}" = "--headless" ] && preset=headless
if [ "${1:-}" = "--windows" ]; then
  scripts/install-deps.sh --windows
  cmake --preset windows >/dev/null
  cmake --build --preset windows
  status=0
  ctest --preset windows -j2 || status=$?
  # The Wine server of the build's prefix would otherwise stay for a minute.
  WINEPREFIX="$PWD/build/windows/wine/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  exit $status
fi
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j2
