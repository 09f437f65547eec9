#!/usr/bin/env bash
# Builds everything and starts the demonstration program. Without a screen
# it runs under Xvfb, a virtual screen, and says so.
#   scripts/run-demo.sh [--screenshot FILE]
# --screenshot FILE writes a picture of the main window and ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WITH_QT=ON
cmake --build build --parallel
program=build/demo/Test
if [[ $# -ge 1 && $1 == --screenshot ]]; then
  echo "Test writes a picture of its main window to ${2:-?} and ends."
elif [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "There is no display: Test runs under Xvfb on a virtual screen, where nobody sees it."
  echo "Stop it with Ctrl+C. To see the program, run this script on a desktop (or with DISPLAY"
  echo "set, for example over ssh -X); for a picture of its window run"
  echo "  bash scripts/run-demo.sh --screenshot test.png"
else
  echo "Starting Test; close its window (or press its Close button) to stop it."
fi
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$program" "$@"
fi
exec "$program" "$@"
