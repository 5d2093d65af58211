#!/bin/bash
# The release package for users of the plug-ins: builds the win32 preset,
# proves the package (the release_package test: contents, checksums,
# stripped DLLs, the host-level tests and the examples on the DLLs as
# unpacked, under Wine), then makes the ZIP in build/win32/package and prints
# its path, its files with their sizes, and where the DLLs' debug files are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset win32 >/dev/null
cmake --build --preset win32 -j4
ctest --preset win32 -R '^(wine_prefix|release_package)$'

# A clean folder, so that the one ZIP in it is this build's.
rm -rf build/win32/package
cpack --config build/win32/CPackConfig.cmake -B build/win32/package >/dev/null

zip=$(echo build/win32/package/Quillon-Varnex-*-win32.zip)
echo
echo "$zip ($(stat -c %s "$zip") bytes):"
cmake -E tar tvf "$zip" | awk '$NF !~ /\/$/ { printf "  %8d  %s\n", $5, $NF }'
echo "Debug files of the DLLs (kept here, not shipped):"
for debug in build/win32/bin/Quillon.dll.debug build/win32/bin/Varnex.dll.debug; do
  printf "  %8d  %s\n" "$(stat -c %s "$debug")" "$debug"
done
