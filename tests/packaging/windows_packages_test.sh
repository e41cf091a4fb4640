#!/bin/bash
# The Windows packages under Wine, used as a person uses them: the installer
# run silently (/S) puts the programs under Program Files, the window's entry
# into the Start menu and Velunar into the list of installed programs; what it
# installed runs; its uninstaller run silently takes all of it away again. The
# zip holds the same programs and nothing else.
#   windows_packages_test.sh SETUP ZIP STAGE "PROGRAM..." CMAKE EMULATOR...
# STAGE holds the programs as the packages carry them; EMULATOR runs a Windows
# program, and its second word is the folder of the Wine prefix (wine-run.sh).
set -u
setup=$1 zip=$2 stage=$3 programs=($4) cmake=$5
shift 5
emulator=("$@")
[ -n "${emulator[1]:-}" ] || { echo "usage: see the head of $0" >&2; exit 2; }
drive_c=${emulator[1]}/prefix/drive_c
installed="$drive_c/Program Files/Velunar"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velunar.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velunar'
# reg's lines without the carriage returns of the Windows console. Whether the
# key is there is asked by reg's exit status: for a missing key Wine's reg
# fails with "reg: Unable to find the specified registry key" on standard
# output, not on standard error, so its printed text is never empty.
uninstall_entry() { "${emulator[@]}" reg query "$uninstall_key" 2>/dev/null | tr -d '\r'; }
has_uninstall_entry() { "${emulator[@]}" reg query "$uninstall_key" >/dev/null 2>&1; }
# What a run that stopped half-way leaves in the prefix, so that every run
# starts from a prefix without Velunar.
clean_prefix() {
  rm -rf "$installed" "$shortcut" "$drive_c/Araçlar"
  find "$drive_c/users" -maxdepth 5 -name '~nsu*' -exec rm -rf {} + 2>/dev/null
  ! has_uninstall_entry || "${emulator[@]}" reg delete "$uninstall_key" /f >/dev/null 2>&1
}
work=$(mktemp -d /tmp/velunar-packages-XXXXXX)
trap 'status=$?; rm -rf "$work"; [ $status = 0 ] || clean_prefix' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# Compares what came with what was expected, both given as text.
same() {
  [ "$2" = "$3" ] || fail "$1:"$'\n'"$(diff <(printf '%s\n' "$3") <(printf '%s\n' "$2"))"
}
clean_prefix

# The zip: exactly the programs, byte for byte.
(cd "$work" && mkdir zip && cd zip && "$cmake" -E tar xf "$zip") || fail "cannot unpack $zip"
[ "$(ls "$work/zip" | sort)" = "$(printf '%s\n' "${programs[@]}" | sort)" ] ||
  fail "the zip holds $(ls "$work/zip"), not ${programs[*]}"
for program in "${programs[@]}"; do
  cmp "$stage/$program" "$work/zip/$program" || fail "$program in the zip differs"
done

"${emulator[@]}" "$setup" /S >"$work/out" 2>&1 || fail "the installer failed: $(cat "$work/out")"
for program in "${programs[@]}"; do
  cmp "$stage/$program" "$installed/$program" || fail "$program was not installed"
done
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
version=$("${emulator[@]}" 'C:\Program Files\Velunar\velunar-sync.exe' --version | tr -d '\r')
[ "$(head -1 <<<"$version")" = "Velunar 1.0" ] || fail "the installed velunar-sync says: $version"
has_uninstall_entry || fail "reg query finds no entry of Velunar"
entry=$(uninstall_entry)
for line in 'DisplayName +REG_SZ +Velunar 1\.0$' 'DisplayVersion +REG_SZ +1\.0$' \
  'Publisher +REG_SZ +KORVAT RODUVEZ$' \
  'UninstallString +REG_SZ +"C:\\Program Files\\Velunar\\uninstall\.exe"$' \
  'QuietUninstallString +REG_SZ +"C:\\Program Files\\Velunar\\uninstall\.exe" /S$'; do
  grep -Eq "^ +$line" <<<"$entry" || fail "the list of installed programs lacks /$line/: $entry"
