"""Whole-program cases: the installed listora under Xvfb and openbox, driven by real key presses.

Usage: cases.py --listora PATH --case NAME [--artifacts DIR]
PATH is the program in an install prefix (PREFIX/bin/listora); install_layout checks the rest of
that prefix.
"""

import argparse
import configparser
import os
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import DEFAULT_TIMEOUT, HarnessError, Session, wait_until, write_wav  # noqa: E402

APP_TITLE = "Listora 1.4"
ON_TOP = "_NET_WM_STATE_ABOVE"
TWIPS_PER_PIXEL = 15
# The window's settings, written at the first start; how the list is shown joins them at close.
FIRST_RUN_KEYS = {"Visible", "Width", "Height", "Top", "Left", "DefaultPath", "LoopMode",
                  "AlwaysOnTop"}
SETTINGS_KEYS = FIRST_RUN_KEYS | {"ShowDetails", "DetailsColumns"}


def check(condition, message):
    if not condition:
        raise HarnessError(message)


def expect_exit_without_prompt(app, timeout=DEFAULT_TIMEOUT):
    try:
        code = app.wait_exit(timeout)
    except HarnessError:
        if app.windows("Save?"):
            raise HarnessError("closing an unchanged document showed the Save? prompt") from None
        raise
    check(code == 0, f"listora ended with code {code} instead of 0")


def long_wavs(session, *names):
    # Long enough that no entry ends, and no play mode moves the selection, while a case runs.
    paths = [session.work / name for name in names]
    for path in paths:
        write_wav(path, seconds=120)
    return paths


def open_m3u(session, entries):
    """Writes the entries to list.m3u with CR LF line ends and starts the program on it, which
    plays the first. Returns the playlist, the bytes written, the app and its main window."""
    playlist = session.work / "list.m3u"
    original = "".join(f"{entry}\r\n" for entry in entries).encode()
    playlist.write_bytes(original)
    app = session.start(playlist)
    main = app.wait_main_window()
    app.wait_title(main, f"Listora [{entries[0].name}]")
    return playlist, original, app, main


def wait_bytes(path, expected, what):
    try:
        wait_until(what, lambda: path.read_bytes() == expected)
    except HarnessError as error:
        raise HarnessError(f"{error}; {path.name} holds {path.read_bytes()!r}") from None


def case_open_and_play(session):
    # The arguments are joined with blanks into one path, so a name with a blank needs no quotes.
    a, b = session.work / "a.wav", session.work / "b.wav"
    write_wav(a)
    write_wav(b)
    playlist = session.work / "my list.m3u"
    playlist.write_bytes(f"{a}\r\n{b}\r\n".encode())
    app = session.start(session.work / "my", "list.m3u")
    main = app.wait_main_window()
    app.wait_title(main, "Listora [a.wav]")

    # An entry the player cannot load: it reports the error and the title names no file.
    missing = session.work / "gone.wav"
    broken = session.work / "broken.m3u"
    broken.write_bytes(f"{missing}\r\n{a}\r\n".encode())
    app = session.start(broken)
    app.answer_box("Play Error", "Return")
    main = app.wait_main_window()
    title = app.title(main)
    check(title == "Listora", f'title after a failed start is "{title}", not "Listora"')


def case_relative_lf_playlist(session):
    # A playlist as a shell makes it in a music folder (LF line ends, names relative to the
    # playlist) opened on the command line plays its first entry, and closing leaves it as it was.
    album = session.work / "Album"
    (album / "CD2").mkdir(parents=True)
    write_wav(album / "01 first.wav", seconds=30)
    write_wav(album / "CD2" / "02.wav", seconds=30)
    playlist = album / "album.m3u"
    original = b"01 first.wav\nCD2/02.wav\n"
    playlist.write_bytes(original)
    app = session.start(playlist)
    main = app.wait_main_window()
    app.wait_title(main, "Listora [01 first.wav]")
    check(not app.windows("Play Error"), "the first entry did not play")
    if session.artifacts:
        session.artifacts.mkdir(parents=True, exist_ok=True)
        session.screenshot(session.artifacts / "relative_lf_playlist.png", main)
    app.close_window(main)
    expect_exit_without_prompt(app)
    check(playlist.read_bytes() == original, f"playlist holds {playlist.read_bytes()!r}")


def case_latin1_name_plays(session):
    # A playlist naming a WAV whose name is not UTF-8 (Latin-1 bytes, as copied from an older
    # system) plays it: no Play Error, and the time under the player moves on.
    wav = session.work / os.fsdecode(b"\xe6\xf8\xe5.wav")
    write_wav(wav, seconds=30)
    playlist = session.work / "list.m3u"
    playlist.write_bytes(os.fsencode(wav) + b"\n")
    app = session.start(playlist)
    main = app.wait_main_window()
    # The name is shown decoded as UTF-8: three replacement characters.
    app.wait_title(main, "Listora [\ufffd\ufffd\ufffd.wav]")
    app.key(main, "ctrl+v")  # a first run starts with the player view off
    area = wait_until("the player's video area", lambda: video_area(session, app))
    controls = session.capture_below(area, 24)
    wait_until("the elapsed time to move on", lambda: session.capture_below(area, 24) != controls,
               timeout=10)
    check(not app.windows("Play Error"), "a Play Error box came up")
    if session.artifacts:
        session.artifacts.mkdir(parents=True, exist_ok=True)
        session.screenshot(session.artifacts / "latin1_name_plays.png", main)


