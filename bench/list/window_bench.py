"""Key presses answered while the tags of 10,000 files are read, through the real window.

Usage: window_bench.py --listora PATH --files DIR [--presses N] [--json FILE]

Starts listora on a playlist of every media file below DIR (the 10,000 tagged files that
tags_bench keeps), waits for the window to be drawn with its first entry playing, gives the
list the focus (Alt+M) and at once, while the tags are being read (which takes over a second),
presses Down, then Return, N times; each Return is timed from the key until the window title
names the entry it played. Then, the reading long over, the same presses once more for
comparison. The medians and the slowest press are printed; with --json the medians are written
in the benchmark library's JSON form, as BM_KeyDuringTagRead and BM_KeyIdle, for the ratios
that scripts/bench prints.
"""

import argparse
import json
import statistics
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
sys.path.insert(0, str(ROOT / "bench" / "search"))

from harness import HarnessError, Session  # noqa: E402
from window_bench import XWatch  # noqa: E402

TIMEOUT = 20.0


def timed_presses(watch, main, files, first, presses):
    """Down then Return, presses times, starting with the entry after `first`: the time of each
    Return until the title names its entry."""
    times = []
    for k in range(first + 1, first + 1 + presses):
        expected = f"Listora [{files[k].name}]"
        watch.key("Down")
        start = time.monotonic()
        watch.key("Return")
        while watch.title(main) != expected:
            if time.monotonic() - start > TIMEOUT:
                raise HarnessError(f'no "{expected}" after {TIMEOUT:g} s: "{watch.title(main)}"')
            time.sleep(0.0005)
        times.append(time.monotonic() - start)
    return times


def run(listora, folder, presses):
    endings = (".mp3", ".ogg", ".flac")
    files = sorted(p for p in Path(folder).rglob("*") if p.suffix in endings and p.is_file())
    if len(files) < 2 * presses + 2:
        raise HarnessError(f"only {len(files)} files below {folder}: run tags_bench first")
    with Session(listora, name="bench") as session:
        playlist = session.work / "library.m3u"
        playlist.write_text("".join(f"{path}\n" for path in files))
        app = session.start(playlist)
        main = app.wait_main_window()
        app.wait_title(main, f"Listora [{files[0].name}]")
        session.wait_painted(main)  # the start is over; the reading goes on
        watch = XWatch(session.display)
        app.key(main, "alt+m")
        reading = timed_presses(watch, main, files, 0, presses)
        time.sleep(max(3.0, len(files) / 2000))  # the reader is done by then
        idle = timed_presses(watch, main, files, presses, presses)
        app.close_window(main)
        return len(files), reading, idle


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--listora", required=True)
    parser.add_argument("--files", required=True)
    parser.add_argument("--presses", type=int, default=10)
    parser.add_argument("--json")
    args = parser.parse_args()
    try:
        count, reading, idle = run(args.listora, args.files, args.presses)
    except HarnessError as error:
        print(f"window key benchmark failed: {error}")
        return 1
    print(f"{count} files in the playlist")
    for label, runs in (("during the read", reading), ("idle", idle)):
        print(f"key {label + ':':16} median {statistics.median(runs) * 1e3:5.1f} ms, "
              f"slowest {max(runs) * 1e3:5.1f} ms   runs: "
              f"{', '.join(f'{t * 1e3:.0f}' for t in runs)}")
    if args.json:
        benchmarks = [{"name": name, "run_name": name, "run_type": "iteration",
                       "iterations": len(runs), "real_time": statistics.median(runs) * 1e3,
                       "cpu_time": statistics.median(runs) * 1e3, "time_unit": "ms"}
                      for name, runs in (("BM_KeyDuringTagRead", reading), ("BM_KeyIdle", idle))]
        Path(args.json).write_text(json.dumps({"benchmarks": benchmarks}, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
