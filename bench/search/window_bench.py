"""The search through the real window beside find doing the same search.

Usage: window_bench.py --listora PATH [--runs N] [--json FILE]

Builds a tree of 5,120 folders holding 102,420 files, a tenth of them matching "*.mp3" (half of
those in capitals), starts listora on a private Xvfb display with openbox, opens the search
window with Ctrl+F and searches the tree for "*.mp3". Each run is timed from the Enter key that
presses Search until the window manager takes on the "Search Results" box; each find run
(find TREE -iname '*.mp3' > /dev/null) from its start to its end. Window and find runs take turns
after one warm-up run of each, and the medians are printed with their ratio. With --json the
medians are written in the benchmark library's JSON form, as BM_WindowSearch and BM_WindowFind,
for the ratios that scripts/bench prints.
"""

import argparse
import ctypes
import ctypes.util
import json
import os
import resource
import select
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from harness import HarnessError, Session  # noqa: E402

BRANCHING = (20, 15, 16)  # folders per level: 20 + 300 + 4,800 = 5,120 below the root
FILES_PER_FOLDER = 20
ENDINGS = (".mp3", ".ogg", ".jpg", ".txt", ".wav", ".flac", ".m4a", ".png", ".wma", ".nfo")
PATTERN = "*.mp3"
BOX_TITLE = "Search Results"
SEARCH_TITLE = "Choose Options for Searching"
TIMEOUT = 120.0


def build_tree(root):
    """Fills root in the walk benchmark's shape (the same folders and files per folder, each
    folder's files before its subfolders); returns (folders, files, matches)."""
    counts = [0, 0, 0]

    def fill(folder, level):
        for i in range(FILES_PER_FOLDER):
            ending = ENDINGS[counts[1] % len(ENDINGS)]
            if ending == ".mp3" and counts[1] // len(ENDINGS) % 2:
                ending = ".MP3"
            name = f"{i + 1:02d} - Track Number {counts[1]}{ending}"
            os.close(os.open(folder / name, os.O_WRONLY | os.O_CREAT | os.O_CLOEXEC, 0o644))
            counts[1] += 1
            counts[2] += ending.lower() == ".mp3"
        if level == len(BRANCHING):
            return
        for i in range(BRANCHING[level]):
            sub = folder / f"Folder {i:02d}"
            sub.mkdir()
            counts[0] += 1
            fill(sub, level + 1)

    root.mkdir(parents=True)
    fill(root, 0)
    return tuple(counts)


class _PropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("atom", ctypes.c_ulong), ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("property", _PropertyEvent), ("pad", ctypes.c_long * 24)]


_PROPERTY_NOTIFY = 28
_PROPERTY_CHANGE_MASK = 1 << 22
_ANY_PROPERTY_TYPE = 0


class XWatch:
    """A connection of its own to the display: sends keys through the XTEST extension and
    waits, without polling, for the window manager to take on a window with a given title."""

    def __init__(self, display):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self._xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                 ctypes.c_ulong]
        self._x11 = x11
        self._dpy = x11.XOpenDisplay(display.encode())
        if not self._dpy:
            raise HarnessError(f"cannot open display {display}")
        # A window that goes while its title is read must not end the process.
        self._on_error = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda dpy, error: 0)
        x11.XSetErrorHandler(ctypes.cast(self._on_error, ctypes.c_void_p))
        self._root = x11.XDefaultRootWindow(self._dpy)
        self._client_list = x11.XInternAtom(self._dpy, b"_NET_CLIENT_LIST", 0)
        self._wm_name = x11.XInternAtom(self._dpy, b"_NET_WM_NAME", 0)
        x11.XSelectInput(self._dpy, self._root, _PROPERTY_CHANGE_MASK)
        x11.XFlush(self._dpy)

    def _property(self, window, atom, count):
        kind, form = ctypes.c_ulong(), ctypes.c_int()
        items, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if self._x11.XGetWindowProperty(
                self._dpy, window, atom, 0, count, 0, _ANY_PROPERTY_TYPE, ctypes.byref(kind),
                ctypes.byref(form), ctypes.byref(items), ctypes.byref(after),
                ctypes.byref(data)) != 0 or not data.value:
            return None, 0, 0
        return data, form.value, items.value

    def clients(self):
        data, form, items = self._property(self._root, self._client_list, 4096)
        if data is None:
            return []
        ids = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:items]) if form == 32 else []
        self._x11.XFree(data)
        return ids

    def title(self, window):
        data, form, items = self._property(window, self._wm_name, 1024)
        if data is None:
            return ""
        text = ctypes.string_at(data, items).decode(errors="replace") if form == 8 else ""
        self._x11.XFree(data)
        return text

    def key(self, name):
        code = self._x11.XKeysymToKeycode(self._dpy, self._x11.XStringToKeysym(name.encode()))
        self._xtst.XTestFakeKeyEvent(self._dpy, code, 1, 0)
        self._xtst.XTestFakeKeyEvent(self._dpy, code, 0, 0)
        self._x11.XFlush(self._dpy)

    def drain(self):
        event = _Event()
        while self._x11.XPending(self._dpy):
            self._x11.XNextEvent(self._dpy, ctypes.byref(event))

    def wait_new_client(self, title, known, timeout=TIMEOUT):
        """Waits for a managed window titled title (a text, or a pattern its whole title
        matches) that is not in known; returns the time it was seen and its id."""
        def titled(window):
            text = self.title(window)
            return text == title if isinstance(title, str) else title.fullmatch(text)

        deadline = time.monotonic() + timeout
        fd = self._x11.XConnectionNumber(self._dpy)
        event = _Event()
        while True:
            while self._x11.XPending(self._dpy):
                self._x11.XNextEvent(self._dpy, ctypes.byref(event))
                if (event.type == _PROPERTY_NOTIFY
                        and event.property.atom == self._client_list):
                    seen = time.monotonic()
                    for window in self.clients():
                        if window not in known and titled(window):
                            return seen, window
            left = deadline - time.monotonic()
            if left <= 0:
                raise HarnessError(f'timed out after {timeout:g} s waiting for "{title}"')
            select.select([fd], [], [], left)


