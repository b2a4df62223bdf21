#!/usr/bin/env bash
# Builds the Debian package of the suite, veltrix-suite_<version>_<arch>.deb in build/deb, and checks it with lintian:
# a release build of the four programs with Debian's hardening flags (dpkg-buildflags), packed by CPack with the
# dependencies computed from the programs' shared libraries (dpkg-shlibdeps). The version and the maintainer are
# those of desktop/debian/changelog's latest entry. VT_JOBS sets the number of compile jobs (default: one per core).
# Installs missing Debian packages first (tools/install-deps.sh, needs root or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

# Besides the build's own: what packs (dpkg-deb, dpkg-shlibdeps, dpkg-buildflags), what lintian needs, and what
# names the files a package ships.
./tools/install-deps.sh dpkg-dev fakeroot file lintian
jobs="${VT_JOBS:-$(nproc 2>/dev/null || echo 2)}"
build=build/deb

eval "$(dpkg-buildflags --export=sh)"
# CMake reads CFLAGS, CXXFLAGS and LDFLAGS when it first configures the folder, but not CPPFLAGS (_FORTIFY_SOURCE).
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT_BENCH=OFF -DVT_DEB_PACKAGE=ON \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j "$jobs" --target tirNak lumVar hastRove minTorp
rm -f "$build"/veltrix-suite_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/veltrix-suite_*.deb)

# Errors fail the build; warnings and notes are shown.
lintian --info --display-info --fail-on error "$deb"
echo "build-deb: $deb"
