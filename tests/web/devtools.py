"""The built page in headless Chromium, driven through the DevTools protocol.

Serves a build folder on 127.0.0.1 with python3 -m http.server, opens a page of
it in Debian's chromium, and talks to that page over the protocol's WebSocket
(a small client here: the standard library has none): evaluate JavaScript in
the page and send it real input events, which reach the app through the
browser's own touch and mouse handling and SDL's.
"""

import base64
import json
import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _get_json(url, deadline):
    while True:
        try:
            with urllib.request.urlopen(url, timeout=2) as reply:
                return json.load(reply)
        except (OSError, ValueError):
            if time.monotonic() > deadline:
                raise
            time.sleep(0.1)


def stop_process(process):
    """Ends a process started in a session of its own, and all it started."""
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def no_locale():
    """This process's environment without a locale: a desktop run then knows
    no country, as a page opened with ?locale=C.UTF-8 does not."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("LANG", "LANGUAGE") and not k.startswith("LC_")}
    env["LC_ALL"] = "C.UTF-8"
    return env


def layout_centres(program, script, width, height, extra=()):
    """Every shown element's centre, in units, from the desktop program's
    --layout after `script` at that size, with no ad network, as in the page
    (which has no banner's strip)."""
    with tempfile.NamedTemporaryFile("w", suffix=".script") as file:
        file.write(script)
        file.flush()
        out = subprocess.run([program, "--layout", "--ads", "none", "--script", file.name,
                              "--size", f"{width}x{height}", *extra],
                             capture_output=True, text=True, check=True, env=no_locale())
    centres = {}
    for line in out.stdout.splitlines():
        parts = line.split()
        if len(parts) == 6 and parts[0] == "rect":
            x, y, w, h = map(int, parts[2:])
            centres[parts[1]] = (x + w // 2, y + h // 2)
    return centres


class WebSocket:
    """A client WebSocket, text messages only, as the protocol uses."""

    def __init__(self, url, timeout):
        assert url.startswith("ws://")
        host_port, _, path = url[len("ws://"):].partition("/")
        host, _, port = host_port.partition(":")
        self.sock = socket.create_connection((host, int(port)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\n"
                           "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                           f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
                          .encode())
        reply = b""
        while b"\r\n\r\n" not in reply:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the connection during the handshake")
            reply += chunk
        head, _, self.pending = reply.partition(b"\r\n\r\n")
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError(f"no WebSocket: {head[:200]!r}")

    def _read(self, n):
        while len(self.pending) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("the browser closed the connection")
            self.pending += chunk
        data, self.pending = self.pending[:n], self.pending[n:]
        return data

    def send(self, text):
        payload = text.encode()
        mask = os.urandom(4)
        n = len(payload)
        if n < 126:
            header = struct.pack("!BB", 0x81, 0x80 | n)
        elif n < 1 << 16:
            header = struct.pack("!BBH", 0x81, 0x80 | 126, n)
        else:
            header = struct.pack("!BBQ", 0x81, 0x80 | 127, n)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            n = second & 0x7F
            if n == 126:
                n = struct.unpack("!H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack("!Q", self._read(8))[0]
            payload = self._read(n)
            opcode = first & 0x0F
            if opcode == 0x8:
                raise ConnectionError("the browser closed the WebSocket")
            if opcode == 0x9:  # ping: answered by nothing; the protocol does not send them
                continue
            message += payload
            if first & 0x80:
                return message.decode()

    def close(self):
        self.sock.close()


class Page:
    """One page of the build folder, open in headless Chromium."""

    def __init__(self, build, address="cradle.html", width=390, height=844, ratio=2,
                 timeout=60, phone=True, harness=True, before_load=None):
        """`phone`: a phone's touch screen (touch events, a coarse pointer, a
        mobile viewport), or else a desktop's mouse. `harness`: the page is
        marked as the tests' own before it loads, as only they can, which it
        must be to run a script from its address. `before_load`, if given, is
        called with the page before it loads: the browser's settings it is to
        load under (its media features, its font size)."""
        self.phone = phone
        self.before_load = before_load
        self.harness = harness
        self.timeout = timeout
        self.next_id = 0
        self.console = []
        self.server = None
        self.browser = None
        self.socket = None
        self.profile = tempfile.TemporaryDirectory()
        try:
            self._open(build, address, width, height, ratio)
        except BaseException:
            self.close()
            raise

    def _open(self, build, address, width, height, ratio):
        deadline = time.monotonic() + self.timeout
        port = free_port()
        self.server = subprocess.Popen(
            [sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1",
             "--directory", build],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        url = f"http://127.0.0.1:{port}/{address}"
        while True:
            try:
                urllib.request.urlopen(f"http://127.0.0.1:{port}/", timeout=2).close()
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise TimeoutError(f"the server on port {port} never answered")
                time.sleep(0.1)
        debug_port = free_port()
        self.browser = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--no-default-browser-check", "--disable-extensions",
             f"--user-data-dir={self.profile.name}", f"--window-size={width},{height}",
             f"--force-device-scale-factor={ratio}", f"--remote-debugging-port={debug_port}",
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        targets = _get_json(f"http://127.0.0.1:{debug_port}/json/list", deadline)
        pages = [t for t in targets if t.get("type") == "page"]
        if not pages:
            raise RuntimeError("Chromium opened no page")
        self.socket = WebSocket(pages[0]["webSocketDebuggerUrl"], self.timeout)
        self.call("Runtime.enable")
        self.call("Page.enable")
        if self.phone:
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        # The page's size and pixel ratio exactly, as a phone's (the window's
        # own size has a floor in headless Chromium).
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=self.phone)
        if self.harness:
            self.call("Page.addScriptToEvaluateOnNewDocument",
                      source="window.cradleTestHarness = true;")
        if self.before_load is not None:
            self.before_load(self)
        self.call("Page.navigate", url=url)

    def call(self, method, **params):
        """Sends one command and returns its result, keeping console lines met on the way."""
        self.next_id += 1
        wanted = self.next_id
        self.socket.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.receive())
            if message.get("method") == "Runtime.consoleAPICalled":
                p = message["params"]
                text = " ".join(str(a.get("value", a.get("description", "")))
                                for a in p.get("args", []))
                self.console.append((p.get("type"), text))
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.console.append(("exception", details.get("exception", {}).get(
                    "description", details.get("text", ""))))
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def evaluate(self, expression):
        """The expression's value in the page; a promise is waited for."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds=None):
        """Polls until the expression is true in the page; its last value.

        While the page is being replaced (a reload) an evaluation may fail:
        it is tried again."""
        deadline = time.monotonic() + (seconds or self.timeout)
        while True:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None
            if value or time.monotonic() > deadline:
                return value
            time.sleep(0.05)

    def canvas_png(self):
        """What the app's canvas holds, as PNG bytes, in the canvas's own pixels."""
        url = self.evaluate("Module.canvas.toDataURL('image/png')")
        return base64.b64decode(url.split(",", 1)[1])

    def stop_server(self):
        """Ends the web server: from here on the page has no network to load from."""
        stop_process(self.server)

    def reload(self):
        """Loads the page again; wait_for then sees the new document only."""
        self.evaluate("window.cradleBeforeReload = true")
        self.call("Page.reload", ignoreCache=True)

    def touch(self, x, y):
        """A finger down and up at one point, in CSS pixels, as the browser's touch events."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 1, "radiusY": 1, "force": 1}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def click(self, x, y):
        """A left button pressed and released at one point, in CSS pixels."""
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=1 if kind == "mousePressed" else 0, clickCount=1)

    def back(self):
        """The browser's own Back: a step to the entry before the current one.

        False when the page's history has nothing before it."""
        history = self.call("Page.getNavigationHistory")
        at = history["currentIndex"]
        if at == 0:
            return False
        self.call("Page.navigateToHistoryEntry", entryId=history["entries"][at - 1]["id"])
        return True

    def close(self):
        if self.socket is not None:
            self.socket.close()
        if self.browser is not None:
            stop_process(self.browser)
        if self.server is not None:
            stop_process(self.server)
        self.profile.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
