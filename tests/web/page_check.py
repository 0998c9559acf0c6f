#!/usr/bin/env python3
"""The UTF-8 ANSI bulletin, the web page and the JSON feed of a list whose
names and title are hostile (markup, ampersands, quotes, code page 437
graphics, control bytes), checked against the list and its other
bulletins:

- the UTF-8 ANSI bulletin is the ANSI bulletin decoded as code page 437,
  its colour sequences kept and every other control byte a graphic;
- the feed parses as JSON, is valid by docs/bulletin-feed.schema.json
  (python3-jsonschema) and holds the list's entries;
- the page passes html5lib's strict parser, runs no script and loads
  nothing but data: URLs (its font, its empty icon);
- in headless Chromium, in a phone's viewport 375 pixels wide and in a
  window 1000 wide: the document is no wider than the viewport; every row
  of the drawing is as wide per character as every other, in the page's
  own font, though Noto Sans Mono (fonts-noto-mono), whose rows are not,
  is installed; the drawing's text is the plain bulletin's as a PC screen
  shows it, and a screen reader is kept from it; the table of the
  players, the posted time and the title are the list's; the table shows
  on the phone and is clipped to nothing on the wide window.

Usage: page_check.py BINARY [LIBFAKETIME]. Exits 77 (skipped) where
Chromium, Noto Sans Mono, html5lib or jsonschema is not installed, saying
which.
"""
import difflib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import chromium

HERE = os.path.dirname(os.path.realpath(__file__))
LIST = os.path.join(HERE, "..", "fixtures", "web", "SCORES.SCR")
SCHEMA = os.path.join(HERE, "..", "..", "docs", "bulletin-feed.schema.json")
SKIPPED = 77

# What a PC screen shows for bytes 0 to 31. Python's cp437 codec leaves
# them as control characters.
CONTROL_GRAPHICS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
# A colour sequence: ESC "[", digits and ";", then "m".
SGR = re.compile(rb"\x1b\[[0-9;]*m")


def as_terminal_shows(data):
    """Code page 437 for a UTF-8 terminal, line by line: colour sequences
    and line ends stay; every other byte is what a PC screen shows."""
    out = []
    for line in data.split(b"\r\n"):
        at = 0
        shown = ""
        for sgr in SGR.finditer(line):
            shown += as_screen_shows(line[at:sgr.start()])
            shown += sgr.group().decode()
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
           "TZ": "UTC",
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


def list_players():
    """The fixture list's players, as the page and the feed are to give
    them: rank, name as a PC screen shows it, score, Kills."""
    with open(LIST, "rb") as f:
        lines = f.read().split(b"\r\n")
    count = int(lines[0].split(b",")[2])
    players = []
    for rank, line in enumerate(lines[7:7 + count], start=1):
        score, name, kills = line.split(b",")[:3]
        players.append([rank, as_screen_shows(name), int(score), int(kills)])
    return players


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
    entries = [{"rank": rank, "name": name, "score": score, "extra": [kills]}
               for rank, name, score, kills in list_players()]
    ok = not errors
    ok &= same("the feed's entries", json.dumps(data["entries"], indent=1),
               json.dumps(entries, indent=1))
    ok &= same("the feed's title and columns",
               json.dumps([data["title"], data["columns"]]),
               json.dumps(['R&D <CUP> "2026" SCOREBOARD', ["Kills"]]))
    return ok


def loads_nothing(tree):
    """No script, and nothing fetched but data: URLs: no element that names
    another resource, no style that could."""
    ok = True
    for element in tree.iter():
        tag = element.tag if isinstance(element.tag, str) else ""
        named = [element.get(name) for name in ("src", "href")
                 if element.get(name) is not None]
        if tag in ("script", "img", "iframe", "object", "embed", "base") or \
                any(not url.startswith("data:") for url in named):
            print(f"FAIL: the page has a <{tag}> that loads or runs")
            ok = False
        if any(name.startswith("on") for name in element.attrib):
            print(f"FAIL: <{tag}> has an event handler")
            ok = False
    for style in tree.iter("style"):
        urls = re.findall(r"url\((.{0,6})", style.text)
        if any(url != '"data:' for url in urls) or "@import" in style.text:
            print("FAIL: the style loads from elsewhere")
            ok = False
    return ok


