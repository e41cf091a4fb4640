#!/usr/bin/env bash
# velunar.exe under Wine on a real X server with a window manager, as a person
# uses it: the window opens with every control in place; Esc asks to close
# and No keeps the window; M maximises and restores it; B asks to start a run
# and Enter answers Yes; the run mirrors the tree; during a second run K, H
# and B do nothing, M maximises, Esc asks the closing question of a run and
# No lets the run go on to its end; Esc asks to close and Enter answers Yes,
# which stores both folders in Wine's registry; the next start shows them.
# K and H open the shell's folder browser: Esc keeps the folder; K again and
# Enter takes C:\. Each key acts once. The list looks as the Linux list does
# at the start, with another window in front and back again, after No to a
# question, maximised and restored, and after the runs; the list has the focus
# back whenever the window comes back to the front. Told that it moved to a
# screen of 120 dots per inch, the window places every control as the rules
# place it there, also the bar of a run.
# The keys go through the X server (xdotool). Screenshots of the idle window
# and of the finished run are left in the build tree.
#
#   window_test.sh X_SESSION WINE_FOLDER VELUNAR_EXE PROBE_EXE PICTURE_FOLDER
#
# X_SESSION is the folder of tests/ui/x_session.sh; WINE_FOLDER holds a Wine
# prefix of the window tests' own (see cmake/wine-run.sh).
set -euo pipefail
session=$1
wine_folder=$2
velunar=$3
probe_exe=$4
pictures=$5
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../cmake/wine-run.sh

display=$(cat "$session/display")
export VELUNAR_WINE_DISPLAY=$display
work=$(mktemp -d)
velunar_pid=
velunar_window=
other_pid=
cleanup() {
  [ -n "$velunar_pid" ] && kill "$velunar_pid" 2>/dev/null
  [ -n "$other_pid" ] && kill "$other_pid" 2>/dev/null
  WINEPREFIX=$wine_folder/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window_test: $*" >&2
  exit 1
}
probe() { "$wine_run" "$wine_folder" "$probe_exe" "$@"; }
xkeys() { DISPLAY=$display xdotool "$@"; }
# Wine shows the Unix root as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# Compares what came with what was expected, both given as text.
same() {
  local what=$1 got=$2 expected=$3
  [ "$got" = "$expected" ] || fail "$what:"$'\n'"$(diff <(printf '%s\n' "$expected") <(printf '%s\n' "$got"))"
}

start_velunar() {
  "$wine_run" "$wine_folder" "$velunar" &
  velunar_pid=$!
  probe wait || fail "the window did not open"
  velunar_window=$(xkeys search --sync --onlyvisible --name '^Velunar$' | head -1)
  to_velunar
}

# The keys that follow go to the main window.
to_velunar() {
  xkeys windowactivate --sync "$velunar_window"
}

# Answers the message box that comes with Enter (its default button, Yes
# or OK) once its text was as expected.
answer_box() {
  local expected=$1 text
  text=$(probe wait-box) || fail "no message box came"
  same "the message box's text" "$text" "$expected"
  xkeys key Return
}

# Answers the question that came (its text as expected) with No: Tab takes
# the focus to No, Enter presses it.
answer_no() {
  local expected=$1 text
  text=$(probe wait-box) || fail "no message box came"
  same "the question's text" "$text" "$expected"
  xkeys key Tab Return
}

close_with_yes() {
  to_velunar
  xkeys key Escape
  answer_box "Programdan Çıkmak İstediğinize Emin misiniz?"
  probe wait-gone || fail "the window stayed after Yes"
  wait "$velunar_pid" || fail "velunar.exe ended with status $?"
  velunar_pid=
}

