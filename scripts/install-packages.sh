#!/usr/bin/env bash
# Installs the Debian packages that the named jobs need and this machine lacks.
# Usage: install-packages.sh JOB...
set -euo pipefail

declare -A packages=(
    [build]="g++ make cmake pkgconf liballegro4-dev"
    [test]="libgtest-dev netpbm xvfb xdotool util-linux"
    [benchmark]="libstb-dev"
    [lint]="clang-format clang-tidy"
)

missing=()
for job in "$@"; do
    for package in ${packages[$job]}; do
        if [[ $(dpkg-query -W -f='${db:Status-Status} ' "$package" 2>/dev/null) != installed* ]]; then
            missing+=("$package")
        fi
    done
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

# Another system may well have all of it under other names, so the build still gets its try.
if ! command -v apt-get >/dev/null; then
    echo "No apt here. Make sure you have your system's equivalents of: ${missing[*]}" >&2
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if ((EUID != 0)); then
    as_root=(sudo)
fi
# One unreachable source should not stop an installation that the others can serve.
"${as_root[@]}" apt-get update || true
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
