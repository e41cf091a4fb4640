#!/usr/bin/env bash
# Builds the Debian package: build/package/velunar_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
cpack --config build/release/CPackConfig.cmake -B build/package >/dev/null
ls build/package/*.deb
