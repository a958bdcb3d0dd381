"""Runs the real listora binary on a private X server (Xvfb + openbox) and drives it with xdotool.

A Session owns one X display, one window manager and one private set of home, runtime and config
folders; every process it starts dies with it. Each wait polls with a deadline and fails with a
message naming what it waited for.
"""

import configparser
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import wave
from pathlib import Path

POLL_SECONDS = 0.05
DEFAULT_TIMEOUT = 30.0
_PR_SET_PDEATHSIG = 1


class HarnessError(AssertionError):
    pass


def _die_with_parent():
    # A test killed by a ctest timeout must not leave its X server or program behind.
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def wait_until(what, predicate, timeout=DEFAULT_TIMEOUT):
    """Polls predicate until it returns a truthy value, which is returned; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise HarnessError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(POLL_SECONDS)


def write_wav(path, seconds=1.0, rate=8000):
    """Writes a mono 16-bit WAV of a quiet 440 Hz square wave."""
    frames = int(seconds * rate)
    half_period = rate // 880
    high, low = (1000).to_bytes(2, "little", signed=True), (-1000).to_bytes(2, "little", signed=True)
    period = high * half_period + low * half_period
    samples = (period * (frames // (2 * half_period) + 1))[:2 * frames]
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(samples)


# The first line of an AddressSanitizer, LeakSanitizer, ThreadSanitizer or UBSan report.
SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer|"
                              r"\.\w+:\d+:\d+: runtime error: ")


class Session:
    """One private X display with openbox; use as a context manager. With bus, the programs it
    starts share the session bus this process runs on (dbus-run-session); without, they have
    none. With user (a uid), listora runs as that ordinary user, who owns the session's folders:
    root may write any file, so only then do file modes take effect."""

    def __init__(self, listora, artifacts=None, name="e2e", bus=False, user=None):
        self.listora = str(Path(listora).resolve())
        self.bus = bus
        self.user = user
        self.artifacts = Path(artifacts) if artifacts else None
        self.name = name
        self.root = Path(tempfile.mkdtemp(prefix=f"listora-{name}-"))
        self.work = self.root / "work"
        self._processes = []
        self._logs = []
        self.apps = []
        self.display = None
        self.env = None

    def __enter__(self):
        try:
            self._prepare_env()
            self._start_x()
            self._start_openbox()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None and not issubclass(kind, KeyboardInterrupt):
            self._report_failure()
        reports = self._sanitizer_reports() if kind is None else []
        self.close()
        if reports:
            raise HarnessError("a sanitizer reported an error in listora:\n" + "\n".join(reports))
        return False

    def _sanitizer_reports(self):
        """The sanitizer reports in the program's logs, each with the lines that follow it, in
        a build with sanitizers; a program that reports must fail its case even when the case
        ends it with SIGKILL."""
        reports = []
        for path in self._logs:
            if not path.name.startswith("listora-") or not path.exists():
                continue
            lines = path.read_text(errors="replace").splitlines()
            for index, line in enumerate(lines):
                if SANITIZER_REPORT.search(line):
                    reports.append(f"--- {path.name} ---\n" + "\n".join(lines[index:index + 30]))
                    break
        return reports

    def _prepare_env(self):
        home = self.root / "home"
        runtime = self.root / "runtime"
        for folder in (home, runtime, self.work, self.root / "config", self.root / "cache"):
            folder.mkdir(parents=True)
        runtime.chmod(0o700)
        if self.user is not None:
            for folder in [self.root, *self.root.rglob("*")]:
                os.chown(folder, self.user, self.user)
        if self.bus and "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
            raise HarnessError("no session bus: run this case under dbus-run-session")
        dropped = {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER"}
        if not self.bus:
            dropped.add("DBUS_SESSION_BUS_ADDRESS")
        env = {key: value for key, value in os.environ.items() if key not in dropped}
        env.update({
            "HOME": str(home),
            "XDG_RUNTIME_DIR": str(runtime),
            "XDG_CONFIG_HOME": str(self.root / "config"),
            "XDG_CACHE_HOME": str(self.root / "cache"),
            "QT_QPA_PLATFORM": "xcb",
            "GST_PLUGIN_FEATURE_RANK": "fakeaudiosink:MAX",
            "LC_ALL": "C.UTF-8",
        })
        # Under the X server the program loads the GL, X and D-Bus stacks, which keep
        # allocations until exit and partly unload before LeakSanitizer looks, so that no
        # suppression can name them: the whole program runs without leak detection (also when
        # ctest runs outside the asan preset), and every other AddressSanitizer and UBSan report
        # still fails its case. The unit and window tests keep leak detection.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        self.env = env

    def _log(self, name):
        path = self.root / f"{name}.log"
        self._logs.append(path)
        return open(path, "wb")

    def _spawn(self, args, name, **kwargs):
        with self._log(name) as log:
            process = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, preexec_fn=_die_with_parent,
                                       **kwargs)
        self._processes.append(process)
        return process

    def _start_x(self):
        read_end, write_end = os.pipe()
        try:
            self._xvfb = self._spawn(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp", "-noreset"],
                "xvfb", pass_fds=(write_end,))
        finally:
            os.close(write_end)
        # Xvfb writes its display number once it accepts connections; EOF means it died.
        number = b""
        with os.fdopen(read_end, "rb") as reader:
            deadline = time.monotonic() + DEFAULT_TIMEOUT
            os.set_blocking(reader.fileno(), False)
            while not number.endswith(b"\n"):
                chunk = reader.read(16)
                if chunk == b"" or self._xvfb.poll() is not None:
                    raise HarnessError("Xvfb ended before it reported a display")
                if chunk:
                    number += chunk
                elif time.monotonic() >= deadline:
                    raise HarnessError("timed out waiting for Xvfb to report its display")
                else:
                    time.sleep(POLL_SECONDS)
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display

    def _start_openbox(self):
        openbox = self._spawn(["openbox", "--sm-disable"], "openbox")

        def running():
            if openbox.poll() is not None:
                raise HarnessError("openbox ended at start")
            out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
            return "window id" in out
        wait_until("openbox to manage the screen", running)

    def run(self, args, check=True, timeout=DEFAULT_TIMEOUT):
        """Runs a helper tool (xdotool, xprop, import) on this display; returns its stdout."""
        try:
            result = subprocess.run(args, env=self.env, stdin=subprocess.DEVNULL,
                                    capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"{' '.join(args)} did not finish in {timeout:g} s") from None
        if check and result.returncode != 0:
            raise HarnessError(f"{' '.join(args)} failed ({result.returncode}): "
                               f"{result.stderr.strip()}")
        return result.stdout

    def managed(self, window):
        """Whether the window manager manages the window: a top-level window, not a native child
        such as the video area, which carries the same title."""
        return "window state:" in self.run(["xprop", "-id", str(window), "WM_STATE"], check=False)

    def search(self, *criteria):
        """Ids of the mapped windows that meet all the xdotool search criteria."""
        for _ in range(20):
            result = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", *criteria],
                                    env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                                    text=True, timeout=DEFAULT_TIMEOUT)
            # A window destroyed during the walk makes xdotool fail with BadWindow: walk again.
            if "X Error" not in result.stderr:
                return [int(line) for line in result.stdout.split()]
        raise HarnessError(f"xdotool search {' '.join(criteria)} kept failing: {result.stderr}")

    def serve(self, folder):
        """Serves folder over HTTP on 127.0.0.1 as python's http.server does, without range
        requests; returns the address of the folder ("http://127.0.0.1:PORT/")."""
        server = self._spawn([sys.executable, "-m", "http.server", "0", "--bind", "127.0.0.1",
                              "--directory", str(folder)], "http")
        log = self._logs[-1]

        def port():
            if server.poll() is not None:
                raise HarnessError("the HTTP server ended at start")
            found = re.search(r"port (\d+)", log.read_text(errors="replace"))
            return found.group(1) if found else None
        return f"http://127.0.0.1:{wait_until('the HTTP server to listen', port)}/"

    def start(self, *args):
        """Starts listora with the given command-line arguments, as the session's user if it has
        one."""
        command = [self.listora, *map(str, args)]
        if self.user is not None:
            # setpriv execs listora, so the process is the program itself; changing the user
            # clears the parent-death signal, which setpriv sets again.
            command = ["setpriv", f"--reuid={self.user}", f"--regid={self.user}",
                       "--clear-groups", "--pdeathsig=KILL", "--", *command]
        app = App(self, self._spawn(command, f"listora-{len(self.apps)}", cwd=self.work))
        self.apps.append(app)
        return app

    def screenshot(self, path, window=None):
        """Writes a PNG of the screen, or of one window with its frame, to path."""
        args = ["import", "-window", "root"]
        if window is not None:
            x, y, width, height = self.frame_geometry(window)
            args += ["-crop", f"{width}x{height}+{x}+{y}", "+repage"]
        self.run(args + [str(path)])

    def _pixels(self, rect):
        x, y, width, height = rect
        # Without -depth, ImageMagick may write two bytes a channel.
        args = ["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8",
                "rgb:-"]
        pixels = subprocess.run(args, env=self.env, capture_output=True, check=True,
                                timeout=DEFAULT_TIMEOUT).stdout
        if len(pixels) != 3 * width * height:
            raise HarnessError(f"import gave {len(pixels)} bytes for {width}x{height} pixels")
        return pixels

    def capture(self, window):
        """The pixels of the window's own rectangle as the X server shows them: raw RGB rows,
        three bytes a pixel, with the rectangle's width and height."""
        rect = self._geometry(window)[0]
        return self._pixels(rect), rect[2], rect[3]

    def capture_below(self, window, height):
        """The pixels of the strip of the given height just below a window and as wide as it
        (such as the player's controls under its video): raw RGB rows."""
        x, y, width, window_height = self._geometry(window)[0]
        return self._pixels((x, y + window_height, width, height))

    def wait_painted(self, window, timeout=DEFAULT_TIMEOUT):
        """Waits until two captures of the window in a row show the same pixels."""
        rect = self.frame_geometry(window)
        captures = []

        def steady():
            captures.append(self._pixels(rect))
            return len(captures) > 1 and captures[-1] == captures[-2]
        wait_until(f"window {window} to finish painting", steady, timeout)

    def stacking(self):
        """The managed windows from the bottom of the stack to its top."""
        out = self.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"])
        return [int(word, 16) for word in re.findall(r"0x[0-9a-fA-F]+", out)]

    def active_window(self):
        """The window the window manager gave the focus to, or None."""
        out = self.run(["xdotool", "getactivewindow"], check=False).strip()
        return int(out) if out.isdigit() else None

    def _geometry(self, window):
        """The client rectangle (x, y, width, height) and the frame extents (left, right, top,
        bottom); xwininfo's absolute position is the client's, xdotool's is off under a
        reparenting window manager."""
        info = self.run(["xwininfo", "-id", str(window)])

        def field(name):
            return int(re.search(rf"{name}:\s*(-?\d+)", info).group(1))
        client = (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                  field("Width"), field("Height"))
        extents = self.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check=False)
        found = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
        return client, tuple(map(int, found.groups())) if found else (0, 0, 0, 0)

    def frame_geometry(self, window):
        """The window's outer rectangle (x, y, width, height) including the openbox frame."""
        (x, y, width, height), (left, right, top, bottom) = self._geometry(window)
        return max(x - left, 0), max(y - top, 0), width + left + right, height + top + bottom

    def client_size(self, window):
        """The window's own size (width, height), without the openbox frame."""
        return self._geometry(window)[0][2:]

    def wait_frame(self, window, what, predicate, timeout=DEFAULT_TIMEOUT):
        """Polls the window's outer rectangle until predicate accepts it; returns it."""
        seen = []

        def accepted():
            seen.append(self.frame_geometry(window))
            return predicate(seen[-1])
        try:
            wait_until(what, accepted, timeout)
        except HarnessError as error:
            raise HarnessError(f"{error}; last outer rectangle: {seen[-1]}" if seen
                               else str(error)) from None
        return seen[-1]

    def place(self, window, x, y, width, height, timeout=DEFAULT_TIMEOUT):
        """Moves and resizes the window through the window manager, as a user dragging it would,
        until its outer rectangle is (x, y, width, height)."""
        _, (left, right, top, bottom) = self._geometry(window)
        self.run(["xdotool", "windowsize", str(window),
                  str(width - left - right), str(height - top - bottom)])
        self.run(["xdotool", "windowmove", str(window), str(x), str(y)])
        return self.wait_frame(window, f"window {window} at {(x, y, width, height)}",
                               lambda rect: rect == (x, y, width, height), timeout)

    @property
    def settings_path(self):
        return self.root / "config" / "Ombri" / "Listora.ini"

    def settings(self):
        """The keys of the program's settings file, group [Settings]; empty while there is none."""
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(self.settings_path)
        return dict(parser["Settings"]) if parser.has_section("Settings") else {}

    def _report_failure(self):
        if self.artifacts is not None and self.display is not None:
            self.artifacts.mkdir(parents=True, exist_ok=True)
            shot = self.artifacts / f"{self.name}-failure.png"
            try:
                self.screenshot(shot)
                print(f"screen at failure: {shot}")
            except (HarnessError, subprocess.SubprocessError, OSError) as error:
                print(f"no screenshot at failure: {error}")
        for path in self._logs:
            text = path.read_text(errors="replace").strip() if path.exists() else ""
            if text:
                print(f"--- {path.name} ---\n{text}")
        self._report_windows()
        for app in self.apps:
            app.report_threads()

    def _report_windows(self):
        """Prints which window has the focus and each running program's mapped windows: a key
        that went nowhere shows here as a focus outside the program's windows."""
        lines = []
        try:
            lines.append(f"active window: {self.active_window()}")
            focus = self.run(["xdotool", "getwindowfocus", "-f"], check=False).strip()
            lines.append(f"input focus: {focus}")
            for app in self.apps:
                if app.process.poll() is not None:
                    continue
                for window in self.search("--pid", str(app.pid)):
                    lines.append(f"listora {app.pid} window {window}: {app.title(window)!r}"
                                 + (" (managed)" if self.managed(window) else ""))
        except (HarnessError, subprocess.SubprocessError, OSError) as error:
            lines.append(f"no window report: {error}")
        print("--- windows ---\n" + "\n".join(lines))

    def close(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.kill()
            try:
                process.wait(timeout=DEFAULT_TIMEOUT)
            except subprocess.TimeoutExpired:
                print(f"process {process.pid} did not end after SIGKILL")
        self._processes.clear()
        shutil.rmtree(self.root, ignore_errors=True)


class App:
    """One running listora process and its windows."""

    def __init__(self, session, process):
        self.session = session
        self.process = process
        self.pid = process.pid

    def windows(self, title):
        """Ids of this process's mapped windows whose whole title is title."""
        return self.session.search("--pid", str(self.pid), "--name", f"^{re.escape(title)}$")

    def _alive(self, what):
        if self.process.poll() is not None:
            raise HarnessError(f"listora ended with code {self.process.returncode} "
                               f"while waiting for {what}")

    def wait_window(self, title, timeout=DEFAULT_TIMEOUT, exclude=()):
        """Waits for a mapped window titled title (not one of exclude) and returns its id."""
        what = f'a window titled "{title}"'

        def found():
            self._alive(what)
            fresh = [w for w in self.windows(title) if w not in exclude]
            return fresh[0] if fresh else None
        return wait_until(what, found, timeout)

    def wait_main_window(self, timeout=DEFAULT_TIMEOUT, state=None):
        """Waits for the main window, whatever its title names, and returns its id; with state
        (such as "_NET_WM_STATE_ABOVE"), for a main window whose _NET_WM_STATE holds it."""
        what = "the main window" + (f" with {state}" if state else "")

        def found():
            self._alive(what)
            ids = [window for window in self.session.search(
                       "--pid", str(self.pid), "--name", r"^Listora( \[.*\])?$")
                   if self.session.managed(window)
                   and (state is None or state in self.net_wm_state(window))]
            return ids[0] if ids else None
        return wait_until(what, found, timeout)

    def wait_unmapped(self, window, timeout=DEFAULT_TIMEOUT):
        def gone():
            return window not in self.session.search("--pid", str(self.pid))
        wait_until(f"window {window} to close", gone, timeout)

    def title(self, window):
        return self.session.run(["xdotool", "getwindowname", str(window)]).rstrip("\n")

    def wait_title(self, window, expected, timeout=DEFAULT_TIMEOUT):
        seen = []

        def matches():
            self._alive(f'the title "{expected}"')
            title = self.title(window)
            if not seen or seen[-1] != title:
                seen.append(title)
            return title == expected
        try:
            wait_until(f'the title "{expected}"', matches, timeout)
        except HarnessError as error:
            raise HarnessError(f"{error}; titles seen in turn: {seen!r}" if seen else str(error))

    def report_threads(self):
        """Prints every thread's stack of a program still running, when gdb is at hand: a case
        that waited in vain shows whether the program was stuck, and where."""
        if self.process.poll() is not None or shutil.which("gdb") is None:
            return
        try:
            result = subprocess.run(["gdb", "-p", str(self.pid), "-batch", "-nx",
                                     "-ex", "thread apply all bt 30"],
                                    capture_output=True, text=True, timeout=120)
        except (subprocess.SubprocessError, OSError) as error:
            print(f"no stacks of listora {self.pid}: {error}")
            return
        print(f"--- threads of listora {self.pid} ---\n{result.stdout.strip()}")

    def key(self, window, *keys):
        """Focuses window through the window manager, then types the keys as real key presses."""
        self.session.run(["xdotool", "windowactivate", "--sync", str(window)])
        self._type(*keys)

    def _type(self, *keys):
        """Types the keys as real key presses to whatever window has the focus."""
        self.session.run(["xdotool", "key", "--clearmodifiers", *keys])

    def menus(self):
        """Ids of this process's open menus: its mapped windows that bypass the window manager
        (override-redirect). The window type does not tell: a menu made again after the main
        window's flags changed is of the normal type."""
        return [window for window in self.session.search("--pid", str(self.pid))
                if "Override Redirect State: yes" in self.session.run(
                    ["xwininfo", "-id", str(window)], check=False)]

    def pick(self, window, menu_key, *item_keys):
        """Opens a menu of window by its access key, presses item_keys in it (each but the last
        opens a submenu) and waits for every menu to close, as a user sees a menu open before
        choosing and close before typing on: a key that comes while a menu closes goes to the
        menu, and is lost, in any program."""
        def more_than(count):
            menus = self.menus()
            return len(menus) if len(menus) > count else None

        self.key(window, menu_key)
        opened = wait_until("the menu to open", lambda: more_than(0))
        for key in item_keys[:-1]:
            self._type(key)
            opened = wait_until(f"the submenu of {key!r} to open", lambda: more_than(opened))
        self._type(item_keys[-1])
        wait_until("the menu to close", lambda: not self.menus())

    def answer_box(self, title, key, timeout=DEFAULT_TIMEOUT):
        """Waits for the message box titled title, presses key in it, waits for it to close."""
        box = self.wait_window(title, timeout)
        self.key(box, key)
        if self.process.poll() is None:
            self.wait_unmapped(box, timeout)
        return box

    def close_window(self, window):
        """Presses openbox's Close binding, which sends WM_DELETE_WINDOW like the close box."""
        self.key(window, "alt+F4")

    def close_with_prompt(self, window, answer, timeout=DEFAULT_TIMEOUT):
        """Closes the main window of a changed document and answers the "Save?" box by key:
        "Escape" (Cancel) must keep the program and its window, "n" (No) must end the program,
        whose exit code is returned."""
        if answer not in ("Escape", "n"):
            raise ValueError(f"answer {answer!r}: use \"Escape\" or \"n\"")
        self.close_window(window)
        self.answer_box("Save?", answer, timeout)
        if answer == "n":
            return self.wait_exit(timeout)
        self._alive("the program to keep running after Cancel")
        if window not in self.session.search("--pid", str(self.pid)):
            raise HarnessError("the main window closed although the prompt was cancelled")
        return None

    def net_wm_state(self, window):
        """The atoms of the window's _NET_WM_STATE, e.g. {"_NET_WM_STATE_ABOVE"}. A window that
        is gone has none."""
        out = self.session.run(["xprop", "-id", str(window), "_NET_WM_STATE"], check=False)
        return set(re.findall(r"_NET_WM_STATE_\w+", out))

    def log(self):
        """What the program wrote on stdout and stderr so far."""
        index = self.session.apps.index(self)
        return (self.session.root / f"listora-{index}.log").read_text(errors="replace")

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"listora still running after {timeout:g} s") from None
