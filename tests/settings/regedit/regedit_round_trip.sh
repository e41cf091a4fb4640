#!/usr/bin/env bash
# The registry file between the program and Wine's regedit: a file that the
# program writes, holding Turkish letters, is imported by `regedit /S` with
# every letter right; regedit's own export (`regedit /E`), with an expandable
# text that `reg add` stored, is read by the program directly.
#   regedit_round_trip.sh SETTINGS_DRIVER WORK_FOLDER
# Exits 77 (skipped) where Debian's wine64 is not installed, unless
# VELUNAR_WINE=1 asks for it (CI), where a missing Wine is a failure.
set -euo pipefail
driver=$1
work=$2

loader=$(command -v wine64 || true)
[ -z "$loader" ] && [ -x /usr/lib/wine/wine64 ] && loader=/usr/lib/wine/wine64
server=$(command -v wineserver || true)
[ -z "$server" ] && [ -x /usr/lib/wine/wineserver ] && server=/usr/lib/wine/wineserver
if [ -z "$loader" ] || [ -z "$server" ]; then
  if [ "${VELUNAR_WINE:-}" = 1 ]; then
    echo "FAILED: VELUNAR_WINE=1 but wine64 is not installed (scripts/install-deps.sh)" >&2
    exit 1
  fi
  echo "SKIPPED: wine64 is not installed; VELUNAR_WINE=1 scripts/install-deps.sh installs it"
  exit 77
fi

# One prefix, kept in the build folder between runs (a new one takes several seconds).
mkdir -p "$work/prefix"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '"$server" -k >/dev/null 2>&1 || true' EXIT
"$server" -p >/dev/null 2>&1
# The first Wine process starts services that inherit its output: never a pipe.
# A fresh prefix's first boot has been seen to fail once though it had booted
# (cmake/wine-run.sh); a Wine that cannot start fails the second boot too.
"$loader" wineboot -i >/dev/null 2>&1 || {
  echo "wineboot failed ($?); booting once more" >&2
  "$loader" wineboot -i >/dev/null 2>&1
}

key='HKEY_LOCAL_MACHINE\Software\KORVAT RODUVEZ\Velunar\1.0'
source_folder='/home/ayşe/Belgeler/İĞÜŞÖÇ ığüşöç'
target_folder='/media/yedek/Çalışma'
written="$work/yazilan.reg"
exported="$work/disa-aktarilan.reg"
rm -f "$written" "$exported"
"$loader" reg delete "$key" /f >/dev/null 2>&1 || true

# 1. The program writes; regedit imports.
VELUNAR_REGISTRY="$written" "$driver" write "$source_folder" "$target_folder"
"$loader" regedit /S "Z:${written//\//\\}" >/dev/null 2>&1
"$loader" reg add "$key" /v Yol /t REG_EXPAND_SZ /d '%PATH%;C:\Araçlar' /f >/dev/null 2>&1
"$loader" regedit /E "Z:${exported//\//\\}" "$key" >/dev/null 2>&1

# 2. What regedit holds, read independently of the program: its export in UTF-16LE.
[ "$(head -c 2 "$exported" | od -An -tx1 | tr -d ' ')" = fffe ] || {
  echo "FAILED: regedit's export does not begin with the UTF-16LE byte order mark" >&2
  exit 1
}
text=$(tail -c +3 "$exported" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r')
for line in '"KaynakDizin"="/home/ayşe/Belgeler/İĞÜŞÖÇ ığüşöç"' \
            '"HedefDizin"="/media/yedek/Çalışma"'; do
  grep -qxF "$line" <<<"$text" || {
    echo "FAILED: regedit did not import $line; it holds:" >&2
    echo "$text" >&2
    exit 1
  }
done

# 3. The program reads regedit's export directly.
check() {
  local got
  got=$(VELUNAR_REGISTRY="$exported" "$driver" read "$1")
  if [ "$got" != "$2" ]; then
    echo "FAILED: $1 read from regedit's export as '$got', expected '$2'" >&2
    exit 1
  fi
}
check KaynakDizin '/home/ayşe/Belgeler/İĞÜŞÖÇ ığüşöç'
check HedefDizin '/media/yedek/Çalışma'
check Yol '%PATH%;C:\Araçlar'
echo "regedit round trip: passed"
