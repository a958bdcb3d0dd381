#pragma once

#include <string>
#include <vector>

namespace listora::bench {

// The full paths of `count` tagged media files below folder, a third each MP3 (ID3v2), Ogg
// Vorbis and FLAC, copies of a few dozen distinct files made with ffmpeg. They are made at the
// first call and kept, so later runs start at once. Throws std::runtime_error when ffmpeg fails.
std::vector<std::string> TaggedMediaFiles(const std::string& folder, int count);

} // namespace listora::bench
