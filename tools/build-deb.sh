#!/usr/bin/env bash
# Builds the Debian source and binary packages of the suite with dpkg-buildpackage (debian/), into build/deb:
# veltrix-suite_<version>.dsc and .tar.xz, veltrix-suite_<version>_<arch>.deb and its -dbgsym package. The source
# is the tree's tracked files as they are now (untracked files are left out). Then checks them: no warning in the
# build's output (compiler, linker, dpkg-shlibdeps' unused libraries), lintian --pedantic, hardening-check on each
# program, appstreamcli validate --pedantic on the metadata. Control-flow protection: the linker names every input of
# each program that lacks the IBT and SHSTK properties; none of the suite's objects may (see below).
# Installs what is missing first (needs root or sudo): the packaging tools and the Build-Depends of debian/control,
# nothing of the test, fuzz and benchmark toolset; while another package manager runs, it waits for it.
# VT_JOBS sets the number of compile jobs (default: one per core); DEB_BUILD_OPTIONS=nocheck leaves the tests out,
# and every build-dependency marked <!nocheck> with them.
# --twice builds a second time in another folder (build/deb-again), with another umask and time zone, at a later
# time, and fails unless both give the same .deb files.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
twice=false
[ "${1:-}" = "--twice" ] && twice=true

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || {
        echo "build-deb: not root and no sudo: cannot install what the build needs" >&2
        exit 1
    }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# apt-get that waits while another package manager holds its locks instead of failing: dpkg's lock through apt's own
# timeout, the package lists' lock (which that timeout does not cover) by trying again, for ten minutes each.
apt_get() {
    local err tries=0
    err=$(mktemp)
    until "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$err"; do
        if ! grep -q "Could not get lock" "$err" || [ $((tries += 1)) -gt 60 ]; then
            cat "$err" >&2
            rm -f "$err"
            return 1
        fi
        [ "$tries" -eq 1 ] && echo "build-deb: waiting for another package manager to finish" >&2
        sleep 10
    done
    cat "$err" >&2
    rm -f "$err"
}

tools=(dpkg-dev debhelper fakeroot lintian devscripts appstream)
installed=$(dpkg-query -W -f='${db:Status-Abbrev}\n' "${tools[@]}" 2>/dev/null | grep -c '^ii' || true)
if [ "$installed" -ne ${#tools[@]} ]; then
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${tools[@]}"
fi
# The build profiles (nocheck) decide which Build-Depends are needed.
profiles=()
case " ${DEB_BUILD_OPTIONS:-} ${DEB_BUILD_PROFILES:-} " in
*" nocheck "*) profiles=(-Pnocheck) ;;
esac
if ! dpkg-checkbuilddeps "${profiles[@]}" debian/control 2>/dev/null; then
    apt_get build-dep -y -qq "${profiles[@]}" ./
fi

version=$(dpkg-parsechangelog -S Version)
out=$root/build/deb
jobs=${VT_JOBS:-$(nproc 2>/dev/null || echo 2)}
export DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}"

# build <folder>: the source tree copied into <folder>/veltrix-suite-<version>, built there with its packages beside;
# the build's output in <folder>/build.log.
build() {
    local tree=$1/veltrix-suite-$version
    rm -rf "$1" && mkdir -p "$tree"
    git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$tree"
    (cd "$tree" && dpkg-buildpackage -us -uc "${profiles[@]}") 2>&1 | tee "$1/build.log"
}
build "$out"
if $twice; then
    (umask 077 && TZ=Pacific/Kiritimati build "$out-again")
    for f in "$out"/*.deb; do
        cmp "$f" "$out-again/$(basename "$f")" || {
            echo "build-deb: $(basename "$f") differs between two builds (diffoscope shows how)" >&2
            exit 1
        }
    done
    rm -rf "$out-again"
    echo "build-deb: two builds gave the same bytes"
fi

# The compiler, the linker and dpkg-shlibdeps (a library linked but not used) say "warning:".
warnings=$(grep -E '(^|: )warning: ' "$out/build.log" || true)
[ -z "$warnings" ] || {
    echo "build-deb: the build warns:"$'\n'"$warnings" >&2
    exit 1
}

changes=$(ls "$out"/veltrix-suite_"$version"_*.changes)
deb=$(ls "$out"/veltrix-suite_"$version"_*.deb)
lintian --pedantic --info --display-info --fail-on error,warning "$changes"

unpacked=$out/unpacked
rm -rf "$unpacked" && dpkg-deb -x "$deb" "$unpacked"
# Control-flow protection: the linker marks a program IBT and SHSTK only when every input carries the property. Each
# program's link is run once more with the linker reporting the inputs that lack it. Every object and library of
# the suite must carry it (-fcf-protection); Debian 12's C library start files (Scrt1.o, crti.o, crtn.o of libc6-dev,
# glibc built without CET, whose _init has no landing pad) carry none, so no program linked on Debian 12 is marked,
# and marking it anyway (-z ibt) would claim landing pads that are not there: hardening-check's check is left out
# then, and only then.
tree=$out/veltrix-suite-$version/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
relinked=$(mktemp -d)
for p in tirNak lumVar hastRove minTorp; do
    link=$(find "$tree" -path "*/CMakeFiles/$p.dir/link.txt" | head -n1)
    (cd "$(dirname "$link")/../.." &&
        sed -E "s# -o [^ ]+ # -o $relinked/$p #; s#\$# -Wl,-z,cet-report=warning#" "$link" | sh) >>"$relinked/report" 2>&1 || {
        cat "$relinked/report" >&2
        echo "build-deb: $p does not link again from $link" >&2
        exit 1
    }
done
missing=$(sed -n 's/^.*: \(.*\): warning: missing .*propert.*$/\1/p' "$relinked/report" | xargs -r realpath -m | sort -u)
rm -rf "$relinked"
startFiles=$(for f in Scrt1.o crti.o crtn.o; do realpath -m "$(gcc -print-file-name=$f)"; done | sort)
ours=$(comm -23 <(echo "$missing") <(echo "$startFiles") | grep . || true)
[ -z "$ours" ] || {
    echo "build-deb: these inputs of the programs lack control-flow protection (IBT, SHSTK):"$'\n'"$ours" >&2
    exit 1
}
skip=()
if [ -n "$missing" ]; then
    echo "build-deb: every object of the suite carries IBT and SHSTK; only the C library's start files lack them:" \
        $missing
    skip=(--nocfprotection)
fi
# Stack clash protection: hardening-check finds only the probing loop gcc writes for a frame over four pages, which no
# function of the programs has ("unknown"); a frame over a page is probed inline (sub rsp,0x1000; or [rsp],0x0).
for p in tirNak lumVar hastRove minTorp; do
    hardening-check "${skip[@]}" "$unpacked/usr/bin/$p"
    probes=$(objdump -d --no-show-raw-insn -M intel "$unpacked/usr/bin/$p" | grep -cE 'or +QWORD PTR \[rsp\],0x0' || true)
    [ "$probes" -gt 0 ] || {
        echo "build-deb: $p probes no stack frame: built without -fstack-clash-protection?" >&2
        exit 1
    }
    echo " Stack clash probes: $probes, inline in the frames over a page"
done
appstreamcli validate --pedantic --no-net "$unpacked"/usr/share/metainfo/*.xml
echo "build-deb: $(ls "$out"/*.dsc "$out"/*.deb | tr '\n' ' ')"
