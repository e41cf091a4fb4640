#!/usr/bin/env bash
# Builds the Windows packages from the cross-built Windows programs:
#   build/windows/package/velunar-<version>-win64-setup.exe  the installer
#   build/windows/package/velunar-<version>-win64.zip        the programs alone
# They carry every program that the Windows build makes (each named by
# velunar_windows_program in its CMakeLists.txt). ./test.sh --windows builds
# them too and installs and uninstalls the installer under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows
cmake --preset windows >/dev/null
cmake --build --preset windows --target velunar_windows_packages
ls build/windows/package/*-setup.exe build/windows/package/*.zip
