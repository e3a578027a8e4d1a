#!/usr/bin/env bash
# Renews the README's screenshot: the demo session (every demo instrument's window, the moisture
# meter's user curves in front) rendered offscreen by kdxbench into docs/screenshot.png.
# Usage: scripts/screenshot.sh [FILE.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot.png}"
scripts/deps.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target kdxbench
QT_QPA_PLATFORM=offscreen build/kdxbench --screenshot "$out"
echo "Written: $out"
