#!/bin/bash
# velunar-sync.exe on a console under Wine, as a person reads it off the
# console's window: every line whole and in its order, a reason right below
# its line, the closing line and the summary last, and nothing of the bar left
# on the row below them.
#   console_screen_test.sh PROGRAM SCREEN_EXE EMULATOR...
# SCREEN_EXE is console_screen.exe; EMULATOR runs a Windows program. Wine
# gives a program started on a terminal a console of its own (which it shows
# on that terminal); script(1) gives it a pseudo-terminal.
set -u
program=$1 screen=$2
shift 2
emulator=("$@")
work=$(mktemp -d /tmp/velunar-console-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# Wine shows the Unix root as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# A tree whose run writes status lines and, for a file that the target's
# case-blind names merge with another, a reason on standard error between
# them; the bar is drawn below each line on the same console.
source=$work/kaynak
mkdir -p "$source/Çok"
printf 'BÜYÜK' >"$source/RAPOR.txt"
printf 'küçük' >"$source/rapor.txt"
for i in $(seq -w 20); do echo "$i" >"$source/Çok/dosya$i.txt"; done
S=$(windows_path "$source")

printf -v command '%q ' "${emulator[@]}" "$screen" "$(windows_path "$work/screen")" \
  "\"$(windows_path "$program")\" \"$S\" \"$S-hedef\""
script -qec "$command" /dev/null >"$work/terminal" 2>&1 </dev/null
status=$?
[ -s "$work/screen" ] || fail "nothing read from the console (status $status): $(cat -v "$work/terminal")"
grep -q '^console_screen: ' "$work/screen" && fail "$(cat "$work/screen")"
[ "$status" = 1 ] || fail "exit status $status, not 1: $(cat "$work/screen")"

{
  printf '%s\n' "Kopyalama İçin Hazırlanıyor.." "Kopyalama İşlemi Başladı.." "" \
    "\"$S\\RAPOR.txt\"  dosyası kopyalandı.." \
    "\"$S\\rapor.txt\"  dosyası kopyalanamadı!.." \
    "velunar-sync: $S\\rapor.txt: hedefte adı yalnızca harflerin büyüklüğüyle ya da yazılışıyla ayrılan bir dosya var"
  for i in $(seq -w 20); do printf '%s\n' "\"$S\\Çok\\dosya$i.txt\"  dosyası kopyalandı.."; done
  printf '%s\n' "" "Kopyalama İşlemi Hatalarla Tamamlandı!.."
} >"$work/expected"
# The summary's time and speed vary; the row below it, where the cursor
# stands, is empty: the bar was cleared.
rows=$(wc -l <"$work/screen")
head -n $((rows - 2)) "$work/screen" >"$work/lines"
diff "$work/expected" "$work/lines" || fail "the console's rows differ (above: expected)"
summary=$(tail -n 2 "$work/screen" | head -n 1)
[[ $summary =~ ^'velunar-sync: özet: 21 dosya kopyalandı ('[0-9]+' bayt), 1 dosya kopyalanamadı, 0 klasör okunamadı, 0 klasör hedefte oluşturulamadı, süre '[0-9]+,[0-9]' sn'.*$ ]] ||
  fail "the last line is not the summary: $summary"
[ -z "$(tail -n 1 "$work/screen")" ] || fail "under the summary: $(tail -n 1 "$work/screen")"
# The bar was on the console during the run (Wine draws the console's screen
# on the terminal as it changes), up to its end.
grep -aqF '[##########] % 100  22 / 22 dosya' "$work/terminal" ||
  fail "no bar at its end on the console: $(cat -v "$work/terminal" | tail -5)"
echo "the console showed every line whole, the summary last and no bar below it"
