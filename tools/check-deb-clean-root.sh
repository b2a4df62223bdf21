#!/usr/bin/env bash
# By hand, not in CI: builds the suite's Debian package in a clean Debian 12 root made with debootstrap, as a build
# without tests does (DEB_BUILD_OPTIONS=nocheck and the nocheck profile: the root gets only the Build-Depends not
# marked <!nocheck>, and none of those marked is there). Then installs the package built there, starts each program
# as a normal user (vtuser) under Xvfb from its desktop entry's Exec line on its installed sample, saves a copy of the
# project into that user's home through Save Project As (keys sent with xdotool), checks that the copy is there and
# the installed sample unchanged, takes a screenshot of each (build/deb/clean-root/<program>.png), and purges the
# package, checking that the root's files and folders are those it had before the install.
# Needs root, debootstrap and network access to the Debian mirror (VT_MIRROR, default http://deb.debian.org/debian).
# The source is the tree's tracked files as they are now. VT_JOBS sets the build's compile jobs (default: one per
# core). VT_ROOT names the root's folder (default /var/tmp/vt-clean-root; made anew each run, removed at the end
# unless VT_KEEP_ROOT=1); VT_REUSE_ROOT=1 takes the root left there instead of making it again, and with
# VT_REUSE_BUILD=1 also the package an earlier run built in it.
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
version=$(sed -n '1s/^veltrix-suite (\([^)]*\)).*/\1/p' debian/changelog)
target=${VT_ROOT:-/var/tmp/vt-clean-root}
mirror=${VT_MIRROR:-http://deb.debian.org/debian}
jobs=${VT_JOBS:-$(nproc)}
out=$repo/build/deb/clean-root
user=vtuser
mounted=()
mkdir -p "$out"

in_root() { chroot "$target" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"; }
cleanup() {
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
    debootstrap --variant=minbase bookworm "$target" "$mirror" >"$out/debootstrap.log" 2>&1 || {
        tail -n 30 "$out/debootstrap.log" >&2
        exit 1
    }
fi
for m in proc sys dev dev/pts; do
    mount --bind "/$m" "$target/$m"
    mounted+=("$target/$m")
done

src=/build/veltrix-suite-$version
if [ "${VT_REUSE_BUILD:-0}" = 1 ] && ls "$target"/build/veltrix-suite_"$version"_*.deb >/dev/null 2>&1; then
    echo "== the package built before in the root"
else
    echo "== build-dependencies without the tests' and dpkg-buildpackage -Pnocheck in the root"
    rm -rf "$target/build" && mkdir -p "$target$src"
    git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$target$src"
    in_root apt-get update -qq
    in_root apt-get install -y -qq --no-install-recommends dpkg-dev build-essential >/dev/null
    in_root sh -c "cd $src && apt-get build-dep -y -qq -Pnocheck ./" >/dev/null
    # What only the tests need must not be there (python3 is, through GLib's build tools): the build shows that nothing
    # looks for it.
    testOnly=$(grep -o '[a-z0-9][a-z0-9.+-]* <!nocheck>' debian/control | cut -d' ' -f1 | grep -vx python3)
    # dpkg-query fails when it knows none of them, which is what is wanted here.
    # shellcheck disable=SC2086
    present=$({ in_root dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' $testOnly 2>/dev/null || true; } |
        awk '/^ii/ {print $2}')
    [ -z "$present" ] || {
        echo "check-deb-clean-root: the root holds build-dependencies of the tests: $present" >&2
        exit 1
    }
    in_root sh -c "cd $src && DEB_BUILD_OPTIONS='parallel=$jobs nocheck' dpkg-buildpackage -us -uc -Pnocheck" \
        >"$out/build.log" 2>&1 || {
        tail -n 40 "$out/build.log" >&2
        echo "check-deb-clean-root: dpkg-buildpackage failed in the clean root (build/deb/clean-root/build.log)" >&2
        exit 1
    }
fi
warnings=$(grep -E "warning:" "$out/build.log" 2>/dev/null || true)
[ -z "$warnings" ] || echo "check-deb-clean-root: the build warns:"$'\n'"$warnings" >&2

deb=$(cd "$target/build" && ls veltrix-suite_"$version"_*.deb | grep -v dbgsym)
cp "$target/build/$deb" "$target/build/"*.buildinfo "$out/"
# Built from the same source elsewhere, the package is the same: its bytes tell whether the build is reproducible.
if [ -f "$repo/build/deb/$deb" ]; then
    if cmp -s "$repo/build/deb/$deb" "$out/$deb"; then
        echo "$deb: the same bytes as build/deb/$deb"
    else
        echo "$deb: differs from build/deb/$deb"
    fi
fi

echo "== install as root, start each program as $user on its sample, save a copy into the home, purge"
# The display, the keys and the package's dependencies come first, so that the install and purge alone change the
# root's files and folders.
in_root apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils x11-apps xdotool openbox >/dev/null
in_root sh -c "id -u $user >/dev/null 2>&1 || useradd -m -s /bin/bash $user"
in_root apt-get satisfy -y -qq --no-install-recommends "$(dpkg-deb -f "$target/build/$deb" Depends)" >/dev/null
# Every file and folder of the root but the package manager's state and logs, homes and temporary folders.
snapshot() {
    in_root find / -xdev \( -path /build -o -path /home -o -path /root -o -path /tmp -o -path /var/tmp -o -path /run \
        -o -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache -o -path /var/log \) -prune -o -print |
        sort >"$1"
}
snapshot "$out/before.txt"
in_root apt-get install -y -qq --no-install-recommends "/build/$deb" >/dev/null
in_root dpkg -L veltrix-suite | grep -v '^/\.$' >"$out/files.txt"

failures=0
# What the user's runs write: their logs and screenshots.
run=/build/run
mkdir -p "$target$run"
in_root chown "$user:" "$run"
# <desktop id>:<sample below the samples folder>:<place of Save Project As in the File menu, from 1>
for entry in com.tazu.TirNak:tirnak/sample.tnb:4 com.tazu.LumVar:lumvar/sample.lvb:5 \
    com.tazu.HastRove:hastrove/small-bridge.hrb:5 com.tazu.MinTorp:mintorp/sample.l2c:4; do
    IFS=: read -r id sample place <<<"$entry"
    sample=/usr/share/veltrix-suite/samples/$sample
    exec_line=$(sed -n 's/^Exec=//p' "$target/usr/share/applications/$id.desktop" | head -n1)
    command=${exec_line//%f/$sample}
    program=${exec_line%% *}
    copy=/home/$user/copy-of-$(basename "$sample")
    sum=$(in_root sha256sum "$sample")
    cat >"$target/build/start.sh" <<SCRIPT
set -u
export DISPLAY=:7 HOME=/home/$user NO_AT_BRIDGE=1 LIBGL_ALWAYS_SOFTWARE=1
cd "\$HOME"
rm -f "$copy"
Xvfb :7 -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=\$!
for _ in \$(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=\$!
$command >$run/$program.log 2>&1 &
app=\$!
window=""
for _ in \$(seq 600); do
    window=\$(xdotool search --onlyvisible --name '^TAZU $program:' 2>/dev/null | head -n1)
    [ -n "\$window" ] && break
    kill -0 \$app 2>/dev/null || break
    sleep 0.2
done
status=1
if [ -n "\$window" ]; then
    sleep 2
    xwd -root -silent >$run/$program.xwd
    # File > Save Project As (Alt+F opens the File menu, Home selects its first item: F10 is a key of tirNak's views),
    # then the chooser's name field takes the copy's path.
    xdotool windowactivate --sync \$window key alt+f sleep 0.5 key --delay 150 Home $(printf 'Down %.0s' $(seq 2 "$place"))Return
    dialog=""
    for _ in \$(seq 100); do
        active=\$(xdotool getactivewindow 2>/dev/null || true)
        [ -n "\$active" ] && [ "\$active" != "\$window" ] && { dialog=\$active; break; }
        sleep 0.2
    done
    if [ -n "\$dialog" ]; then
        sleep 1
        xdotool key ctrl+a type --delay 20 "$copy"
        xdotool key Return
        for _ in \$(seq 150); do
            [ -s "$copy" ] && { status=0; break; }
            sleep 0.2
        done
    else
        echo "no save dialog" >>$run/$program.log
    fi
    [ \$status -eq 0 ] || xwd -root -silent >$run/$program-failed.xwd
fi
kill \$app 2>/dev/null; sleep 1; kill -9 \$app 2>/dev/null
kill \$wm \$xvfb 2>/dev/null; wait 2>/dev/null
exit \$status
SCRIPT
    chmod 644 "$target/build/start.sh"
    if in_root timeout 240 runuser -u "$user" -- bash /build/start.sh; then
        echo "$program: window shown from '$command' as $user, a copy saved as $copy"
    else
        echo "check-deb-clean-root: $program, started as $user from '$command', saved no copy as $copy:" >&2
        cat "$target$run/$program.log" >&2 || true
        failures=$((failures + 1))
    fi
    for shot in "$program" "$program-failed"; do
        [ -f "$target$run/$shot.xwd" ] || continue
        convert "xwd:$target$run/$shot.xwd" "$out/$shot.png" 2>/dev/null || cp "$target$run/$shot.xwd" "$out/"
    done
    [ "$(in_root sha256sum "$sample")" = "$sum" ] || {
        echo "check-deb-clean-root: $program changed its installed sample $sample" >&2
        failures=$((failures + 1))
    }
done

in_root apt-get purge -y -qq veltrix-suite >/dev/null
snapshot "$out/after.txt"
if ! diff -u "$out/before.txt" "$out/after.txt" >"$out/purge.diff"; then
    echo "check-deb-clean-root: the purge leaves the root otherwise than before the install (- gone, + left):" >&2
    grep '^[-+]/' "$out/purge.diff" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "check-deb-clean-root: built without the tests' build-dependencies, installed, each program started as $user" \
    "on its sample and a copy saved (screenshots in build/deb/clean-root), purged to the files and folders before"