def case_loop_advances(session):
    # Songs > Loop, then Enter on the list (reached by its label's access key) plays the focused
    # entry; from then on each end of stream plays the next entry and the last wraps to the first.
    # Whether the first file ended before the mode was set or not, the titles must alternate.
    a, b = session.work / "a.wav", session.work / "b.wav"
    write_wav(a)
    write_wav(b)
    playlist = session.work / "list.m3u"
    playlist.write_bytes(f"{a}\r\n{b}\r\n".encode())
    app = session.start(playlist)
    main = app.wait_main_window()
    app.wait_title(main, "Listora [a.wav]")
    app.pick(main, "alt+s", "l")
    app.key(main, "alt+m", "Return")
    app.wait_title(main, "Listora [b.wav]")
    app.wait_title(main, "Listora [a.wav]")
    app.wait_title(main, "Listora [b.wav]")


def saved_forms(a, b):
    return {
        "m3u": f"{a}\r\n{b}\r\n",
        "pls": f"[playlist]\r\nFile1={a}\r\nFile2={b}\r\nNumberOfEntries= 2 \r\n"
               "CashedInfo=1\r\nVersion=2\r\n",
        "asx": f'<Asx Version = "3" >\r\n<Entry>\r\n<Ref href = "{a}"/>\r\n</Entry>\r\n'
               f'<Entry>\r\n<Ref href = "{b}"/>\r\n</Entry>\r\n</ASX>\r\n',
    }


def case_save_same_bytes(session):
    # Ctrl+S rewrites the opened file from the list: junk written over it by another program
    # after the open is replaced, once the user says Yes to overwriting it, by exactly the bytes
    # that were read.
    a, b = session.work / "a.wav", session.work / "b.wav"
    write_wav(a)
    write_wav(b)
    for ending, text in saved_forms(a, b).items():
        original = text.encode()
        playlist = session.work / f"list.{ending}"
        playlist.write_bytes(original)
        app = session.start(playlist)
        main = app.wait_main_window()
        app.wait_title(main, "Listora [a.wav]")
        playlist.write_bytes(b"junk\r\n")
        app.key(main, "ctrl+s")
        app.answer_box(APP_TITLE, "y")
        try:
            wait_until(f"{playlist.name} to be saved", lambda: playlist.read_bytes() == original)
        except HarnessError as error:
            raise HarnessError(f"{ending}: {error}; file holds {playlist.read_bytes()!r}") from None
        app.close_window(main)
        expect_exit_without_prompt(app)


def case_close_prompt(session):
    # An unchanged document ends the program at once, by the close box or by File > Close.
    app = session.start()
    main = app.wait_main_window()
    app.close_window(main)
    expect_exit_without_prompt(app)

    a = session.work / "a.wav"
    write_wav(a)
    playlist = session.work / "list.m3u"
    playlist.write_bytes(f"{a}\r\n".encode())
    app = session.start(playlist)
    main = app.wait_main_window()
    app.wait_title(main, "Listora [a.wav]")
    app.key(main, "ctrl+x")
    expect_exit_without_prompt(app)


def case_command_line_failure(session):
    # The window shows first; then a file that cannot be opened gives one box, with its reason.
    missing = session.work / "none.m3u"
    text = session.work / "list.txt"
    text.write_bytes(b"/a.wav\r\n")
    for path in (missing, text):
        app = session.start(path)
        box = app.wait_window(APP_TITLE)
        check(app.windows("Listora"), f"{path.name}: the box showed before the main window")
        app.key(box, "Return")
        app.wait_unmapped(box)
        main = app.wait_main_window()
        check(app.title(main) == "Listora", f'main window titled "{app.title(main)}"')
        check(not app.windows(APP_TITLE), f"{path.name}: a second box followed the first")
        app.close_window(main)
        expect_exit_without_prompt(app)


def case_command_line_quoted(session):
    # A path quoted as a whole, as a launcher may pass it, opens the playlist inside the quotes.
    a, = long_wavs(session, "a.wav")
    playlist = session.work / "my list.m3u"
    playlist.write_bytes(f"{a}\n".encode())
    app = session.start(f'"{playlist}"')
    main = app.wait_main_window()
    app.wait_title(main, "Listora [a.wav]")
    check(not app.windows(APP_TITLE), "a box came with the open")


