#!/usr/bin/env bash
# Stages `cmake --install` of a build into a temporary prefix and checks what a user gets: the programs and the
# suite's data in their places, nothing written outside the prefix, the desktop files accepted by their validators,
# each program's --help, --version and refusal of an unknown option without a display, and each staged program
# started from another folder with a fresh home: its window shows, and it reads no file of the prefix or the start
# folder that is not there, nor anything of the source tree.
# Usage: tools/check-install.sh <build folder>. Needs Xvfb, xwininfo and strace; the validators where installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
programs=(tirNak lumVar hastRove minTorp)
data=share/veltrix-suite
failures=0
fail() {
    echo "check-install: $*" >&2
    failures=$((failures + 1))
}

# The id of the program's viewable main window (its title starts "TAZU <program>:"); empty while there is none.
shown_window() {
    local id
    for id in $(xwininfo -root -children 2>/dev/null | grep -F "\"TAZU $1:" | awk '{print $1}'); do
        if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$id"
            return
        fi
    done
}

# --start <prefix> <program>: run by tools/gui-test.sh (display, home and temporary folder of its own). Starts the
# staged program from a new folder as the menu does, waits for its window, closes it, and checks what it read: no
# missing file of the prefix or the start folder (what a "not found" in its log comes from), nothing of the source
# tree, and for hastRove its help keys from the prefix.
if [ "${1:-}" = "--start" ]; then
    prefix=$2
    p=$3
    run=$(mktemp -d "${TMPDIR:-/tmp}/start.XXXXXX")
    mkdir "$run/start"
    # GDK_BACKEND=wayland as some desktops export it: the program still opens its window through X11.
    (cd "$run/start" && GDK_BACKEND=wayland LIBGL_ALWAYS_SOFTWARE=1 exec strace -ff -qq -e trace=open,openat -o "$run/trace" \
        "$prefix/bin/$p") >"$run/out" 2>&1 &
    program=$!
    window=""
    # Bounded: a program that shows no window within two minutes has failed.
    deadline=$((SECONDS + 120))
    while [ "$SECONDS" -lt "$deadline" ]; do
        window=$(shown_window "$p")
        [ -n "$window" ] && break
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        fail "$p showed no window within 120 s; its output:"
        cat "$run/out" >&2
    fi
    # The program is strace's child: ended, it ends its tracer too, unless the program left a process behind that
    # strace follows (a session bus it launched). That is a failure, not a reason to wait.
    traced=$(pgrep -P "$program" || true)
    [ -n "$traced" ] && kill "$traced" 2>/dev/null || true
    deadline=$((SECONDS + 20))
    while kill -0 "$program" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    if kill -0 "$program" 2>/dev/null; then
        left=""
        for f in "$run"/trace.*; do
            pid=${f##*.}
            if kill -0 "$pid" 2>/dev/null; then
                left="$left [$(ps -o pid=,args= -p "$pid" || true)]"
            fi
        done
        fail "$p ended, but strace still follows what it started, 20 s later:$left"
        for f in "$run"/trace.*; do
            kill -KILL "${f##*.}" 2>/dev/null || true
        done
        kill -KILL "$program" 2>/dev/null || true
    fi
    wait "$program" 2>/dev/null || true

    # One trace file per thread (-ff): no call is split over two lines.
    cat "$run"/trace.* >"$run/trace"
    missing=$(grep -E 'ENOENT' "$run/trace" | grep -oE '"[^"]*"' | tr -d '"' |
        grep -E "^($prefix|$run/start)/" | sort -u || true)
    [ -z "$missing" ] || fail "$p read files that are not there: $missing"
    source_reads=$(grep -oE "\"$root/[^\"]*\"" "$run/trace" | sort -u || true)
    [ -z "$source_reads" ] || fail "$p read from the source tree: $source_reads"
    if grep -iE 'no such file|not found|cannot open|unable to open|runtime error|Sanitizer' "$run/out" >&2; then
        fail "$p reported the above at start"
    fi
    if [ "$p" = hastRove ]; then
        grep -qE "\"$prefix/$data/doc/hastRoveHelpKeys.xml\".*= [0-9]+$" "$run/trace" ||
            fail "hastRove did not read its help keys from $data/doc/hastRoveHelpKeys.xml"
    fi
    [ "$failures" -eq 0 ]
    exit
fi

build=$(cd "${1:?usage: check-install.sh <build folder>}" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vt-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || {
    cat "$scratch/install.log" >&2
    fail "cmake --install failed"
    exit 1
}
outside=$(grep -v "^$prefix/" "$build/install_manifest.txt" || true)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

# ---- the files in their places --------------------------------------------------------------------------------
for p in "${programs[@]}"; do
    [ -x "$prefix/bin/$p" ] || fail "bin/$p is missing"
done
for f in README.md doc/hastRove-manual.html doc/hastRoveHelpKeys.xml \
    samples/tirnak/sample.tnb samples/lumvar/sample.lvb samples/lumvar/sample.cyx samples/transfer/small-bridge.xtb \
    samples/hastrove/small-bridge.hrb samples/mintorp/sample.l2c samples/dump/dumps.xml; do
    [ -f "$prefix/$data/$f" ] || fail "$data/$f is missing"
done

# ---- desktop entries, MIME definitions, metainfo ----------------------------------------------------------------
shopt -s nullglob
entries=("$prefix"/share/applications/*.desktop)
if [ ${#entries[@]} -gt 0 ]; then
    desktop-file-validate "${entries[@]}" || fail "desktop-file-validate refused an entry"
fi
for entry in "${entries[@]}"; do
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry" | head -n1)
    exec_program=$(basename "${exec_program:-none}")
    [ -x "$prefix/bin/$exec_program" ] || fail "$(basename "$entry"): Exec=$exec_program is not in bin/"
    icon=$(sed -n 's/^Icon=//p' "$entry" | head -n1)
    if [ -n "$icon" ]; then
        icons=("$prefix"/share/icons/hicolor/*/apps/"$icon".{png,svg})
        [ ${#icons[@]} -gt 0 ] || fail "$(basename "$entry"): no icon $icon in share/icons/hicolor"
    fi
done
if [ -d "$prefix/share/mime/packages" ]; then
    # The database is built in a copy: nothing is written beside the staged files. The copy's folder is named a data
    # folder, or update-mime-database notes that applications would not find it.
    cp -r "$prefix/share/mime" "$scratch/mime"
    if ! XDG_DATA_DIRS="$scratch" update-mime-database "$scratch/mime" >"$scratch/mime.log" 2>&1 || [ -s "$scratch/mime.log" ]; then
        cat "$scratch/mime.log" >&2
        fail "update-mime-database refused share/mime/packages"
    fi
    # Files named without their extension are told by their content, as a file manager tells them.
    if command -v gio >/dev/null 2>&1; then
        for typed in samples/lumvar/sample.cyx=application/x-lumvar-casting-yard \
            samples/mintorp/sample.l2c=application/x-mintorp-project; do
            cp "$prefix/$data/${typed%%=*}" "$scratch/unnamed"
            type=$(XDG_DATA_HOME="$scratch" XDG_DATA_DIRS="$scratch:/usr/share" \
                gio info -a standard::content-type "$scratch/unnamed" | sed -n 's/.*standard::content-type: //p')
            [ "$type" = "${typed#*=}" ] || fail "${typed%%=*} without its extension is $type, not ${typed#*=}"
        done
    fi
fi
metainfo=("$prefix"/share/metainfo/*.xml)
if [ ${#metainfo[@]} -gt 0 ]; then
    if command -v appstreamcli >/dev/null 2>&1; then
        appstreamcli validate --no-net "${metainfo[@]}" || fail "appstreamcli refused the metainfo"
    else
        echo "check-install: appstreamcli not found, metainfo not validated"
    fi
fi
shopt -u nullglob

# ---- without an X display each program says so in words and ends --------------------------------------------------
for p in "${programs[@]}"; do
    status=0
    out=$(cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY GDK_BACKEND=wayland \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-session-bus" timeout 60 "$prefix/bin/$p" 2>&1) || status=$?
    if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
        fail "$p without a display: exit status $status, expected a failure within 60 s"
    fi
    grep -qF "$p cannot start: it found no X display to open its window on (DISPLAY is not set)." <<<"$out" ||
        fail "$p without a display did not say so: $out"
done

# ---- --help and --version answer on standard output without a display; an unknown option is refused ---------------
version=$(sed -n '1s/^veltrix-suite (\([^)]*\)).*/\1/p' "$root/debian/changelog")
for p in "${programs[@]}"; do
    for option in --help --version -x; do
        status=0
        out=$(cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$prefix/bin/$p" "$option" \
            2>"$scratch/err") || status=$?
        err=$(cat "$scratch/err")
        case $option in
            --help)
                [ "$status" -eq 0 ] && [ -z "$err" ] && [ "$(head -n1 <<<"$out")" = "Usage: $p [PROJECT]" ] ||
                    fail "$p --help without a display: status $status, output: $(head -n1 <<<"$out") $err"
                ;;
            --version)
                [ "$status" -eq 0 ] && [ -z "$err" ] && [ "$out" = "$p (veltrix-suite) $version" ] ||
                    fail "$p --version without a display: status $status, output: $out $err"
                ;;
            -x)
                [ "$status" -eq 2 ] && [ -z "$out" ] && [ "$(wc -l <"$scratch/err")" -eq 1 ] &&
                    grep -qF "'-x'" <<<"$err" && grep -qF "$p --help" <<<"$err" ||
                    fail "$p -x: status $status, expected 2 and one line naming the option: $err"
                ;;
        esac
    done
done

# ---- each staged program started as from the menu, under an X server and home of its own ------------------------
for p in "${programs[@]}"; do
    VT_GUI_TIMEOUT=240 "$root/tools/gui-test.sh" "$root/tools/check-install.sh" --start "$prefix" "$p" || fail "$p did not start cleanly from the prefix"
done
if [ "$failures" -gt 0 ]; then
    echo "check-install: $failures check(s) failed" >&2
    exit 1
fi
echo "check-install: ${#programs[@]} programs and their data staged, validated and started"
