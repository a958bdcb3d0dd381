"""How soon the main window appears with a full playlist beside an empty start.

Usage: window_bench.py --listora PATH [--pairs N] [--entries N] [--json FILE]

Starts listora on a private Xvfb display with openbox, once without a playlist and once with a
playlist of N entries (32,767 by default: the first a short WAV, the others paths in a music
folder), in turns: empty, full, empty, full, ... after one untimed start of each. Each start is
timed from the process's launch until the window manager takes on a window titled "Listora" or
"Listora [...]"; the process is then ended. The medians and ranges are printed with the ratio of
the medians; with --json the medians are written in the benchmark library's JSON form, as
BM_WindowShownEmpty and BM_WindowShownFull, for the ratios that scripts/bench prints.
"""

import argparse
import json
import statistics
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True
ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
sys.path.insert(0, str(ROOT / "bench" / "search"))

from harness import HarnessError, Session  # noqa: E402
from start_support import start_until_shown, write_playlist  # noqa: E402
from window_bench import XWatch  # noqa: E402

def time_start(session, watch, *args):
    """One start: seconds from the launch until the window is taken on."""
    return start_until_shown(session, watch, lambda app, seconds: seconds, *args)


def run(listora, pairs, entries):
    with Session(listora, name="bench") as session:
        playlist = write_playlist(session.work, entries)
        watch = XWatch(session.display)
        time_start(session, watch)
        time_start(session, watch, playlist)
        empty, full = [], []
        for _ in range(pairs):
            empty.append(time_start(session, watch))
            full.append(time_start(session, watch, playlist))
        return empty, full


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--listora", required=True)
    parser.add_argument("--pairs", type=int, default=7)
    parser.add_argument("--entries", type=int, default=32767)
    parser.add_argument("--json")
    args = parser.parse_args()
    try:
        empty, full = run(args.listora, args.pairs, args.entries)
    except (HarnessError, subprocess.TimeoutExpired) as error:
        print(f"start benchmark failed: {error}")
        return 1
    for label, runs in (("empty", empty), (f"{args.entries} entries", full)):
        print(f"window shown, {label + ':':14} median {statistics.median(runs) * 1e3:5.1f} ms, "
              f"range {min(runs) * 1e3:.1f} to {max(runs) * 1e3:.1f} ms   runs: "
              f"{', '.join(f'{t * 1e3:.0f}' for t in runs)}")
    print(f"full/empty: {statistics.median(full) / statistics.median(empty):.2f}")
    if args.json:
        benchmarks = [{"name": name, "run_name": name, "run_type": "iteration",
                       "iterations": len(runs), "real_time": statistics.median(runs) * 1e3,
                       "cpu_time": statistics.median(runs) * 1e3, "time_unit": "ms"}
                      for name, runs in (("BM_WindowShownEmpty", empty),
                                         ("BM_WindowShownFull", full))]
        Path(args.json).write_text(json.dumps({"benchmarks": benchmarks}, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
