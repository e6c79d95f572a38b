#!/usr/bin/env bash
# Runs every benchmark of the release build and writes docs/performance.md:
# each figure, its target, the baseline measured in the same run and the
# command that measured it. `make bench` builds first, then runs this.
#   bench/run_all.sh [BUILD_DIR]   (default build/release)
# BENCH_LONG_SECONDS sets the length of the automatic run for the memory
# figure (60 unless set here; the tool itself defaults to 600).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
long=${BENCH_LONG_SECONDS:-60}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {  # NAME COMMAND...: the command's output in $out/NAME, its command line in $out/NAME.cmd
    local name=$1
    shift
    echo "$*" >"$out/$name.cmd"
    echo "== $*" >&2
    "$@" >"$out/$name" || true  # a missed target is a row of the table, not a failed run
    cat "$out/$name" >&2
}

run micro "$build/bench/benchmarks" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json
run idle "$build/bench/idle_cpu" 30
run keys "$build/bench/menu_keys" 300
run startup python3 bench/startup_time.py "$build/twentyone"
echo "BENCH_LONG_SECONDS=$long" >"$out/auto.env"
run auto env BENCH_LONG_SECONDS="$long" "$build/bench/hand_bytes" 30

python3 bench/write_table.py "$out" docs/performance.md
echo "docs/performance.md written" >&2
