#!/bin/bash
# The main job: builds both 32-bit Windows plug-ins and shows what each
# registers, loaded in the stand-in host under Wine; then the tour: every
# example program, run by the runner on the Win32 DLLs under Wine, each
# checked against what it says it prints. Ends with one line that counts
# the examples printing their expected output; fails if any does not.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset win32 >/dev/null
cmake --build --preset win32 --target Quillon Varnex inspect runner
# The native runner too, to run programs without Wine
# (build/native/bin/runner prog.bas).
cmake --preset native >/dev/null
cmake --build --preset native --target Quillon Varnex runner

out=build/win32/bin
for dll in Quillon Varnex; do
  echo "== $out/$dll.dll"
  i686-w64-mingw32-objdump -p "$out/$dll.dll" | grep -E "DLL Name:|^\s+\[ *[0-9]+\] [A-Za-z_]" || true
  build/win32/wine-run.sh "$out/inspect.exe" "$out/$dll.dll"
done
echo "== $out/Varnex.dll, as a host older than 5.9 sees it (narrowed method rows)"
build/win32/wine-run.sh "$out/inspect.exe" --host-version 5.8 "$out/Varnex.dll"

# The tour, in name order: each example listed as it runs, with what it
# prints marked "> " beneath each line. Then "runner --check", which runs
# it again and compares the run with what the example expects (its
# NAME.expected, or else its inline ' expect: comments), with a unified
# diff where they differ.
total=0
passed=0
problems=()
for example in $(LC_ALL=C ls examples/*.bas 2>/dev/null); do
  total=$((total + 1))
  echo "== $example"
  # NAME.input beside an example is its standard input; else it has none.
  input="${example%.bas}.input"
  [ -f "$input" ] || input=/dev/null
  build/win32/wine-run.sh "$out/runner.exe" --list "$example" <"$input" || true
  if build/win32/wine-run.sh "$out/runner.exe" --check "$example" <"$input"; then
    passed=$((passed + 1))
  else
    problems+=("$example")
  fi
done
echo "== $passed of $total examples print their expected output"
if [ "${#problems[@]}" -gt 0 ]; then
  printf '!! not as expected: %s\n' "${problems[@]}"
  exit 1
fi
