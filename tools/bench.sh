#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; arguments are passed to every benchmark program
# (for example --benchmark_filter=Xml).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
build=${VT_BENCH_BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVT_BENCH=ON >/dev/null
cmake --build "$build" --target benches
for b in $(cat "$build/bench/benches.txt"); do
    echo "== $b"
    "$build/bench/$b" "$@"
done
