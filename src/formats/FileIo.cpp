#include "FileIo.h"

#include "Paths.h"
#include "RuntimeError.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace listora {

namespace {

enum class Op { OpenForReading, Read, Write };

// Error 67 has no name in ErrorNumber; it is the classic number all the same.
constexpr int kTooManyFiles = 67;

bool FolderExists(const std::string& path) {
    std::string folder = FolderOf(path, PathStyle::Posix);
    if (folder.empty()) {
        folder = ".";
    }
    struct stat st {};
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int NumberOf(int err, Op op, const std::string& path) {
    switch (err) {
    case ENOENT:
        return op == Op::OpenForReading && FolderExists(path) ? ErrorNumber::FileNotFound
                                                              : ErrorNumber::PathNotFound;
    case ENOTDIR:
        return ErrorNumber::PathNotFound;
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
        return ErrorNumber::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrorNumber::DiskFull;
    case EIO:
        return ErrorNumber::DeviceIoError;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return ErrorNumber::BadFileName;
    case EMFILE:
    case ENFILE:
        return kTooManyFiles;
    case ENOMEM:
        return ErrorNumber::OutOfMemory;
    default: // EACCES, EPERM, EROFS, EISDIR, ELOOP, ...
        return ErrorNumber::PathFileAccessError;
    }
}

const char* ClassicText(int number) {
    switch (number) {
    case ErrorNumber::OutOfMemory:
        return "Out of memory";
    case ErrorNumber::BadFileName:
        return "Bad file name";
    case ErrorNumber::FileNotFound:
        return "File not found";
    case ErrorNumber::DeviceIoError:
        return "Device I/O error";
    case ErrorNumber::DiskFull:
        return "Disk full";
    case kTooManyFiles:
        return "Too many files";
    case ErrorNumber::PermissionDenied:
        return "Permission denied";
    case ErrorNumber::PathNotFound:
        return "Path not found";
    default:
        return "Path/File access error";
    }
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

[[noreturn]] void Fail(int number, Op op, const std::string& path, const std::string& reason) {
    const char* verb = op == Op::OpenForReading ? "cannot open "
                       : op == Op::Read         ? "cannot read "
                                                : "cannot write ";
    std::string text = std::string(ClassicText(number)) + ": " + verb + Quoted(path);
    if (op == Op::OpenForReading) {
        text += " for reading";
    }
    throw RuntimeError(number, text + " (" + reason + ")");
}

[[noreturn]] void FailErrno(int err, Op op, const std::string& path) {
    Fail(NumberOf(err, op, path), op, path, std::strerror(err));
}

// Why a file that exists cannot be read or written as a playlist, or nullptr when it can.
const char* RefusedKind(const struct stat& st) {
    if (S_ISREG(st.st_mode)) {
        return nullptr;
    }
    if (S_ISDIR(st.st_mode)) {
        return "it is a folder";
    }
    if (S_ISFIFO(st.st_mode)) {
        return "it is a pipe, not a file";
    }
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        return "it is a device, not a file";
    }
    if (S_ISSOCK(st.st_mode)) {
        return "it is a socket, not a file";
    }
    return "it is not a regular file";
}

void RefuseIfNotRegular(const struct stat& st, Op op, const std::string& path) {
    if (const char* kind = RefusedKind(st)) {
        Fail(ErrorNumber::PathFileAccessError, op, path, kind);
    }
}

// A file descriptor closed when it goes away.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void WriteAllAt(int fd, std::string_view bytes, off_t offset, const std::string& path) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::pwrite(fd, data, left, offset);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            FailErrno(errno, Op::Write, path);
        }
        data += n;
        offset += n;
        left -= static_cast<size_t>(n);
    }
}

// Reads up to size bytes at offset, or at the file's position when offset is negative; 0 at
// the end of the file.
size_t ReadSome(int fd, char* buffer, size_t size, off_t offset, Op op, const std::string& path) {
    for (;;) {
        const ssize_t n = offset < 0 ? ::read(fd, buffer, size) : ::pread(fd, buffer, size, offset);
        if (n >= 0) {
            return static_cast<size_t>(n);
        }
        if (errno != EINTR) {
            FailErrno(errno, op, path);
        }
    }
}