done
# The Start-menu entry opens the window; without the window there is none.
if [[ " ${programs[*]} " == *" velunar.exe "* ]]; then
  [ -f "$shortcut" ] || fail "no Start-menu entry: $shortcut"
else
  [ ! -e "$shortcut" ] || fail "a Start-menu entry without the window"
fi

# The uninstaller of FOLDER (its Windows path WINDOWS_FOLDER) copies itself
# into the temporary folder (~nsuN.tmp), starts the copy and returns at once;
# the copy goes on and takes the programs, the folder and the entries away, and
# once it has ended nothing of it is left there: the temporary folder holds
# what it held before.
temp_entries() { find "$drive_c/users" -maxdepth 5 -path '*/Temp/*' -prune -print | sort; }
uninstall() {
  local folder=$1 windows_folder=$2 temp_before left
  temp_before=$(temp_entries)
  "${emulator[@]}" "$windows_folder\uninstall.exe" /S >"$work/out" 2>&1 ||
    fail "the uninstaller of $windows_folder failed: $(cat "$work/out")"
  for _ in $(seq 120); do
    [ -e "$folder" ] || break
    sleep 0.5
  done
  [ ! -e "$folder" ] || fail "$windows_folder still there after a minute: $(ls -A "$folder")"
  [ ! -e "$shortcut" ] || fail "the Start-menu entry stayed"
  ! has_uninstall_entry || fail "the list of installed programs still names Velunar"
  for _ in $(seq 120); do
    [ "$(temp_entries)" = "$temp_before" ] && break
    sleep 0.5
  done
  left=$(comm -13 <(printf '%s\n' "$temp_before") <(temp_entries))
  [ -z "$left" ] || fail "the uninstaller left in the temporary folder: $left"
}
uninstall "$installed" 'C:\Program Files\Velunar'

# A folder of the user's choice (/D=) gets the access list of Program Files
# before anything is put into it: protected, so that nothing is inherited from
# the folder above; administrators and the system may change it and what it
# holds, every user may read and run it. Wine keeps no access list of a file
# (it makes one up from the Unix permissions when asked, the same for every
# folder), so what the installer asks of the system is read from Wine's trace
# of the two calls instead: the list that it builds and the folder, with
# DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION (0x80000004,
# printed as a signed number), that it gives it to.
chosen="$drive_c/Araçlar/Velunar"
rm -rf "$drive_c/Araçlar"
WINEPREFIX=${emulator[1]}/prefix LOCPATH=${emulator[1]}/locale LC_ALL=tr_TR.UTF-8 \
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEDEBUG=trace+advapi,trace+security \
  DISPLAY= WAYLAND_DISPLAY= /usr/lib/wine/wine64 "$setup" /S '/D=C:\Araçlar\Velunar' \
  </dev/null >"$work/out" 2>"$work/trace" || fail "the installer into C:\Araçlar failed: $(cat "$work/out")"
for program in "${programs[@]}"; do
  cmp "$stage/$program" "$chosen/$program" || fail "$program was not installed into C:\Araçlar\Velunar"
done
same "the access list that the installer builds" \
  "$(grep -a -o 'ConvertStringSecurityDescriptorToSecurityDescriptorW L"[^"]*"' "$work/trace")" \
  'ConvertStringSecurityDescriptorToSecurityDescriptorW L"D:PAI(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)"'
same "the folder that the installer gives it to" \
  "$(grep -a -o 'SetNamedSecurityInfoW L"[^"]*" [0-9]* -*[0-9]*' "$work/trace")" \
  'SetNamedSecurityInfoW L"C:\\Ara\00e7lar\\Velunar" 1 -2147483644'
uninstall "$chosen" 'C:\Araçlar\Velunar'
rm -rf "$drive_c/Araçlar"
echo "the installer and the uninstaller ran silently under Wine; the zip holds the programs"
