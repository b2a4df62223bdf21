#!/usr/bin/env bash
# Installs the Debian packages the whole suite needs to build, test, benchmark and fuzz, and those named as
# arguments (a tool's own needs, e.g. tools/build-deb.sh's).
# Quiet when nothing is missing; runs apt only when something is.
set -euo pipefail

packages=(
    g++ cmake ninja-build ccache
    libwxgtk3.2-dev libglu1-mesa-dev freeglut3-dev libcurl4-openssl-dev libssl-dev
    xvfb xauth libx11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libxml2-dev libxml2-utils libeigen3-dev libpugixml-dev
    poppler-utils xdg-utils
    desktop-file-utils shared-mime-info appstream x11-utils strace openbox
    clang lld
    python3-ezdxf
    locales
)
packages+=("$@")

# One query for all of them: a query per package costs seconds before every run.
# dpkg-query fails when it knows a package not at all; those are missing too.
installed=" $({ dpkg-query -W -f='${db:Status-Abbrev}|${Package}\n' "${packages[@]}" 2>/dev/null || true; } |
    sed -n 's/^ii *|//p' | tr '\n' ' ') "
missing=()
for p in "${packages[@]}"; do
    [[ "$installed" == *" $p "* ]] || missing+=("$p")
done
# The tests run the programs under a German desktop's locale too (decimal comma, names with umlauts).
locale_wanted=de_DE.UTF-8
has_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
if [ ${#missing[@]} -eq 0 ] && has_locale; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
elif [ ${#missing[@]} -eq 0 ]; then
    # Without the locale the tests that need it run under the C library's default; nothing else is missing.
    exit 0
else
    echo "install-deps: not root and no sudo; install these packages: ${missing[*]}" >&2
    exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ! has_locale; then
    echo "Generating the locale $locale_wanted"
    "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 "$locale_wanted"
fi
