#include "FileTags.h"

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tfilestream.h>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace listora {

namespace {

FileStamp StampOf(const struct stat& info) {
    return {static_cast<int64_t>(info.st_size),
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// A path holding a NUL byte would name a shorter one.
bool LookAt(const std::string& path, struct stat& info) {
    return path.find('\0') == std::string::npos && stat(path.c_str(), &info) == 0;
}

// Some TagLib builds report damaged files on stderr; the reader says nothing.
class SilentDebugListener final : public TagLib::DebugListener {
public:
    void printMessage(const TagLib::String&) override {}
};

void SilenceTagLib() {
    static SilentDebugListener listener;
    [[maybe_unused]] static const bool silenced = (TagLib::setDebugListener(&listener), true);
}

// An opened, checked descriptor handed to TagLib, so that the file it reads is the one checked.
// It carries the path's name because TagLib picks the format by the name's ending first.
class CheckedFileStream final : public TagLib::FileStream {
public:
    CheckedFileStream(int descriptor, const std::string& path)
        : TagLib::FileStream(descriptor, true), path_(path) {}

    TagLib::FileName name() const override { return path_.c_str(); }

private:
    const std::string& path_;
};

std::string Utf8(const TagLib::String& text) {
    return text.to8Bit(true);
}

// Reads the opened regular file into result; the stream owns the descriptor once it is open.
void ReadOpened(int descriptor, TagResult& result) {
    CheckedFileStream stream(descriptor, result.path);
    if (!stream.isOpen()) {
        close(descriptor);
        return;
    }
    // Average costs no more than Fast for MP3, Ogg and FLAC and is as exact for them.
    const TagLib::FileRef file(&stream, true, TagLib::AudioProperties::Average);
    if (file.isNull()) {
        return;
    }
    const TagLib::Tag* tag = file.tag();
    const TagLib::AudioProperties* audio = file.audioProperties();
    const bool hasAudio = audio && audio->sampleRate() > 0;
    // TagLib takes any file named .mp3 as MPEG: one with neither sound nor tags is no media.
    if (!hasAudio && (!tag || tag->isEmpty())) {
        return;
    }
    result.readable = true;
    if (tag) {
        result.tags.title = Utf8(tag->title());
        result.tags.artist = Utf8(tag->artist());
        result.tags.album = Utf8(tag->album());
        result.tags.track = static_cast<int>(std::min<unsigned>(tag->track(), INT_MAX));
    }
    if (hasAudio) {
        result.tags.lengthMs = audio->lengthInMilliseconds();
    }
}

// The read of both public functions; `known` null: read whatever the stamp. The path moves into
// the answer, so that a long list of requests is not copied over again.
std::optional<TagResult> Read(std::string path, const FileStamp* known) {
    TagResult result;
    struct stat info {};
    const bool there = LookAt(path, info);
    result.stamp = there ? StampOf(info) : kNoFileStamp;
    if (known && *known == result.stamp) {
        return std::nullopt;
    }
    result.path = std::move(path);
    if (!there || !S_ISREG(info.st_mode)) {
        return result;
    }
    // O_NONBLOCK: should the name have become a FIFO since the look above, opening it returns
    // at once, and the second look refuses it.
    const int descriptor = open(result.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return result;
    }
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return result;
    }
    result.stamp = StampOf(info);
    SilenceTagLib();
    try {
        ReadOpened(descriptor, result);
    } catch (...) {
        // A file TagLib cannot take (or memory running out on it) is one without tags.
        result.readable = false;
        result.tags = {};
    }
    return result;
}

} // namespace

TagResult ReadTagsOfFile(const std::string& path) {
    return *Read(path, nullptr);
}

std::optional<TagResult> ReadTagsIfChanged(std::string path, const FileStamp& known) {
    return Read(std::move(path), &known);
}

} // namespace listora
