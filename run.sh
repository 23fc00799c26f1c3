#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the caller's working directory.
set -euo pipefail
root=$(dirname "$(realpath "$0")")

"$root/scripts/install-packages.sh" build
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" --parallel "$(nproc)"
exec "$root/build/to8convert"
