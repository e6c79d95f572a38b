"""The web page in headless Chromium, from a server of its own on
127.0.0.1: the title screen as the text mode's picture, pixel for pixel;
no tone before the first key and tones after it; the order form answered
by a tap and printed on the page; the keys playing a hand to its
settlement, a tap on the Stand box standing, and Q, Q to the verdict and the
report; the history keeping that decision across a reload, saved as CSV and
loaded again, a malformed file refused; no request leaving 127.0.0.1.

    page_test.py WEB_DIR PICTURES_DIR
"""

import functools
import http.server
import sys
import threading
import time

import devtools

SCREEN_TEXT = "document.getElementById('screen-text').textContent"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def differing_pixels(browser, picture):
    width, height, expected = devtools.png_rgb(open(picture, "rb").read())
    shown_width, shown_height, shown = devtools.canvas_rgb(browser)
    assert (shown_width, shown_height) == (width, height), f"a canvas of {shown_width} x {shown_height}"
    return sum(1 for at in range(0, len(expected), 3) if expected[at:at + 3] != shown[at:at + 3])


def screen_shows(browser, text, seconds=10):
    return browser.wait_for(f"{SCREEN_TEXT}.includes({text!r})", seconds)


def open_page(browser, address):
    browser.page("Runtime.enable")
    browser.page("Network.enable")
    browser.page("Page.navigate", url=address)
    browser.wait_for("Number(document.body.dataset.frames) > 0")


def title_is_the_pictures(browser, pictures):
    # The title blinks: its picture is the shown half, which comes every second.
    deadline, differing = time.monotonic() + 3, None
    while time.monotonic() < deadline:
        differing = differing_pixels(browser, f"{pictures}/title.png")
        if differing == 0:
            return
        time.sleep(0.1)
    raise AssertionError(f"the title differs from title.png in {differing} pixels")


def press(browser, character):
    browser.key(character, code=f"Key{character.upper()}" if character.isalpha() else "Space", text=character)


# The choice's Stand box and the settlement's Quit box (the menu's Quit box
# is wider).
STAND_BOX = "║ Stand ║"
SETTLEMENT_QUIT_BOX = "║ Quit  ║"


def deal_until_a_choice(browser):
    """Plays hands until one waits for Hit or Stand (a natural goes straight
    to the settlement)."""
    for _ in range(20):
        press(browser, "p")
        screen_shows(browser, "Player is showing")
        browser.wait_for(f"{SCREEN_TEXT}.includes({STAND_BOX!r}) || {SCREEN_TEXT}.includes({SETTLEMENT_QUIT_BOX!r})")
        if browser.evaluate(f"{SCREEN_TEXT}.includes({STAND_BOX!r})"):
            return
    raise AssertionError("twenty hands without a choice")


def tap_cell_of(browser, text, offset):
    """Taps the cell `offset` columns into the first place of the text."""
    where = browser.evaluate(f"""(() => {{
        const rows = {SCREEN_TEXT}.split('\\n');
        const row = rows.findIndex((line) => line.includes({text!r}));
        const box = document.getElementById('screen').getBoundingClientRect();
        const column = [...rows[row]].join('').indexOf({text!r}) + {offset};
        return [box.left + (column + 0.5) * box.width / 80, box.top + (row + 0.5) * box.height / 25];
    }})()""")
    browser.tap(*where)


def scales_to_fit(browser):
    """The largest whole scale on a large page, a fraction that fills a phone."""
    cases = [(1600, 1000, 1, False, 1440), (900, 600, 1, False, 720), (390, 844, 3, True, 390 * 720 / 756)]
    for page_width, page_height, ratio, mobile, canvas_width in cases:
        browser.page("Emulation.setDeviceMetricsOverride", width=page_width, height=page_height,
                     deviceScaleFactor=ratio, mobile=mobile)
        time.sleep(0.2)
        shown = browser.evaluate("document.getElementById('screen').getBoundingClientRect().width")
        assert abs(shown - canvas_width) < 1, f"{page_width} x {page_height} at {ratio}: {shown} px, not {canvas_width}"
    browser.page("Emulation.clearDeviceMetricsOverride")


NO_HISTORY = "No history yet: no decision of yours has been kept.\n"
HISTORY_VIEW = "document.getElementById('history-view')"
HISTORY_NOTE = "document.getElementById('history-note').textContent"


def shown_by(browser, button):
    """The history's text the button shows on the page."""
    browser.evaluate(f"{HISTORY_VIEW}.textContent = ''; document.getElementById({button!r}).click()")
    browser.wait_for(f"{HISTORY_VIEW}.textContent !== ''", 30)
    return browser.evaluate(f"{HISTORY_VIEW}.textContent")


def load_file(browser, text):
    """Loads the text as the chosen file, the page's question answered yes."""
    browser.evaluate(f"""(() => {{
        window.confirm = () => true;
        document.getElementById('history-note').textContent = '';
        const input = document.getElementById('history-file');
        const files = new DataTransfer();
        files.items.add(new File([{text!r}], 'history.csv', {{ type: 'text/csv' }}));
        input.files = files.files;
        input.dispatchEvent(new Event('change'));
    }})()""")
    browser.wait_for(f"{HISTORY_NOTE} !== ''", 30)
    return browser.evaluate(HISTORY_NOTE)


