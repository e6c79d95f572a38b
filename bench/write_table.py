#!/usr/bin/env python3
# Turns the outputs of bench/run_all.sh into the performance table and prints
# the same table: every figure with the peer's, the ratio and the target.
#   bench/write_table.py OUTPUT_DIR MARKDOWN_FILE
# The tools print "figure NAME VALUE ..." lines (the harness
# "figure NAME.WHO MEDIAN MIN MAX UNIT"); the benchmarks print Google
# Benchmark's JSON.
import datetime, json, math, os, sys

out_dir, target_file = sys.argv[1], sys.argv[2]
nan = float('nan')


def read(name):
    path = os.path.join(out_dir, name)
    return open(path).read() if os.path.exists(path) else ''


def command(name):
    # The run's own directory (the null sink's socket) changes every time.
    return read(name + '.cmd').strip().replace(out_dir.rstrip('/'), 'RUN_DIR')


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


figures = {}  # name -> (median, min, max, tool)
for tool in ('startup', 'menu', 'auto', 'window', 'web'):
    for line in read(tool).splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[0] == 'figure':
            value = float(parts[2])
            low, high = (number(parts[3]), number(parts[4])) if len(parts) >= 5 else (None, None)
            if low is None or high is None:
                low = high = value
            figures[parts[1]] = (value, low, high, tool)

micro = {}
try:
    for bench in json.loads(read('micro'))['benchmarks']:
        if bench.get('aggregate_name') == 'median':
            micro[bench['run_name']] = bench
except (json.JSONDecodeError, KeyError):
    pass


def fig(name):
    return figures.get(name, (nan, nan, nan, None))


def shown(name, unit, digits):
    value, low, high, _ = fig(name)
    if math.isnan(value):
        return 'not measured'
    if low == high:
        return f'{value:.{digits}f} {unit}'.rstrip()
    return f'{value:.{digits}f} {unit} ({low:.{digits}f}–{high:.{digits}f})'.replace('  ', ' ')


def cmd_of(name):
    tool = fig(name)[3]
    return f'`{command(tool)}`' if tool else 'not measured'


HOW = {
    'muted': 'muted (`--mute`)',
    'nodevice': 'no device (no sound server or card reachable)',
    'dummy': "SDL's dummy driver (`SDL_AUDIODRIVER=dummy`)",
    'nullsink': 'PulseAudio null sink',
}
MODES = [mode for mode in HOW if not math.isnan(fig(f'startup_ms.{mode}')[0]) or
         not math.isnan(fig(f'cpu_percent.{mode}')[0])]

rows = []


def row(figure, how, ours, peer, ratio, target, met, cmd):
    verdict = '—' if met is None else ('PASS' if met else '**MISS**')
    rows.append((figure, how, ours, peer, ratio, target, verdict, cmd))


def ratio_of(ours, peer):
    return ours / peer if peer and not math.isnan(peer) and not math.isnan(ours) else nan


def text_of(ratio):
    return '—' if math.isnan(ratio) else f'{ratio:.2f}×'


def peer_row(figure, name, unit, digits, mode, limit, target_text, how=None, peer_name=None):
    """A figure of the program in a mode against the peer's: met when the
    ratio is at most limit (None: no target)."""
    ours = fig(f'{name}.{mode}')[0]
    peer_figure = peer_name or f'{name}.peer'
    ratio = ratio_of(ours, fig(peer_figure)[0])
    met = None if limit is None or math.isnan(ratio) else ratio <= limit
    row(figure, how or HOW[mode], shown(f'{name}.{mode}', unit, digits), shown(peer_figure, unit, digits),
        text_of(ratio), target_text, met, cmd_of(f'{name}.{mode}'))


# Start-up.
for mode in MODES:
    peer_row('Exec to the first complete frame (80 × 25 pty)', 'startup_ms', 'ms', 1, mode, 1.3, '≤ 1.3 × the peer')
for option in ('version', 'odds'):
    peer_row(f'`--{option}`, exec to the end of the process', f'{option}_ms', 'ms', 1, 'program', 2.0,
             "≤ 2 × the peer's start-up", how='opens no device', peer_name='startup_ms.peer')

# At the blinking menu.
for mode in MODES:
    peer_row('Shared libraries mapped at the main menu', 'libraries', '', 0, mode, None, 'none of its own')
for mode in MODES:
    working = mode in ('dummy', 'nullsink')
    peer_row('Processor time at the blinking menu, all threads, 10 s', 'cpu_percent', '%', 3, mode,
             1.5 if working else 1.2, '≤ 1.5 × the peer (device working)' if working else '≤ 1.2 × the peer')
for mode in MODES:
    working = mode in ('dummy', 'nullsink')
    ours = fig(f'wakeups_per_s.{mode}')[0]
    ratio = ratio_of(ours, fig('wakeups_per_s.peer')[0])
    row('Wakeups a second at the menu (voluntary switches, all threads)', HOW[mode],
        shown(f'wakeups_per_s.{mode}', '/s', 1), shown('wakeups_per_s.peer', '/s', 1), text_of(ratio),
        '≤ 3 a second (device working)' if working else 'none', (ours <= 3) if working and not math.isnan(ours)
        else None, cmd_of(f'wakeups_per_s.{mode}'))