# KEY opens the browser titled TITLE, on the screen in front (the window that
# the keys reach); KEY_IN_BROWSER closes it; the window comes back to the
# front and nothing else opens.
browse() {
  local key=$1 title=$2 key_in_browser=$3 caption
  to_velunar
  xkeys key "$key"
  probe wait-browser "$title" || fail "$key: no browser titled $title"
  caption=$(probe browser-caption)
  for _ in $(seq 50); do
    [ "$(xkeys getactivewindow getwindowname 2>/dev/null)" = "$caption" ] && break
    sleep 0.1
  done
  same "the window in front after $key" "$(xkeys getactivewindow getwindowname)" "$caption"
  xkeys key "$key_in_browser"
  probe wait-browser-gone || fail "$key_in_browser did not close the browser of $key"
  probe quiet || fail "after the browser of $key"
}

# The tree to mirror, and an empty target.
source_dir=$work/kaynak
target_dir=$work/hedef
mkdir -p "$source_dir/Alt" "$target_dir"
echo a >"$source_dir/a.txt"
echo b >"$source_dir/Alt/çiçek.txt"
source_path=$(windows_path "$source_dir")
target_path=$(windows_path "$target_dir")
probe set-setting KaynakDizin "$source_path"
probe set-setting HedefDizin "$target_path"

start_velunar
# The folders were read when the window loaded; what is stored from now on
# is what the window writes.
probe delete-setting KaynakDizin
probe delete-setting HedefDizin

# Every control in place, in pixels at 96 dots per inch (15 twips a pixel),
# the bar hidden.
same "the layout" "$(probe layout)" "inner 537 368
LblBaslik 2 2 533 63
Image1 9 13 45 44
LineSpek0 60 15 216 3
LineSpek1 60 21 214 3
LineSpek2 60 27 212 3
LineSpek3 60 33 210 3
LineSpek4 60 39 208 3
LineSpek5 60 45 206 3
LineSpek6 60 51 204 3
FrmKlasor 2 68 533 74
Label2 9 88 102 21
TxtKaynak 114 88 387 21
CmdKaynak 503 89 23 19
Label4 9 112 102 21
TxtHedef 114 112 387 21
CmdHedef 503 113 23 19
LstDurum 2 144 533 191
PBar 3 303 531 24 hidden
CmdBasla 345 338 94 28
CmdCikis 441 338 94 28"
# The program's icon, as the window manager gets it: the small one is the
# 16 x 16 picture of the program's icon.
DISPLAY=$display xprop -id "$velunar_window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$work/icon"
probe same-icon "$(windows_path "$work/icon")" "$(windows_path "$here/../../ui/resources/velunar.ico")" ||
  fail "the window's icon is not the program's"
same "the source folder shown" "$(probe text TxtKaynak)" "$source_path"
same "the target folder shown" "$(probe text TxtHedef)" "$target_path"
probe screenshot "$(windows_path "$pictures/velunar-idle.png")"
idle_layout=$(probe layout)

# The colours the screen shows, as the Linux window has them: the frame's
# inside in the face colour on the rows free of what it holds (below its
# caption, between the two folders, below the target folder), inside its
# line; the title band dark blue between the coloured lines (which end at
# x 276; row 37 lies between two of them) and the title's text at the band's right end.
face=e0e0e0
band=000040
frame_inside() {
  local when=$1 row
  for row in 85 110 136; do
    same "the frame's inside on row $row $when" "$(probe colours "$row" 6 529)" "$face"
  done
}
title_band() {
  local when=$1 to=$2
  same "the title band right of the lines $when" "$(probe colours 37 290 "$to")" "$band"
}
frame_inside "at the start"
title_band "at the start" 305