def open_with_dialog(session, app, main, path):
    """File > Open by Ctrl+O: types the path into the dialog's name box and presses Return."""
    app.key(main, "ctrl+o")
    dialog = app.wait_window("Open")
    session.run(["xdotool", "windowactivate", "--sync", str(dialog)])
    session.run(["xdotool", "type", "--delay", "5", str(path)])
    session.run(["xdotool", "key", "Return"])
    app.wait_unmapped(dialog)


def case_open_read_only(session):
    # As an ordinary user: File > Open takes a playlist its mode keeps from being written, and
    # only Save refuses it, with a box, leaving the file as it was.
    a, b = long_wavs(session, "a.wav", "b.wav")
    playlist = session.work / "fixed.m3u"
    original = f"{a}\n{b}\n".encode()
    playlist.write_bytes(original)
    os.chown(playlist, session.user, session.user)
    playlist.chmod(0o444)
    app = session.start()
    main = app.wait_main_window()
    open_with_dialog(session, app, main, playlist)
    app.wait_title(main, "Listora [a.wav]")
    check(not app.windows(APP_TITLE), "a box came with the open")

    app.key(main, "alt+m", "ctrl+d", "ctrl+s")
    app.answer_box(APP_TITLE, "Return")
    check(playlist.read_bytes() == original, f"the refused save wrote {playlist.read_bytes()!r}")
    code = app.close_with_prompt(main, "n")
    check(code == 0, f"listora ended with code {code}")


def case_settings_not_writable(session):
    # As an ordinary user: a settings file or folder that cannot be written is named in one box
    # at the close, and the program still ends; the file keeps what it had.
    app = session.start()
    main = app.wait_main_window(state=ON_TOP)
    app.close_window(main)
    expect_exit_without_prompt(app)
    before = session.settings_path.read_bytes()
    folder = session.settings_path.parent
    for what, file_mode, folder_mode in (("a read-only file", 0o444, 0o755),
                                         ("a read-only folder", 0o644, 0o555)):
        session.settings_path.chmod(file_mode)
        folder.chmod(folder_mode)
        app = session.start()
        main = app.wait_main_window(state=ON_TOP)
        app.pick(main, "alt+s", "h")  # Shuffle: a change the close cannot keep
        app.close_window(main)
        box = app.wait_window(APP_TITLE)
        app.key(box, "Return")
        code = app.wait_exit()  # a second box would keep it running
        check(code == 0, f"{what}: listora ended with code {code}")
        folder.chmod(0o755)
        session.settings_path.chmod(0o644)
        check(session.settings_path.read_bytes() == before,
              f"{what}: the settings changed: {session.settings_path.read_text()!r}")


