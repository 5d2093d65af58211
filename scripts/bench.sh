#!/bin/bash
# Builds the benchmarks in release mode, runs them beside their reference
# libraries and prints each pair's throughput ratio; then times the Win32
# build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset bench >/dev/null
cmake --build --preset bench
mkdir -p build/bench/results
for b in build/bench/bin/*_benchmarks; do
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_display_aggregates_only=true \
    --benchmark_out="build/bench/results/$name.json" --benchmark_out_format=json "$@"
  python3 scripts/bench_ratios.py "build/bench/results/$name.json"
done

for t in build/bench/bin/*_throughput; do
  [ -x "$t" ] || continue
  echo "== $(basename "$t") (native)"
  "$t"
done
cmake --preset win32 >/dev/null
cmake --build --preset win32
for t in build/win32/bin/*_throughput.exe; do
  [ -e "$t" ] || continue
  echo "== $(basename "$t") (Win32 under Wine)"
  build/win32/wine-run.sh "$t"
done
