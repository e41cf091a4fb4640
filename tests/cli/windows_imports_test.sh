#!/bin/bash
# The Windows programs are linked statically: they import only DLLs that the
# system itself has (those Wine ships), never the C++ runtime, libgcc or
# winpthread, so they run without a DLL beside them.
#   windows_imports_test.sh OBJDUMP PROGRAM...
set -u
objdump=$1
shift
system=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
[ -d "$system" ] || { echo "no Wine system DLLs in $system" >&2; exit 1; }
status=0
for program; do
  dlls=$("$objdump" -p "$program" | sed -n 's/^\tDLL Name: //p')
  grep -qix kernel32.dll <<<"$dlls" || { echo "$program: no imports read" >&2; status=1; }
  for dll in $dlls; do
    [ -n "$(find "$system" -maxdepth 1 -iname "$dll" -print -quit)" ] ||
      { echo "$program imports $dll, which the system does not have" >&2; status=1; }
  done
done
exit $status
