#!/usr/bin/env bash
# Checks the Debian package: its dependencies, its files, that the programs
# it carries run from a scratch root, and that lintian, appstreamcli and
# desktop-file-validate find nothing to say about it (errors, warnings).
set -euo pipefail
deb=${1:?usage: check-package.sh PACKAGE.deb}
packaging=$(cd "$(dirname "$0")/../../packaging" && pwd)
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
    ./usr/share/icons/hicolor/scalable/apps/velunar.svg ./usr/share/metainfo/velunar.metainfo.xml \
    ./usr/share/doc/velunar/copyright ./usr/share/doc/velunar/changelog.gz \
    ./usr/share/man/man1/velunar-sync.1.gz ./usr/share/man/man1/velunar.1.gz \
    ./usr/share/man/tr/man1/velunar-sync.1.gz ./usr/share/man/tr/man1/velunar.1.gz; do
  grep -qx "$file" <<<"$contents" || fail "missing $file"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
[ "$("$root/usr/bin/velunar-sync" --version | head -1)" = "Velunar 1.0" ] || fail "--version"

# What Debian's and the desktops' own tools say. Each prints its findings;
# any finding of an error or a warning fails the check.
for tool in lintian appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
lintian --fail-on error,warning "$deb" || fail "lintian"
# Issues we decided to accept are lowered to pedantic, each with its reason in
# packaging/velunar.metainfo.overrides.
overrides=$(grep -vE '^(#|$)' "$packaging/velunar.metainfo.overrides" | awk '{print $1 "=pedantic"}' |
  paste -sd,)
appstreamcli validate-tree --no-net --strict ${overrides:+--override "$overrides"} "$root" ||
  fail "appstreamcli validate-tree"
desktop=$(desktop-file-validate "$root/usr/share/applications/velunar.desktop" 2>&1) ||
  fail "desktop-file-validate: $desktop"
[ -z "$desktop" ] || fail "desktop-file-validate: $desktop"

# The manual pages are each in one language: the Turkish ones have the
# Turkish section names and none of the English ones.
for page in velunar velunar-sync; do
  english=$(zcat "$root/usr/share/man/man1/$page.1.gz" | grep -E '^\.SH' || true)
  turkish=$(zcat "$root/usr/share/man/tr/man1/$page.1.gz" | grep -E '^\.SH' || true)
  grep -qxF '.SH NAME' <<<"$english" && grep -qxF '.SH DESCRIPTION' <<<"$english" ||
    fail "man1/$page.1 lacks NAME or DESCRIPTION"
  grep -qxF '.SH AD' <<<"$turkish" && grep -qxF '.SH AÇIKLAMA' <<<"$turkish" ||
    fail "tr/man1/$page.1 lacks AD or AÇIKLAMA"
  ! grep -qE '^\.SH "?(NAME|SYNOPSIS|DESCRIPTION|OPTIONS|EXIT STATUS|SEE ALSO)' <<<"$turkish" ||
    fail "tr/man1/$page.1 has an English section"
done
mkdir -p "$root/k/alt" && echo veri >"$root/k/alt/dosya"
"$root/usr/bin/velunar-sync" "$root/k" "$root/h" >/dev/null || fail "a mirror from the package"
cmp "$root/k/alt/dosya" "$root/h/alt/dosya" || fail "mirrored file differs"
echo "package OK: $deb"
