#!/usr/bin/env bash
# Sets up the machine, builds, and runs the game: ./run.sh [morvex options]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh
morvex_setup "$MORVEX_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$MORVEX_ROOT/build/app/morvex" "$@"
