#!/usr/bin/env bash
# Checks the Debian package: its dependencies, its files, and that the
# programs it carries run from a scratch root.
set -euo pipefail
deb=${1:?usage: check-package.sh PACKAGE.deb}
fail() { echo "check-package: $*" >&2; exit 1; }

info=$(dpkg-deb --info "$deb")
grep -q '^ Package: velunar$' <<<"$info" || fail "package name"
grep -q '^ Version: 1.0$' <<<"$info" || fail "version"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for needed in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 fonts-dejavu-core \
    fonts-liberation qt6-translations-l10n; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/velunar ./usr/bin/velunar-sync ./usr/share/applications/velunar.desktop \
    ./usr/share/icons/hicolor/16x16/apps/velunar.png ./usr/share/icons/hicolor/32x32/apps/velunar.png \
    ./usr/share/icons/hicolor/48x48/apps/velunar.png \
    ./usr/share/icons/hicolor/scalable/apps/velunar.svg ./usr/share/man/man1/velunar-sync.1.gz; do
  grep -qx "$file" <<<"$contents" || fail "missing $file"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
[ "$("$root/usr/bin/velunar-sync" --version | head -1)" = "Velunar 1.0" ] || fail "--version"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/velunar.desktop"
fi
mkdir -p "$root/k/alt" && echo veri >"$root/k/alt/dosya"
"$root/usr/bin/velunar-sync" "$root/k" "$root/h" >/dev/null || fail "a mirror from the package"
cmp "$root/k/alt/dosya" "$root/h/alt/dosya" || fail "mirrored file differs"
echo "package OK: $deb"
