"""The playlists the start benchmarks open: a WAV first, which starts playing, then paths in a
music folder (files that are not there, as in a library on a disk that is not mounted)."""

from harness import write_wav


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
