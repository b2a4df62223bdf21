#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; arguments are passed to every benchmark program
# (for example --benchmark_filter=Xml).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
build=${VT_BENCH_BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVT_BENCH=ON >/dev/null
cmake --build "$build" --target benches
# Benchmarks of windows need a display: without one they run under Xvfb.
run=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    run=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi
for b in $(cat "$build/bench/benches.txt"); do
    echo "== $b"
    "${run[@]}" "$build/bench/$b" "$@"
done