# The list's rows on the screen against the Linux list's look: its dark blue
# wherever there is no text, yellow text, the selected line in the system's
# selection colours, whole rows only (nothing but the blue below them), no
# white band; while the list has the focus an empty list shows the dotted
# frame around its first row, in the text's yellow, and without the focus no
# frame at all.
list_like_linux() {
  local when=$1 rows row focus selection line_pattern
  rows=$(probe list-rows)
  focus=$(probe focus)
  selection=$(probe selection-colours | tr ' ' '\n' | sort -u | paste -sd' ')
  local sel_a=${selection%% *} sel_b=${selection##* }
  while read -r row; do
    case $row in
      "row 0 none "*)
        if [ "$focus" = LstDurum ]; then
          line_pattern='row 0 none edge: 000040 ffff00 \| inside: 000040'
        else
          line_pattern='row 0 none edge: 000040 \| inside: 000040'
        fi ;;
      "row "*" none "* | "row "*" empty "*)
        line_pattern='row [0-9]+ (none|empty) edge: 000040 \| inside: 000040' ;;
      "row "*" text "*)
        line_pattern='row [0-9]+ text edge: 000040( ffff00)? \| inside: 000040 ffff00' ;;
      "row "*" selected "*)
        line_pattern="row [0-9]+ selected edge: ($sel_a|$sel_b|$sel_a $sel_b) \\| inside: $sel_a $sel_b" ;;
      *) line_pattern='below: 000040' ;;
    esac
    [[ $row =~ ^$line_pattern$ ]] || fail "the list's rows $when (focus: $focus):"$'\n'"$rows"
  done <<<"$rows"
}
list_like_linux "at the start"
same "the focus at the start" "$(probe focus)" LstDurum

# Another window in front and then the window again: the list has the focus
# back, as a dialog's control has, and shows it as at the start.
DISPLAY=$display xmessage -name başka "Başka bir pencere" 2>/dev/null &
other_pid=$!
other_window=$(xkeys search --sync --onlyvisible --class xmessage | head -1)
xkeys windowactivate --sync "$other_window"
for _ in $(seq 50); do [ "$(probe focus)" = none ] && break; sleep 0.1; done
same "the focus with another window in front" "$(probe focus)" none
list_like_linux "with another window in front"
to_velunar
probe quiet || fail "after another window was in front"
same "the focus back in the window" "$(probe focus)" LstDurum
list_like_linux "back in front"
kill "$other_pid"
other_pid=

# Esc asks before the window closes; No keeps it as it was, and the key
# asked once.
to_velunar
xkeys key Escape
answer_no "Programdan Çıkmak İstediğinize Emin misiniz?"
probe quiet || fail "after No to closing"
same "the state after No to closing" "$(probe state)" normal
same "the layout after No to closing" "$(probe layout)" "$idle_layout"
same "the focus after No to closing" "$(probe focus)" LstDurum
list_like_linux "after No to closing"

# M maximises the window and M again gives it its size back, each press
# once; the controls follow the window's size.
xkeys key m
probe wait-state maximised || fail "M did not maximise the window"
sleep 0.5
same "the state a moment after M" "$(probe state)" maximised
grep -qx 'inner 537 368' <<<"$(probe layout)" && fail "the maximised window kept its opening size"
# Where the title's text stood before (from x 320 on), only the band: the
# text moved to the band's new right end, far right of x 700 on this screen.
title_band "after M" 700
list_like_linux "after M"
xkeys key m
probe wait-state normal || fail "M did not restore the window"
sleep 0.5
same "the state a moment after the second M" "$(probe state)" normal
same "the layout after M twice" "$(probe layout)" "$idle_layout"
# Nothing of the maximised window's larger text boxes is left in the frame.
frame_inside "after M twice"
title_band "after M twice" 305
same "the focus after M twice" "$(probe focus)" LstDurum
list_like_linux "after M twice"

# B asks, Enter answers Yes, the run mirrors the tree.
to_velunar
xkeys key b
answer_box "Kaynak Dizin : \"$source_path\""$'\r\n'"Hedef Dizin   : \"$target_path\""$'\r\n\r\n'"Devam Etmek İstiyor musunuz?"
probe wait-line "Kopyalama İşlemi Tamamlandı.." || fail "the run did not end: $(probe list)"
same "the run's lines" "$(probe list)" "Kopyalama İçin Hazırlanıyor..
Kopyalama İşlemi Başladı..

\"$source_path\\a.txt\"  dosyası kopyalandı..
\"$source_path\\Alt\\çiçek.txt\"  dosyası kopyalandı..

