#!/usr/bin/env bash
# Runs every benchmark of the release build against the peer (bench/peer.c)
# and writes BUILD_DIR/performance.md: each figure, the peer's, the ratio and
# the target; then BUILD_DIR/learning.md, docs/learning.md with the learner
# simulation's table. `make bench` builds first, then runs this; `make
# bench-docs` copies both into docs/, so the tree changes only when asked to.
#   bench/run_all.sh [BUILD_DIR]   (default build/release)
# BENCH_LONG_SECONDS sets the length of the automatic run for the memory
# figure (30 unless set here; the tool itself defaults to 600);
# BENCH_ROUNDS the rounds at the main menu (3, about 30 s each);
# BENCH_LEARNERS the learners per figure of the simulation (200).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
long=${BENCH_LONG_SECONDS:-30}
rounds=${BENCH_ROUNDS:-3}
out=$(mktemp -d)
pulse_pid=
cleanup() {
    if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null || true; wait "$pulse_pid" 2>/dev/null || true; fi
    rm -rf "$out"
}
trap cleanup EXIT

run() {  # NAME COMMAND...: the command's output in $out/NAME, its command line in $out/NAME.cmd
    local name=$1
    shift
    echo "$*" >"$out/$name.cmd"
    echo "== $*" >&2
    "$@" >"$out/$name" || true  # a missed target is a row of the table, not a failed run
    cat "$out/$name" >&2
}

# The sound device of the figures "on a null sink": PulseAudio with a null
# sink in a runtime directory of its own, nothing else loaded. Without it
# those figures are left out.
start_null_sink() {
    if ! command -v pulseaudio >/dev/null; then
        echo "bench: no pulseaudio (scripts/install-deps bench installs it); the null-sink figures are skipped" >&2
        return 1
    fi
    local dir=$out/pulse
    mkdir -p "$dir"
    XDG_RUNTIME_DIR=$dir HOME=$dir pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --log-level=error -L module-null-sink -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        >"$out/pulse.log" 2>&1 &
    pulse_pid=$!
    for _ in $(seq 50); do
        if [ -S "$dir/native" ]; then
            pulse_server=unix:$dir/native
            return 0
        fi
        sleep 0.1
    done
    echo "bench: pulseaudio did not start; the null-sink figures are skipped:" >&2
    cat "$out/pulse.log" >&2
    return 1
}

peer=("$build/twentyone" "$build/bench/peer")
pulse=()
pulse_server=
if start_null_sink; then pulse=(--pulse-server "$pulse_server"); fi

run micro "$build/bench/benchmarks" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json
run startup "$build/bench/harness" startup "${peer[@]}" "${pulse[@]}" --rounds 15
run menu "$build/bench/harness" menu "${peer[@]}" "${pulse[@]}" --rounds "$rounds" --settle 3 --seconds 10 \
    --keys 100
echo "BENCH_LONG_SECONDS=$long" >"$out/auto.env"
run auto env BENCH_LONG_SECONDS="$long" "$build/bench/hand_bytes" 30

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    run window bench/window_idle.sh "$build" 10 "$rounds"
else
    echo "bench: no Xvfb or xdotool (scripts/install-deps test installs them); the window's figure is skipped" >&2
fi

# The web page (make bench builds it into build/web first).
if command -v chromium >/dev/null && [ -f build/web/twentyone.wasm ]; then
    run web /usr/bin/python3 -B bench/web_page.py build/web 10 "$rounds"
else
    echo "bench: no chromium or no build/web (make web; scripts/install-deps web-test); the web page's figures are skipped" >&2
fi

# -B: no compiled copy of the script beside it in the tree.
python3 -B bench/write_table.py "$out" "$build/performance.md"
echo "$build/performance.md written" >&2

# The learner simulation (BENCH_LEARNERS learners per figure, 200 unless
# set): its table replaces the one between the markers of docs/learning.md.
run learning "$build/bench/learning_sim" "${BENCH_LEARNERS:-200}"
awk -v table="$out/learning" '
    /<!-- learning_sim: begin -->/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
    /<!-- learning_sim: end -->/ { skip = 0 }
    !skip' docs/learning.md >"$build/learning.md"
echo "$build/learning.md written (make bench-docs copies both into docs/)" >&2
