#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
# Extra arguments go to ctest (e.g. ./test.sh -R Routine).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh
morvex_setup "$MORVEX_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
morvex_log "testing build"
ctest --test-dir "$MORVEX_ROOT/build" --output-on-failure --no-tests=error -j"$(nproc)" "$@"
