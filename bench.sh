#!/usr/bin/env bash
# Builds the benchmarks in a Release tree and runs every one.
# Extra arguments go to each binary (e.g. ./bench.sh --benchmark_filter=Event).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh
dir="$MORVEX_ROOT/build-release"
morvex_setup "$dir" -DCMAKE_BUILD_TYPE=Release -DMORVEX_BENCH=ON -DMORVEX_TESTS=OFF
shopt -s nullglob
benches=("$dir"/bench/bench_*)
if [ ${#benches[@]} -eq 0 ]; then
    morvex_log "no benchmarks built"
    exit 1
fi
for bench in "${benches[@]}"; do
    [ -x "$bench" ] && [ -f "$bench" ] || continue
    morvex_log "$(basename "$bench")"
    "$bench" "$@"
done
