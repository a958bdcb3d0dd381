"""Peak memory of listora started empty and with playlists of 4,096 and 32,767 entries.

Usage: memory_bench.py --listora PATH [--runs N] [--settle SECONDS] [--json FILE]

Starts listora on a private Xvfb display with openbox, without a playlist and with each playlist
(the first entry a WAV of 30 s, which starts playing, the others paths in a music folder), in
turns, N times each. Each run waits until the window manager takes the window on, then SECONDS
more for the list, the missing-file check and the player to settle, and reads the process's peak
resident size (VmHWM) before ending it. The median and range of each start are printed in MiB;
with --json the medians are written in the benchmark library's JSON form (BM_PeakMemory/<start>,
in MiB as the time) so that they can be kept beside the other results.
"""

import argparse
import json
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
sys.path.insert(0, str(ROOT / "bench" / "search"))

from harness import HarnessError, Session  # noqa: E402
from start_support import start_until_shown, write_playlist  # noqa: E402
from window_bench import XWatch  # noqa: E402

SIZES = (4096, 32767)


def peak_kib(pid):
    status = Path(f"/proc/{pid}/status").read_text()
    return int(re.search(r"VmHWM:\s*(\d+) kB", status).group(1))


def measure(session, watch, settle, *args):
    """One start: the peak resident size in MiB once the window is up and settled."""
    def peak(app, _):
        time.sleep(settle)
        return peak_kib(app.process.pid) / 1024
    return start_until_shown(session, watch, peak, *args)


def run(listora, runs, settle):
    with Session(listora, name="memory") as session:
        # Long enough to play through every measured start.
        starts = [("empty", ())] + [(str(size), (write_playlist(session.work, size, 30.0),))
                                    for size in SIZES]
        watch = XWatch(session.display)
        peaks = {label: [] for label, _ in starts}
        for _ in range(runs):
            for label, args in starts:
                peaks[label].append(measure(session, watch, settle, *args))
        return peaks


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--listora", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settle", type=float, default=3.0)
    parser.add_argument("--json")
    args = parser.parse_args()
    try:
        peaks = run(args.listora, args.runs, args.settle)
    except (HarnessError, subprocess.TimeoutExpired) as error:
        print(f"memory benchmark failed: {error}")
        return 1
    for label, values in peaks.items():
        print(f"peak memory, {label + ':':7} median {statistics.median(values):5.1f} MiB, "
              f"range {min(values):.1f} to {max(values):.1f} MiB")
    if args.json:
        benchmarks = [{"name": f"BM_PeakMemory/{label}", "run_name": f"BM_PeakMemory/{label}",
                       "run_type": "iteration", "iterations": len(values),
                       "real_time": statistics.median(values),
                       "cpu_time": statistics.median(values), "time_unit": "ms"}
                      for label, values in peaks.items()]
        Path(args.json).write_text(json.dumps({"benchmarks": benchmarks}, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