def case_install_layout(session):
    # The prefix holds both programs, the desktop entry and its icon; the installed converter works.
    prefix = Path(session.listora).parent.parent
    for program in ("listora", "listora-convert"):
        path = prefix / "bin" / program
        check(path.is_file() and path.stat().st_mode & 0o111, f"{path} is not an executable file")

    desktop = configparser.ConfigParser(interpolation=None)
    desktop.optionxform = str
    entry_path = prefix / "share" / "applications" / "listora.desktop"
    check(desktop.read(entry_path), f"no desktop entry at {entry_path}")
    entry = desktop["Desktop Entry"]
    check(entry.get("Exec") == "listora %f", f'Exec is {entry.get("Exec")!r}')
    check(entry.get("Type") == "Application", f'Type is {entry.get("Type")!r}')
    mime_types = set(entry.get("MimeType", "").split(";"))
    missing = {"audio/x-mpegurl", "audio/x-scpls", "video/x-ms-asf", "application/xspf+xml"} - mime_types
    check(not missing, f"MimeType lacks {sorted(missing)}")
    icon = prefix / "share" / "icons" / "hicolor" / "64x64" / "apps" / f'{entry.get("Icon")}.png'
    check(icon.is_file(), f"Icon={entry.get('Icon')} names no file at {icon}")
    head = icon.read_bytes()[:24]
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR",
          f"{icon.name} is not a PNG")
    size = (int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big"))
    check(size == (64, 64), f"{icon.name} is {size[0]}x{size[1]}, not 64x64")

    a, b = session.work / "a.wav", session.work / "b.wav"
    source, target = session.work / "list.m3u", session.work / "list.pls"
    source.write_bytes(saved_forms(a, b)["m3u"].encode())
    session.run([str(prefix / "bin" / "listora-convert"), str(source), str(target)])
    check(target.read_bytes() == saved_forms(a, b)["pls"].encode(),
          f"converted list holds {target.read_bytes()!r}")


def case_move_and_save(session):
    # Ctrl+D and Ctrl+U move the selected entry and keep it selected, so a second press walks it
    # on; Ctrl+S writes each order, and the saved document closes without a prompt.
    a, b, c = long_wavs(session, "a.wav", "b.wav", "c.wav")
    playlist, original, app, main = open_m3u(session, [a, b, c])
    app.key(main, "alt+m", "ctrl+d", "ctrl+s")
    wait_bytes(playlist, f"{b}\r\n{a}\r\n{c}\r\n".encode(), "a.wav saved one place down")
    app.key(main, "ctrl+d", "ctrl+s")
    wait_bytes(playlist, f"{b}\r\n{c}\r\n{a}\r\n".encode(), "a.wav saved at the bottom")
    app.key(main, "ctrl+u", "ctrl+u", "ctrl+s")
    wait_bytes(playlist, original, "a.wav saved back at the top")
    check(app.title(main) == "Listora [a.wav]", f'title after the moves is "{app.title(main)}"')
    app.close_window(main)
    expect_exit_without_prompt(app)


def case_clear_undo_save(session):
    # Ctrl+C clears the list; Ctrl+Z brings every entry back, back at the state opened, so the
    # document is unchanged; Ctrl+S writes the entries over a file that another program changed
    # meanwhile, once the user says Yes to overwriting it.
    a, b, c = long_wavs(session, "a.wav", "b.wav", "c.wav")
    playlist, original, app, main = open_m3u(session, [a, b, c])
    playlist.write_bytes(b"overwritten\r\n")
    app.key(main, "ctrl+c", "ctrl+z", "ctrl+s")
    app.answer_box(APP_TITLE, "y")
    wait_bytes(playlist, original, "the cleared entries saved after the undo")
    check(not app.windows(APP_TITLE), "the save refused the list as empty")
    app.close_window(main)
    expect_exit_without_prompt(app)


def case_sort_descending(session):
    # Songs > Sort > Descending by access keys orders the whole paths without regard to case
    # (byte order would put c.wav before D.wav), marks the document changed and plays the first.
    names = ["b.wav", "A.wav", "D.wav", "c.wav"]
    paths = dict(zip(names, long_wavs(session, *names)))

    def pls(order):
        files = "".join(f"File{i}={paths[name]}\r\n" for i, name in enumerate(order, 1))
        return (f"[playlist]\r\n{files}NumberOfEntries= {len(order)} \r\n"
                "CashedInfo=1\r\nVersion=2\r\n").encode()
    playlist = session.work / "list.pls"
    playlist.write_bytes(pls(names))
    app = session.start(playlist)
    main = app.wait_main_window()
    app.wait_title(main, "Listora [b.wav]")
    app.pick(main, "alt+s", "s", "d")
    app.wait_title(main, "Listora [D.wav]")
    app.close_with_prompt(main, "Escape")
    app.key(main, "ctrl+s")
    wait_bytes(playlist, pls(["D.wav", "c.wav", "b.wav", "A.wav"]), "the sorted list saved")
    app.close_window(main)
    expect_exit_without_prompt(app)


def tagged_mp3(path, title, seconds=120):
    """Writes an MP3 of a quiet tone with an ID3v2 title, artist and album, as ffmpeg tags it."""
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                    f"sine=frequency=440:duration={seconds}", "-metadata", f"title={title}",
                    "-metadata", "artist=The Testers", "-metadata", "album=Trials",
                    str(path)], check=True, timeout=60)
    return path


def case_music_list(session):
    # Ctrl+Shift+D takes out the second naming of a file and Ctrl+S writes what is left; Ctrl+J
    # finds a song by a word of the title its tags give (not in its path), and Enter plays it.
    a = tagged_mp3(session.work / "a.mp3", "Alpha Tune")
    b = tagged_mp3(session.work / "b.mp3", "Bravo Tune")
    playlist, _, app, main = open_m3u(session, [a, b, a])
    app.key(main, "ctrl+shift+d", "ctrl+s")
    wait_bytes(playlist, f"{a}\r\n{b}\r\n".encode(), "the list without its duplicate saved")
    app.key(main, "ctrl+j", "b", "r", "a", "v", "o", "Return")
    app.wait_title(main, "Listora [b.mp3]")
    app.close_window(main)
    expect_exit_without_prompt(app)


def case_close_changed_prompt(session):
    # A move marks the document changed: closing asks, Cancel (Escape) keeps the program, No ends
    # it with code 0 and writes nothing.
    playlist, original, app, main = open_m3u(session, long_wavs(session, "a.wav", "b.wav"))
    app.key(main, "ctrl+d")
    app.close_with_prompt(main, "Escape")
    check(playlist.read_bytes() == original, "cancelling the close wrote the playlist")
    code = app.close_with_prompt(main, "n")
    check(code == 0, f"listora ended with code {code} after No")
    check(playlist.read_bytes() == original, f"No wrote the playlist: {playlist.read_bytes()!r}")


def twips(pixels):
    return pixels * TWIPS_PER_PIXEL


