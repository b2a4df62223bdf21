#!/usr/bin/env bash
# Builds one program of the suite (a plain release build under build/run) and starts it on its sample project:
#   ./run.sh tirNak|lumVar|hastRove|minTorp [project file]
# Installs missing Debian packages first (tools/install-deps.sh, needs root or sudo).
set -euo pipefail
cd "$(dirname "$0")"

program="${1:-}"
case "$program" in
tirNak)
    target=tirNak
    binary=build/run/prog/tirNak/source/frame/tirNak
    sample=testdata/tirnak/sample.tnb
    ;;
lumVar)
    target=lumVar
    binary=build/run/prog/lumVar/source/frame/lumVar
    sample=testdata/lumvar/sample.lvb
    ;;
minTorp)
    target=minTorp
    binary=build/run/prog/utils/lumVarToCloudUI/minTorp
    sample=testdata/mintorp/sample.l2c
    ;;
hastRove)
    target=hastRove
    binary=build/run/prog/hastRove/source/frame/hastRove
    sample=testdata/hastrove/small-bridge.hrb
    ;;
*)
    echo "usage: ./run.sh tirNak|lumVar|hastRove|minTorp [project file]" >&2
    exit 2
    ;;
esac
project="${2:-$sample}"

./tools/install-deps.sh
jobs="${VT_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT_BENCH=OFF >/dev/null
cmake --build build/run -j "$jobs" --target "$target"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display (DISPLAY is not set); start it from a desktop session or under xvfb-run" >&2
    exit 1
fi
exec "$binary" "$project"
