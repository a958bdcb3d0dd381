"""What the start benchmarks share: the playlists they open (a WAV first, which starts playing,
then paths in a music folder, files that are not there, as in a library on a disk that is not
mounted) and one start of the program watched until its window is taken on."""

import re
import time

from harness import wait_until, write_wav

TIMEOUT = 60.0
MAIN_TITLE = re.compile(r"Listora( \[.*\])?")


def write_playlist(work, entries, seconds=1.0):
    """Writes work/list-<entries>.m3u, its first entry a WAV of the given length."""
    media = work / "first.wav"
    if not media.exists():
        write_wav(media, seconds=seconds)
    playlist = work / f"list-{entries}.m3u"
    lines = [f"{media}\n"]
    lines += [f"/srv/music/Artist {i % 700:03d}/Album {i % 2500:04d}/{i:05d} - Track.mp3\n"
              for i in range(1, entries)]
    playlist.write_text("".join(lines))
    return playlist


def start_until_shown(session, watch, measure, *args):
    """Starts the program with args; once the window manager takes its window on, calls
    measure(app, seconds since the launch) and ends the program. Returns what measure gave."""
    watch.drain()
    known = set(watch.clients())
    start = time.monotonic()
    app = session.start(*args)
    seen, window = watch.wait_new_client(MAIN_TITLE, known, TIMEOUT)
    result = measure(app, seen - start)
    app.process.terminate()
    app.process.wait(timeout=TIMEOUT)
    # The next program's window may get the same id: it must be new to the window manager.
    wait_until("the window manager to let the window go", lambda: window not in watch.clients())
    return result
