#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset: clang, ASan, UBSan) and runs
# each for a bounded time on a copy of its seed corpus, so that the committed
# corpus never grows. Exits non-zero when a target crashes, leaks, fails a
# check or fails to build; ends with one summary line per target giving its
# number of executions.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS defaults to 36 per target (the five targets then fit CI's three
# minutes); with no TARGET every fuzz/*_fuzzer.cpp runs, one after another.
# FUZZ_BUILD_DIR chooses the build folder (default build/fuzz). Each target's
# log, corpus and crash inputs stay in its work folder under the build
# folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

seconds="${1:-36}"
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

# Longest input per target: a fraction's text, a few operands, a message
# and its chunking plan, a program of calls.
max_len() {
  case "$1" in
    fraction_arithmetic_fuzzer) echo 64 ;;
    md5_engine_fuzzer | plugin_handler_fuzzer) echo 4096 ;;
    *) echo 1024 ;;
  esac
}

# Folders whose programs seed a target beside its committed corpus, read
# from the tree at fuzz time so that the seeds are the programs as they
# stand: the runner's test programs and the examples.
tree_seeds() {
  case "$1" in
    runner_front_fuzzer) echo tests/runner/programs examples ;;
  esac
}

# A value from libFuzzer's final statistics in a log.
final_stat() {
  sed -n "s/^stat::$1: *//p" "$2" | tail -n 1
}

status=0
summary=()
for name in "${targets[@]}"; do
  work="$build/fuzz-work/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  if [[ -d "fuzz/corpus/$name" ]]; then
    cp -R "fuzz/corpus/$name/." "$work/corpus/"
  fi
  for folder in $(tree_seeds "$name"); do
    for program in "$folder"/*.bas; do
      [[ -e "$program" ]] || continue
      cp "$program" "$work/corpus/${folder//\//-}-$(basename "$program")"
    done
  done
  log="$work/fuzz.log"
  echo "== $name: ${seconds}s on $(find "$work/corpus" -type f | wc -l) seeds (log: $log)"
  result=ok
  # -detect_leaks=1: after every input that allocated more than it freed,
  # LeakSanitizer looks for blocks nothing points to any more.
  if ! "$build/bin/$name" \
      -max_total_time="$seconds" \
      -max_len="$(max_len "$name")" \
      -timeout=10 \
      -detect_leaks=1 \
      -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/" \
      "$work/corpus" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "== $name FAILED; inputs in $work/artifacts/" >&2
    result=FAILED
    status=1
  fi
  runs="$(final_stat number_of_executed_units "$log")"
  rate="$(final_stat average_exec_per_sec "$log")"
  summary+=("$(printf '%-28s %12s executions  %8s exec/s  %s' \
    "$name" "${runs:-?}" "${rate:-?}" "$result")")
done

echo "== fuzz summary (${seconds}s per target)"
printf '%s\n' "${summary[@]}"
exit "$status"
