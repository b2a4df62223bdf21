#!/usr/bin/env bash
# Builds the Debian source and binary packages of the suite with dpkg-buildpackage (debian/), into build/deb:
# veltrix-suite_<version>.dsc and .tar.xz, veltrix-suite_<version>_<arch>.deb and its -dbgsym package. The source
# is the tree's tracked files as they are now (untracked files are left out). Then checks them: lintian --pedantic,
# hardening-check on each program, appstreamcli validate --pedantic on the metadata.
# Installs what is missing first (needs root or sudo): the packaging tools and the Build-Depends of debian/control,
# nothing of the test, fuzz and benchmark toolset; while another package manager runs, it waits for it.
# VT_JOBS sets the number of compile jobs (default: one per core); DEB_BUILD_OPTIONS=nocheck leaves the tests out,
# and GoogleTest with them.
# --twice builds a second time in another folder and fails unless both give the same bytes.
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

# build <folder>: the source tree copied into <folder>/veltrix-suite-<version>, built there with its packages beside.
build() {
    local tree=$1/veltrix-suite-$version
    rm -rf "$1" && mkdir -p "$tree"
    git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$tree"
    (cd "$tree" && dpkg-buildpackage -us -uc "${profiles[@]}")
}
build "$out"
if $twice; then
    build "$out-again"
    for f in "$out"/*.deb; do
        cmp "$f" "$out-again/$(basename "$f")" || {
            echo "build-deb: $(basename "$f") differs between two builds (diffoscope shows how)" >&2
            exit 1
        }
    done
    rm -rf "$out-again"
    echo "build-deb: two builds gave the same bytes"
fi

changes=$(ls "$out"/veltrix-suite_"$version"_*.changes)
deb=$(ls "$out"/veltrix-suite_"$version"_*.deb)
lintian --pedantic --info --display-info --fail-on error,warning "$changes"

unpacked=$out/unpacked
rm -rf "$unpacked" && dpkg-deb -x "$deb" "$unpacked"
# Control-flow protection is built in (-fcf-protection: every function has its landing pad), but Debian 12's C
# library start files carry no CET marker, so the linker marks no program of Debian 12 as protected: not required.
for p in tirNak lumVar hastRove minTorp; do
    hardening-check --nocfprotection "$unpacked/usr/bin/$p"
done
appstreamcli validate --pedantic --no-net "$unpacked"/usr/share/metainfo/*.xml
echo "build-deb: $(ls "$out"/*.dsc "$out"/*.deb | tr '\n' ' ')"
