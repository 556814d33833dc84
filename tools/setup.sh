#!/usr/bin/env bash
# Shared set-up for run.sh, test.sh, bench.sh and .ci/run: installs the Debian
# packages of tools/packages.txt that are missing, then configures and builds.
# Source it (functions only) or call it: `tools/setup.sh [build-dir [cmake args...]]`.

MORVEX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# A stable cache shared by every build dir and clone, so rebuilds stay cheap.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$MORVEX_ROOT}"
# Debug info names the build folder; without this every clone compiled anew.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# The compiler of every build: clang 19 from Debian (g++ 12 destroys the
# temporaries of a suspending co_await twice). CC/CXX still override it.
export CC="${CC:-clang-19}"
export CXX="${CXX:-clang++-19}"

morvex_log() { printf '==> %s\n' "$*" >&2; }

morvex_packages() {
    sed -e 's/#.*//' -e 's/[[:space:]]//g' "$MORVEX_ROOT/tools/packages.txt" | grep -v '^$'
}

morvex_apt() {
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            morvex_log "need root or sudo to install: $*"
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

morvex_install_packages() {
    local missing=() pkg
    while read -r pkg; do
        if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$pkg")
        fi
    done < <(morvex_packages)
    [ ${#missing[@]} -eq 0 ] && return 0
    morvex_log "installing: ${missing[*]}"
    # A fresh machine may have no package lists yet: update only when needed.
    if ! morvex_apt install -y --no-install-recommends "${missing[@]}" </dev/null; then
        morvex_log "install failed; updating the package lists and retrying"
        morvex_apt update </dev/null
        morvex_apt install -y --no-install-recommends "${missing[@]}" </dev/null
    fi
}

# morvex_configure DIR [cmake args...]
# Configures only when DIR has never been configured or the arguments changed;
# otherwise ninja re-runs cmake by itself when a CMakeLists changes.
morvex_configure() {
    local dir="$1"
    shift
    local args=(-S "$MORVEX_ROOT" -B "$dir" -G Ninja "$@")
    local stamp="$dir/.morvex-configure" want
    want="$(printf '%s\n' "${args[@]}" "CC=${CC:-}" "CXX=${CXX:-}")"
    if [ -f "$dir/build.ninja" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
        return 0
    fi
    # A cache from another generator cannot be reused.
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
        rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    fi
    morvex_log "configuring $dir"
    cmake "${args[@]}"
    printf '%s' "$want" >"$stamp"
}

# Sanitizer builds of the bigger test files take over a gigabyte each: run
# no more compilers at once than the free memory holds (about 1.5 GB each).
morvex_jobs() {
    local cores mem_kb jobs
    cores=$(nproc)
    mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
    jobs=$(( mem_kb / 1500000 ))
    [ "$jobs" -lt 1 ] && jobs=1
    [ "$jobs" -gt "$cores" ] && jobs=$cores
    echo "$jobs"
}

morvex_build() {
    local dir="$1"
    shift
    local jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(morvex_jobs)}"
    morvex_log "building $dir ($jobs jobs)"
    cmake --build "$dir" -j "$jobs" "$@"
}

# morvex_setup DIR [cmake args...]: packages, configure, build.
morvex_setup() {
    morvex_install_packages
    mkdir -p "$CCACHE_DIR"
    morvex_configure "$@"
    morvex_build "$1"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    if [ $# -eq 0 ]; then
        morvex_setup "$MORVEX_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    else
        morvex_setup "$@"
    fi
fi