def check_stored_place(stored, rect, size, when):
    # Top and Left are the outer rectangle's corner, Width and Height the window's own size
    # without the frame, in twips, to within one pixel.
    x, y = rect[:2]
    width, height = size
    for key, pixels in (("Left", x), ("Top", y), ("Width", width), ("Height", height)):
        value = float(stored[key])
        check(abs(value - twips(pixels)) <= TWIPS_PER_PIXEL,
              f"{when}: {key}={stored[key]} but the window is at {rect[:2]}, {size} pixels")


def close_and_read_settings(session, app, main):
    rect = session.frame_geometry(main)
    size = session.client_size(main)
    app.close_window(main)
    expect_exit_without_prompt(app)
    stored = session.settings()
    check(set(stored) == SETTINGS_KEYS, f"settings after close hold {sorted(stored)}")
    check_stored_place(stored, rect, size, "after close")
    return stored, rect


def case_settings_restore(session):
    # First run: the missing keys are written at start with their first values and the window is
    # kept on top. The close writes the window's place and size and the default folder in use,
    # the home folder written at the start.
    def every_key():
        stored = session.settings()
        return stored if set(stored) == FIRST_RUN_KEYS else None

    app = session.start()
    main = app.wait_main_window(state=ON_TOP)
    first = wait_until("the first-run settings", every_key)
    expected = {"Visible": "False", "Top": "0", "Left": "0", "LoopMode": "0",
                "AlwaysOnTop": "False", "DefaultPath": session.env["HOME"] + "/"}
    check({key: first[key] for key in expected} == expected, f"first-run settings: {first}")
    stored, _ = close_and_read_settings(session, app, main)
    check(stored["DefaultPath"] == session.env["HOME"] + "/",
          f'DefaultPath={stored["DefaultPath"]!r} after the first run')

    # Second run, with a default folder stored as a file dialog would have left it: Shuffle, the
    # player view and a new place and size are kept; the playlist opened from the command line
    # makes its folder the default, as File > Open does. None of this changes the opened document.
    music = f"{session.work}/music/"
    text = session.settings_path.read_text()
    session.settings_path.write_text(text.replace(f'DefaultPath={session.env["HOME"]}/\n',
                                                  f"DefaultPath={music}\n"))
    check(session.settings()["DefaultPath"] == music, "the stored folder was not replaced")
    a, = long_wavs(session, "a.wav")
    playlist = session.work / "list.m3u"
    playlist.write_bytes(f"{a}\r\n".encode())
    app = session.start(playlist)
    main = app.wait_main_window(state=ON_TOP)
    app.wait_title(main, "Listora [a.wav]")
    app.pick(main, "alt+s", "h")
    narrow = session.place(main, 150, 120, 460, 400)
    app.key(main, "ctrl+v")
    # Showing the player widens the window by the player's 3975 twips + 70.
    wide = session.wait_frame(main, "the window widened for the player",
                              lambda rect: abs(twips(rect[2] - narrow[2]) - 4045) <= 15)
    stored, placed = close_and_read_settings(session, app, main)
    expected = {"Visible": "True", "LoopMode": "10", "AlwaysOnTop": "False",
                "DefaultPath": f"{session.work}/"}
    check({key: stored[key] for key in expected} == expected, f"second-run settings: {stored}")
    check(placed == wide, f"window at {placed} at close, not {wide} as after Ctrl+V")

    # Third run: the window comes back where it was, on top, with the player view on: Ctrl+V
    # narrows it. Shown again, the close writes the same settings.
    app = session.start()
    main = app.wait_main_window(state=ON_TOP)
    restored = session.wait_frame(main, f"the window back at {placed[:2]}",
                                  lambda rect: all(abs(rect[i] - placed[i]) <= 2 for i in (0, 1)))
    app.key(main, "ctrl+v")
    session.wait_frame(main, "the window narrowed for the hidden player",
                       lambda rect: rect[2] < restored[2] - 100)
    app.key(main, "ctrl+v")
    session.wait_frame(main, "the window widened again",
                       lambda rect: abs(rect[2] - restored[2]) <= 1)
    again, _ = close_and_read_settings(session, app, main)
    for key in ("Visible", "LoopMode", "AlwaysOnTop", "DefaultPath"):
        check(again[key] == stored[key], f"third close wrote {key}={again[key]!r}, "
                                         f"not {stored[key]!r}")
    check(all(abs(restored[i] - placed[i]) <= 2 for i in (2, 3)),
          f"window restored at size {restored[2:]}, stored as {placed[2:]} pixels")


def case_window_reopens_in_place(session):
    # The window comes back exactly where it closed, frame and all: from the first run's own
    # place, and from one the user dragged it to.
    def run(move=None):
        app = session.start()
        main = app.wait_main_window()
        session.wait_painted(main)
        if move:
            session.place(main, *move)
        rect = session.frame_geometry(main)
        app.close_window(main)
        expect_exit_without_prompt(app)
        return rect

    first = run()
    check(run() == first, f"the window moved from {first} between the first and second run")
    moved = run(move=(133, 77, 470, 390))
    again = run()
    check(again == moved, f"the window closed at {moved} and came back at {again}")


