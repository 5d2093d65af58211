#!/bin/bash
# Builds and runs every test: natively, with ASan and UBSan, the host-level
# tests under Valgrind, the Win32 DLLs under Wine, a bounded fuzz run,
# clang-tidy, and the formatting check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

run_preset() {
  echo "== $1"
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
  ctest --preset "$1"
}

run_preset native
run_preset asan
run_preset valgrind
run_preset win32

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz"
  scripts/fuzz.sh "${FUZZ_SECONDS:-36}"
fi

echo "== tidy"
scripts/tidy.sh

echo "== format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
echo "all tests passed"
