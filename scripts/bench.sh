#!/usr/bin/env bash
# Builds kdxbench and the program and prints the benchmark as one table: every operation offscreen
# and under an X server (Xvfb, so X round trips count), at 20 and 60 ms per request with the bus
# thread and at 20 ms with BusThread=0 (offscreen); then steady polling, resident memory with 1 to
# 10 windows, and the start-up of the real executable on its demo bus (median of 11 starts to the
# visible main window). The own figures leave out the time the machine kept the user-interface
# thread waiting on a run queue; targets are judged on them. Exits 1 when a target is missed.
#   BENCH_LATENCIES="20 60"  latencies of the bus-thread runs     BENCH_ROUNDS=3  rounds at no latency
#   BENCH_STARTS=11  starts measured     BENCH_TICKS=20  polling ticks     BENCH_ONLY=TEXT  operations named so
#   BENCH_BUILD=0    use what build/ holds
set -uo pipefail
cd "$(dirname "$0")/.."
if [ "${BENCH_BUILD:-1}" != 0 ]; then
    scripts/deps.sh
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)" --target kdxbench KDXKonfig >/dev/null || exit 2
fi
name="$(sed -n 's/^KDX_EXECUTABLE_NAME:[A-Z]*=//p' build/CMakeCache.txt)"
product="$(sed -n 's/^KDX_PRODUCT_NAME:[A-Z]*=//p' build/CMakeCache.txt)"
program="build/${name:-KDXKonfig}"
bench=build/kdxbench
latencies="${BENCH_LATENCIES:-20 60}"
rounds="${BENCH_ROUNDS:-3}"
starts="${BENCH_STARTS:-11}"
ticks="${BENCH_TICKS:-20}"

work="$(mktemp -d)"
chmod 700 "$work"
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No session bus on a machine without a desktop: say so, rather than let every start try to
# launch one.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=$work/no-session-bus}"

# An X server of our own on a free display.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start." >&2
    exit 2
fi
xdisplay=":$(cat "$work/display")"

missed=0
only=()
[ -n "${BENCH_ONLY:-}" ] && only=(--only "$BENCH_ONLY")
run() { # a command; its messages go to the notes at the end
    "$@" 2>>"$work/messages" || missed=1
}

echo "kdxbench on $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
echo "Own: the stall less the run-queue wait of the user-interface thread. Targets: own stall <= 16 ms"
echo "(BusThread=0: one exchange + 5 ms); CPU <= 800 us per request; wall <= 1.05 x own requests x latency"
echo "+ clock waits (+polling: one exchange in flight at the start and after each wait; BusThread=0: 1.1 x)."
echo
printf '%-24s %-46s %8s %10s %10s %10s %12s  %s\n' "Run" "Operation" "Requests" "Wall [ms]" "Stall [ms]" \
    "Own [ms]" "CPU/req [us]" "Targets"
for platform in offscreen xcb; do
    for latency in $latencies; do
        run env DISPLAY="$xdisplay" "$bench" --platform "$platform" --latency "$latency" \
            --rounds "$rounds" --bus-thread 1 --label "$platform thread $latency" "${only[@]}"
    done
    if [ "$platform" = offscreen ]; then
        run env DISPLAY="$xdisplay" "$bench" --platform "$platform" --latency 20 \
            --rounds "$rounds" --bus-thread 0 --label "$platform BusThread=0 20" "${only[@]}"
    fi
done

run env DISPLAY="$xdisplay" "$bench" --polling --ticks "$ticks" --platform offscreen
echo
for platform in offscreen xcb; do
    run env DISPLAY="$xdisplay" "$bench" --memory --platform "$platform"
    echo
done

# Start-up: the real executable with the settings of a returning user (language and port chosen).
config="$work/config"
mkdir -p "$config/KDX"
printf '[International]\nLanguage=ENG\n\n[Interface]\nPort=1\n' >"$config/KDX/${product:-KDXKonfig}.ini"
: >"$work/starts"
for _ in $(seq "$starts"); do
    XDG_CONFIG_HOME="$config" DISPLAY="$xdisplay" KDX_STARTUP_PROBE="$(date +%s%N)" \
        timeout 30 "$program" >>"$work/starts" 2>>"$work/messages"
done
median() { # column of the start lines
    sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'
}
measured=$(grep -c '^startup_ms' "$work/starts")
wall=$(awk '/^startup_ms/ { print $2 }' "$work/starts" | median)
own=$(awk '/^startup_ms/ { print $2 - $4 }' "$work/starts" | median)
cpu=$(awk '/^startup_ms/ { print $6 }' "$work/starts" | median)
verdict=$(awk -v o="$own" -v n="$measured" -v s="$starts" 'BEGIN { print (n == s && o != "-" && o <= 150) ? "met" : "missed" }')
[ "$verdict" = met ] || missed=1
echo "Start-up of $program under Xvfb to the visible main window, $measured of $starts starts (median):"
echo "  wall $wall ms, own $own ms (less the main thread's run-queue wait), CPU $cpu ms; target own <= 150 ms  $verdict"
echo "  each start: $(awk '/^startup_ms/ { printf "%s%.0f/%.0f", (NR > 1 ? " " : ""), $2, $2 - $4 }' "$work/starts") (wall/own ms)"

grep -v -e '^QStandardPaths' -e '^$' "$work/messages" >"$work/messages.kept" || true
if [ -s "$work/messages.kept" ]; then
    echo
    echo "Messages and notes of the runs:"
    sed 's/^/  /' "$work/messages.kept"
fi
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$missed"
