#!/usr/bin/env python3
# The time from the start of twentyone to the first picture of its title, on a
# pseudo-terminal, with sound and with --mute (15 runs each, medians).
#   bench/startup_time.py [BINARY]   (default build/release/twentyone)
import os, pty, time, sys, select, signal, struct, fcntl, termios, statistics
def once(args, env):
    t0=time.monotonic()
    pid, fd = pty.fork()
    if pid==0:
        os.execve(args[0], args, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack('HHHH',25,80,0,0))
    buf=b''
    while True:
        r,_,_=select.select([fd],[],[],5)
        if not r: break
        try: d=os.read(fd,65536)
        except OSError: break
        buf+=d
        if 'Ver 3.2d'.encode() in buf: break
    t=time.monotonic()-t0
    os.kill(pid, signal.SIGTERM); os.waitpid(pid,0); os.close(fd)
    return t
env=dict(os.environ, TERM='xterm-256color', LANG='C.UTF-8')
b=sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'build', 'release', 'twentyone')
for label,args,e in [('sound (no device here)',[b],env),('sound, SDL dummy driver',[b],dict(env,SDL_AUDIODRIVER='dummy')),('--mute',[b,'--mute'],env)]:
    ts=[once(args,e) for _ in range(15)]
    print(f"{label}: median {statistics.median(ts)*1000:.1f} ms (min {min(ts)*1000:.1f}, max {max(ts)*1000:.1f})")
