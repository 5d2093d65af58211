#!/bin/sh
# Checks a deliverable: a 32-bit PE DLL whose only export is REALPluginMain
# and whose only imports are KERNEL32.dll and msvcrt.dll.
set -eu
objdump=$1
dll=$2
dump=$("$objdump" -p "$dll")
fail() { echo "$dll: $*" >&2; exit 1; }

echo "$dump" | grep -q "file format pei-i386" || fail "not a 32-bit PE image"
imports=$(echo "$dump" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
[ "$imports" = "KERNEL32.dll msvcrt.dll " ] || fail "imports: $imports"
exports=$(echo "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
          sed -n 's/^\s*\[ *[0-9]*\] //p' | tr '\n' ' ')
[ "$exports" = "REALPluginMain " ] || fail "exports: $exports"
echo "$dll: one export (REALPluginMain), imports $imports"
