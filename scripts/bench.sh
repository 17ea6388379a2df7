#!/usr/bin/env bash
# Builds the release preset and runs every benchmark (not part of the tests' pass or fail).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
for b in build/release/benchmarks/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
