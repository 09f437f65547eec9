#!/usr/bin/env bash
# Builds everything in build/, the package's older build included, and runs
# the tests.
#   scripts/run-tests.sh [build-folder] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${1:-build}
shift || true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DKORVANE_WITH_QT=ON \
  -DKORVANE_OLDER_BUILD=ON "$@"
cmake --build "$build" --parallel
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