for mode in MODES:
    peer_row('Resident memory at the menu', 'resident_mb', 'MB', 1, mode, 2.0 if mode == 'muted' else None,
             '≤ 2 × the peer' if mode == 'muted' else 'none (the target is muted)')

# Bytes.
for mode in MODES:
    peer_row('Bytes per menu toggle (W or H), median', 'toggle_bytes', 'bytes', 0, mode, 1.2, '≤ 1.2 × the peer')
repaint, frames, hand = fig('table_repaint_bytes')[0], fig('pauses_per_hand_mean')[0], fig('hand_bytes_mean')[0]
baseline = repaint * frames
row('Bytes per automatic hand (mean of 30)', "SDL's dummy driver", f'{hand:.0f} bytes',
    f'{baseline:.0f} bytes: the table repainted at each of {frames:.1f} frames ({repaint:.0f} bytes a repaint)',
    text_of(ratio_of(hand, baseline)), '≤ 1/8 of the repaints', None if math.isnan(hand / baseline)
    else hand <= baseline / 8, cmd_of('hand_bytes_mean'))

# Key to screen.
for mode in MODES:
    peer_row('Key to screen at the menu, median', 'key_p50_ms', 'ms', 2, mode, 1.3, '≤ 1.3 × the peer')
for mode in MODES:
    ours, peer = fig(f'key_p99_ms.{mode}')[0], fig('key_p99_ms.peer')[0]
    row('Key to screen at the menu, 99th percentile', HOW[mode], shown(f'key_p99_ms.{mode}', 'ms', 2),
        shown('key_p99_ms.peer', 'ms', 2), text_of(ratio_of(ours, peer)), "≤ the peer's + 1 ms",
        None if math.isnan(ours) or math.isnan(peer) else ours <= peer + 1, cmd_of(f'key_p99_ms.{mode}'))

# The automatic mode's pace and memory, which have no peer.
shortest, longest = fig('pause_shortest_s')[0], fig('pause_longest_s')[0]
row('Pause of the automatic mode, shortest', "SDL's dummy driver", f'{shortest * 1000:.1f} ms',
    f'p1 {fig("pause_p1_s")[0] * 1000:.1f} ms, median {fig("pause_median_s")[0] * 1000:.1f} ms', '—', '≥ 100 ms',
    shortest >= 0.1, cmd_of('pause_shortest_s'))
row('Pause of the automatic mode, longest', "SDL's dummy driver", f'{longest * 1000:.1f} ms',
    f'p99 {fig("pause_p99_s")[0] * 1000:.1f} ms', '—', '≤ 155 ms', longest <= 0.155, cmd_of('pause_longest_s'))
length, expected = fig('hand_seconds_mean')[0], fig('hand_expected_mean')[0]
row("A hand's length against 0.1 s a card picture (mean)", "SDL's dummy driver", f'{length * 1000:.0f} ms',
    f'{expected * 1000:.0f} ms', text_of(ratio_of(length, expected)), 'within 10 %',
    abs(length - expected) <= 0.1 * expected, cmd_of('hand_seconds_mean'))
peak, first, last = fig('peak_rss_kb')[0], fig('rss_first_tenth_kb')[0], fig('rss_last_tenth_kb')[0]
long_seconds = (read('auto.env').strip() or 'BENCH_LONG_SECONDS=600').split('=')[1]
row(f'Peak resident size, automatic run ({long_seconds} s)', "SDL's dummy driver", f'{peak / 1024:.1f} MB',
    f'{first / 1024:.1f} MB in the first tenth, {last / 1024:.1f} MB in the last', '—', '< 16 MB, flat',
    peak < 16 * 1024 and last <= first * 1.05, cmd_of('peak_rss_kb'))

# The hot routines.
micro_cmd = f"`{command('micro')}`"
micro_rows = [
    ('numberText of random numbers', 'BM_NumberTextOfRandomNumbers', 'items_per_second',
     'BM_LibraryShortestTextOfRandomNumbers', 'std::to_chars shortest text', True),
    ('numberText of whole numbers', 'BM_NumberTextOfWholeNumbers', None, None, None, True),
    ('drawCard', 'BM_DrawCard', 'items_per_second', None, None, False),
    ('printText of typical items', 'BM_PrintTextOfTypicalItems', 'items_per_second', None, None, True),
    ('printLine with a scroll', 'BM_PrintLineWithScroll', 'items_per_second', None, None, True),
    ('Frame diff, unchanged model (cells compared)', 'BM_FrameDiffUnchanged', 'cells/s', None, None, True),
    ('Frame diff, blink phase change (cells compared)', 'BM_FrameDiffBlinkChange', 'cells/s', None, None, True),
]


def rate(bench, counter):
    if bench is None:
        return nan
    if counter and counter in bench:
        return bench[counter]
    return 1e9 / bench['cpu_time'] if bench.get('time_unit') == 'ns' else nan


