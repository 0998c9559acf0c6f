#!/usr/bin/env python3
"""Pictures for the README: the demo's ANSI bulletin, and a create dialogue
as a sysop sees it at a terminal, both rendered to PNG with ansilove; and
the demo's web page as headless Chromium shows it in a window 800 pixels
wide and on a phone 375 pixels wide.

Usage: scripts/screenshots.py BINARY. Writes docs/bulletin.png,
docs/create-dialogue.png, docs/create-dialogue.txt (the transcript),
docs/bulletin-page.png and docs/bulletin-page-phone.png. The date is fixed
at 02-14-2026 with faketime.
"""
import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.realpath(__file__))
ROOT = os.path.dirname(HERE)
DOCS = os.path.join(ROOT, "docs")
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import chromium  # noqa: E402  (the page check's driver of Chromium)
FAKETIME = ["faketime", "-f", "@2026-02-14 10:15:00"]
DEFINITION = b"Comet Rally\r\n1\r\n1\r\nKills\r\n1\r\npoints\r\n"
# The answers, typed one key at a time: a prompt comes, the keys follow.
ANSWERS = [("data file (Y/n)? ", "y"), ("(F/v)? ", "f"),
           ("less then [10]? ", "20"), ("less then [20]? ", "30"),
           ("only once (Y/n)? ", "y"), ("days (Y/n)? ", "n"),
           ("bulletin update? ", "C:\\BBS\\COMET.ASC\r"),
           ("bulletin update? ", "C:\\BBS\\COMET.ANS\r"),
           ("display bulletin? ", "7\r")]


def render(ansi_file, png):
    subprocess.run(["ansilove", "-q", "-o", png, ansi_file], check=True,
                   stdout=subprocess.DEVNULL)


def browser_pictures(page):
    with chromium.Chromium(chromium.find()) as browser:
        for name, width, height, phone in (
                ("bulletin-page.png", 800, 500, False),
                ("bulletin-page-phone.png", 375, 812, True)):
            browser.open("file://" + page, width, height, mobile=phone)
            browser.evaluate("document.fonts.ready.then(() => true)")
            browser.screenshot(os.path.join(DOCS, name))


def dialogue_transcript(binary, folder):
    """Runs the create dialogue on a terminal; returns what it showed."""
    pid, master = pty.fork()
    if pid == 0:
        os.chdir(folder)
        env = {"PATH": os.environ["PATH"], "TERM": "xterm",
               "MQUTIL_DOOR_NAME": "Comet Rally"}
        os.execvpe(FAKETIME[0], FAKETIME + [binary, "COMET.SCR", "/CREATE"],
                   env)
    screen = b""
    seen = 0

    def read_for(seconds):
        nonlocal screen
        end = time.time() + seconds
        while time.time() < end:
            ready, _, _ = select.select([master], [], [], 0.05)
            if ready:
                try:
                    chunk = os.read(master, 4096)
                except OSError:
                    return False
                if not chunk:
                    return False
                screen += chunk
        return True

    for prompt, keys in ANSWERS:
        while screen.find(prompt.encode(), seen) < 0:
            if not read_for(0.1):
                break
        seen = screen.find(prompt.encode(), seen) + len(prompt)
        for key in keys:
            os.write(master, key.encode())
            read_for(0.03)
    read_for(1.0)
    os.waitpid(pid, 0)
    return screen


def main():
    binary = os.path.realpath(sys.argv[1])
    os.makedirs(DOCS, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        for name in ("COMET.SCR", "OLDTIMER.PLR"):
            shutil.copy(os.path.join(ROOT, "examples", name), folder)
        subprocess.run(FAKETIME + [binary, "COMET.SCR", "/PURGE:21"],
                       cwd=folder, check=True, stdout=subprocess.DEVNULL,
                       env={"PATH": os.environ["PATH"],
                            "MQUTIL_EXTRA_FIELDS": "1",
                            "MQUTIL_HTML_BULLETIN": "comet.html"})
        render(os.path.join(folder, "COMET.ANS"),
               os.path.join(DOCS, "bulletin.png"))
        browser_pictures(os.path.join(folder, "comet.html"))
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "MQ38UTIL"), "wb") as f:
            f.write(DEFINITION)
        screen = dialogue_transcript(binary, folder)
        ansi = os.path.join(folder, "dialogue.ans")
        with open(ansi, "wb") as f:
            f.write(screen)
        render(ansi, os.path.join(DOCS, "create-dialogue.png"))
        plain = screen.replace(b"\r", b"")
        for code in (b"\x1b[0m", b"\x1b[0;32m", b"\b \b"):
            plain = plain.replace(code, b"")
        with open(os.path.join(DOCS, "create-dialogue.txt"), "wb") as f:
            f.write(plain)
    print("wrote docs/bulletin.png, docs/create-dialogue.png, "
          "docs/create-dialogue.txt, docs/bulletin-page.png, "
          "docs/bulletin-page-phone.png")


if __name__ == "__main__":
    main()
