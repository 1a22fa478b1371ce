#!/usr/bin/env bash
# Fails when a program statically imports a DLL that is not one of Windows' known DLLs (those the
# loader only ever takes from the system folder); everything else must be late-bound.
#   check-imports.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
objdump=$1
shift
known=" advapi32.dll comdlg32.dll gdi32.dll imagehlp.dll imm32.dll kernel32.dll msvcrt.dll
  normaliz.dll nsi.dll ole32.dll oleaut32.dll psapi.dll rpcrt4.dll sechost.dll setupapi.dll
  shell32.dll shlwapi.dll urlmon.dll user32.dll usp10.dll wininet.dll wldap32.dll ws2_32.dll
  ntdll.dll "
status=0
for program in "$@"; do
  dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  if [ -z "$dlls" ]; then
    echo "$program: no import table read" >&2
    status=1
    continue
  fi
  for dll in $dlls; do
    case "$known" in
      *" $dll "* | *" $dll"$'\n'*) echo "$(basename "$program"): $dll" ;;
      *) echo "$(basename "$program"): $dll is not a known DLL" >&2; status=1 ;;
    esac
  done
done
exit $status
