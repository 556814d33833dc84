#!/usr/bin/env bash
# Renders the camera framing pair (a test level at 16:9 and at 4:3, the main
# camera scaled by the screen ratio) with the GL backend and keeps the PNGs.
#   tools/camera_framing.sh [build-dir] [output-dir]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="${1:-build}"
out="${2:-$build/screenshots}"
mkdir -p "$out"
ninja -C "$build" test_game_presentation
MORVEX_SCREENSHOT_DIR="$(cd "$out" && pwd)" "$build/tests/test_game_presentation" --gtest_filter='CameraFramingScreenshotTest.*'
ls -l "$out"/camera_framing_*.png
