#!/bin/bash
# The main job: builds both 32-bit Windows plug-ins and shows what each
# registers, loaded in the stand-in host under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset win32 >/dev/null
cmake --build --preset win32 --target Quillon Varnex inspect

out=build/win32/bin
for dll in Quillon Varnex; do
  echo "== $out/$dll.dll"
  i686-w64-mingw32-objdump -p "$out/$dll.dll" | grep -E "DLL Name:|^\s+\[ *[0-9]+\] [A-Za-z_]" || true
  build/win32/wine-run.sh "$out/inspect.exe" "$out/$dll.dll"
done
echo "== $out/Varnex.dll, as a host older than 5.9 sees it (narrowed method rows)"
build/win32/wine-run.sh "$out/inspect.exe" --host-version 5.8 "$out/Varnex.dll"
