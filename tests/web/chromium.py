"""Headless Chromium, driven over its DevTools pipe: a page opened in a
viewport of a given size (a phone's with mobile set), a script's result,
a screenshot. The page check and scripts/screenshots.py share it.

Chromium is the one on PATH. It starts with a new, empty profile and the
flags that keep it off the network; as root it also needs --no-sandbox,
which only root's runs get.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile

FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--hide-scrollbars", "--remote-debugging-pipe"]


def find():
    return shutil.which("chromium")


class Chromium:
    def __init__(self, binary):
        self.profile = tempfile.TemporaryDirectory()
        flags = list(FLAGS)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        # The pipe is the child's descriptors 3 (commands in) and 4
        # (answers out).
        commands_read, self.commands = os.pipe()
        self.answers, answers_write = os.pipe()
        os.set_inheritable(commands_read, True)
        os.set_inheritable(answers_write, True)

        def descriptors():
            # Copied out of the way first, so that neither lands on the
            # other's number.
            commands, answers = os.dup(commands_read), os.dup(answers_write)
            os.dup2(commands, 3)
            os.dup2(answers, 4)

        self.process = subprocess.Popen(
            [binary, *flags, f"--user-data-dir={self.profile.name}",
             "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, preexec_fn=descriptors,
            close_fds=False)
        os.close(commands_read)
        os.close(answers_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def call(self, method, session=True, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._read()
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer["result"]
            self.events.append(answer)

    def _read(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.answers, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def open(self, url, width, height, mobile=False):
        """Opens url in a new tab whose viewport is width x height CSS
        pixels, and waits until it has loaded."""
        target = self.call("Target.createTarget", session=False,
                           url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", session=False,
                                 targetId=target, flatten=True)["sessionId"]
        self.call("Emulation.setDeviceMetricsOverride", width=width,
                  height=height, deviceScaleFactor=1, mobile=mobile)
        self.call("Page.enable")
        self.events.clear()
        self.call("Page.navigate", url=url)
        while not any(event.get("method") == "Page.loadEventFired"
                      for event in self.events):
            self.events.append(self._read())

    def evaluate(self, expression):
        """The value of a script run in the page, a promise awaited."""
        result = self.call("Runtime.evaluate", expression=expression,
                           awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError("the script failed: " +
                               str(result["exceptionDetails"]))
        return result["result"].get("value")

    def screenshot(self, png, full_page=False):
        shot = self.call("Page.captureScreenshot", format="png",
                         captureBeyondViewport=full_page)
        with open(png, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except (RuntimeError, OSError):
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.commands)
        os.close(self.answers)
        self.profile.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()