// Copies every byte of `from` to `to` from their starts; `to` is cut to the same length.
void CopyContents(int from, int to, const std::string& path) {
    char buffer[65536];
    off_t offset = 0;
    while (const size_t n = ReadSome(from, buffer, sizeof buffer, offset, Op::Write, path)) {
        WriteAllAt(to, std::string_view(buffer, n), offset, path);
        offset += static_cast<off_t>(n);
    }
    if (::ftruncate(to, offset) != 0 || ::fsync(to) != 0) {
        FailErrno(errno, Op::Write, path);
    }
}

// A write that would make a file larger than the process may makes the kernel send SIGXFSZ,
// whose default ends the process; ignored, the write fails with EFBIG and is reported.
void IgnoreFileSizeSignal() {
    static const bool ignored = [] {
        struct sigaction action {};
        action.sa_handler = SIG_IGN;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGXFSZ, &action, nullptr) == 0;
    }();
    (void)ignored;
}

constexpr const char* kTemporaryPrefix = ".listora-";

std::string TemporaryName(const std::string& folder) {
    static thread_local std::mt19937_64 random([] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(now) ^
               static_cast<uint64_t>(getpid());
    }());
    char name[64];
    std::snprintf(name, sizeof name, "%s%lld-%012llx.tmp", kTemporaryPrefix,
                  static_cast<long long>(::getpid()),
                  static_cast<unsigned long long>(random() & 0xffffffffffffULL));
    return folder + name;
}

// Removes the temporaries in folder that a process which is gone left behind (a save killed half
// way); those of running processes, this one's among them, stay.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(".tmp")) {
            continue;
        }
        const std::string_view rest = name.substr(std::strlen(kTemporaryPrefix));
        long long pid = 0;
        const auto parsed = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (parsed.ec != std::errc() || *parsed.ptr != '-' || pid <= 0) {
            continue;
        }
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

bool IsAccessError(int err) {
    return err == EACCES || err == EPERM || err == EROFS;
}

// A temporary file: removed when it goes away unless Keep() was called.
class TemporaryFile {
public:
    // Creates a fresh file in folder with the given mode. With quietAccess, a folder this user
    // may not write gives an empty object instead of a failure.
    TemporaryFile(const std::string& folder, mode_t mode, const std::string& target,
                  bool quietAccess) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = TemporaryName(folder);
            fd_ = OpenRetrying(name_.c_str(), O_RDWR | O_CREAT | O_EXCL, mode);
            if (fd_ >= 0) {
                return;
            }
            if (errno != EEXIST) {
                const int err = errno;
                name_.clear();
                if (quietAccess && IsAccessError(err)) {
                    return;
                }
                FailErrno(err, Op::Write, target);
            }
        }
        name_.clear();
        FailErrno(EEXIST, Op::Write, target);
    }
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!kept_ && !name_.empty()) {
            ::unlink(name_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    explicit operator bool() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Name() const { return name_; }

    // Closes the file, reporting a failed close (a late write error on some file systems).
    void Close(const std::string& target) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) {
            FailErrno(errno, Op::Write, target);
        }
    }
    void Keep() { kept_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool kept_ = false;
};

void SyncFolder(const std::string& folder) {
    const int fd = OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd); // best effort: the rename is done, the data is on the disk
        ::close(fd);
    }
}

// Where an in-place save keeps the old bytes of a file: the backup, and, in the user's state
// folder, a note naming the file it belongs to ("" beside the file, whose own name says it).
struct SaveBackupPlace {
    std::string folder;
    std::string backup;
    std::string note;
};

SaveBackupPlace BackupBeside(const std::string& target) {
    const std::string folder = FolderOf(target, PathStyle::Posix);
    return {folder, folder + "." + FileTitleOf(target, PathStyle::Posix) + ".listora-backup", ""};
}

// A backup kept in a folder of the user's, named by a hash of the file's full path.
SaveBackupPlace BackupIn(std::string folder, const std::string& target) {
    uint64_t hash = 14695981039346656037ULL; // FNV-1a
    for (const char c : target) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    char name[24];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return {folder, folder + name + ".backup", folder + name + ".path"};
}

