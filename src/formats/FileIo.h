#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

// A regular file opened for reading; closed when the object goes away.
class InputFile {
public:
    // Opens path for reading without ever waiting on it. Fails, before reading a byte, for a
    // missing or unreadable file, for anything that is not a regular file (a folder, a pipe, a
    // device, a socket) and for a file larger than maxBytes.
    InputFile(const std::string& path, uint64_t maxBytes);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Every byte of the file, read at once. Fails when the file grew beyond maxBytes.
    FileBytes ReadAll();

private:
    [[noreturn]] void FailTooLarge(uint64_t size) const;

    std::string path_;
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t maxBytes_ = 0;
};

// Replaces the contents of the file at path by bytes, so that a failure at any point leaves the
// previous contents as they were and is reported (the file-size signal is ignored, so a size
// limit fails like a full disk).
//
// Symbolic links are followed: the file they name is written and the links stay; a dangling
// link creates the file it names. A file the user may not write is refused (75, "Permission
// denied") and left untouched; so is anything that is not a regular file. Wherever it can, the
// replacement is atomic: a temporary file beside the real one, flushed and renamed over it, with
// the old file's mode and owner. Where a rename would lose something (further hard links, an
// owner this user cannot give, a folder this user may not write), the file is written in place
// after a flushed copy of its old bytes, which puts them back if the write fails.
//
// Such an in-place write first keeps the old bytes in a backup beside the file (or in the user's
// state folder, ~/.local/state/listora/backups, when its folder takes no new file), flushed
// before the file changes and removed once the new bytes are flushed; a save killed in between
// leaves it for SaveBackupOf to find, and a later save of that file is refused until it is
// restored or discarded. Temporaries carry the process id of their save; each save removes those
// left in its folder by processes that are gone.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

// The backup an interrupted in-place save of path left, if any.
std::optional<std::string> SaveBackupOf(const std::string& path);
// Writes the backup's bytes into the file (in place) and removes the backup.
void RestoreSaveBackup(const std::string& path);
// Removes the backup: the file stays as it is.
void DiscardSaveBackup(const std::string& path);

} // namespace listora
