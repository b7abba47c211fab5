#!/usr/bin/env python3
"""Opens the interactive maps of real runs in headless Chromium and uses them.

Usage: check_map.py PAGE PICTURE [PAGE PICTURE]...

Each PAGE is a map written by the program, PICTURE the network picture of the
same run: the words, their labels and frequencies are read from the picture,
so the map is checked against what the picture shows. The browser is driven
through its DevTools protocol over a websocket. For each page it checks that
no request leaves the file, that every word is drawn and can be found, that
the search finds words by their label and by their normalised form, that
#word=LABEL fills the details panel, that pointing at a word dims the others,
that the cosine slider starts with the picture's links, reaches down to the
weakest link the page holds and up past all of them, that no two drawn labels
overlap at three zoom levels, that the keyboard alone finds and chooses a word
(Tab to the search, type, arrows, Enter, Escape), that the table view lists
every word as the picture shows it, that axe-core finds no serious or critical
accessibility violation (with the map and with the table shown), and that the
page logs no error.

Prints "ok PAGE: CHECK" per passed check, "first draw PAGE: N ms" (from the
start of loading), "redraw PAGE: N ms" (one whole frame, as panning draws),
"FAIL PAGE: CHECK: why" per failed one and "skip PAGE: CHECK: why" for the
accessibility check when axe-core is not installed (npm ci in
tests/interop/node); exits 1 when one failed, 77 when Chromium or the websocket
module is missing.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ElementTree

NOT_INSTALLED = 77
SVG = "{http://www.w3.org/2000/svg}"
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node", "node_modules", "axe-core",
                   "axe.min.js")
KEY_CODES = {"Enter": 13, "Tab": 9, "Escape": 27, "ArrowDown": 40, "ArrowUp": 38}


class Skipped(Exception):
    """A check that cannot run here, for want of a tool."""

try:
    import websocket
except ImportError:
    print("the python3 websocket module (python3-websocket) is not installed")
    sys.exit(NOT_INSTALLED)


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def picture_words(path):
    """The words of a picture in word-list order: label, word, variable, frequency."""
    root = ElementTree.parse(path).getroot()
    groups = [g for g in root.findall(SVG + "g") if g.get("id") != "key"]
    circles = groups[1].findall(SVG + "circle")
    labels = [t.text or "" for t in groups[-1].findall(SVG + "text")]
    words = []
    for circle, label in zip(circles, labels):
        title = circle.find(SVG + "title").text
        head, frequency = title.rsplit(": ", 1)
        word, variable = head.rsplit(" (", 1)
        words.append({"label": label, "word": word, "varname": variable[:-1], "frequency": frequency})
    return words


def picture_links(path):
    """How many links the picture draws (its first group holds them)."""
    root = ElementTree.parse(path).getroot()
    return len(root.findall(SVG + "g")[0].findall(SVG + "line"))


# How long Chromium may take to start and to answer one call. On a machine
# busy with a parallel test run a page of a thousand words has taken tens of
# seconds; a browser that is truly stuck still ends the check.
STARTUP_SECONDS = 60
REPLY_SECONDS = 120


class Browser:
    """One headless Chromium with one page, spoken to over the DevTools protocol."""

    def __init__(self, executable):
        self.profile = tempfile.mkdtemp(prefix="coword-chromium-")
        self.process = subprocess.Popen(
            [executable, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--disable-extensions", "--disable-background-networking", "--window-size=1200,800",
             "--force-device-scale-factor=1", "--remote-debugging-port=0",
             "--user-data-dir=" + self.profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = self._port()
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port,
                                    timeout=STARTUP_SECONDS) as reply:
            targets = json.load(reply)
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"],
                                                  timeout=REPLY_SECONDS)
        self.next_id = 0
        self.events = []
        for domain in ("Page", "Runtime", "Network", "Log"):
            self.call(domain + ".enable")

    def _port(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + STARTUP_SECONDS
        while time.monotonic() < deadline:
            if os.path.exists(port_file):
                with open(port_file) as f:
                    first = f.readline().strip()
                if first:
                    return int(first)
            if self.process.poll() is not None:
                raise RuntimeError("chromium ended at once")
            time.sleep(0.05)
        raise RuntimeError("chromium opened no DevTools port")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression[:60], result["exceptionDetails"]))
        return result["result"].get("value")

    def open(self, url):
        """Loads `url` afresh, even where only its #fragment differs from the page shown."""
        self._load("about:blank")
        self._load(url)
        self.next_frame()

    def _load(self, url):
        self.events = [e for e in self.events if e.get("method") != "Page.loadEventFired"]
        self.call("Page.navigate", url=url)
        while not any(e.get("method") == "Page.loadEventFired" for e in self.events):
            self.events.append(json.loads(self.socket.recv()))

    def next_frame(self):
        self.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def key(self, key, code=None):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code or key,
                      windowsVirtualKeyCode=KEY_CODES.get(key, 0))
        if key == "Enter":
            self.call("Input.dispatchKeyEvent", type="char", text="\r", key=key, code=key)

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.profile, ignore_errors=True)


