#!/bin/bash
# Builds and runs every test: natively, with ASan and UBSan, the threaded
# host-level test under ThreadSanitizer, the host-level tests under
# Valgrind, the Win32 DLLs under Wine, a bounded fuzz run, clang-tidy, and
# the formatting check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# Each step's time, for keeping the whole run well inside CI's limit.
step_start=$SECONDS
step_done() {
  echo "== $1: done in $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

run_preset() {
  echo "== $1"
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
  ctest --preset "$1"
  step_done "$1"
}

run_preset native
run_preset asan
run_preset tsan  # builds only the threaded test and the two plug-ins
run_preset valgrind
run_preset win32

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz"
  scripts/fuzz.sh "${FUZZ_SECONDS:-36}"
  step_done fuzz
fi

echo "== tidy"
scripts/tidy.sh
step_done tidy

echo "== format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
echo "all tests passed in $SECONDS s"
