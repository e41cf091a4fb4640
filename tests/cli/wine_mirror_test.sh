#!/bin/bash
# velunar-sync.exe mirrors a real tree under Wine: Turkish names, a hidden
# and a read-only file, a file newer in the source, the target inside the
# source. Then a read-only target that is older than its source is kept and
# named as not copied; and the help reaches a console in Turkish letters.
#   wine_mirror_test.sh PROGRAM EMULATOR...   (EMULATOR runs a Windows program)
set -u
program=$1
shift
work=$(mktemp -d /tmp/velunar-wine-XXXXXX)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# Wine shows the Unix root as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

source=$work/kaynak
target=$source/hedef
mkdir -p "$target" "$source/Ğüzel klasör" "$source/İçerik"
echo şarkı >"$source/şarkı.txt"
echo ıslak >"$source/Ğüzel klasör/ıslak.txt"
echo ölçü >"$source/İçerik/ölçü.txt"
echo gizli >"$source/gizli.txt"
echo salt >"$source/salt okunur.txt"
echo yeni >"$source/yeni.txt"
echo eski >"$target/yeni.txt"
touch -d 2001-01-01 "$target/yeni.txt"
emulator=("$@")
# Gives a file an attribute through attrib; asked again when it fails, as
# Wine's cmd now and then takes its whole command line for a command name.
set_attribute() {
  for _ in 1 2 3; do
    "${emulator[@]}" cmd /c attrib "$1" "$(windows_path "$2")" >/dev/null && return
  done
  fail "attrib $1 $2"
}
set_attribute +h "$source/gizli.txt"
set_attribute +r "$source/salt okunur.txt"

# A file gets the lines as Windows programs write text: each ends with CRLF.
# The lines compared are what is left without the line ends.
crlf_lines() {
  grep -q -v $'\r$' "$work/out" && fail "a line without CRLF in a file: $(od -c "$work/out" | head -5)"
  [ -s "$work/out" ] && [ "$(tail -c 2 "$work/out" | od -An -c | tr -d ' ')" != '\r\n' ] && fail "the last line without CRLF"
  tr -d '\r' <"$work/out" >"$work/out.lines" && mv "$work/out.lines" "$work/out"
}
S=$(windows_path "$source")
"$@" "$program" "$S" "$S\\hedef" >"$work/out" 2>"$work/err"
status=$?
printf '%s\n' "Kopyalama İçin Hazırlanıyor.." "Kopyalama İşlemi Başladı.." "" \
  "\"$S\\salt okunur.txt\"  dosyası kopyalandı.." \
  "\"$S\\yeni.txt\"  dosyası kopyalandı.." \
  "\"$S\\şarkı.txt\"  dosyası kopyalandı.." \
  "\"$S\\Ğüzel klasör\\ıslak.txt\"  dosyası kopyalandı.." \
  "\"$S\\İçerik\\ölçü.txt\"  dosyası kopyalandı.." \
  "" "Kopyalama İşlemi Tamamlandı.." >"$work/expected"
crlf_lines
diff "$work/expected" "$work/out" || fail "the lines of the first run"
[ "$status" = 0 ] || fail "exit status $status, not 0"
# Standard error holds the summary alone, the Turkish way.
grep -qx 'velunar-sync: özet: 5 dosya kopyalandı ([0-9]* bayt), 0 dosya kopyalanamadı, 0 klasör okunamadı, 0 klasör hedefte oluşturulamadı, süre [0-9]*,[0-9] sn.*' "$work/err" &&
  [ "$(wc -l <"$work/err")" = 1 ] || fail "standard error: $(cat "$work/err")"
# The target equals the source without its hidden file and without itself;
# the copy of the read-only file is an ordinary file.
diff -r --exclude=hedef --exclude=gizli.txt "$source" "$target" || fail "the target differs"
[ ! -e "$target/gizli.txt" ] || fail "the hidden file was copied"
# attrib's line: the attribute letters, then the path. (Wine's cmd now and
# then takes its whole command line for a command name: asked again then.)
attributes_of() {
  local line
  for _ in 1 2 3; do
    line=$("${emulator[@]}" cmd /c attrib "$(windows_path "$1")" 2>/dev/null)
    if [[ $line == *"$(windows_path "$1")"* ]]; then
      printf '%s' "${line:0:12}"
      return
    fi
  done
  fail "attrib cannot read $1: $line"
}
attributes=$(attributes_of "$source/salt okunur.txt")
[[ $attributes == *R* ]] || fail "the source is not read-only: $attributes"
attributes=$(attributes_of "$target/salt okunur.txt")
[[ $attributes != *R* ]] || fail "the copy is read-only: $attributes"

