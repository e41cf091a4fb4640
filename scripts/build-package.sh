#!/usr/bin/env bash
# Builds the Debian package: build/package/velunar_<version>_<arch>.deb
# It packs the build that ./test.sh checks (preset ci: warnings as errors,
# optimised, its debug information stripped from the packaged programs), so
# that in CI one build serves the tests and the package.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci
cpack --config build/ci/CPackConfig.cmake -B build/package >/dev/null
ls build/package/*.deb
