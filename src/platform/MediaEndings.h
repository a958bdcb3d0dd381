#pragma once

#include "Paths.h"

#include <span>
#include <string_view>

namespace listora {

// The endings of the media files the player plays, without the dot. Windows style: the classic
// ten. On the host, also what its media framework plays with the plug-in packages the program
// installs: Ogg, Opus, FLAC, AAC, MP4, Matroska, WebM, QuickTime and WavPack files.
std::span<const std::string_view> PlayerEndings(PathStyle style);

} // namespace listora
