#!/usr/bin/env python3
"""The UTF-8 ANSI bulletin, the web page and the JSON feed of a list whose
names and title are hostile (markup, ampersands, quotes, code page 437
graphics, control bytes), checked against the list and its other
bulletins:

- the UTF-8 ANSI bulletin is the ANSI bulletin decoded as code page 437,
  its colour sequences kept and every other control byte a graphic;
- the feed parses as JSON, is valid by docs/bulletin-feed.schema.json
  (python3-jsonschema) and holds the list's entries;
- the page passes html5lib's strict parser, loads nothing from elsewhere
  and runs no script;
- headless Chromium's DOM of the page holds, outside the head, the plain
  bulletin's text as a PC screen shows it, line by line, and the title.

Usage: page_check.py BINARY [LIBFAKETIME]. Exits 77 (skipped) where
Chromium, html5lib or jsonschema is not installed, saying which.
"""
import difflib
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.realpath(__file__))
LIST = os.path.join(HERE, "..", "fixtures", "web", "SCORES.SCR")
SCHEMA = os.path.join(HERE, "..", "..", "docs", "bulletin-feed.schema.json")
SKIPPED = 77

# What a PC screen shows for bytes 0 to 31. Python's cp437 codec leaves
# them as control characters.
CONTROL_GRAPHICS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


SGR = re.compile(rb"\x1b\[[0-9;]*m")


def as_terminal_shows(data):
    """Code page 437 for a UTF-8 terminal, line by line: colour sequences
    and line ends stay; every other byte is what a PC screen shows."""
    out = []
    for line in data.split(b"\r\n"):
        at = 0
        shown = ""
        for sgr in SGR.finditer(line):
            shown += as_screen_shows(line[at:sgr.start()]) + sgr.group().decode()
            at = sgr.end()
        out.append(shown + as_screen_shows(line[at:]))
    return "\r\n".join(out)


def as_screen_shows(line):
    """One line of code page 437 text, every byte as its character."""
    out = []
    for byte in line:
        if byte < 0x20:
            out.append(CONTROL_GRAPHICS[byte])
        elif byte == 0x7F:
            out.append("⌂")
        else:
            out.append(bytes([byte]).decode("cp437"))
    return "".join(out)


def same(what, got, expected):
    if got == expected:
        return True
    diff = difflib.unified_diff(expected.splitlines(), got.splitlines(),
                                "expected", "got", lineterm="")
    print(f"FAIL: {what}\n" + "\n".join(diff))
    return False


def purge(binary, libfaketime, folder):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
           "MQUTIL_EXTRA_FIELDS": "1",
           "MQUTIL_UTF8_BULLETIN": "SCORES.UTF8ANS",
           "MQUTIL_HTML_BULLETIN": "scores.html",
           "MQUTIL_JSON_BULLETIN": "scores.json",
           # A sanitizer build runs under the preloaded clock too.
           "ASAN_OPTIONS": "verify_asan_link_order=0"}
    if libfaketime:
        env.update({"LD_PRELOAD": libfaketime,
                    "FAKETIME": "@2026-02-14 10:15:00",
                    "FAKETIME_DONT_RESET": "1"})
    shutil.copy(LIST, os.path.join(folder, "SCORES.SCR"))
    result = subprocess.run([binary, "SCORES.SCR", "/PURGE:21"], cwd=folder,
                            env=env, capture_output=True, text=True,
                            timeout=120)
    if result.returncode != 0:
        print(f"FAIL: the purge gave {result.returncode}\n{result.stdout}")
        sys.exit(1)


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def dumped_dom(chromium, page, folder):
    result = subprocess.run(
        [chromium, "--headless", "--no-sandbox", "--disable-gpu",
         "--no-first-run", f"--user-data-dir={folder}/profile",
         "--dump-dom", "file://" + page],
        capture_output=True, timeout=180)
    if result.returncode != 0 or not result.stdout:
        print("FAIL: chromium gave", result.returncode,
              result.stderr.decode(errors="replace")[-2000:])
        sys.exit(1)
    return result.stdout


def parsed(html5lib, data):
    return html5lib.parse(data, treebuilder="etree",
                          namespaceHTMLElements=False)


class BodyText(html.parser.HTMLParser):
    """The text of a serialized DOM's body, as it stands. Parsing the
    serialization again as a page would drop the first line end inside
    <pre>, which the DOM holds (the browser dropped the page's own)."""

    def __init__(self, serialized):
        super().__init__(convert_charrefs=True)
        self.inside = False
        self.text = ""
        self.feed(serialized)
        self.close()

    def handle_starttag(self, tag, attrs):
        self.inside |= tag == "body"

    def handle_endtag(self, tag):
        self.inside &= tag != "body"

    def handle_data(self, data):
        if self.inside:
            self.text += data


