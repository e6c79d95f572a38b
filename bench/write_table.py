#!/usr/bin/env python3
# Turns the outputs of bench/run_all.sh into docs/performance.md.
#   bench/write_table.py OUTPUT_DIR MARKDOWN_FILE
# Every tool prints "figure NAME VALUE UNIT ..." lines; the benchmarks
# print Google Benchmark's JSON.
import datetime, json, os, sys

out_dir, target_file = sys.argv[1], sys.argv[2]


def read(name):
    path = os.path.join(out_dir, name)
    return open(path).read() if os.path.exists(path) else ''


def command(name):
    return read(name + '.cmd').strip()


figures = {}
for tool in ('idle', 'keys', 'startup', 'auto'):
    for line in read(tool).splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[0] == 'figure':
            figures[parts[1]] = (float(parts[2]), tool)

micro = {}
try:
    for bench in json.loads(read('micro'))['benchmarks']:
        if bench.get('aggregate_name') == 'median':
            micro[bench['run_name']] = bench
except (json.JSONDecodeError, KeyError):
    pass


def fig(name):
    return figures.get(name, (float('nan'), None))[0]


def cmd_of(name):
    tool = figures.get(name, (0, None))[1]
    return command(tool) if tool else 'not measured'


rows = []


def row(figure, value, target, baseline, met, cmd):
    rows.append((figure, value, target, baseline, 'yes' if met else '**no**', f'`{cmd}`'))


# 1. Processor time at a key wait.
idle, polling = fig('idle_cpu_percent'), fig('idle_cpu_polling_baseline_percent')
row('Processor time at the main menu, help on, 30 s', f'{idle:.3f} % of one core', '< 0.5 %',
    f'{polling:.1f} % (a loop polling a pty with non-blocking reads)', idle < 0.5, cmd_of('idle_cpu_percent'))

# 2. Key to screen.
median, p99 = fig('key_to_screen_median_ms'), fig('key_to_screen_p99_ms')
row('Key to screen: W in the main menu, median', f'{median:.2f} ms', '< 2 ms', '—', median < 2,
    cmd_of('key_to_screen_median_ms'))
row('Key to screen: W in the main menu, 99th percentile', f'{p99:.2f} ms', '< 5 ms', '—', p99 < 5,
    cmd_of('key_to_screen_p99_ms'))

# 3. Bytes to the terminal.
repaint = fig('full_repaint_bytes')
waits = fig('pauses_per_hand_mean')
hand = fig('hand_bytes_mean')
repaint_per_hand = repaint * waits
row('Bytes per automatic hand (mean of 30)', f'{hand:.0f} bytes',
    '≤ 1/5 of the baseline', f'{repaint_per_hand:.0f} bytes ({repaint:.0f} per full repaint × {waits:.1f} waits (card pictures) a hand)',
    hand <= repaint_per_hand / 5, cmd_of('hand_bytes_mean'))
toggle = fig('toggle_bytes_median')
row('Bytes per main-menu toggle (median)', f'{toggle:.0f} bytes',
    'only the changed cells (≤ 100 bytes: 3 cells, their moves and colours)', f'{repaint:.0f} bytes (full repaint)',
    toggle <= 100, cmd_of('toggle_bytes_median'))

# 4. Start-up.
sound, mute = fig('startup_sound_ms'), fig('startup_mute_ms')
row('Start-up: exec to the first complete title picture, with sound (median of 15)', f'{sound:.1f} ms',
    '< 30 ms', f'{mute:.1f} ms with --mute; {fig("startup_sound_dummy_ms"):.1f} ms with SDL\'s dummy driver',
    sound < 30, cmd_of('startup_sound_ms'))

# 5. Pace.
shortest, longest = fig('pause_shortest_s'), fig('pause_longest_s')
row('Pause of the automatic mode, shortest (every gap between pictures)', f'{shortest * 1000:.1f} ms',
    '≥ 100 ms', f'p1 {fig("pause_p1_s") * 1000:.1f} ms, median {fig("pause_median_s") * 1000:.1f} ms',
    shortest >= 0.1, cmd_of('pause_shortest_s'))
