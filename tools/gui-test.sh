#!/usr/bin/env bash
# Runs one GUI test program under an X server of its own, with its own temporary home and temporary folder, so that
# ctest can run several GUI programs side by side: no shared display, settings, clipboard or scratch files.
# Usage: gui-test.sh <program> [arguments...]; the exit status is the program's.
# VT_GUI_SCREEN sets the screen (default 1280x1024x24): a program run at GTK scale 2 needs a screen twice as large.
set -u
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vt-gui.XXXXXX") || exit 1
mkdir -p "$scratch/home/.config" "$scratch/home/.local/share" "$scratch/home/.cache" "$scratch/tmp"
mkfifo "$scratch/display"
xvfb=""
program=""
finish() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
# ctest stops a program past its timeout with a signal: the program and its X server go with it.
trap 'finish; exit 143' TERM INT HUP

# Xvfb picks a free display itself and writes its number once it accepts clients: no race between parallel runs.
Xvfb -displayfd 3 -screen 0 "${VT_GUI_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
read -r display <"$scratch/display"
if [ -z "$display" ]; then
    cat "$scratch/xvfb.log" >&2
    echo "gui-test: Xvfb did not start" >&2
    finish
    exit 1
fi

HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
    XDG_CACHE_HOME="$scratch/home/.cache" TMPDIR="$scratch/tmp" DISPLAY=":$display" "$@" &
program=$!
wait "$program"
status=$?
program=""
finish
exit $status
