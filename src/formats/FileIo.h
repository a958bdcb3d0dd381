#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace listora {

// Whole-file input and output with failures as RuntimeErrors in the classic numbering
// (53 file not found, 76 path not found, 75 path/file access error, 61 disk full, 57 device
// I/O error, ...); each description names the file and the system's reason.

// The bytes of a whole file (not zero-filled before the read: reading is the only write).
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(std::unique_ptr<char[]> data, size_t size) : data_(std::move(data)), size_(size) {}
    std::string_view View() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
};

// A file opened for reading; closed when the object goes away.
class InputFile {
public:
    // Opens path for reading. Fails for a missing file, a folder, an unreadable file.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Every byte from the current position to the end of the file, read at once.
    FileBytes ReadAll();

private:
    std::string path_;
    int fd_ = -1;
    long long sizeHint_ = 0;
};

// Replaces the file at path by bytes atomically: the bytes go to a fresh temporary file in the
// same folder, which is flushed to the disk and renamed over path. A symbolic link is followed,
// so the file it names is replaced and the link stays. An existing file keeps its permission
// bits. On any failure the previous file is as it was and the temporary file is gone.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);

} // namespace listora
