/*
 * Walks a folder through one open directory stream, which the constructor opens and the destructor
 * closes. Next hands out the entries one at a time, and TargetKind resolves a link relative to
 * that same stream, not by a path built from the folder's name. Failures on the folder itself go
 * through ThrowFolderError, while an entry that cannot be examined is just reported as Other.
 */
#include "DirectoryReader.h"

#include "RuntimeError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

EntryKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return EntryKind::File;
    }
    if (S_ISDIR(mode)) {
        return EntryKind::Folder;
    }
    return S_ISLNK(mode) ? EntryKind::Link : EntryKind::Other;
}

EntryKind KindOfType(unsigned char type) {
    switch (type) {
    case DT_REG:
        return EntryKind::File;
    case DT_DIR:
        return EntryKind::Folder;
    case DT_LNK:
        return EntryKind::Link;
    default:
        return EntryKind::Other;
    }
}

} // namespace

void ThrowFolderError(int err, const std::string& folder) {
    // These defaults stand for every errno value the switch does not list.
    int number = ErrorNumber::PathFileAccessError;
    const char* text = "Path/File access error";
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        number = ErrorNumber::PathNotFound;
        text = "Path not found";
        break;
    case EACCES:
    case EPERM:
        number = ErrorNumber::PermissionDenied;
        text = "Permission denied";
        break;
    case EIO:
        number = ErrorNumber::DeviceIoError;
        text = "Device I/O error";
        break;
    case ENAMETOOLONG:
        number = ErrorNumber::BadFileName;
        text = "Bad file name or number";
        break;
    default:
        break;
    }
    throw RuntimeError(number, std::string(text) + ": cannot read the folder \"" + folder + "\" (" +
                                   std::strerror(err) + ")");
}

DirectoryReader::DirectoryReader(const std::string& folder) : folder_(folder) {
    // O_DIRECTORY makes a regular file fail with ENOTDIR, reported as "Path not found".
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        ThrowFolderError(errno, folder_);
    }
    dir_ = fdopendir(fd);
    if (!dir_) {
        // Saved first because close may change errno. The descriptor must be closed here:
        // fdopendir did not take it over, and the destructor does not run when the constructor
        // throws.
        const int err = errno;
        close(fd);
        ThrowFolderError(err, folder_);
    }
}

DirectoryReader::~DirectoryReader() {
    closedir(dir_);
}

bool DirectoryReader::Next(std::string_view& name, EntryKind& kind) {
    // readdir returns null both at the end and on failure; only an errno cleared beforehand tells
    // them apart.
    errno = 0;
    const dirent* entry = readdir(dir_);
    if (!entry) {
        if (errno != 0) {
            ThrowFolderError(errno, folder_);
        }
        return false;
    }
    name = entry->d_name;
    if (entry->d_type != DT_UNKNOWN) {
        kind = KindOfType(entry->d_type);
        return true;
    }
    struct stat info;
    // Without AT_SYMLINK_NOFOLLOW a link would be reported as its target's kind, never as Link.
    if (fstatat(dirfd(dir_), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        // Gone between listing and looking: nothing to find there.
        kind = EntryKind::Other;
        return true;
    }
    kind = KindOfMode(info.st_mode);
    return true;
}

EntryKind DirectoryReader::TargetKind(std::string_view name) const {
    // A string_view need not end in a null character, which fstatat requires.
    const std::string path(name);
    struct stat info;
    if (fstatat(dirfd(dir_), path.c_str(), &info, 0) != 0) {
        return EntryKind::Other;
    }
    return KindOfMode(info.st_mode);
}

} // namespace listora
