#!/usr/bin/env bash
# The game in a browser.
#   scripts/web.sh build         installs what it needs, builds both builds, writes build-web/site/
#   scripts/web.sh serve [PORT]  builds if needed, serves the site on 127.0.0.1 (8000) with the
#                                headers of cross-origin isolation (the threaded build needs them)
#   scripts/web.sh test          builds, then plays the site in Chromium, served with and
#                                without those headers
# REVERSI_WEB_JOBS sets the build's parallel jobs (6).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/build-web
site=$out/site
jobs=${REVERSI_WEB_JOBS:-6}

install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

build() {
  install_packages g++ cmake ninja-build pkg-config libpng-dev emscripten nodejs
  # The tools that run during the build (the access code's header, the favicon) are native.
  cmake -S . -B "$out/native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREVERSI_WITH_SDL=OFF \
    -DREVERSI_BUILD_TESTS=OFF -DREVERSI_WERROR=OFF ${REVERSI_CMAKE_ARGS:-} >/dev/null
  cmake --build "$out/native" -j "$jobs" --target make_access_code make_icons

  # Debian's emscripten keeps a read-only cache of the system libraries; ours is built once,
  # inside the build tree. Its JS optimiser needs Debian's node modules.
  mkdir -p "$out/em-cache"
  cat >"$out/emscripten.config" <<CONFIG
EMSCRIPTEN_ROOT = '/usr/share/emscripten'
LLVM_ROOT = '/usr/bin'
BINARYEN_ROOT = '/usr'
NODE_JS = '$(command -v node)'
CACHE = '$out/em-cache'
FROZEN_CACHE = False
LLVM_ADD_VERSION = '14'
CLANG_ADD_VERSION = '14'
CONFIG
  export EM_CONFIG=$out/emscripten.config NODE_PATH=/usr/share/nodejs EMCC_CORES=$jobs
  local variant threads
  for variant in mt st; do
    threads=$([[ $variant == mt ]] && echo ON || echo OFF)
    cmake -S . -B "$out/$variant" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
      -DCMAKE_BUILD_TYPE=Release -DREVERSI_WERROR=OFF -DREVERSI_BUILD_TESTS=OFF \
      -DREVERSI_WITH_SDL=OFF -DREVERSI_WEB_THREADS=$threads \
      -DREVERSI_NATIVE_MAKE_ACCESS_CODE="$out/native/game/make_access_code" \
      ${REVERSI_CMAKE_ARGS:-} >/dev/null
    cmake --build "$out/$variant" -j "$jobs" --target reversi_web
  done

  # The site: the page, both builds, and the favicon drawn from the game's stones.
  rm -rf "$site" "$out/icons"
  mkdir -p "$site"
  "$out/native/dist/make_icons" "$out/icons" 32 >/dev/null
  cp web/index.html web/page.js web/page.css "$site/"
  cp "$out/icons/32x32/reversi.png" "$site/favicon.png"
  cp "$out"/mt/web/reversi-mt.{js,wasm,worker.js} "$out"/st/web/reversi-st.{js,wasm} "$site/"
  echo "The site is in $site"
}

case "${1:-}" in
  build)
    build
    ;;
  serve)
    [[ -f $site/index.html ]] || build
    exec node web/serve.mjs "$site" "${2:-8000}"
    ;;
  test)
    build
    install_packages chromium
    command -v npm >/dev/null || install_packages npm
    (cd web && npm ci --no-audit --no-fund)
    cmake --build "$out/native" -j "$jobs" --target reversi-robot
    node web/test/play.mjs "$site" "$out/native/tools/robot/reversi-robot"
    ;;
  *)
    echo "usage: scripts/web.sh build | serve [PORT] | test" >&2
    exit 2
    ;;
esac