def case_bad_settings_and_files(session):
    # Settings no window could use: a size of 2147483647 twips, a place far off the 1280 x 1024
    # screen and a play mode that is no number. The box names the setting and its file, the
    # window comes up on screen with its title bar, and the close writes what it really had of
    # the settings it read, keeping the text of the one it could not.
    session.settings_path.parent.mkdir(parents=True, exist_ok=True)
    session.settings_path.write_text(
        "[Settings]\nVisible=False\nWidth=2147483647\nHeight=2147483647\nTop=32000\n"
        "Left=32000\nDefaultPath=/\nLoopMode=abc\nAlwaysOnTop=True\n")
    app = session.start()
    box = app.wait_window(APP_TITLE)
    app.key(box, "Return")
    main = app.wait_main_window()
    session.wait_frame(main, "the whole window, frame included, on the 1280 x 1024 screen",
                       lambda rect: rect[0] >= 0 and rect[1] >= 0 and rect[0] + rect[2] <= 1280
                       and rect[1] + rect[3] <= 1024 and rect[3] > 100)
    stored, _ = close_and_read_settings(session, app, main)
    # The play mode was never changed: its unreadable text stays for the user to mend, while the
    # size read before it is written back as the window really had it.
    check(stored["LoopMode"] == "abc", f'LoopMode={stored["LoopMode"]!r} after the close')
    check(stored["Width"] != "2147483647", "the width was not written back as the window had it")
    # The user mends it; the runs below start without the box.
    session.settings_path.write_text(
        session.settings_path.read_text().replace("LoopMode=abc", "LoopMode=0"))

    # A pipe named like a playlist is refused at once instead of waiting for a writer.
    pipe = session.work / "x.m3u"
    os.mkfifo(pipe)
    app = session.start(pipe)
    box = app.wait_window(APP_TITLE, timeout=10)
    app.key(box, "Return")
    app.wait_main_window()
    check(not app.windows(APP_TITLE), "a second box followed the first")


def playerctl(session, *args):
    """Runs playerctl on the listora player; returns its output without the line end."""
    return session.run(["playerctl", "--player=listora", *args]).strip()


def wait_playerctl(session, what, args, predicate):
    seen = []

    def answered():
        seen.append(session.run(["playerctl", "--player=listora", *args], check=False).strip())
        return predicate(seen[-1])
    try:
        wait_until(what, answered)
    except HarnessError as error:
        raise HarnessError(f"{error}; playerctl {' '.join(args)} said {seen[-1]!r}") from None


def case_mpris_playerctl(session):
    # The desktop's media controls, as playerctl: the title of the playing file, Next, Pause and
    # a position, each seen in the window or read back.
    first, second = long_wavs(session, "first song.wav", "second song.wav")
    _, _, app, main = open_m3u(session, [first, second])
    wait_playerctl(session, "the first entry's title", ["metadata", "xesam:title"],
                   lambda out: out == "first song")
    metadata = playerctl(session, "metadata")
    check("xesam:url" in metadata and "first%20song.wav" in metadata,
          f"metadata lacks the file's address: {metadata!r}")
    check(playerctl(session, "status") == "Playing", "the opened entry is not playing")

    playerctl(session, "next")
    app.wait_title(main, "Listora [second song.wav]")
    wait_playerctl(session, "the next entry's title", ["metadata", "xesam:title"],
                   lambda out: out == "second song")

    playerctl(session, "pause")
    wait_playerctl(session, "Paused", ["status"], lambda out: out == "Paused")
    playerctl(session, "play")
    wait_playerctl(session, "Playing", ["status"], lambda out: out == "Playing")

    playerctl(session, "position", "5")
    wait_playerctl(session, "the position at 5 s", ["position"],
                   lambda out: 5.0 <= float(out or 0) < 9.0)

    playerctl(session, "loop", "Track")
    wait_playerctl(session, "the single mode", ["loop"], lambda out: out == "Track")
    app.close_window(main)
    expect_exit_without_prompt(app)
    settings = session.settings()
    check(settings.get("LoopMode") == "20", f"LoopMode saved as {settings.get('LoopMode')!r}")


def case_mpris_quit_asks(session):
    # Quit from the bus closes the window as its Close does: a changed playlist asks first.
    a, b = long_wavs(session, "a.wav", "b.wav")
    _, _, app, main = open_m3u(session, [a, b])
    wait_playerctl(session, "the player on the bus", ["status"], lambda out: out == "Playing")
    app.key(main, "alt+m", "ctrl+d")
    session.run(["dbus-send", "--session", "--type=method_call",
                 "--dest=org.mpris.MediaPlayer2.listora", "/org/mpris/MediaPlayer2",
                 "org.mpris.MediaPlayer2.Quit"])
    app.answer_box("Save?", "n")
    code = app.wait_exit()
    check(code == 0, f"listora ended with code {code} after Quit")