// Where the old bytes of target may be kept, in the order a save tries them: beside the file,
// in the user's state folder (~/.local/state/listora/backups/), and, where that cannot be
// written either, in a folder of the user's own below the temporary folder.
std::vector<SaveBackupPlace> BackupPlaces(const std::string& target) {
    std::vector<SaveBackupPlace> places{BackupBeside(target)};
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        places.push_back(BackupIn(std::string(state) + "/listora/backups/", target));
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        places.push_back(BackupIn(std::string(home) + "/.local/state/listora/backups/", target));
    }
    const char* tmp = std::getenv("TMPDIR");
    places.push_back(BackupIn(std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/listora-backups-" +
                                  std::to_string(::geteuid()) + "/",
                              target));
    return places;
}

// Whether the backup at place is there and belongs to target.
bool HoldsBackupOf(const SaveBackupPlace& place, const std::string& target) {
    struct stat st {};
    if (::lstat(place.backup.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    if (place.note.empty()) {
        return true;
    }
    const int fd = ::open(place.note.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    std::string named(target.size() + 1, '\0');
    const ssize_t n = ::read(fd, named.data(), named.size());
    ::close(fd);
    return n == static_cast<ssize_t>(target.size()) && named.compare(0, target.size(), target) == 0;
}

void MakeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
}

void RemoveBackup(const SaveBackupPlace& place) {
    if (::unlink(place.backup.c_str()) == 0) {
        if (!place.note.empty()) {
            ::unlink(place.note.c_str());
        }
        SyncFolder(place.folder);
    }
}

// The file that writing to path writes: path itself, or the end of its chain of symbolic links
// (which need not exist yet: a dangling link names the file to create). The look at each name
// is kept: at the end of the chain it is what stat() would say of path.
struct LinkEnd {
    std::string path;
    struct stat st {};
    int err = 0; // errno of that look, 0 when the file exists
};

LinkEnd LinkTarget(const std::string& path) {
    LinkEnd end{path};
    std::string& current = end.path;
    struct stat& st = end.st;
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(current.c_str(), &st) != 0) {
            end.err = errno;
            return end;
        }
        if (!S_ISLNK(st.st_mode)) {
            return end;
        }
        std::string destination(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), destination.data(), destination.size());
        if (n < 0) {
            FailErrno(errno, Op::Write, path);
        }
        destination.resize(static_cast<size_t>(n));
        if (destination.empty() || destination.front() != '/') {
            destination = FolderOf(current, PathStyle::Posix) + destination;
        }
        current = std::move(destination);
    }
    FailErrno(ELOOP, Op::Write, path);
}

// Writes bytes to temp, flushes it and renames it onto target, which is in folder; the errno of
// a failed rename, 0 when it is done.
int WriteAndRename(TemporaryFile& temp, const std::string& target, const std::string& folder,
                   const std::string& path, std::string_view bytes) {
    WriteAllAt(temp.Fd(), bytes, 0, path);
    if (::fsync(temp.Fd()) != 0) {
        FailErrno(errno, Op::Write, path);
    }
    temp.Close(path);
    if (::rename(temp.Name().c_str(), target.c_str()) != 0) {
        return errno;
    }
    temp.Keep();
    SyncFolder(folder);
    return 0;
}

// A new file: written beside its place under a temporary name and renamed into it.
void WriteNewFile(const std::string& target, const std::string& path, std::string_view bytes) {
    const std::string folder = FolderOf(target, PathStyle::Posix);
    TemporaryFile temp(folder, 0666, path, false);
    if (const int err = WriteAndRename(temp, target, folder, path, bytes)) {
        FailErrno(err, Op::Write, path);
    }
}

// The atomic replacement of an existing file with one name; false, with nothing changed, where
// it would not keep the file's owner or the folder may not be written.
bool ReplaceAtomically(const std::string& target, const struct stat& old, const std::string& path,
                       std::string_view bytes) {
    const std::string folder = FolderOf(target, PathStyle::Posix);
    TemporaryFile temp(folder, 0600, path, true);
    if (!temp) {
        return false;
    }
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(temp.Fd(), old.st_uid, old.st_gid) != 0) {
        return false;
    }
    if (::fchmod(temp.Fd(), old.st_mode & 07777) != 0) {
        FailErrno(errno, Op::Write, path);
    }
    const int err = WriteAndRename(temp, target, folder, path, bytes);
    if (err != 0 &&
        !IsAccessError(err)) { // a sticky folder keeps others' files from being replaced
        FailErrno(err, Op::Write, path);
    }
    return err == 0;
}