row('Pause of the automatic mode, longest', f'{longest * 1000:.1f} ms', '≤ 155 ms',
    f'p99 {fig("pause_p99_s") * 1000:.1f} ms', longest <= 0.155, cmd_of('pause_longest_s'))
length, expected = fig('hand_seconds_mean'), fig('hand_expected_mean')
row('A hand\'s length (hole card to hole card) against the sum of its pauses and tones (mean)',
    f'{length * 1000:.0f} ms', 'matches the sum (within 10 %)',
    f'{expected * 1000:.0f} ms: 0.1 s for each of {fig("pauses_per_hand_mean"):.1f} card pictures; '
    'the tones are shorter than a pause and hold nothing up',
    abs(length - expected) <= 0.1 * expected, cmd_of('hand_seconds_mean'))

# 6. Memory.
peak, first, last = fig('peak_rss_kb'), fig('rss_first_tenth_kb'), fig('rss_last_tenth_kb')
long_env = read('auto.env').strip() or 'BENCH_LONG_SECONDS=600'
row(f'Peak resident size, automatic run ({long_env.split("=")[1]} s)', f'{peak / 1024:.1f} MB', '< 16 MB, flat',
    f'{first / 1024:.1f} MB in the first tenth, {last / 1024:.1f} MB in the last',
    peak < 16 * 1024 and last <= first * 1.05, cmd_of('peak_rss_kb'))

# 7. The hot routines.
micro_cmd = command('micro')
micro_rows = [
    ('numberText of random numbers', 'BM_NumberTextOfRandomNumbers', 'items_per_second',
     'BM_LibraryShortestTextOfRandomNumbers', 'std::to_chars shortest text'),
    ('numberText of whole numbers', 'BM_NumberTextOfWholeNumbers', None, None, None),
    ('drawCard', 'BM_DrawCard', 'items_per_second', None, None),
    ('printText of typical items', 'BM_PrintTextOfTypicalItems', 'items_per_second', None, None),
    ('printLine with a scroll', 'BM_PrintLineWithScroll', 'items_per_second', None, None),
    ('Frame diff, unchanged model (cells compared)', 'BM_FrameDiffUnchanged', 'cells/s', None, None),
    ('Frame diff, blink phase change (cells compared)', 'BM_FrameDiffBlinkChange', 'cells/s', None, None),
]


def rate(bench, counter):
    if bench is None:
        return float('nan')
    if counter and counter in bench:
        return bench[counter]
    return 1e9 / bench['cpu_time'] if bench.get('time_unit') == 'ns' else float('nan')


for label, name, counter, base_name, base_label in micro_rows:
    bench = micro.get(name + '/repeats:5')
    value = rate(bench, counter)
    baseline = '—'
    if base_name:
        baseline = f'{rate(micro.get(base_name + "/repeats:5"), None) / 1e6:.1f} M/s ({base_label})'
    row(label, f'{value / 1e6:.1f} M operations/s', '≥ 10 M/s on one core', baseline, value >= 1e7, micro_cmd)

with open(target_file, 'w') as md:
    md.write('# Performance\n\n')
    md.write('Written by `make bench` (bench/run_all.sh, then bench/write_table.py); do not edit by hand. ')
    md.write(f'Measured {datetime.datetime.now().strftime("%Y-%m-%d %H:%M")} on a machine with '
             f'{os.cpu_count()} cores, release build. ')
    md.write('Every figure and its baseline come from the same run; the machines are shared, so read the '
             'medians and ratios rather than single values.\n\n')
    md.write('| Figure | Measured | Target | Baseline (same run) | Met | Command |\n')
    md.write('|---|---|---|---|---|---|\n')
    for r in rows:
        md.write('| ' + ' | '.join(r) + ' |\n')
    md.write('\n')
    md.write(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'performance_notes.md')).read())