def time_find(root):
    """One find run: (wall seconds, its cpu seconds)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    subprocess.run(["find", str(root), "-iname", PATTERN], stdout=subprocess.DEVNULL, check=True)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime


def cpu_seconds(pid):
    """User and system time the process has used so far."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def time_window_search(session, app, watch, search):
    """One search through the window: Enter on the search window, until the box is taken on;
    then the box is answered. Returns (wall seconds, the program's cpu seconds)."""
    session.run(["xdotool", "windowactivate", "--sync", str(search)])
    watch.drain()
    known = set(watch.clients())
    cpu_before = cpu_seconds(app.pid)
    start = time.monotonic()
    watch.key("Return")
    seen, box = watch.wait_new_client(BOX_TITLE, known)
    wall = seen - start
    cpu = cpu_seconds(app.pid) - cpu_before
    app.key(box, "Return")
    app.wait_unmapped(box)
    return wall, cpu


def run(listora, runs):
    with Session(listora, name="bench") as session:
        tree = session.work / "tree"
        folders, files, matches = build_tree(tree)
        print(f"tree: {folders} folders, {files} files, {matches} matching {PATTERN}")
        session.settings_path.parent.mkdir(parents=True, exist_ok=True)
        session.settings_path.write_text(f"[Settings]\nDefaultPath={tree}/\n")

        app = session.start()
        main = app.wait_main_window()
        app.key(main, "ctrl+f")
        search = app.wait_window(SEARCH_TITLE)
        app.key(search, "alt+f")
        session.run(["xdotool", "type", "--delay", "20", PATTERN])
        watch = XWatch(session.display)

        # Warm-up: the file system's caches, and the program's first search.
        time_window_search(session, app, watch, search)
        time_find(tree)
        window_runs, find_runs = [], []
        for _ in range(runs):
            window_runs.append(time_window_search(session, app, watch, search))
            find_runs.append(time_find(tree))
        return window_runs, find_runs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--listora", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--json")
    args = parser.parse_args()
    try:
        window_runs, find_runs = run(args.listora, args.runs)
    except HarnessError as error:
        print(f"window search benchmark failed: {error}")
        return 1
    window, window_cpu = (statistics.median(column) for column in zip(*window_runs))
    find, find_cpu = (statistics.median(column) for column in zip(*find_runs))
    pairs = statistics.median(w / f for (w, _), (f, _) in zip(window_runs, find_runs))
    for label, median, cpu, runs in (("window search", window, window_cpu, window_runs),
                                     ("find", find, find_cpu, find_runs)):
        print(f"{label + ':':14} median {median * 1e3:4.0f} ms (cpu {cpu * 1e3:4.0f} ms)"
              f"   runs: {', '.join(f'{wall * 1e3:.0f}' for wall, _ in runs)}")
    print(f"window/find:   {window / find:.2f} (median of the pairs' ratios {pairs:.2f})")
    if args.json:
        benchmarks = [{"name": name, "run_name": name, "run_type": "iteration",
                       "iterations": len(find_runs), "real_time": real * 1e3,
                       "cpu_time": cpu * 1e3, "time_unit": "ms"}
                      for name, real, cpu in (("BM_WindowSearch", window, window_cpu),
                                              ("BM_WindowFind", find, find_cpu))]
        Path(args.json).write_text(json.dumps({"benchmarks": benchmarks}, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