def saved_csv(browser):
    """What Save history offers, read from the link it makes."""
    # The page's own policy keeps even its blob: links from being fetched, so
    # the file is read from the Blob the link is made of.
    return browser.evaluate("""new Promise((resolve) => {
        const make = URL.createObjectURL;
        URL.createObjectURL = (blob) => {
            URL.createObjectURL = make;
            blob.text().then(resolve);
            return make(blob);
        };
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = function () {
            HTMLAnchorElement.prototype.click = click;
        };
        document.getElementById('save-history').click();
    })""")


def history_survives(browser, origin):
    """The hand's decision is kept across a reload, saved and loaded again."""
    browser.page("Page.reload")
    browser.wait_for("Number(document.body.dataset.frames) > 0")
    report = shown_by(browser, "progress")
    assert report != NO_HISTORY and "hard" in report, f"no decision in the report after a reload: {report!r}"
    assert shown_by(browser, "plan").strip(), "no drill plan"
    csv = saved_csv(browser)
    lines = csv.splitlines()
    # The hand's one decision, its Stand.
    assert lines[0] == "run,time,cell,first,correct,knew" and len(lines) == 2, f"the saved CSV: {csv!r}"
    assert lines[1].startswith("1,") and ",stand," in lines[1], f"the saved CSV: {csv!r}"
    print("after a reload the progress report and the plan show the hand's decision, saved as CSV")

    refusal = load_file(browser, "run,time\n1,2\n")
    assert refusal.startswith("The file was not loaded (line 1:") and refusal.endswith("as it was."), refusal
    assert saved_csv(browser) == csv, "a refused file changed the history"
    extra = "2,2025-12-17T19:33:20Z,hard 16 v 10,stand,hit,0\n"
    loaded = load_file(browser, csv + extra)
    assert loaded.startswith("The history now holds"), loaded
    assert saved_csv(browser) == csv + extra, "the loaded file is not the history saved again"
    print(f"a malformed file refused ({refusal}); a saved one loaded back whole")


def main():
    folder, pictures = sys.argv[1], sys.argv[2]
    server = serve(folder)
    origin = f"http://127.0.0.1:{server.server_port}/"
    browser = devtools.Browser()
    try:
        open_page(browser, origin)
        title_is_the_pictures(browser, pictures)
        assert not browser.evaluate("document.body.dataset.tones"), "a tone before the first key"
        print("the title is title.png, pixel for pixel")
        scales_to_fit(browser)
        print("the picture scaled by whole numbers on a large page, by a fraction on a phone")
        assert shown_by(browser, "progress") == NO_HISTORY, "a history before any decision"

        press(browser, " ")
        screen_shows(browser, "Press P to Play.")
        press(browser, "m")
        screen_shows(browser, "Press any key to Continue")
        press(browser, " ")
        screen_shows(browser, "(y/N)")
        tap_cell_of(browser, "(y/N)", 1)
        screen_shows(browser, "Press any key to start Printing.")
        press(browser, " ")
        screen_shows(browser, "Press P to Play.")
        printed = browser.evaluate("document.getElementById('printout').textContent")
        assert "Bluefelt Press" in printed, f"no order form on the page: {printed!r}"
        print("the order form: a tap on the y of (y/N), then printed on the page")

        press(browser, "w")
        screen_shows(browser, "Warning is OFF")
        assert browser.evaluate("Number(document.body.dataset.tones) > 0"), "no tone after the first key"
        print("keys: the menu, Warning switched off, the tones sounding")

        deal_until_a_choice(browser)
        # F1 is the program's, not the browser's help.
        browser.key("F1", code="F1", key_code=112)
        screen_shows(browser, "Dealer's Face-Up")
        press(browser, " ")
        browser.wait_for(f"!{SCREEN_TEXT}.includes(\"Dealer's Face-Up\")")
        print("F1 shows the hard chart, Space puts it away")
        tap_cell_of(browser, "Stand", 2)
        screen_shows(browser, "Player Stands with")
        screen_shows(browser, SETTLEMENT_QUIT_BOX)
        print("a tap on the Stand box stood")

        press(browser, "q")
        screen_shows(browser, "Press P to Play.")
        press(browser, "q")
        browser.wait_for("document.body.dataset.exitCode === '0'")
        report = browser.evaluate("document.getElementById('output').textContent")
        assert "decision" in report.lower(), f"no report of the decisions below the verdict: {report!r}"
        assert browser.evaluate("!document.getElementById('again').hidden"), "no way to play again"
        print("Q, Q: the verdict, the report below it, Play again")
        history_survives(browser, origin)

        requests = [event["params"]["request"]["url"] for event in browser.events
                    if event.get("method") == "Network.requestWillBeSent"]
        strays = [url for url in requests if not url.startswith(origin) and not url.startswith("data:")]
        assert requests and not strays, f"requests beyond {origin}: {strays}"
        print(f"{len(requests)} requests, all to {origin}")
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    main()
