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
# What a run that stopped half-way (or the uninstaller's copy) leaves in the
# prefix, so that every run starts from a prefix without Velunar.
clean_prefix() {
  rm -rf "$installed" "$shortcut"
  find "$drive_c/users" -maxdepth 5 -name '~nsu*.tmp' -exec rm -rf {} + 2>/dev/null
  ! has_uninstall_entry || "${emulator[@]}" reg delete "$uninstall_key" /f >/dev/null 2>&1
}
work=$(mktemp -d /tmp/velunar-packages-XXXXXX)
trap 'status=$?; rm -rf "$work"; [ $status = 0 ] || clean_prefix' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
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

# The uninstaller copies itself into the temporary folder, starts the copy and
# returns at once; the copy goes on and stays there (~nsu*.tmp) afterwards.
"${emulator[@]}" 'C:\Program Files\Velunar\uninstall.exe' /S >"$work/out" 2>&1 ||
  fail "the uninstaller failed: $(cat "$work/out")"
for _ in $(seq 120); do
  [ -e "$installed" ] || break
  sleep 0.5
done
[ ! -e "$installed" ] || fail "still there after a minute: $(ls -A "$installed")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry stayed"
! has_uninstall_entry || fail "the list of installed programs still names Velunar"
clean_prefix  # the uninstaller's copy
echo "the installer and the uninstaller ran silently under Wine; the zip holds the programs"
