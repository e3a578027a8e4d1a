#!/usr/bin/env bash
# Builds a second tree (build-sanitize/) with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test there. The first report ends its test with an error, so any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
# Ninja and ccache keep the second build short; both come from Debian.
scripts/deps.sh ninja-build ccache

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

# A build directory made with another generator cannot be reused.
if [ -f build-sanitize/CMakeCache.txt ] && ! grep -q "CMAKE_GENERATOR:INTERNAL=${generator[1]:-Unix Makefiles}" build-sanitize/CMakeCache.txt; then
    rm -rf build-sanitize
fi
cmake -S . -B build-sanitize "${generator[@]}" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
    -DKDX_WINE_TESTS=OFF
cmake --build build-sanitize -j"$(nproc)"

# Leak reports are off: Qt keeps some of its own allocations until the process ends.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
