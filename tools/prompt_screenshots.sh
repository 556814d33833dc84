#!/usr/bin/env bash
# Renders the save-slot popup's controller prompt with the GL backend (the
# keyboard, a PlayStation-style pad, that pad in Arabic; the whole save-slot
# popup with a Switch-style pad) and keeps the PNGs.
#   tools/prompt_screenshots.sh [build-dir] [output-dir]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="${1:-build}"
out="${2:-$build/screenshots}"
mkdir -p "$out"
cmake --build "$build" --target test_game_ui
MORVEX_SCREENSHOT_DIR="$(cd "$out" && pwd)" "$build/tests/test_game_ui" --gtest_filter='PromptScreenshotTest.*'
ls -l "$out"/prompt_*.png "$out"/save_selection_popup.png
