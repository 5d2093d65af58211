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
# The native runner too: it reads the examples' inline expectations, and
# runs programs without Wine (build/native/bin/runner prog.bas).
cmake --preset native >/dev/null
cmake --build --preset native --target Quillon Varnex runner

out=build/win32/bin
native=build/native/bin
for dll in Quillon Varnex; do
  echo "== $out/$dll.dll"
  i686-w64-mingw32-objdump -p "$out/$dll.dll" | grep -E "DLL Name:|^\s+\[ *[0-9]+\] [A-Za-z_]" || true
  build/win32/wine-run.sh "$out/inspect.exe" "$out/$dll.dll"
done
echo "== $out/Varnex.dll, as a host older than 5.9 sees it (narrowed method rows)"
build/win32/wine-run.sh "$out/inspect.exe" --host-version 5.8 "$out/Varnex.dll"

# The tour, in name order: each example listed as it runs, with what it
# prints marked "> " beneath each line. Then the plain run, against what
# the example expects: its NAME.expected, or else its inline
# ' expect: comments (read by runner --expected), with the exit code and
# the first line of standard error they imply.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
total=0
passed=0
problems=()
for example in $(LC_ALL=C ls examples/*.bas 2>/dev/null); do
  total=$((total + 1))
  echo "== $example"
  build/win32/wine-run.sh "$out/runner.exe" --list "$example" || true
  want_code=0
  if [ -f "${example%.bas}.expected" ]; then
    cp "${example%.bas}.expected" "$work/want"
    : >"$work/want_err"
  elif "$native/runner" --expected "$example" >"$work/want" 2>"$work/want_err"; then
    want_code=0
  else
    want_code=$?
    if [ "$want_code" -eq 2 ] && ! grep -q "^$example:[0-9]*: " "$work/want_err"; then
      echo "!! $example has no expected output: no ' expect: comment and no ${example%.bas}.expected"
      problems+=("$example (no expected output)")
      continue
    fi
  fi
  code=0
  build/win32/wine-run.sh "$out/runner.exe" "$example" >"$work/got" 2>"$work/got_err" || code=$?
  ok=1
  if ! cmp -s "$work/want" "$work/got"; then
    echo "!! $example printed other than it expects:"
    diff -u --label "$example (expected)" --label "$example (printed)" "$work/want" "$work/got" || true
    ok=0
  fi
  if [ "$code" -ne "$want_code" ]; then
    echo "!! $example exited with $code, expected $want_code"
    ok=0
  fi
  want_line=$(head -n 1 "$work/want_err")
  got_line=$(head -n 1 "$work/got_err" | sed -E 's/^(.*:[0-9]+):[0-9]+: /\1: /')
  if [ -n "$want_line" ] && [ "$want_line" != "$got_line" ]; then
    echo "!! $example: standard error begins '$got_line', expected '$want_line'"
    ok=0
  fi
  if [ "$ok" -eq 1 ]; then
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