def feed_is_the_list(feed, schema, jsonschema):
    """The feed parses as JSON, is valid by its schema, and lists the
    list's players as a PC screen shows their names."""
    try:
        data = json.loads(feed.decode("utf-8"))
    except ValueError as error:
        print(f"FAIL: the feed is not JSON in UTF-8: {error}")
        return False
    errors = list(jsonschema.Draft202012Validator(schema).iter_errors(data))
    for error in errors:
        print(f"FAIL: the feed breaks its schema at {list(error.path)}: "
              f"{error.message}")
    with open(LIST, "rb") as f:
        lines = f.read().split(b"\r\n")
    count = int(lines[0].split(b",")[2])
    entries = []
    for rank, line in enumerate(lines[7:7 + count], start=1):
        score, name, kills = line.split(b",")[:3]
        entries.append({"rank": rank, "name": as_screen_shows(name),
                        "score": int(score), "extra": [int(kills)]})
    ok = not errors
    ok &= same("the feed's entries", json.dumps(data["entries"], indent=1),
               json.dumps(entries, indent=1))
    ok &= same("the feed's title and columns",
               json.dumps([data["title"], data["columns"]]),
               json.dumps(['R&D <CUP> "2026" SCOREBOARD', ["Kills"]]))
    return ok


def loads_nothing(tree):
    """No script, nothing fetched: no element naming another resource and
    no style that could."""
    ok = True
    for element in tree.iter():
        tag = element.tag if isinstance(element.tag, str) else ""
        if tag in ("script", "link", "img", "iframe", "object", "embed",
                   "base") or {"src", "href"} & set(element.attrib):
            print(f"FAIL: the page has a <{tag}> that loads or runs")
            ok = False
        if any(name.startswith("on") for name in element.attrib):
            print(f"FAIL: <{tag}> has an event handler")
            ok = False
    for style in tree.iter("style"):
        if "url(" in style.text or "@import" in style.text:
            print("FAIL: the style loads from elsewhere")
            ok = False
    return ok


def main():
    binary = os.path.realpath(sys.argv[1])
    libfaketime = sys.argv[2] if len(sys.argv) > 2 else ""
    try:
        import html5lib
        import jsonschema
    except ImportError as error:
        print(f"skipped: {error.name} is not installed (Debian: "
              "python3-html5lib, python3-jsonschema)")
        return SKIPPED
    with open(SCHEMA) as f:
        schema = json.load(f)
    chromium = shutil.which("chromium")
    ok = True
    with tempfile.TemporaryDirectory() as folder:
        purge(binary, libfaketime, folder)
        plain = read(folder, "SCORES.ASC")
        ansi = read(folder, "SCORES.ANS")
        utf8 = read(folder, "SCORES.UTF8ANS")
        page = read(folder, "scores.html")
        feed = read(folder, "scores.json")

        ok &= same("the UTF-8 ANSI bulletin is the ANSI one in UTF-8",
                   utf8.decode("utf-8"), as_terminal_shows(ansi))
        ok &= feed_is_the_list(feed, schema, jsonschema)

        strict = html5lib.HTMLParser(strict=True,
                                     namespaceHTMLElements=False)
        try:
            tree = strict.parse(page)
        except html5lib.html5parser.ParseError as error:
            print(f"FAIL: the page is not well-formed HTML5: {error}")
            return 1
        ok &= loads_nothing(tree)
        meta = tree.find("head/meta")
        ok &= same("the page's character set",
                   meta.get("charset", "") if meta is not None else "",
                   "utf-8")

        if not chromium:
            print("skipped: chromium is not installed, so the page was not "
                  "checked in a browser (Debian: chromium)")
            return 1 if not ok else SKIPPED
        serialized = dumped_dom(chromium, os.path.join(folder, "scores.html"),
                                folder)
        dom = parsed(html5lib, serialized)
        ok &= loads_nothing(dom)
        # What the browser shows: the plain bulletin's lines, the page's
        # own last line end after them.
        shown = "".join(as_screen_shows(line) + "\n"
                        for line in plain.split(b"\r\n")[:-1]) + "\n"
        ok &= same("the text of the page's body is the plain bulletin's",
                   BodyText(serialized.decode("utf-8")).text, shown)
        ok &= same("the page's title", dom.find("head/title").text,
                   'R&D <CUP> "2026" SCOREBOARD')
    print("the UTF-8 bulletin, the web page and the feed: " +
          ("all checks passed" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
