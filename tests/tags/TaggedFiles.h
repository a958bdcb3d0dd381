#pragma once

#include <string>

namespace listora::test {

// Media files made with ffmpeg once per test run, in a folder of their own:
//   song.mp3   ID3v2 "Mp3 Söng" / "Mp3 Artist" / "Mp3 Album", track 3, 2 s
//   song.ogg   Vorbis "Ogg Song" / "Ogg Artist" / "Ogg Album", track 4, 3 s
//   song.flac  "Flac Song" / "Flac Artist" / "Side<TAB>A", track 5, 1 s
//   plain.mp3  no tags at all, 2 s
//   cut.flac   the first bytes of song.flac only
//   text.mp3   a line of text
//   fifo.mp3   a FIFO
//   folder.mp3 a folder
//   caf\xe9.mp3 song.mp3 under a name that is not UTF-8
// Empty when ffmpeg is missing or fails (the failure is reported to the running test).
const std::string& TaggedFolder();

std::string Tagged(const char* name);

} // namespace listora::test
