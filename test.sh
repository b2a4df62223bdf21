#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test
# (headless ones directly, GUI ones under Xvfb), then runs each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

# Prints how long the phase that just ended took, so a phase that grows out of bounds shows in CI's log.
phase_start=$SECONDS
phase_done() {
    echo "== phase $1: $((SECONDS - phase_start)) s"
    phase_start=$SECONDS
}

./tools/install-deps.sh
phase_done install

# A CI machine starts with an empty compiler cache: every compile misses, and a miss of a unit on a precompiled header
# preprocesses the unit in full before compiling it, which doubles its time.
if [ "${CI:-}" = true ]; then
    export CCACHE_DISABLE=1
fi

jobs=$(nproc 2>/dev/null || echo 2)
build=${VT_TEST_BUILD:-build/test}

# The benchmarks are compiled, not linked: they do not run here, yet must not rot. clang (which install-deps
# installs, and the fuzz targets need anyway) compiles the suite with the same sanitizers in half the time of g++.
# With clang the fuzz targets are built here too, on the objects the tests link: each library is compiled once.
compilers=()
fuzz=OFF
if command -v clang++ >/dev/null 2>&1; then
    compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    fuzz=ON
fi
# Line tables are all the debug information a sanitizer report or a stack trace reads (file, line, inlined calls):
# full debug information would cost about a tenth of the compile and more of each link, for a debugger CI never starts.
# A unity build, test programs included (cmake/unity-own-units.txt names the sources left apart): each batch parses
# the project headers, and instantiates and instruments the inline functions of the wx, GoogleTest and project headers,
# once instead of once per source. A batch's objects still name each source by its own path and line, so a sanitizer
# report points where it did.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVT_SANITIZE=ON -DVT_BENCH_COMPILE_ONLY=ON \
    -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVT_FUZZ_WITH_TESTS=$fuzz -DCMAKE_UNITY_BUILD=ON \
    -DVT_UNITY_TESTS=ON "${compilers[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
phase_done "sanitizer build"

# The hostile-file tables and the Cancel at each step run once more, optimised and without sanitizers, as users run
# the programs: a wild number or a Cancel's timing may end otherwise there. Their tree and the fuzz targets' links are
# built beside the tests at the lowest priority: the test programs keep a core each busy, so the build takes the cores
# they leave idle (the end of each phase, when fewer programs than cores are left) and slows them by little.
relbuild=${VT_RELEASE_BUILD:-build/release}
# A unity build: the optimiser works on each inline function of the wx and project headers once per batch of sources
# instead of once per source, which compiles the batched sources in about half the time (cmake/unity-own-units.txt
# names the sources it leaves apart).
cmake -S . -B "$relbuild" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVT_RELEASE_CHECKS=ON -DVT_BENCH=OFF \
    -DCMAKE_UNITY_BUILD=ON "${compilers[@]}" >/dev/null
beside_log="$build/built-beside-tests.log"
# A process group of its own, so that a run that stops early stops it too; not a session of its own, which the
# scheduler would give a share of its own beside the tests whatever its priority.
set -m
bash -c '
    start=$SECONDS
    if [ "$4" = ON ]; then
        nice -n 19 cmake --build "$1" -j "$3" --target fuzzers || exit
    fi
    nice -n 19 cmake --build "$2" -j "$3" --target release_checks || exit
    echo "== built beside the tests in $((SECONDS - start)) s"
