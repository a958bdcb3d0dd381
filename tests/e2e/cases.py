"""Whole-program cases: the built listora under Xvfb and openbox, driven by real key presses.

Usage: cases.py --listora PATH --case NAME [--artifacts DIR]
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import DEFAULT_TIMEOUT, HarnessError, Session, wait_until, write_wav  # noqa: E402

APP_TITLE = "Listora 1.4"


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
    app.key(main, "alt+s", "l", "alt+m", "Return")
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
    # Ctrl+S rewrites the opened file from the list: junk written over it after the open is
    # replaced by exactly the bytes that were read.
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
    # A missing file gives the error box and then the open failure, both before the window shows.
    missing = session.work / "none.m3u"
    app = session.start(missing)
    first = app.wait_window(APP_TITLE)
    check(not app.windows("Listora"), "the main window showed before the first box")
    app.key(first, "Return")
    app.wait_unmapped(first)
    second = app.wait_window(APP_TITLE, exclude=(first,))
    check(not app.windows("Listora"), "the main window showed before the second box")
    app.key(second, "Return")
    main = app.wait_main_window()
    check(app.title(main) == "Listora", f'main window titled "{app.title(main)}"')
    check(not app.windows(APP_TITLE), "a box is still open after the main window showed")

    # A file that reads but has no playlist ending gives only the open failure.
    text = session.work / "list.txt"
    text.write_bytes(b"/a.wav\r\n")
    app = session.start(text)
    box = app.wait_window(APP_TITLE)
    check(not app.windows("Listora"), "the main window showed before the box")
    app.key(box, "Return")
    app.wait_main_window()
    check(not app.windows(APP_TITLE), "a second box followed an unrecognised ending")


CASES = {name[len("case_"):]: case for name, case in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--listora", required=True)
    parser.add_argument("--case", required=True, choices=sorted(CASES))
    parser.add_argument("--artifacts")
    args = parser.parse_args()
    try:
        with Session(args.listora, args.artifacts, args.case) as session:
            CASES[args.case](session)
    except HarnessError as error:
        print(f"FAIL {args.case}: {error}")
        return 1
    print(f"PASS {args.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
