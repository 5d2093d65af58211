#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy; any finding is an error) over every
# translation unit of ours, with run-clang-tidy over the compile databases
# of the presets that build it (configured here, not built):
#
#   native  host/ fraction/ md5/ tools/ tests/ bench/throughput/
#   asan    tests/sanitizer/ (its self-checks)
#   bench   bench/
#   fuzz    fuzz/
#
# A file compiled several ways (the host interface in versions 5 and 8) is
# checked under each of its commands. A source in those folders that no
# preset builds is an error, since it would go unchecked.
#
#   scripts/tidy.sh            TIDY_JOBS (default 8) files at once
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/setup.sh
started=$SECONDS

tidy="$(command -v clang-tidy-14 || command -v clang-tidy)"
run_tidy="$(command -v run-clang-tidy-14 || command -v run-clang-tidy)"

presets=(native asan bench fuzz)
declare -A files=(
  [native]="^$root/(host|fraction|md5|tools|tests|bench/throughput)/"
  [asan]="^$root/tests/sanitizer/"
  [bench]="^$root/bench/(?!throughput/)"
  [fuzz]="^$root/fuzz/"
)

for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
done

# Every source of ours must be in some database.
built=$(for preset in "${presets[@]}"; do
  cat "build/$preset/compile_commands.json"
done | sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' | sort -u)
missing=$(git ls-files --cached --others --exclude-standard -- \
    host fraction md5 tools tests bench fuzz | grep -E '\.(c|cc|cpp|cxx)$' |
  sed "s|^|$root/|" | grep -vxF "$built" || true)
if [[ -n "$missing" ]]; then
  echo "tidy: built by no preset, so unchecked:" ${missing//"$root/"/} >&2
  exit 1
fi

# One preset's files, with its findings in build/tidy/PRESET.log.
check() {
  "$run_tidy" -clang-tidy-binary "$tidy" -p "build/$1" -quiet -j "$2" \
    "${files[$1]}" >"build/tidy/$1.log" 2>&1
}

# The few files of the other presets are checked beside the many of
# native, two at a time, so that no core waits for the last of a preset.
mkdir -p build/tidy
parallel="${TIDY_JOBS:-8}"
(status=0
  for preset in asan bench fuzz; do check "$preset" 2 || status=1; done
  exit $status) &
others=$!
status=0
check native "$parallel" || status=1
wait "$others" || status=1
for preset in "${presets[@]}"; do
  # The findings, without colours, the command lines and the counts of
  # warnings suppressed in headers not ours.
  sed -E 's/\x1B\[[0-9;]*m//g' "build/tidy/$preset.log" |
    grep -vE "^$tidy |^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^$" ||
    true
done
echo "tidy: done in $((SECONDS - started)) s"
if [[ $status -ne 0 ]]; then
  echo "tidy: findings above" >&2
  exit 1
fi
