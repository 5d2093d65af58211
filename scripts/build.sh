#!/bin/bash
# The main job: builds both 32-bit Windows plug-ins and shows what each
# registers, loaded in the stand-in host under Wine; then the tour: every
# example program, run by the runner on the Win32 DLLs under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset win32 >/dev/null
cmake --build --preset win32 --target Quillon Varnex inspect runner

out=build/win32/bin
for dll in Quillon Varnex; do
  echo "== $out/$dll.dll"
  i686-w64-mingw32-objdump -p "$out/$dll.dll" | grep -E "DLL Name:|^\s+\[ *[0-9]+\] [A-Za-z_]" || true
  build/win32/wine-run.sh "$out/inspect.exe" "$out/$dll.dll"
done
echo "== $out/Varnex.dll, as a host older than 5.9 sees it (narrowed method rows)"
build/win32/wine-run.sh "$out/inspect.exe" --host-version 5.8 "$out/Varnex.dll"

# The tour, in name order: each example listed as it runs, with what it
# prints marked "> " beneath each line. An example fails when it exits with
# anything but 0 or prints other than its .expected file.
failed=0
tour_out=$(mktemp)
trap 'rm -f "$tour_out"' EXIT
for example in $(LC_ALL=C ls examples/*.bas 2>/dev/null); do
  echo "== $example"
  build/win32/wine-run.sh "$out/runner.exe" --list "$example" || true
  status=0
  build/win32/wine-run.sh "$out/runner.exe" "$example" >"$tour_out" || status=$?
  expected="${example%.bas}.expected"
  if [ "$status" -ne 0 ]; then
    echo "!! $example exited with $status"
    failed=1
  elif [ -f "$expected" ] && ! cmp -s "$tour_out" "$expected"; then
    echo "!! $example printed other than $expected"
    failed=1
  fi
done
exit "$failed"
