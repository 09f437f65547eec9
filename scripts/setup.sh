#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, when any is missing.
#   scripts/setup.sh              everything: building, tests, benchmarks,
#                                 the reference, the Debian packages, the demo
#   scripts/setup.sh --runtime    only what building and using the library needs
set -euo pipefail

# Building the libraries, the Designer plugin and the demonstration program,
# and running programs over them.
runtime=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-tools-dev qt6-svg-dev libqt6opengl6-dev libgl-dev
  libjpeg62-turbo-dev
  fontconfig
)
# The tests and their reference tools, the benchmarks, the API reference
# (doxygen), the ABI check (abigail-tools), the Debian packages (dpkg-dev
# and file for cpack), and a virtual screen for the demonstration program.
development=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libmpc-dev libmpfr-dev libgmp-dev
  fonts-liberation
  xvfb xauth x11-utils imagemagick
  ghostscript poppler-utils librsvg2-bin
  abigail-tools
  python3
  doxygen abigail-tools dpkg-dev file
  # QCustomPlot, the plot widget the benchmarks measure against (bench_plot).
  libqcustomplot-dev
)

case "${1:-}" in
  --runtime) packages=("${runtime[@]}") ;;
  "") packages=("${runtime[@]}" "${development[@]}") ;;
  *)
    echo "usage: $0 [--runtime]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