Kopyalama İşlemi Tamamlandı.."
diff -r "$source_dir" "$target_dir" || fail "the target is no mirror of the source"
same "Start after the run" "$(probe enabled CmdBasla)" 1
# The bar, shown under the shortened list during the run, is hidden again
# where it was, and the list has its height back.
after_run=$(probe layout)
grep -qx 'PBar 3 310 531 24 hidden' <<<"$after_run" || fail "the bar after the run: $after_run"
grep -qx 'LstDurum 2 144 533 191' <<<"$after_run" || fail "the list after the run: $after_run"
probe screenshot "$(windows_path "$pictures/velunar-run.png")"
list_like_linux "after the run"

# A run under way: K, H and B do nothing, M maximises, Esc asks the closing
# question of a run; while it is open the run waits, with Start disabled and
# the bar shown. No lets the run go on to its end.
many=300
mkdir -p "$source_dir/Çok"
for i in $(seq -w "$many"); do echo "$i" >"$source_dir/Çok/dosya$i.txt"; done
to_velunar
xkeys key b
answer_box "Kaynak Dizin : \"$source_path\""$'\r\n'"Hedef Dizin   : \"$target_path\""$'\r\n\r\n'"Devam Etmek İstiyor musunuz?"
to_velunar
xkeys key k h b m Escape
answer_no "Kopyalama İşlemi Henüz Tamamlanmadı."$'\r\n'"Yine de Çıkmak İstiyor musunuz?..."
same "the state after M during the run" "$(probe state)" maximised
went_on=$SECONDS
probe wait-line "Kopyalama İşlemi Tamamlandı.." || fail "the run did not go on to its end: $(probe list | tail -3)"
echo "the run went on for $((SECONDS - went_on)) s after No"
probe quiet || fail "after the run that K, H and B came in"
run_lines=$(probe list)
same "the run's first lines" "$(head -2 <<<"$run_lines")" "Kopyalama İçin Hazırlanıyor..
Kopyalama İşlemi Başladı.."
same "the lines of the files copied" "$(grep -c 'dosyası kopyalandı..$' <<<"$run_lines")" "$many"
diff -r "$source_dir" "$target_dir" || fail "the target is no mirror of the source after the second run"
same "Start after the second run" "$(probe enabled CmdBasla)" 1
list_like_linux "maximised after the second run"
xkeys key m
probe wait-state normal || fail "M did not restore the window after the run"
# The bar, hidden again, stays where the maximised window had it (a hidden
# bar is not moved); everything else is back in its place.
after_run=$(probe layout)
grep -q '^PBar .* hidden$' <<<"$after_run" || fail "the bar after the second run: $after_run"
same "the layout after the second run, but for the bar" "$(grep -v '^PBar ' <<<"$after_run")" \
  "$(grep -v '^PBar ' <<<"$idle_layout")"
list_like_linux "restored after the second run"

# The window moved to a screen of 120 dots per inch: the real WM_DPICHANGED,
# with the place that the system suggests (the window's opening inner size at
# 120, 12 twips a pixel). Every control is where the rules place it at 120,
# each number rounded on its own, and the list's lines are as high as its
# font there. (The hidden bar keeps its place in twips from the maximised
# window; it is placed when a run shows it.)
probe dpi-changed 120
same "the layout at 120 dots per inch" "$(probe layout | grep -v '^PBar ')" "inner 671 460
LblBaslik 3 3 666 79
Image1 11 16 56 55
LineSpek0 75 19 270 3
LineSpek1 75 27 268 3
LineSpek2 75 34 265 3
LineSpek3 75 42 263 3
LineSpek4 75 49 260 3
LineSpek5 75 57 258 3
LineSpek6 75 64 255 3
FrmKlasor 3 85 666 93
Label2 11 110 128 26
TxtKaynak 143 110 484 26
CmdKaynak 629 111 29 24
Label4 11 140 128 26
TxtHedef 143 140 484 26
CmdHedef 629 141 29 24
LstDurum 3 180 666 239
CmdBasla 431 423 118 35
CmdCikis 551 423 118 35"
same "the list's line height at 120 dots per inch" "$(probe line-height)" 16
list_like_linux "at 120 dots per inch"
# A run there: while Esc's question holds it, the bar is shown below the
# shortened list, at its place at 120 and with its text in a font of that
# screen; No lets the run go on to its end.
mkdir -p "$source_dir/Daha"
for i in $(seq -w "$many"); do echo "$i" >"$source_dir/Daha/dosya$i.txt"; done
to_velunar
xkeys key b
answer_box "Kaynak Dizin : \"$source_path\""$'\r\n'"Hedef Dizin   : \"$target_path\""$'\r\n\r\n'"Devam Etmek İstiyor musunuz?"
to_velunar
xkeys key Escape
text=$(probe wait-box) || fail "Esc during the run at 120 dots per inch asked nothing"
same "the question during the run at 120 dots per inch" "$text" "Kopyalama İşlemi Henüz Tamamlanmadı."$'\r\n'"Yine de Çıkmak İstiyor musunuz?..."
same "the list and the bar during the run at 120 dots per inch" \
  "$(probe layout | grep -E '^(LstDurum|PBar) ')" "LstDurum 3 180 666 206
