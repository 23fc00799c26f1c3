#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs the tests. Arguments go to CTest.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh build test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTO8_TESTS=ON
cmake --build build-test --parallel "$(nproc)"
ctest --test-dir build-test --output-on-failure --no-tests=error "$@"