def case_media_keys(session):
    # The keyboard's media keys reach the focused window without any bus.
    a, b, c = long_wavs(session, "a.wav", "b.wav", "c.wav")
    _, _, app, main = open_m3u(session, [a, b, c])
    app.key(main, "XF86AudioNext")
    app.wait_title(main, "Listora [b.wav]")
    app.key(main, "ctrl+shift+Right")
    app.wait_title(main, "Listora [c.wav]")
    app.key(main, "XF86AudioPrev")
    app.wait_title(main, "Listora [b.wav]")


def case_bad_file_then_close(session):
    # A file the player cannot decode, then the program's close: GStreamer has nothing to say
    # about the video output the failed file left behind, with the player shown or hidden.
    bad = session.work / "bad.mp3"
    bad.write_bytes(b"this is not audio\n" * 50)
    playlist = session.work / "list.m3u"
    playlist.write_bytes(f"{bad}\n".encode())
    for keys in ((), ("ctrl+v",)):
        app = session.start(playlist)
        app.answer_box("Play Error", "Return")
        main = app.wait_main_window()
        if keys:
            app.key(main, *keys)
        app.close_window(main)
        expect_exit_without_prompt(app)
        check("CRITICAL" not in app.log(), f"listora's close was not quiet: {app.log()!r}")


def case_stream_without_ranges(session):
    # Files from a web server that cannot seek play to their end, with the player view hidden
    # and shown: in Loop the second entry follows the first, and no error is shown.
    for name in ("a.wav", "b.wav"):
        write_wav(session.work / name, seconds=2)
    address = session.serve(session.work)
    playlist = session.work / "streams.m3u"
    playlist.write_bytes(f"{address}a.wav\n{address}b.wav\n".encode())
    for visible in ("False", "True"):
        session.settings_path.parent.mkdir(parents=True, exist_ok=True)
        session.settings_path.write_text(f"[Settings]\nVisible={visible}\nLoopMode=0\n")
        app = session.start(playlist)
        main = app.wait_main_window()
        app.wait_title(main, "Listora [a.wav]")
        app.wait_title(main, "Listora [b.wav]")
        check(not app.windows("Play Error"), f"a Play Error with Visible={visible}")
        app.close_window(main)
        expect_exit_without_prompt(app)


def case_quiet_without_bus(session):
    # With no session bus the program runs as before and says nothing about it.
    _, _, app, main = open_m3u(session, long_wavs(session, "a.wav"))
    app.close_window(main)
    expect_exit_without_prompt(app)
    check("bus" not in app.log().lower(), f"listora wrote about the bus: {app.log()!r}")


def case_about_takes_on_top(session):
    # A first run keeps the main window on top. Help > About takes the state over while it is
    # open and Esc gives it back.
    app = session.start()
    main = app.wait_main_window(state=ON_TOP)
    app.pick(main, "alt+h", "a")
    about = wait_until("the About window on top",
                       lambda: next((w for w in app.windows("About Listora 1.4")
                                     if ON_TOP in app.net_wm_state(w)), None))
    wait_until("the main window to give up the above state",
               lambda: all(ON_TOP not in app.net_wm_state(w)
                           for w in session.search("--pid", str(app.pid), "--name",
                                                   r"^Listora( \[.*\])?$")
                           if session.managed(w)))
    app.key(about, "Escape")
    app.wait_unmapped(about)
    main = app.wait_main_window(state=ON_TOP)
    app.close_window(main)
    expect_exit_without_prompt(app)


SEARCH_TITLE = "Choose Options for Searching"


def video_area(session, app):
    """The player's video: the program's one mapped native window that the window manager does
    not manage, a child of the main window."""
    found = [window for window in session.search("--pid", str(app.pid))
             if not session.managed(window)]
    return found[0] if found else None


def expect_video_moving(session, area, when, timeout=10):
    first = session.capture(area)
    wait_until(f"the video to show new frames {when}", lambda: session.capture(area) != first,
               timeout=timeout)