def overlapping(labels):
    """Pairs of drawn label boxes that overlap (by more than rounding)."""
    pairs = []
    ordered = sorted(labels, key=lambda b: b["left"])
    for i, a in enumerate(ordered):
        for b in ordered[i + 1:]:
            if b["left"] >= a["right"] - 0.01:
                break
            if a["top"] < b["bottom"] - 0.01 and b["top"] < a["bottom"] - 0.01:
                pairs.append((a["word"], b["word"]))
    return pairs


def search_for(browser, text):
    """Types `text` into the search field; the words offered, as their labels."""
    browser.evaluate("(() => { const s = document.getElementById('search'); s.value = ''; s.focus(); })()")
    browser.call("Input.insertText", text=text)
    return browser.evaluate(
        "Array.from(document.querySelectorAll('#results li')).map(li => li.childNodes[1].textContent)")


class PageCheck:
    def __init__(self, browser, page, picture):
        self.browser = browser
        self.name = page
        self.url = "file://" + urllib.parse.quote(os.path.abspath(page))
        self.words = picture_words(picture)
        self.picture_links = picture_links(picture)
        with open(page, encoding="utf-8") as f:
            html = f.read()
        start = html.index('<script type="application/json" id="map-data">')
        start = html.index(">", start) + 1
        self.data = json.loads(html[start:html.index("</script>", start)])
        self.failed = False

    def report(self, check, why):
        if why:
            self.failed = True
            print("FAIL %s: %s: %s" % (self.name, check, why))
        else:
            print("ok %s: %s" % (self.name, check))

    def run(self):
        checks = [self.loads_only_itself, self.draws_every_word, self.finds_by_both_spellings,
                  self.opens_deep_link, self.dims_others_on_hover, self.slider_removes_links,
                  self.labels_never_overlap, self.keyboard_finds_and_chooses, self.table_lists_every_word,
                  self.axe_finds_nothing_serious]
        for check in checks:
            try:
                self.report(check.__name__, check())
            except Skipped as e:
                print("skip %s: %s: %s" % (self.name, check.__name__, e))
            except Exception as e:  # a broken page must not stop the other checks
                self.report(check.__name__, "%s: %s" % (type(e).__name__, e))
        self.report("logs_no_error", self.errors())

    def errors(self):
        found = []
        for e in self.browser.events:
            method, params = e.get("method"), e.get("params", {})
            if method == "Runtime.exceptionThrown":
                found.append(params["exceptionDetails"].get("text", "exception"))
            elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
                found.append(str(params.get("args")))
            elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
                found.append(params["entry"].get("text"))
        return "; ".join(found)

    def loads_only_itself(self):
        self.browser.events = []
        self.browser.open(self.url)
        first = self.browser.evaluate("window.cowordMap.firstDrawMs")
        print("first draw %s: %.0f ms" % (self.name, first))
        frame = self.browser.evaluate("""(() => {
            const start = performance.now();
            for (let i = 0; i < 20; i++) window.cowordMap.drawNow();
            return (performance.now() - start) / 20;
          })()""")
        print("redraw %s: %.1f ms" % (self.name, frame))
        requests = [e["params"]["request"]["url"] for e in self.browser.events
                    if e.get("method") == "Network.requestWillBeSent"]
        outside = [u for u in requests if u.split("#")[0] != self.url]
        if outside:
            return "requests beyond the file: %s" % outside[:5]
        if os.path.getsize(self.name) >= 3 * 1024 * 1024:
            return "the page holds %d bytes" % os.path.getsize(self.name)
        return None

    def draws_every_word(self):
        count = self.browser.evaluate("window.cowordMap.wordCount")
        if count != len(self.words):
            return "%d words on the map, %d in the picture" % (count, len(self.words))
        drawn = self.browser.evaluate("window.cowordMap.drawnNodes()")
        if drawn != count:
            return "%d of %d words drawn at the start" % (drawn, count)
        labels = json.dumps([w["label"] for w in self.words])
        missing = self.browser.evaluate("""(() => {
            const s = document.getElementById('search');
            return %s.filter(label => {
              s.value = label; s.dispatchEvent(new Event('input'));
              return !Array.from(document.querySelectorAll('#results li'))
                .some(li => li.childNodes[1].textContent === label);
            });
          })()""" % labels)
        return "not found by the search: %s" % missing[:5] if missing else None

    def finds_by_both_spellings(self):
        # A word whose normalised form is not merely its label in capitals when
        # there is one (phrases, stripped endings), else the longest.
        word = max(self.words, key=lambda w: (w["word"].lower() != w["label"].lower(), len(w["word"])))
        for typed in (word["label"], word["label"].upper(), word["word"], word["word"].lower()):
            offered = search_for(self.browser, typed)
            if word["label"] not in offered:
                return "typing %r offers %s" % (typed, offered[:5])
        self.browser.key("Enter", "Enter")
        self.browser.next_frame()
        heading = self.browser.evaluate("document.querySelector('#details h2').textContent")
        address = self.browser.evaluate("decodeURIComponent(location.hash)")
        if heading != word["label"] or address != "#word=" + word["label"]:
            return "Enter chose %r, address %r" % (heading, address)
        return None

    def opens_deep_link(self):
        # The least frequent word of the picture's last ones: a frequency that
        # is unlikely to stand anywhere else in the panel.
        word = self.words[-1]
        self.browser.open(self.url + "#word=" + urllib.parse.quote(word["label"]))
        rows = self.browser.evaluate("""Object.fromEntries(Array.from(
            document.querySelectorAll('#details dt')).map(dt => [dt.textContent, dt.nextElementSibling.textContent]))""")
        heading = self.browser.evaluate("(document.querySelector('#details h2') || {}).textContent")
        wanted = {self.data["sizeName"]: word["frequency"], "Normalised form": word["word"],
                  "Variable": word["varname"]}
        if self.data["sizeName"] == "Frequency":
            # The count use's map holds the word list's statistics by now.
            wanted["Total frequency"] = word["frequency"]
        wrong = {k: rows.get(k) for k, v in wanted.items() if rows.get(k) != v}
        if heading != word["label"] or wrong:
            return "details of %r show %r, %s" % (word["label"], heading, wrong)
        return None

    def pixel(self, index):
        return self.browser.evaluate("""(() => {
            const c = document.getElementById('map'), box = c.getBoundingClientRect();
            const p = window.cowordMap.wordPosition(%d);
            const d = c.getContext('2d').getImageData(Math.round(p.x - box.left), Math.round(p.y - box.top), 1, 1).data;
            return [d[0], d[1], d[2]];
          })()""" % index)

    def dims_others_on_hover(self):
        self.browser.open(self.url)
        degree = [0] * len(self.words)
        for link in self.data["links"]:
            degree[link[0]] += 1
            degree[link[1]] += 1
        pointed = max(range(len(degree)), key=lambda i: (degree[i], -i))
        near = set(self.browser.evaluate("window.cowordMap.neighbours(%d)" % pointed))
        other = next(i for i in sorted(range(len(self.words)), key=lambda i: -self.data["words"][i][6])
                     if i not in near)
        before = self.pixel(other)
        position = self.browser.evaluate("window.cowordMap.wordPosition(%d)" % pointed)
        self.browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=position["x"], y=position["y"])
        self.browser.next_frame()
        hovered = self.browser.evaluate("window.cowordMap.hovered()")
        after = self.pixel(other)
        if hovered != pointed:
            return "pointing at word %d hovers %d" % (pointed, hovered)
        if sum(after) <= sum(before) + 30:
            return "word %d not dimmed: %s before, %s after" % (other, before, after)
        return None

    def slider_removes_links(self):
        self.browser.open(self.url)
        at_start = self.browser.evaluate("window.cowordMap.drawnLinks()")
        if at_start != self.picture_links:
            return "%d links drawn at the start, the picture draws %d" % (at_start, self.picture_links)
        held = [link[2] for link in self.data["links"]]
        bounds = self.browser.evaluate("""(() => {
            const s = document.getElementById('min-cosine');
            return [parseFloat(s.min), parseFloat(s.max), document.getElementById('links-held').textContent];
          })()""")
        if bounds[0] != min(held) or bounds[0] != self.data["linkFloor"] or bounds[1] != max(held):
            return "the slider runs from %s to %s, the page holds %s to %s" % (bounds[0], bounds[1], min(held), max(held))
        floor = "%.3f" % self.data["linkFloor"]
        if floor not in bounds[2] or "strongest links" not in bounds[2]:
            return "the page does not say what it holds: %r" % bounds[2]
        self.set_slider("s.min")
        lowest = self.browser.evaluate("window.cowordMap.drawnLinks()")
        if lowest != len(held):
            return "%d of the %d links held drawn at the slider's minimum" % (lowest, len(held))
        if lowest <= at_start:
            return "lowering the slider adds nothing to the %d links at the start" % at_start
        self.set_slider("s.max")
        raised = self.browser.evaluate("window.cowordMap.drawnLinks()")
        self.browser.evaluate("document.getElementById('keep-strongest').click()")
        self.browser.next_frame()
        alone = self.browser.evaluate("window.cowordMap.drawnLinks()")
        top = self.browser.evaluate("parseFloat(document.getElementById('min-cosine').value)")
        expected = sum(1 for cosine in held if cosine >= top)
        if not (raised < at_start or at_start == sum(link[3] & 1 for link in self.data["links"])):
            return "raising the slider left %d of %d links" % (raised, at_start)
        if alone != expected:
            return "%d links drawn at cosine %s, %d reach it" % (alone, top, expected)
        return None

    def set_slider(self, value):
        self.browser.evaluate("""(() => {
            const s = document.getElementById('min-cosine');
            s.value = %s; s.dispatchEvent(new Event('input'));
          })()""" % value)
        self.browser.next_frame()

    def labels_never_overlap(self):
        """At the start, and twice zoomed in by the wheel on the most frequent word."""
        self.browser.open(self.url)
        frequent = max(range(len(self.words)), key=lambda i: (self.data["words"][i][6], -i))
        counts = []
        start = self.browser.evaluate("window.cowordMap.zoom()")
        for level in range(3):
            labels = self.browser.evaluate("window.cowordMap.visibleLabels()")
            pairs = overlapping(labels)
            if pairs:
                return "at zoom level %d labels of words %s overlap" % (level, pairs[:5])
            counts.append(len(labels))
            position = self.browser.evaluate("window.cowordMap.wordPosition(%d)" % frequent)
            self.browser.call("Input.dispatchMouseEvent", type="mouseWheel", x=position["x"],
                              y=position["y"], deltaX=0, deltaY=-400)
            self.browser.next_frame()
        zoomed = self.browser.evaluate("window.cowordMap.zoom()") / start
        if zoomed < 2:
            return "the wheel zoomed %.2f times" % zoomed
        if min(counts) == 0:
            return "no label drawn at some zoom level: %s" % counts
        if len(self.words) > 100 and not counts[0] < len(self.words):
            return "all %d labels drawn at the start of a dense map" % counts[0]
        return None


    def active_id(self):
        return self.browser.evaluate("document.activeElement ? document.activeElement.id : ''")

    def keyboard_finds_and_chooses(self):
        """Tab to the search, type, move through the results, choose, clear."""
        self.browser.open(self.url)
        for _ in range(10):
            if self.active_id() == "search":
                break
            self.browser.key("Tab")
        else:
            return "ten presses of Tab never reached the search (at %r)" % self.active_id()
        # The letter most labels share, so that the list offers several words.
        letters = "abcdefghijklmnopqrstuvwxyz"
        letter = max(letters, key=lambda c: sum(c in w["label"].lower() or c in w["word"].lower()
                                                for w in self.words))
        self.browser.call("Input.insertText", text=letter)
        offered = self.browser.evaluate(
            "Array.from(document.querySelectorAll('#results li')).map(li => li.childNodes[1].textContent)")
        if len(offered) < 2:
            return "typing %r offers %s" % (letter, offered)

        def selected():
            return self.browser.evaluate("""[document.getElementById('search').getAttribute('aria-activedescendant'),
                Array.from(document.querySelectorAll('#results li')).findIndex(li => li.getAttribute('aria-selected') === 'true')]""")
        moves = []
        for key in ("ArrowDown", "ArrowDown", "ArrowUp"):
            self.browser.key(key)
            moves.append(selected())
        if moves != [["result-1", 1], ["result-2", 2] if len(offered) > 2 else ["result-1", 1], ["result-1", 1]]:
            return "arrows selected %s among %d results" % (moves, len(offered))
        self.browser.key("Enter")
        self.browser.next_frame()
        heading = self.browser.evaluate("(document.querySelector('#details h2') || {}).textContent")
        if heading != offered[1]:
            return "Enter on %r showed the details of %r" % (offered[1], heading)
        self.browser.call("Input.insertText", text=letter)
        self.browser.key("Escape")
        state = self.browser.evaluate("""[document.getElementById('search').value,
            document.querySelectorAll('#results li').length,
            document.getElementById('search').getAttribute('aria-expanded'), document.activeElement.id]""")
        if state != ["", 0, "false", "search"]:
            return "after Escape the search holds %r, %d results, expanded %s, focus on %r" % tuple(state)
        return None

    def table_lists_every_word(self):
        self.browser.open(self.url)
        self.browser.evaluate("document.getElementById('table-toggle').click()")
        self.browser.next_frame()
        table = self.browser.evaluate("""(() => {
            const view = document.getElementById('word-table-view');
            const table = view.querySelector('table');
            return {
              expanded: document.getElementById('table-toggle').getAttribute('aria-expanded'),
              shown: !view.hidden && view.getBoundingClientRect().height > 0,
              focused: document.activeElement === view,
              caption: table.caption ? table.caption.textContent : '',
              columns: Array.from(table.tHead.querySelectorAll('th')).map(th => [th.scope, th.textContent]),
              rows: Array.from(table.tBodies[0].rows).map(r => [r.cells[0].tagName, r.cells[0].scope,
                  r.cells[0].textContent, r.cells[1].textContent, r.cells[2].textContent, r.cells[3].textContent]),
            };
          })()""")
        if table["expanded"] != "true" or not table["shown"] or not table["focused"] or not table["caption"]:
            return "the table view is not open and captioned: %s" % {k: table[k] for k in ("expanded", "shown", "focused", "caption")}
        if any(scope != "col" for scope, _ in table["columns"]) or len(table["columns"]) != 4:
            return "column headers %s" % table["columns"]
        if table["columns"][2][1] != self.data["sizeName"]:
            return "the size column is headed %r" % table["columns"][2][1]
        wanted = sorted((w["label"], w["frequency"]) for w in self.words)
        listed = sorted((row[2], row[4]) for row in table["rows"])
        if listed != wanted:
            return "the table lists %s, the picture %s" % (listed[:3], wanted[:3])
        if any(row[0] != "TH" or row[1] != "row" for row in table["rows"]):
            return "a row is not headed by its word"
        if any(not row[3] or not row[5] for row in table["rows"]):
            return "a row without its theme or strongest link: %s" % next(r for r in table["rows"] if not r[3] or not r[5])
        self.browser.evaluate("document.getElementById('table-toggle').click()")
        closed = self.browser.evaluate("""[document.getElementById('word-table-view').hidden,
            document.getElementById('table-toggle').getAttribute('aria-expanded')]""")
        if closed != [True, "false"]:
            return "a second press leaves the table %s" % closed
        return None

    def axe_violations(self):
        found = self.browser.evaluate("""axe.run(document, {resultTypes: ['violations']}).then(r =>
            r.violations.filter(v => v.impact === 'serious' || v.impact === 'critical')
             .map(v => v.id + ' (' + v.impact + '): ' + v.nodes.slice(0, 3).map(n => n.target.join(' ')).join(', ')))""")
        return found

    def axe_finds_nothing_serious(self):
        if not os.path.exists(AXE):
            if os.environ.get("CI"):
                return "axe-core is not installed (npm ci in tests/interop/node)"
            raise Skipped("axe-core is not installed (npm ci in tests/interop/node)")
        with open(AXE, encoding="utf-8") as f:
            source = f.read()
        self.browser.open(self.url)
        self.browser.evaluate(source + "; true")
        found = self.axe_violations()
        self.browser.evaluate("document.getElementById('table-toggle').click()")
        self.browser.next_frame()
        found += ["with the table shown: " + v for v in self.axe_violations()]
        return "; ".join(found) if found else None


def main(arguments):
    if len(arguments) < 2 or len(arguments) % 2:
        print(__doc__)
        return 2
    executable = find_chromium()
    if not executable:
        print("chromium is not installed")
        return NOT_INSTALLED
    browser = Browser(executable)
    failed = False
    try:
        for page, picture in zip(arguments[::2], arguments[1::2]):
            check = PageCheck(browser, page, picture)
            check.run()
            failed |= check.failed
    finally:
        browser.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
