#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset: clang, ASan, UBSan) and runs
# each for a bounded time on a copy of its seed corpus, so that the committed
# corpus never grows. Exits non-zero when a target crashes or fails to build.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS defaults to 60 per target; with no TARGET every fuzz/*_fuzzer.cpp
# runs. FUZZ_BUILD_DIR chooses the build folder (default build/fuzz).
# Crash inputs are left in the target's work folder under the build folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -eq 0 ]]; then
  echo "usage: $0 [SECONDS] [TARGET...]  (SECONDS: a whole number above 0)" >&2
  exit 2
fi
shift $(( $# > 0 ? 1 : 0 ))

build="${FUZZ_BUILD_DIR:-build/fuzz}"
case "$build" in
  /*) ;;
  *) build="$root/$build" ;;
esac

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for source in fuzz/*_fuzzer.cpp; do
    [[ -e "$source" ]] || continue
    name="$(basename "$source" .cpp)"
    targets+=("$name")
  done
fi
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "no fuzz targets in fuzz/" >&2
  exit 2
fi

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${targets[@]}"

status=0
for name in "${targets[@]}"; do
  work="$build/fuzz-work/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  if [[ -d "fuzz/corpus/$name" ]]; then
    cp -R "fuzz/corpus/$name/." "$work/corpus/"
  fi
  echo "== $name: ${seconds}s on $(find "$work/corpus" -type f | wc -l) seeds"
  if ! "$build/bin/$name" \
      -max_total_time="$seconds" \
      -max_len=1024 \
      -timeout=10 \
      -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/" \
      "$work/corpus"; then
    echo "== $name FAILED; inputs in $work/artifacts/" >&2
    status=1
  fi
done
exit "$status"