# What the browser shows, measured once the fonts are in: the viewport's
# and the document's widths, each row of the drawing (its characters and
# its width), the drawing's text and whether a screen reader is kept from
# it, the clipped list's size, its table and posted time, the title, the
# fonts loaded.
MEASURE = """document.fonts.ready.then(() => {
  const root = document.documentElement;
  const pre = document.querySelector("pre");
  const rows = [];
  const range = document.createRange();
  const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
  let start = null, text = "";
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    for (let at = 0; ; ) {
      if (start === null) { start = [node, at]; text = ""; }
      const end = node.data.indexOf("\\n", at);
      if (end < 0) { text += node.data.slice(at); break; }
      text += node.data.slice(at, end);
      range.setStart(start[0], start[1]);
      range.setEnd(node, end);
      rows.push([[...text].length, range.getBoundingClientRect().width]);
      start = null;
      at = end + 1;
    }
  }
  const list = document.querySelector(".list");
  const box = list.getBoundingClientRect();
  return {
    viewport: root.clientWidth, document: root.scrollWidth, rows,
    drawing: pre.textContent,
    hidden: pre.closest("[aria-hidden=true]") !== null,
    list: [box.width, box.height],
    table: [...list.querySelectorAll("tr")].map(
        row => [...row.cells].map(cell => cell.textContent)),
    posted: list.querySelector("time").getAttribute("datetime"),
    title: document.title,
    fonts: [...document.fonts].filter(f => f.status === "loaded")
                              .map(f => f.family)};
})"""


def shown_in(browser, page, width, plain):
    """The checks of the page in a viewport width pixels wide, a phone's
    below 500."""
    phone = width < 500
    browser.open("file://" + page, width, 800, mobile=phone)
    seen = browser.evaluate(MEASURE)
    where = f"at {width} px"
    ok = True
    if seen["document"] > seen["viewport"]:
        print(f"FAIL {where}: the document is {seen['document']} px wide, "
              f"the viewport {seen['viewport']}")
        ok = False
    ok &= same(f"the fonts loaded {where}", " ".join(seen["fonts"]), "CP437")
    ok &= rows_align(seen["rows"], where, True)
    shown = "".join(as_screen_shows(line) + "\n"
                    for line in plain.split(b"\r\n")[:-1])
    ok &= same(f"the drawing's text {where}", seen["drawing"], shown)
    if not seen["hidden"]:
        print(f"FAIL {where}: the drawing is not hidden from screen readers")
        ok = False
    clipped = seen["list"] == [1, 1]
    if clipped == phone:
        print(f"FAIL {where}: the list is {'' if clipped else 'not '}"
              f"clipped, {seen['list']}")
        ok = False
    table = [["Rank", "Name", "Score", "Kills"]] + [
        [str(cell) for cell in player] for player in list_players()]
    ok &= same(f"the table {where}", json.dumps(seen["table"], indent=1),
               json.dumps(table, indent=1))
    ok &= same(f"the posted time and the title {where}",
               seen["posted"] + " " + seen["title"],
               '2026-02-14T10:15:00+00:00 R&D <CUP> "2026" SCOREBOARD')
    return ok


def rows_align(rows, where, expected):
    """Whether every row but an empty one is as wide per character as the
    first, a thousandth of a pixel aside; says so where expected is not."""
    per_character = [width / count for count, width in rows if count]
    aligned = max(per_character) - min(per_character) < 1e-3
    if aligned != expected:
        print(f"FAIL {where}: the rows are {'' if aligned else 'not '}"
              f"equally wide per character, from {min(per_character):.4f} "
              f"to {max(per_character):.4f} px")
    return aligned == expected


def without_its_font(page, folder):
    """A copy of the page that asks for Noto Sans Mono instead of its own
    font."""
    with open(page, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"@font-face \{.*?\}", "", text)
    text = text.replace('"CP437", monospace', '"Noto Sans Mono"')
    copy = os.path.join(folder, "noto.html")
    with open(copy, "w", encoding="utf-8") as f:
        f.write(text)
    return copy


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
    browser_binary = chromium.find()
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

        missing = []
        if not browser_binary:
            missing.append("chromium is not installed (Debian: chromium)")
        fonts = subprocess.run(["fc-list", "Noto Sans Mono"],
                               capture_output=True, text=True)
        if not fonts.stdout.strip():
            missing.append("Noto Sans Mono is not installed (Debian: "
                           "fonts-noto-mono)")
        if missing:
            print("skipped: the page was not checked in a browser: " +
                  "; ".join(missing))
            return 1 if not ok else SKIPPED
        with chromium.Chromium(browser_binary) as browser:
            for width in (375, 1000):
                ok &= shown_in(browser, os.path.join(folder, "scores.html"),
                               width, plain)
            # Without its font, the rows do not line up: the page's font
            # is what aligns them.
            browser.open("file://" + without_its_font(
                os.path.join(folder, "scores.html"), folder), 1000, 800)
            ok &= rows_align(browser.evaluate(MEASURE)["rows"],
                             "in Noto Sans Mono", False)
    print("the UTF-8 bulletin, the web page and the feed: " +
          ("all checks passed" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
