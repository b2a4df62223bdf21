#!/usr/bin/env bash
# By hand, not in CI: builds the suite's source package (made by tools/build-deb.sh in build/deb) in a clean Debian 12
# root made with debootstrap, installs the package built there, starts each program under Xvfb from its desktop
# entry's Exec line on its installed sample, takes a screenshot of each (build/deb/clean-root/<program>.png), and
# purges the package, checking that none of its files stay. Needs root, debootstrap and network access to the
# Debian mirror (VT_MIRROR, default http://deb.debian.org/debian).
# VT_ROOT names the root's folder (default /var/tmp/vt-clean-root; made anew each run, removed at the end unless
# VT_KEEP_ROOT=1); VT_REUSE_ROOT=1 takes the root debootstrap left there instead of making it again.
# DEB_BUILD_OPTIONS is passed on to the build (nocheck leaves the tests out); VT_JOBS sets its compile jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
[ "$(id -u)" -eq 0 ] || {
    echo "check-deb-clean-root: needs root (debootstrap, chroot)" >&2
    exit 1
}
command -v debootstrap >/dev/null || {
    echo "check-deb-clean-root: debootstrap is missing (apt install debootstrap)" >&2
    exit 1
}
dsc=$(ls "$repo"/build/deb/veltrix-suite_*.dsc 2>/dev/null | head -n1 || true)
[ -n "$dsc" ] || {
    echo "check-deb-clean-root: no source package in build/deb: run tools/build-deb.sh first" >&2
    exit 1
}
version=$(sed -n 's/^Version: //p' "$dsc")
target=${VT_ROOT:-/var/tmp/vt-clean-root}
mirror=${VT_MIRROR:-http://deb.debian.org/debian}
shots=$repo/build/deb/clean-root
mounted=()

in_root() { chroot "$target" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-}" "$@"; }
cleanup() {
    local m
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
    [ "${VT_KEEP_ROOT:-0}" = 1 ] || rm -rf --one-file-system "$target"
}
trap cleanup EXIT

if [ "${VT_REUSE_ROOT:-0}" = 1 ] && [ -x "$target/usr/bin/apt-get" ]; then
    echo "== the Debian 12 root at $target"
else
    echo "== debootstrap bookworm into $target"
    rm -rf --one-file-system "$target"
    debootstrap --variant=minbase bookworm "$target" "$mirror" >"$repo/build/deb/debootstrap.log" 2>&1 || {
        tail -n 30 "$repo/build/deb/debootstrap.log" >&2
        exit 1
    }
fi
for m in proc sys dev dev/pts; do
    mount --bind "/$m" "$target/$m"
    mounted+=("$target/$m")
done

echo "== build-dependencies and dpkg-buildpackage of $(basename "$dsc") in the root"
mkdir -p "$target/build"
cp "$dsc" "$(dirname "$dsc")/veltrix-suite_$version.tar."* "$target/build/"
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends dpkg-dev build-essential >/dev/null
in_root sh -c "cd /build && dpkg-source -x veltrix-suite_$version.dsc src >/dev/null"
# Under nocheck the nocheck build profile too: the root gets no GoogleTest, and the build must go without it.
profile=""
case " ${DEB_BUILD_OPTIONS:-} " in *" nocheck "*) profile=-Pnocheck ;; esac
in_root sh -c "cd /build/src && apt-get build-dep -y -qq $profile ./" >/dev/null
in_root sh -c "cd /build/src && dpkg-buildpackage -us -uc $profile -j${VT_JOBS:-$(nproc)}" >"$repo/build/deb/clean-root-build.log" 2>&1 || {
    tail -n 40 "$repo/build/deb/clean-root-build.log" >&2
    echo "check-deb-clean-root: dpkg-buildpackage failed in the clean root (build/deb/clean-root-build.log)" >&2
    exit 1
}

echo "== install, start each program from its desktop entry, screenshot, purge"
deb=$(cd "$target/build" && ls veltrix-suite_"$version"_*.deb)
rm -rf "$shots" && mkdir -p "$shots"
cp "$target/build/"*.deb "$target/build/"*.buildinfo "$shots/"
# Built from the same source elsewhere, the package is the same: its bytes tell whether the build is reproducible.
if [ -f "$repo/build/deb/$deb" ]; then
    if cmp -s "$repo/build/deb/$deb" "$shots/$deb"; then
        echo "$deb: the same bytes as build/deb/$deb"
    else
        echo "$deb: differs from build/deb/$deb"
    fi
fi
in_root apt-get install -y -qq --no-install-recommends "/build/$deb" xvfb xauth x11-utils x11-apps >/dev/null
in_root dpkg -L veltrix-suite | grep -v '^/\.$' >"$target/build/files.txt"
failures=0
for entry in com.tazu.TirNak:tirnak/sample.tnb com.tazu.LumVar:lumvar/sample.lvb \
    com.tazu.HastRove:hastrove/small-bridge.hrb com.tazu.MinTorp:mintorp/sample.l2c; do
    id=${entry%%:*}
    sample=/usr/share/veltrix-suite/samples/${entry#*:}
    exec_line=$(sed -n 's/^Exec=//p' "$target/usr/share/applications/$id.desktop" | head -n1)
    command=${exec_line//%f/$sample}
    program=${exec_line%% *}
    cat >"$target/build/start.sh" <<SCRIPT
set -u
Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=\$!
for _ in \$(seq 100); do xdpyinfo -display :7 >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p /tmp/home && cd /tmp/home
HOME=/tmp/home DISPLAY=:7 NO_AT_BRIDGE=1 $command >/build/$program.log 2>&1 &
app=\$!
shown=""
for _ in \$(seq 600); do
    shown=\$(DISPLAY=:7 xwininfo -root -children | grep -F '"TAZU $program:' | head -n1 || true)
    [ -n "\$shown" ] && break
    kill -0 \$app 2>/dev/null || break
    sleep 0.2
done
sleep 3
status=1
if [ -n "\$shown" ]; then
    DISPLAY=:7 xwd -root -silent >/build/$program.xwd && status=0
fi
kill \$app 2>/dev/null; sleep 1; kill -9 \$app 2>/dev/null
kill \$xvfb 2>/dev/null; wait 2>/dev/null
exit \$status
SCRIPT
    if in_root timeout 180 bash /build/start.sh; then
        convert "xwd:$target/build/$program.xwd" "$shots/$program.png" 2>/dev/null ||
            cp "$target/build/$program.xwd" "$shots/$program.xwd"
        echo "$program: window shown from '$command'"
    else
        echo "check-deb-clean-root: $program showed no window from '$command':" >&2
        cat "$target/build/$program.log" >&2 || true
        failures=$((failures + 1))
    fi
done
in_root apt-get purge -y -qq veltrix-suite >/dev/null
left=$(while read -r f; do [ -e "$target$f" ] && [ ! -d "$target$f" ] && echo "$f"; done <"$target/build/files.txt" || true)
[ -z "$left" ] || {
    echo "check-deb-clean-root: files of the package stay after purge: $left" >&2
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ] || exit 1
echo "check-deb-clean-root: built, installed, started (screenshots in build/deb/clean-root) and purged in a clean Debian 12 root"