// Moves the flushed temporary onto name in folder, durably; false where the folder refuses it.
bool Publish(TemporaryFile& temp, const std::string& name, const std::string& folder,
             const std::string& path) {
    temp.Close(path);
    if (::rename(temp.Name().c_str(), name.c_str()) != 0) {
        if (IsAccessError(errno)) {
            return false;
        }
        FailErrno(errno, Op::Write, path);
    }
    temp.Keep();
    SyncFolder(folder);
    return true;
}

// Writes the file in place. Its old bytes first go to the save's backup (beside the file, else
// in the user's state folder), flushed before the first byte of the file changes and removed
// once the new bytes are flushed: a save killed at any moment leaves the old bytes whole in one
// of the two. A failed write puts them back at once; if even that fails, the backup stays and
// the error names it.
void WriteInPlace(int fd, const std::string& target, const struct stat& old,
                  const std::string& path, std::string_view bytes) {
    const Descriptor source(OpenRetrying(target.c_str(), O_RDONLY | O_NONBLOCK));
    if (source.Get() < 0) {
        const int err = errno;
        Fail(NumberOf(err, Op::Write, path), Op::Write, path,
             std::string("its previous contents cannot be read to keep them safe: ") +
                 std::strerror(err));
    }
    const std::vector<SaveBackupPlace> places = BackupPlaces(target);
    const SaveBackupPlace* place = nullptr;
    std::unique_ptr<TemporaryFile> copy;
    for (const SaveBackupPlace& candidate : places) {
        MakeFolders(candidate.folder);
        const bool last = &candidate == &places.back();
        copy = std::make_unique<TemporaryFile>(candidate.folder, 0600, path, !last);
        if (*copy) {
            place = &candidate;
            break;
        }
    }
    CopyContents(source.Get(), copy->Fd(), path);
    if (!place->note.empty()) {
        // Which file the backup belongs to, there before the backup itself.
        TemporaryFile note(place->folder, 0600, path, false);
        WriteAllAt(note.Fd(), target, 0, path);
        if (::fsync(note.Fd()) != 0) {
            FailErrno(errno, Op::Write, path);
        }
        Publish(note, place->note, place->folder, path);
    }
    if (!Publish(*copy, place->backup, place->folder, path)) {
        FailErrno(EACCES, Op::Write, path);
    }
    try {
#ifdef FALLOC_FL_KEEP_SIZE
        // Room for the new bytes first, so that a full disk mostly fails before any change.
        if (bytes.size() > static_cast<size_t>(old.st_size) &&
            ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
            errno != EOPNOTSUPP && errno != ENOSYS) {
            FailErrno(errno, Op::Write, path);
        }
#endif
        WriteAllAt(fd, bytes, 0, path);
        if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) {
            FailErrno(errno, Op::Write, path);
        }
    } catch (const RuntimeError& error) {
        try {
            const Descriptor backup(OpenRetrying(place->backup.c_str(), O_RDONLY));
            if (backup.Get() < 0) {
                FailErrno(errno, Op::Write, path);
            }
            CopyContents(backup.Get(), fd, path);
        } catch (const RuntimeError&) {
            throw RuntimeError(error.Number(), error.Description() +
                                                   "; the previous contents are kept in \"" +
                                                   place->backup + "\"");
        }
        RemoveBackup(*place);
        throw;
    }
    RemoveBackup(*place);
}

} // namespace

InputFile::InputFile(const std::string& path, uint64_t maxBytes)
    : path_(path), maxBytes_(maxBytes) {
    if (path.empty()) {
        Fail(ErrorNumber::BadFileName, Op::OpenForReading, path_, "the name is empty");
    }
    // Looked at before opening: opening a pipe waits for a writer, and opening a device may act
    // on it.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        FailErrno(errno, Op::OpenForReading, path_);
    }
    RefuseIfNotRegular(st, Op::OpenForReading, path_);
    // Without waiting all the same, should the name have been swapped for a pipe meanwhile.
    fd_ = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) {
        FailErrno(errno, Op::OpenForReading, path_);
    }
    if (::fstat(fd_, &st) != 0) {
        const int err = errno;
        ::close(fd_);
        FailErrno(err, Op::OpenForReading, path_);
    }
    if (RefusedKind(st)) {
        ::close(fd_);
        RefuseIfNotRegular(st, Op::OpenForReading, path_);
    }
    size_ = static_cast<uint64_t>(st.st_size);
    if (size_ > maxBytes_) {
        ::close(fd_);
        FailTooLarge(size_);
    }
}

