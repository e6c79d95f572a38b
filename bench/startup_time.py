#!/usr/bin/env python3
# The time from the exec of twentyone to its first complete title picture on a
# pseudo-terminal: the last byte of the first frame, the one that the title's
# first pause (0.25 s of quiet) follows, so the pauses are not counted. With
# sound (the machine's own device, then SDL's dummy driver) and with --mute;
# 15 runs each, medians.
#   bench/startup_time.py [BINARY]   (default build/release/twentyone)
# Prints "figure NAME VALUE UNIT" lines.
import fcntl, os, pty, select, signal, statistics, struct, sys, termios, time

QUIET = 0.1  # shorter than the title's pause, longer than any gap in a frame


def once(args, env):
    start = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(args[0], args, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack('HHHH', 25, 80, 0, 0))
    last_byte = None
    while True:
        ready, _, _ = select.select([fd], [], [], QUIET if last_byte else 5)
        if not ready:
            break
        try:
            data = os.read(fd, 65536)
        except OSError:
            break
        if not data:
            break
        last_byte = time.monotonic()
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
    os.close(fd)
    return (last_byte or time.monotonic()) - start


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'build', 'release', 'twentyone')
    env = dict(os.environ, TERM='xterm-256color', LANG='C.UTF-8')
    runs = [('startup_sound_ms', 'with sound, the default device', [binary], env),
            ('startup_sound_dummy_ms', 'with sound, SDL dummy driver', [binary], dict(env, SDL_AUDIODRIVER='dummy')),
            ('startup_mute_ms', '--mute', [binary, '--mute'], env)]
    for name, label, args, run_env in runs:
        times = [once(args, run_env) * 1000 for _ in range(15)]
        print(f"figure {name} {statistics.median(times):.1f} ms ({label}; min {min(times):.1f}, "
              f"max {max(times):.1f}, 15 runs)")


main()
