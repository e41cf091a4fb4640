#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
#   ./test.sh            the optimised build
#   ./test.sh --sanitize the AddressSanitizer + UndefinedBehaviorSanitizer build
#   ./test.sh --headless every library and test that needs no Qt (-DVELUNAR_GUI=OFF)
set -euo pipefail
cd "$(dirname "$0")"
preset=ci
[ "${1:-}" = "--sanitize" ] && preset=asan
[ "${1:-}" = "--headless" ] && preset=headless
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j2