' _ "$build" "$relbuild" "$jobs" "$fuzz" </dev/null >"$beside_log" 2>&1 &
beside=$!
set +m
trap 'kill -- -"$beside" 2>/dev/null || true' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# AddressSanitizer hands freed memory back to the system every few seconds and faults it in again at the next
# allocations: a tenth of a GUI test program's CPU time. A test program keeps it until it ends.
export ASAN_OPTIONS=abort_on_error=1:halt_on_error=1:detect_leaks=1:allocator_release_to_os_interval_ms=-1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Every wait is bounded: a test program past its time is stopped and fails (a test's own TIMEOUT may be shorter).
test_timeout=${VT_TEST_TIMEOUT:-1500}
ctest --test-dir "$build" -L unit --output-on-failure -j "$jobs" --timeout "$test_timeout"
phase_done "unit tests"

if [ -n "$(ctest --test-dir "$build" -L gui -N | grep -E '^ *Test +#')" ]; then
    # GTK, fontconfig and Mesa keep memory until exit; the suppressions name those libraries only.
    # Each GUI test program starts its own X server (tools/gui-test.sh), so they run side by side; the few whole-program
    # runs under the release-test engine take turns on the display of xvfb-run.
    gui_ctest() {
        LSAN_OPTIONS="suppressions=$root/tools/lsan-gui.supp:print_suppressions=0" \
        LIBGL_ALWAYS_SOFTWARE=1 \
            xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$build" --output-on-failure -j "$jobs" \
                --timeout "$test_timeout" "$@"
    }
    gui_log=$(mktemp)
    gui_status=0
    gui_ctest -L gui 2>&1 | tee "$gui_log" || gui_status=$?
    reruns=0
    while [ "$gui_status" != 0 ]; do
        # LeakSanitizer's own stop-the-world tracer crashes now and then at a program's exit after every test of it
        # passed ("Tracer caught signal"): no leak, no failure of ours. Only when each failed program shows that
        # crash are the failed ones run again, up to three times; any other failure stands.
        # A test left "(Not Run)" because a test it needs failed is not a failure of its own; the rerun takes it along.
        failed=$(sed -n '/The following tests FAILED:/,$p' "$gui_log" | grep -E '^[[:space:]]+[0-9]+ - ' |
            grep -vc '(Not Run)' || true)
        crashes=$(grep -c 'Tracer caught signal' "$gui_log" || true)
        if [ "$failed" -gt 0 ] && [ "$crashes" -ge "$failed" ] && [ "$reruns" -lt 3 ]; then
            reruns=$((reruns + 1))
            echo "== $failed GUI test program(s) stopped by LeakSanitizer's tracer crash: running them again" \
                "($reruns of 3)"
            gui_status=0
            gui_ctest --rerun-failed 2>&1 | tee "$gui_log" || gui_status=$?
        else
            # The end of a long log is what a reader sees first: the failed cases and sanitizer reports once more.
            echo "== failed GUI test cases:"
            grep -E -A6 '^\[  FAILED  \]|: Failure$|Tracer caught signal|ERROR: [A-Za-z]+Sanitizer|runtime error:' \
                "$gui_log" | head -150 || true
            rm -f "$gui_log"
            exit 1
        fi
    done
    rm -f "$gui_log"
fi
phase_done "GUI tests"

# The suite as `cmake --install` lays it out in a temporary prefix: its files, the desktop files' validators, and a
# start of each installed program from another folder with a fresh home.
LSAN_OPTIONS="suppressions=$root/tools/lsan-gui.supp:print_suppressions=0" ./tools/check-install.sh "$build"
phase_done "install check"

# What the build beside the tests had left, then the release checks.
beside_status=0
wait "$beside" || beside_status=$?
cat "$beside_log"
if [ "$beside_status" != 0 ]; then
    echo "the build of the fuzz targets and the release checks failed"
    exit 1
fi
phase_done "rest of the build beside the tests"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$relbuild" -L release \
    --output-on-failure -j "$jobs" --timeout "$test_timeout"
phase_done "release checks"

# Fuzzing: all targets together share VT_FUZZ_TOTAL_SECONDS (2 minutes: what a small machine's run can spare; longer
# runs by hand); each replays its seed corpus from fuzz/corpus/<target>, then fuzzes for the rest of its share.
# VT_FUZZ_SECONDS sets one share for every target.
# As many targets run at once as there are cores, each on one: every target keeps its share.
if [ "$fuzz" = ON ]; then
    targets=$(wc -w <"$build/fuzz/targets.txt")
    # Each run spends about two seconds starting and stopping beyond its -max_total_time.
    seconds=${VT_FUZZ_SECONDS:-$((${VT_FUZZ_TOTAL_SECONDS:-120} / (targets > 0 ? targets : 1) - 2))}
    [ "$seconds" -ge 1 ] || seconds=1
    fuzz_one() {
        local target=$1 work="$build/fuzz/run/$1"
        rm -rf "$work" && mkdir -p "$work/corpus" "$work/artifacts"
        [ -d "fuzz/corpus/$target" ] && cp -r "fuzz/corpus/$target/." "$work/corpus/"
        echo "fuzzing $target for ${seconds}s"
        # libFuzzer ends itself after -max_total_time; timeout stops a target that does not.
        timeout -k 10 $((seconds + 120)) "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
            -timeout=10 -artifact_prefix="$work/artifacts/" -print_final_stats=0 "$work/corpus" 2>"$work/log.txt" ||
            touch "$work/failed"
    }
    running=0
    for target in $(cat "$build/fuzz/targets.txt"); do
        if [ "$running" -ge "$jobs" ]; then
            wait -n
            running=$((running - 1))
        fi
        fuzz_one "$target" &
        running=$((running + 1))
    done
    wait
    failed=0
    for target in $(cat "$build/fuzz/targets.txt"); do
        if [ -e "$build/fuzz/run/$target/failed" ]; then
            tail -n 60 "$build/fuzz/run/$target/log.txt"
            echo "fuzz target $target failed"
            failed=1
        fi
    done
    [ "$failed" = 0 ] || exit 1
    phase_done fuzzing
else
    echo "clang++ not found: fuzz targets skipped"
fi
echo "all tests passed"
