#!/usr/bin/env bash
# Installs the Debian packages the build needs (and, with --test, those the tests need),
# then configures and builds. Safe to run again and again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libgtest-dev)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xdotool x11-utils imagemagick desktop-file-utils appstream-util appstream
            groff-base lintian clang libclang-rt-14-dev valgrind)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

build=${REVERSI_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${REVERSI_CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"