PBar 4 387 664 30"
# The bar's percentage in its font at 120: 10 rows high (8 at 96).
same "the rows of the bar's text at 120 dots per inch" "$(probe bar-text-rows)" 10
xkeys key Tab Return
probe wait-line "Kopyalama İşlemi Tamamlandı.." || fail "the run at 120 dots per inch did not end"
diff -r "$source_dir" "$target_dir" || fail "the target is no mirror of the source after the run at 120"
list_like_linux "after the run at 120 dots per inch"

# Closing with Yes stores both folders; the next start shows them.
close_with_yes
same "the stored source folder" "$(probe setting KaynakDizin)" "$source_path"
same "the stored target folder" "$(probe setting HedefDizin)" "$target_path"
start_velunar
same "the source folder at the next start" "$(probe text TxtKaynak)" "$source_path"
same "the target folder at the next start" "$(probe text TxtHedef)" "$target_path"

# K and H: the browsers, titled for the source and the target folder, open
# at C:\; Esc cancels and the folder stays, Enter takes the selected C:\.
# (The browser of the new style has no status line, under Wine as on
# Windows, so the path the callback sends there is not shown.)
browse k "Kaynak Klasörü Seçiniz..." Escape
same "the source folder after a cancelled browser" "$(probe text TxtKaynak)" "$source_path"
browse h "Hedef Klasörü Seçiniz..." Escape
same "the target folder after a cancelled browser" "$(probe text TxtHedef)" "$target_path"
browse k "Kaynak Klasörü Seçiniz..." Return
same "the source folder chosen in the browser" "$(probe text TxtKaynak)" 'C:\'

# Alt+K and Alt+H open the browsers as K and H do, in front, and Esc there
# closes them (the Alt key's release put no browser into its menu).
browse alt+k "Kaynak Klasörü Seçiniz..." Escape
browse alt+h "Hedef Klasörü Seçiniz..." Escape
same "the source folder after Alt+K and Esc" "$(probe text TxtKaynak)" 'C:\'

# While a browser is open, the window behind it stays usable with its keys:
# back in the window, M maximises and restores it, and Esc asks its question
# (No keeps the window); then the browser is closed with its close box.
to_velunar
xkeys key k
probe wait-browser "Kaynak Klasörü Seçiniz..." || fail "K: no browser"
to_velunar
xkeys key m
probe wait-state maximised || fail "M did not maximise the window while a browser was open"
xkeys key m
probe wait-state normal || fail "M did not restore the window while a browser was open"
xkeys key Escape
answer_no "Programdan Çıkmak İstediğinize Emin misiniz?"
same "the state after No with a browser open" "$(probe state)" normal
probe close-browser
probe wait-browser-gone || fail "the browser did not close"
to_velunar
probe quiet || fail "after the browser that stayed open"
same "the source folder after the browser's close box" "$(probe text TxtKaynak)" 'C:\'
close_with_yes
echo "window test passed; pictures in $pictures"
