#!/usr/bin/env bash
# Builds one program of the suite (a plain release build under build/run) and starts it on its sample project:
#   ./run.sh tirNak|lumVar|hastRove|minTorp [project file]
# The sample opens as a copy in the user's data folder, so that nothing the program writes reaches the repository's
# golden files; the copy is made once and kept across runs. A project file named on the command line opens as given.
# Installs missing Debian packages first (tools/install-deps.sh, needs root or sudo).
set -euo pipefail
started_in="$PWD"
given="${2:-}"
# Named relative to the folder run.sh was started from.
if [ -n "$given" ] && [ "${given#/}" = "$given" ]; then
    given="$PWD/$given"
fi
cd "$(dirname "$0")"

program="${1:-}"
case "$program" in
tirNak)
    target=tirNak
    binary=build/run/prog/tirNak/source/frame/tirNak
    sample=testdata/tirnak/sample.tnb
    sides=""
    ;;
lumVar)
    target=lumVar
    binary=build/run/prog/lumVar/source/frame/lumVar
    sample=testdata/lumvar/sample.lvb
    sides="testdata/lumvar/sample.cyx testdata/transfer/small-bridge.xtb"
    ;;
minTorp)
    target=minTorp
    binary=build/run/prog/utils/lumVarToCloudUI/minTorp
    sample=testdata/mintorp/sample.l2c
    sides="testdata/dump/dumps.xml"
    ;;
hastRove)
    target=hastRove
    binary=build/run/prog/hastRove/source/frame/hastRove
    sample=testdata/hastrove/small-bridge.hrb
    sides=""
    ;;
*)
    echo "usage: ./run.sh tirNak|lumVar|hastRove|minTorp [project file]" >&2
    exit 2
    ;;
esac
# The samples' copies keep the repository's layout under one folder, which is also the program's working folder:
# the relative names the samples hold (minTorp's dump files, lumVar's transfer file) find their copies there.
samples="${XDG_DATA_HOME:-$HOME/.local/share}/Tazu/samples"
if [ -n "$given" ]; then
    project="$given"
    echo "run.sh: $program opens $project"
else
    project="$samples/$sample"
    for file in $sample $sides; do
        if [ ! -e "$samples/$file" ]; then
            mkdir -p "$samples/$(dirname "$file")"
            cp "$file" "$samples/$file"
        fi
    done
    echo "run.sh: $program opens $project (a copy of $sample, made once and kept across runs)"
fi

./tools/install-deps.sh
jobs="${VT_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Configured once, and again when this script changed: the build runs CMake itself when a build file changed, and
# configuring an unchanged tree anew would cost seconds before every start.
configured=build/run/configured-by-run.sh
if [ ! -f build/run/build.ninja ] || [ ! -f "$configured" ] || [ run.sh -nt "$configured" ]; then
    cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT_BENCH=OFF >/dev/null
    touch "$configured"
fi
cmake --build build/run -j "$jobs" --target "$target"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display (DISPLAY is not set); start it from a desktop session or under xvfb-run" >&2
    exit 1
fi
binary="$PWD/$binary"
if [ -n "$given" ]; then
    cd "$started_in"
else
    cd "$samples"
fi
exec "$binary" "$project"
