#!/usr/bin/env bash
# Sets up, builds and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec "${REVERSI_BUILD_DIR:-build}/game/reversi" "$@"
