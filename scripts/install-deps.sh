#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Velunar
# need, skipping those already there. Runs as root or through sudo.
#   scripts/install-deps.sh            the Linux build
#   scripts/install-deps.sh --windows  the Windows cross build and Wine
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config       # the build
  libgtest-dev libgmock-dev              # unit tests
  libicu-dev                             # Unicode letter case for the text routines
  libbenchmark-dev                       # micro benchmarks
  qt6-base-dev qt6-translations-l10n     # the window and Qt's own dialogs in Turkish
  xvfb xauth                             # a screen for the window where there is none
  openbox x11-utils                      # a window manager on that screen for the tests of what a person does; xprop sees it start
  fonts-dejavu-core fonts-liberation     # stand-ins for the fonts that the window asks for
  rsync                                  # the peer of the copy benchmark
  dpkg-dev file                          # the Debian package: dependencies of the binaries
  python3                                # the Turkish manual page of velunar-sync, made from its --help
  lintian appstream desktop-file-utils   # tests/packaging/check-package.sh: the package as Debian checks it
  clang-format
  libcurl4-openssl-dev libx11-dev libxtst-dev libxfixes-dev  # system routines: downloads, X11 input
  xdg-utils                              # opening files and addresses with the desktop's program
  clang libclang-rt-dev                  # the libFuzzer targets under the sanitizers (scripts/fuzz.sh)
  exfat-fuse exfatprogs fusefat dosfstools ntfs-3g fuse3  # targets people copy onto, mounted by tests/cli/mounted_targets_test.sh
  sshfs openssh-server openssh-client procps  # an SSH share of this machine for the same test (pkill ends it)
)
# Wine's regedit checks that the registry file the program writes is one that
# regedit itself reads right (tests/settings/regedit). Wine is large (about
# 700 MB), so only CI (.ci/run sets VELUNAR_WINE=1) or whoever asks installs
# it; elsewhere that test is skipped and says so.
[ "${VELUNAR_WINE:-}" = 1 ] && packages+=(wine64)
if [ "${1:-}" = "--windows" ]; then
  packages=(
    cmake ninja-build
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64  # the cross compiler, Win32 headers, windres
    googletest                           # GoogleTest's sources, built for the target
    wine64                               # runs the tests
    locales                              # the tr_TR.UTF-8 locale that Wine runs under (cmake/wine-run.sh)
    nsis                                 # makensis: the Windows installer (packaging/windows)
    xvfb xauth openbox x11-utils xdotool # the window's tests: a screen, a window manager, keys through X
    fonts-dejavu-core fonts-liberation   # the stand-ins of the window's fonts, the same as on Linux
  )
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
