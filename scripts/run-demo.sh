#!/usr/bin/env bash
# Builds everything and starts the demonstration program. Without a screen
# it runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WITH_QT=ON
cmake --build build --parallel
program=build/demo/Test
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$program"
fi
exec "$program"
