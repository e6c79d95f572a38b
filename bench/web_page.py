#!/usr/bin/env python3
"""The web page's figures in headless Chromium (the web tests' DevTools
client), the page served from 127.0.0.1:
  - web_bytes: twentyone.wasm, host.js and index.html compressed as a
    static host sends them (gzip -9), in bytes;
  - web_first_frame_ms: from the navigation to the first frame on the canvas,
    ROUNDS fresh loads;
  - web_cpu_percent: processor time of all Chromium's processes at the
    blinking main menu over SECONDS, ROUNDS rounds, in % of one processor.
Each is a "figure NAME.page MEDIAN MIN MAX UNIT" line, as the harness prints.
    bench/web_page.py WEB_DIR [SECONDS] [ROUNDS]
"""

import functools
import gzip
import http.server
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import devtools  # noqa: E402


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def figure(name, values, unit):
    print(f"figure {name}.page {statistics.median(values):.3f} {min(values):.3f} {max(values):.3f} {unit}",
          flush=True)


def process_tree(root):
    """The process and all its descendants, from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    tree, pending = [], [root]
    while pending:
        pid = pending.pop()
        tree.append(pid)
        pending.extend(children.get(pid, []))
    return tree


def cpu_seconds(root):
    total = 0
    for pid in process_tree(root):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except (OSError, IndexError, ValueError):
            continue
    return total / os.sysconf("SC_CLK_TCK")


def main():
    folder = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    compressed = sum(len(gzip.compress(open(os.path.join(folder, name), "rb").read(), 9))
                     for name in ("twentyone.wasm", "host.js", "index.html"))
    print(f"figure web_bytes.page {compressed} {compressed} {compressed} bytes", flush=True)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = f"http://127.0.0.1:{server.server_port}/"
    first_frames, cpu = [], []
    browser = devtools.Browser()
    try:
        browser.page("Runtime.enable")
        for _ in range(rounds):
            browser.page("Page.navigate", url="about:blank")
            time.sleep(0.5)
            browser.page("Page.navigate", url=address)
            first_frames.append(float(browser.wait_for("document.body.dataset.firstFrameMs", 30)))
            browser.key(" ", code="Space", text=" ")
            browser.wait_for("document.getElementById('screen-text').textContent.includes('Press P to Play.')")
            time.sleep(3)
            before = cpu_seconds(browser.process.pid)
            time.sleep(seconds)
            cpu.append(100 * (cpu_seconds(browser.process.pid) - before) / seconds)
    finally:
        browser.close()
        server.shutdown()
    figure("web_first_frame_ms", first_frames, "ms")
    figure("web_cpu_percent", cpu, "%")


if __name__ == "__main__":
    main()
