#!/usr/bin/env bash
# Installs what is missing, builds and starts the program: on the built-in demo bus, or on the
# maker's bus library named in KDX_BUS_LIBRARY. Extra arguments go to the CMake configuration,
# e.g. scripts/run.sh -DKDX_PRODUCT_NAME=NPXKonfig
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j"$(nproc)" --target KDXKonfig
name="$(sed -n 's/^KDX_EXECUTABLE_NAME:[A-Z]*=//p' build/CMakeCache.txt)"
program="build/${name:-KDXKonfig}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MSG
No display: neither DISPLAY nor WAYLAND_DISPLAY is set, so no window can be shown here.
Starting $program under xvfb-run -a on a virtual screen that nobody sees; end it with Ctrl+C.
To see the window, run scripts/run.sh in a desktop session (or over ssh -X / ssh -Y).
MSG
    exec xvfb-run -a "$program"
fi
exec "$program"
