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
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
else
    echo "install-deps: not root and no sudo; install these packages: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
