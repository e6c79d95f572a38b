#!/usr/bin/env bash
# Processor time at the blinking main menu (all threads, from the
# scheduler's own count in /proc, in nanoseconds) of the window against the
# terminal, measured the same way: `twentyone --window --mute` under a
# display of its own (Xvfb at 1280 x 1024, the picture at its own size), and
# `twentyone --mute` in an 80 x 25 tmux session; the menu reached with one
# key, 3 s to settle, then SECONDS of the menu's blinking. ROUNDS runs of
# each, every one printed, then the medians and their ratio (the target:
# the window within 1.5 x the terminal).
#   bench/window_idle.sh [BUILD_DIR] [SECONDS] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
seconds=${2:-30}
rounds=${3:-3}

cpu_ns() {  # PID: the time all its threads have run, in nanoseconds
    cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {print sum}'
}

measure() {  # PID: the percentage of one processor over SECONDS
    local before after
    before=$(cpu_ns "$1")
    sleep "$seconds"
    after=$(cpu_ns "$1")
    awk -v ns=$((after - before)) -v s="$seconds" 'BEGIN {printf "%.4f", 100 * ns / 1e9 / s}'
}

window_round() {
    local number display xvfb program percent
    exec {number}<> <(:)
    Xvfb -displayfd "$number" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null &
    xvfb=$!
    read -r -u "$number" display
    exec {number}>&-
    DISPLAY=:$display "$build/twentyone" --window --mute --no-history >/dev/null 2>&1 &
    program=$!
    sleep 3
    DISPLAY=:$display xdotool key x
    sleep 3
    percent=$(measure "$program")
    kill "$program" "$xvfb"
    wait "$program" "$xvfb" 2>/dev/null || true
    echo "$percent"
}

terminal_round() {
    local session=twentyone-idle-$$ program percent
    tmux -L "$session" new-session -d -x 80 -y 25 "$build/twentyone --mute --no-history"
    sleep 3
    program=$(tmux -L "$session" list-panes -F '#{pane_pid}')
    tmux -L "$session" send-keys x
    sleep 3
    percent=$(measure "$program")
    tmux -L "$session" kill-server
    echo "$percent"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

window=()
terminal=()
for round in $(seq "$rounds"); do
    window+=("$(window_round)")
    terminal+=("$(terminal_round)")
    echo "round $round: window ${window[-1]} %, terminal ${terminal[-1]} % of one processor" >&2
done
w=$(printf '%s\n' "${window[@]}" | median)
t=$(printf '%s\n' "${terminal[@]}" | median)
# The harness's form, for bench/write_table.py: median, least, most.
figure() {  # NAME VALUES...
    local name=$1
    shift
    printf '%s\n' "$@" | sort -n | awk -v name="$name" '{a[NR] = $1} END {
        printf "figure %s %s %s %s %%\n", name, a[int((NR + 1) / 2)], a[1], a[NR]
    }'
}
figure window_cpu_percent.window "${window[@]}"
figure window_cpu_percent.terminal "${terminal[@]}"
awk -v w="$w" -v t="$t" -v s="$seconds" 'BEGIN {
    printf "Processor time at the blinking menu, %d s, median: window %s %%, terminal %s %%, %.2f x (target <= 1.5 x)\n",
        s, w, t, (t > 0 ? w / t : 0)
}'
