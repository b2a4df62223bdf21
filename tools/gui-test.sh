#!/usr/bin/env bash
# Runs one GUI test program under an X server of its own, with its own temporary home and temporary folder, so that
# ctest can run several GUI programs side by side: no shared display, settings, clipboard or scratch files.
# Usage: gui-test.sh <program> [arguments...]; the exit status is the program's.
# VT_GUI_SCREEN sets the screen (default 1280x1024x24): a program run at GTK scale 2 needs a screen twice as large.
# VT_GUI_TIMEOUT bounds the program's run in seconds (default 1200): past it the program is stopped and the run fails.
#
# The program gets no session bus: its address names a socket that is not there, so neither GTK's accessibility
# bridge nor GSettings autolaunches one through X (dbus-launch would keep it, and this script's wait, alive as long
# as the X server). No test reads the accessibility tree.
set -u
limit=${VT_GUI_TIMEOUT:-1200}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vt-gui.XXXXXX") || exit 1
mkdir -p "$scratch/home/.config" "$scratch/home/.local/share" "$scratch/home/.cache" "$scratch/tmp"
mkfifo "$scratch/display"
xvfb=""
program=""
timer=""

# Ends a process of ours: TERM, up to five seconds for it to go, then KILL. Never waits longer.
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
finish() {
    [ -n "$timer" ] && stop "$timer"
    [ -n "$program" ] && stop "$program"
    [ -n "$xvfb" ] && stop "$xvfb"
    rm -rf "$scratch"
}
# ctest stops a program past its timeout with a signal: the program and its X server go with it.
trap 'finish; exit 143' TERM INT HUP

# Xvfb picks a free display itself and writes its number once it accepts clients: no race between parallel runs.
# It never resets: a server whose last client left resets, and a program connecting just then (while a check's
# xwininfo comes and goes) would find no display.
Xvfb -displayfd 3 -screen 0 "${VT_GUI_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
display=""
read -r -t 60 display <"$scratch/display"
if [ -z "$display" ]; then
    cat "$scratch/xvfb.log" >&2
    echo "gui-test: Xvfb did not report its display within 60 s" >&2
    finish
    exit 1
fi

HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
    XDG_CACHE_HOME="$scratch/home/.cache" TMPDIR="$scratch/tmp" DISPLAY=":$display" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-session-bus" NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory "$@" &
program=$!
sleep "$limit" &
timer=$!
ended=""
wait -n -p ended "$program" "$timer"
status=$?
if [ "$ended" != "$program" ]; then
    echo "gui-test: $1 was still running after $limit s: stopped (VT_GUI_TIMEOUT)" >&2
    status=124
else
    program=""
fi
finish
exit $status