InputFile::~InputFile() {
    ::close(fd_);
}

void InputFile::FailTooLarge(uint64_t size) const {
    const std::string measure = size > maxBytes_
                                    ? std::to_string(size) + " bytes long"
                                    : "longer than " + std::to_string(maxBytes_) + " bytes";
    throw RuntimeError(ErrorNumber::Overflow,
                       "Overflow: \"" + path_ + "\" is " + measure +
                           ", more than any playlist of 32767 entries can be (" +
                           std::to_string(maxBytes_) + " bytes); it is not read");
}

FileBytes InputFile::ReadAll() {
    // One byte more than the size, so that the end of the file shows in the second read; the
    // size of some files (those of /proc) is 0 whatever they hold.
    size_t capacity = static_cast<size_t>(size_) + 1;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    size_t filled = 0;
    for (;;) {
        if (filled == capacity) {
            if (filled > maxBytes_) {
                FailTooLarge(filled);
            }
            const size_t larger =
                std::min<uint64_t>(std::max<size_t>(65536, capacity * 2), maxBytes_ + 1);
            std::unique_ptr<char[]> grown(new char[larger]);
            std::memcpy(grown.get(), buffer.get(), filled);
            buffer = std::move(grown);
            capacity = larger;
        }
        const size_t n =
            ReadSome(fd_, buffer.get() + filled, capacity - filled, -1, Op::Read, path_);
        if (n == 0) {
            break;
        }
        filled += n;
    }
    return FileBytes(std::move(buffer), filled);
}

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
    IgnoreFileSizeSignal();
    const LinkEnd end = LinkTarget(path);
    const std::string& target = end.path;
    const struct stat& st = end.st;
    if (end.err != 0) {
        if (end.err != ENOENT) {
            FailErrno(end.err, Op::Write, path);
        }
        RemoveStaleTemporaries(FolderOf(target, PathStyle::Posix));
        WriteNewFile(target, path, bytes);
        return;
    }
    RefuseIfNotRegular(st, Op::Write, path);
    RemoveStaleTemporaries(FolderOf(target, PathStyle::Posix));
    // A backup of an interrupted save holds the only whole copy of the old bytes: never lost
    // under a second save.
    if (const std::optional<std::string> backup = SaveBackupOf(path)) {
        Fail(ErrorNumber::PathFileAccessError, Op::Write, path,
             "an earlier save of it was interrupted, and its previous contents are kept in \"" +
                 *backup + "\"; open it in Listora to restore them, or remove that file");
    }
    // The file itself must be writable: the rename would replace a protected file all the same.
    const Descriptor file(OpenRetrying(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        FailErrno(errno, Op::Write, path);
    }
    if (st.st_nlink == 1 && ReplaceAtomically(target, st, path, bytes)) {
        return;
    }
    WriteInPlace(file.Get(), target, st, path, bytes);
}

std::optional<std::string> SaveBackupOf(const std::string& path) {
    const LinkEnd end = LinkTarget(path);
    for (const SaveBackupPlace& place : BackupPlaces(end.path)) {
        if (HoldsBackupOf(place, end.path)) {
            return place.backup;
        }
    }
    return std::nullopt;
}

void RestoreSaveBackup(const std::string& path) {
    IgnoreFileSizeSignal();
    const LinkEnd end = LinkTarget(path);
    for (const SaveBackupPlace& place : BackupPlaces(end.path)) {
        if (!HoldsBackupOf(place, end.path)) {
            continue;
        }
        const Descriptor backup(OpenRetrying(place.backup.c_str(), O_RDONLY | O_NONBLOCK));
        if (backup.Get() < 0) {
            FailErrno(errno, Op::Read, place.backup);
        }
        // In place, as the interrupted save wrote: links and hard links stay as they were.
        const Descriptor file(
            OpenRetrying(end.path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK, 0666));
        if (file.Get() < 0) {
            FailErrno(errno, Op::Write, path);
        }
        CopyContents(backup.Get(), file.Get(), path);
        RemoveBackup(place);
        return;
    }
}

void DiscardSaveBackup(const std::string& path) {
    const LinkEnd end = LinkTarget(path);
    for (const SaveBackupPlace& place : BackupPlaces(end.path)) {
        if (HoldsBackupOf(place, end.path)) {
            RemoveBackup(place);
        }
    }
}

} // namespace listora
