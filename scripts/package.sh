#!/bin/bash
# The release package: builds the two 32-bit Windows plug-ins (win32 preset)
# and packs them with the README and the LICENSE into one ZIP, named after
# the project version; prints its path and what it holds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset win32 >/dev/null
cmake --build --preset win32 --target Quillon Varnex
# A clean folder, so that the one ZIP in it is this build's.
rm -rf build/win32/package
cpack --config build/win32/CPackConfig.cmake -B build/win32/package >/dev/null

zip=$(echo build/win32/package/Quillon-Varnex-*-win32.zip)
echo "$zip"
cmake -E tar tvf "$zip"