for label, name, counter, base_name, base_label, has_target in micro_rows:
    value = rate(micro.get(name + '/repeats:5'), counter)
    baseline = '—'
    if base_name:
        baseline = f'{rate(micro.get(base_name + "/repeats:5"), None) / 1e6:.1f} M/s ({base_label})'
    row(label, 'one core, median of 5', f'{value / 1e6:.1f} M/s', baseline, '—',
        '≥ 10 M/s' if has_target else 'none (works on the text, as the game does)',
        value >= 1e7 if has_target else None, micro_cmd)

# The text mode's picture: painted whole for a picture, cell by cell in the window.
for label, name in (('Painting the text mode, the whole 720 × 400 picture', 'BM_PaintWholeScreen'),
                    ('Painting the text mode, one cell of 9 × 16', 'BM_PaintOneCell')):
    bench = micro.get(name + '/repeats:5') or micro.get(name)
    value = f"{bench['cpu_time']:.1f} {bench['time_unit'].replace('us', 'µs')}" if bench else 'not measured'
    row(label, 'one core, median of 5', value, '—', '—', 'none (the window paints only changed cells)', None,
        micro_cmd)

# The casino game's strategy, computed whole for a set of rules: the slowest
# of the benchmark's sets, in real time (a thread per face-up card).
casino = [b for name, b in micro.items() if name.startswith('BM_CasinoStrategy/')]
if casino:
    slowest = max(casino, key=lambda b: b['real_time'])
    row('The casino strategy for a set of rules, all of it (the slowest of six sets)',
        f"real time, median of 5: {slowest.get('label', '')}", f"{slowest['real_time']:.1f} ms", '—', '—',
        '≤ 200 ms', slowest['real_time'] <= 200, micro_cmd)
else:
    row('The casino strategy for a set of rules, all of it (the slowest of six sets)', 'real time, median of 5',
        'not measured', '—', '—', '≤ 200 ms', None, micro_cmd)

# The window idles as quietly as the terminal.
window_cpu, terminal_cpu = fig('window_cpu_percent.window')[0], fig('window_cpu_percent.terminal')[0]
window_ratio = ratio_of(window_cpu, terminal_cpu)
row('Processor time at the blinking menu, all threads, 10 s: the window against the terminal',
    '`--window --mute` under Xvfb 1280 × 1024; the terminal `--mute` in tmux 80 × 25',
    shown('window_cpu_percent.window', '%', 3), shown('window_cpu_percent.terminal', '%', 3),
    text_of(window_ratio), '≤ 1.5 × the terminal', None if math.isnan(window_ratio) else window_ratio <= 1.5,
    cmd_of('window_cpu_percent.window'))

# The web page: its size as a static host sends it, its first frame, and
# its processor time at the blinking menu against the window's.
web_bytes = fig('web_bytes.page')[0]
row('The web page compressed: twentyone.wasm, host.js and index.html (gzip -9)', 'build/web of make web',
    'not measured' if math.isnan(web_bytes) else f'{web_bytes / 1e6:.3f} MB', '—', '—', '≤ 1 MB',
    None if math.isnan(web_bytes) else web_bytes <= 1e6, cmd_of('web_bytes.page'))
row('The web page: navigation to the first frame on the canvas', 'headless Chromium, the page from 127.0.0.1',
    shown('web_first_frame_ms.page', 'ms', 1), '—', '—', 'none', None, cmd_of('web_first_frame_ms.page'))
web_cpu = fig('web_cpu_percent.page')[0]
web_ratio = ratio_of(web_cpu, window_cpu)
row('Processor time at the blinking menu, 10 s: the web page against the window',
    "all of headless Chromium's processes (software compositing); the window as above",
    shown('web_cpu_percent.page', '%', 3), shown('window_cpu_percent.window', '%', 3), text_of(web_ratio),
    'none (the browser\'s own work is in it)', None, cmd_of('web_cpu_percent.page'))

header = ('Figure', 'How', 'Program: median (min–max)', 'Peer or baseline (same run)', 'Ratio', 'Target',
          'Met', 'Command')
for r in rows:
    print(' | '.join(r[:7]))

with open(target_file, 'w') as md:
    md.write('# Performance\n\n')
    md.write('Written by `make bench` (bench/run_all.sh, then bench/write_table.py) into the build tree and '
             'copied here by `make bench-docs`; do not edit by hand. ')
    md.write(f'Measured {datetime.datetime.now().strftime("%Y-%m-%d %H:%M")} on a machine with '
             f'{os.cpu_count()} cores, release build. ')
    md.write('Every figure and the peer\'s come from the same run, interleaved; the ranges are the least and '
             'the most of the repeated runs. The machines are shared, so read the medians and ratios rather '
             'than single values.\n\n')
    md.write('| ' + ' | '.join(header) + ' |\n')
    md.write('|' + '---|' * len(header) + '\n')
    for r in rows:
        md.write('| ' + ' | '.join(r) + ' |\n')
    md.write('\n')
    md.write(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'performance_notes.md')).read())