def case_video_survives_stacking(session):
    # A playing video keeps showing new frames after Always On Top is toggled twice and after the
    # About window took the above state over and gave it back; the main window and its video
    # area keep their X windows throughout.
    video = session.work / "video.avi"
    session.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                 "testsrc=duration=40:size=320x240:rate=25", "-c:v", "mjpeg", "-q:v", "8",
                 str(video)], timeout=60)
    playlist = session.work / "list.m3u"
    playlist.write_bytes(f"{video}\r\n".encode())
    app = session.start(playlist)
    main = app.wait_main_window(state=ON_TOP)
    app.wait_title(main, "Listora [video.avi]")
    app.key(main, "ctrl+v")  # a first run starts with the player view off
    area = wait_until("the video area", lambda: video_area(session, app))
    # The first frames wait for the media stack to start, which a machine busy with other
    # tests can make slow.
    expect_video_moving(session, area, "at the start", timeout=30)

    def kept(when):
        mapped = session.search("--pid", str(app.pid))
        check(main in mapped and area in mapped,
              f"{when}, the main window or its video area has a new X window")

    app.pick(main, "alt+v", "a")
    wait_until("the main window to leave the above state",
               lambda: ON_TOP not in app.net_wm_state(main))
    kept("after Always On Top was switched off")
    app.pick(main, "alt+v", "a")
    wait_until("the main window to be above again", lambda: ON_TOP in app.net_wm_state(main))
    kept("after Always On Top was switched on")
    expect_video_moving(session, area, "after Always On Top twice")

    app.pick(main, "alt+h", "a")
    about = app.wait_window("About Listora 1.4")
    wait_until("the About window above", lambda: ON_TOP in app.net_wm_state(about))
    app.key(about, "Escape")
    app.wait_unmapped(about)
    wait_until("the main window above again", lambda: ON_TOP in app.net_wm_state(main))
    kept("after the About window")
    expect_video_moving(session, area, "after the About window")


def case_play_error_over_search(session):
    # Loop plays on into a missing file while the search window holds the above state: the Play
    # Error box opens above the search window with the focus, and Enter answers it.
    a = session.work / "a.wav"
    write_wav(a, seconds=4)
    playlist = session.work / "list.m3u"
    playlist.write_bytes(f"{a}\r\n{session.work / 'gone.wav'}\r\n".encode())
    app = session.start(playlist)
    main = app.wait_main_window(state=ON_TOP)
    app.wait_title(main, "Listora [a.wav]")
    app.pick(main, "alt+s", "l")
    app.key(main, "ctrl+f")
    search = wait_until("the search window above",
                        lambda: next((w for w in app.windows(SEARCH_TITLE)
                                      if ON_TOP in app.net_wm_state(w)), None))
    check(not app.windows("Play Error"), "a.wav ended before the search window opened")
    box = app.wait_window("Play Error")
    stack = session.stacking()
    check(stack.index(box) > stack.index(search),
          f"the box {box} is below the search window {search} in {stack}")
    wait_until("the box to have the focus", lambda: session.active_window() == box)
    session.run(["xdotool", "key", "Return"])
    app.wait_unmapped(box)
    check(search in app.windows(SEARCH_TITLE), "the search window closed with the box")


def changed_bands(before, after, width):
    """How many separate bands of pixel rows differ between two captures of one width."""
    stride = 3 * width
    rows = [before[i:i + stride] != after[i:i + stride] for i in range(0, len(before), stride)]
    return sum(1 for i, changed in enumerate(rows) if changed and (i == 0 or not rows[i - 1]))


def case_view_keeps_place(session):
    # Deep in a long list, Move Down changes only the two entries it swaps on screen: the view
    # stays where it was instead of jumping back to the top.
    first, = long_wavs(session, "track-000.wav")
    entries = [first] + [session.work / f"track-{i:03}.wav" for i in range(1, 500)]
    _, _, app, main = open_m3u(session, entries)
    session.wait_painted(main)
    opened, width, height = session.capture(main)
    app.key(main, "alt+m", "End", *["Up"] * 10)  # entry 489 focused and alone selected
    # A slow start of the player can hold the keys back while the window still looks steady.
    wait_until("the list to scroll to its end", lambda: session.capture(main)[0] != opened)
    session.wait_painted(main)
    before, _, _ = session.capture(main)
    app.key(main, "ctrl+d")
    wait_until("the list to change", lambda: session.capture(main)[0] != before)
    session.wait_painted(main)
    after, _, _ = session.capture(main)
    # The status line at the bottom may take a length read meanwhile; the bands are counted
    # above it only.
    above_status = 3 * width * (height * 90 // 100)
    bands = changed_bands(before[:above_status], after[:above_status], width)
    check(bands == 1, f"{bands} separate bands of the list changed, not the one of the two "
                      "swapped entries")


CASES = {name[len("case_"):]: case for name, case in globals().items() if name.startswith("case_")}
# The cases that run on the session bus of dbus-run-session.
BUS_CASES = {"mpris_playerctl", "mpris_quit_asks"}
# The cases that run listora as an ordinary user (nobody), for whom file modes take effect.
USER_CASES = {"open_read_only", "settings_not_writable"}
NOBODY = 65534


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--listora", required=True)
    parser.add_argument("--case", required=True, choices=sorted(CASES))
    parser.add_argument("--artifacts")
    args = parser.parse_args()
    try:
        with Session(args.listora, args.artifacts, args.case,
                     bus=args.case in BUS_CASES,
                     user=NOBODY if args.case in USER_CASES else None) as session:
            CASES[args.case](session)
    except HarnessError as error:
        print(f"FAIL {args.case}: {error}")
        return 1
    print(f"PASS {args.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