# A read-only target older than its source stays as it is.
set_attribute +r "$target/salt okunur.txt"
touch -d 2001-01-01 "$target/salt okunur.txt"
"$@" "$program" "$S" "$S\\hedef" >"$work/out" 2>"$work/err"
status=$?
printf '%s\n' "Kopyalama İçin Hazırlanıyor.." "Kopyalama İşlemi Başladı.." "" \
  "\"$S\\salt okunur.txt\"  dosyası kopyalanamadı!.." \
  "" "Kopyalama İşlemi Hatalarla Tamamlandı!.." >"$work/expected"
crlf_lines
diff "$work/expected" "$work/out" || fail "the lines of the second run"
[ "$status" = 1 ] || fail "exit status $status, not 1"
[ "$(cat "$target/salt okunur.txt")" = salt ] || fail "the read-only target changed"
ls -A "$target" | grep -q velunar && fail "a temporary file was left: $(ls -A "$target")"
# Windows takes "RAPOR.txt" and "rapor.txt" for one name (here Wine's file
# system, which finds a name in any letter case): the second file of the
# source is not merged into the first nor judged against it, and of two
# folders that differ in letter case only the first is made. The source,
# on Linux, holds both spellings.
twins=$work/ikiz
mkdir -p "$twins/ALT" "$twins/Alt"
printf 'BÜYÜK' >"$twins/RAPOR.txt"
printf 'küçük' >"$twins/rapor.txt"
printf 'b' >"$twins/ALT/b.txt"
printf 'a' >"$twins/Alt/a.txt"
T=$(windows_path "$twins")
"$@" "$program" "$T" "$T-hedef" >"$work/out" 2>"$work/err"
status=$?
printf '%s\n' "Kopyalama İçin Hazırlanıyor.." "Kopyalama İşlemi Başladı.." "" \
  "\"$T\\RAPOR.txt\"  dosyası kopyalandı.." \
  "\"$T\\rapor.txt\"  dosyası kopyalanamadı!.." \
  "\"$T\\ALT\\b.txt\"  dosyası kopyalandı.." \
  "\"$T\\Alt\\\"  klasörü hedefte oluşturulamadı!.." \
  "" "Kopyalama İşlemi Hatalarla Tamamlandı!.." >"$work/expected"
crlf_lines
diff "$work/expected" "$work/out" || fail "the lines of the run onto a case-blind target"
# Each failed line has its reason on standard error, in the program's words
# (a file of Windows' line ends, like the lines).
tr -d '\r' <"$work/err" >"$work/err.lf"
grep -qxF "velunar-sync: $T\\rapor.txt: hedefte adı yalnızca harflerin büyüklüğüyle ya da yazılışıyla ayrılan bir dosya var" "$work/err.lf" ||
  fail "no reason for the merged file: $(cat "$work/err")"
grep -qxF "velunar-sync: $T\\Alt\\: hedefte adı yalnızca harflerin büyüklüğüyle ya da yazılışıyla ayrılan bir klasör var" "$work/err.lf" ||
  fail "no reason for the merged folder: $(cat "$work/err")"
[ "$status" = 1 ] || fail "exit status $status, not 1"
[ "$(cat "$twins-hedef/RAPOR.txt")" = "BÜYÜK" ] || fail "RAPOR.txt was overwritten"
[ "$(LC_ALL=C ls "$twins-hedef")" = "$(printf 'ALT\nRAPOR.txt')" ] || fail "target: $(ls "$twins-hedef")"
[ "$(ls "$twins-hedef/ALT")" = "b.txt" ] || fail "Alt was merged into ALT"

# On a console (Wine gives a terminal one) the text goes out as wide
# characters; UTF-8 bytes would show there as other letters.
printf -v command '%q ' "$@" "$program" --help
script -qec "$command" /dev/null >"$work/console" </dev/null || fail "--help on a console"
for line in "Kullanım: velunar-sync [SEÇENEK] KAYNAK HEDEF" \
  "oluşturur ve hiçbir şeyi silmez. Gizli ve sistem dosyaları ve klasörleri ile"; do
  grep -qF "$line" "$work/console" || fail "on the console: $(cat "$work/console")"
done
echo "velunar-sync.exe mirrored the tree under Wine"
