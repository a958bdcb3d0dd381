#include "FileIo.h"

#include "Paths.h"
#include "RuntimeError.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

enum class Op { OpenForReading, Read, Write };

// Error 7 and 67 have no name in ErrorNumber; they are the classic numbers all the same.
constexpr int kOutOfMemory = 7;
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
        return kOutOfMemory;
    default: // EACCES, EPERM, EROFS, EISDIR, ELOOP, ...
        return ErrorNumber::PathFileAccessError;
    }
}

const char* ClassicText(int number) {
    switch (number) {
    case kOutOfMemory:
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

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            FailErrno(errno, Op::Write, path);
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
}

std::string TemporaryName(const std::string& folder) {
    static thread_local std::mt19937_64 random([] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(now) ^
               static_cast<uint64_t>(getpid());
    }());
    char name[40];
    std::snprintf(name, sizeof name, ".listora-%012llx.tmp",
                  static_cast<unsigned long long>(random() & 0xffffffffffffULL));
    return folder + name;
}

// The temporary file of one replacement: removed unless the rename took it.
class TemporaryFile {
public:
    TemporaryFile(const std::string& folder, const std::string& target) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = TemporaryName(folder);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                return;
            }
            if (errno != EEXIST) {
                FailErrno(errno, Op::Write, target);
            }
        }
        FailErrno(EEXIST, Op::Write, target);
    }
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_) {
            ::unlink(name_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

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
    void Renamed() { renamed_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool renamed_ = false;
};

void SyncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // best effort: the rename is done, the data is on the disk
        ::close(fd);
    }
}

} // namespace

InputFile::InputFile(const std::string& path) : path_(path) {
    if (path.empty()) {
        Fail(ErrorNumber::BadFileName, Op::OpenForReading, path_, "the name is empty");
    }
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        FailErrno(errno, Op::OpenForReading, path_);
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        const int err = errno;
        ::close(fd_);
        FailErrno(err, Op::OpenForReading, path_);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd_);
        Fail(ErrorNumber::PathFileAccessError, Op::OpenForReading, path_, "it is a folder");
    }
    sizeHint_ = S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : 0;
}

InputFile::~InputFile() {
    ::close(fd_);
}

FileBytes InputFile::ReadAll() {
    // One byte more than the size, so that the end of the file shows in the second read.
    size_t capacity = static_cast<size_t>(sizeHint_) + 1;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    size_t filled = 0;
    for (;;) {
        if (filled == capacity) { // the file grew, or its size was unknown
            const size_t larger = capacity < 65536 ? 65536 : capacity * 2;
            std::unique_ptr<char[]> grown(new char[larger]);
            std::memcpy(grown.get(), buffer.get(), filled);
            buffer = std::move(grown);
            capacity = larger;
        }
        const ssize_t n = ::read(fd_, buffer.get() + filled, capacity - filled);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            FailErrno(errno, Op::Read, path_);
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<size_t>(n);
    }
    return FileBytes(std::move(buffer), filled);
}

void ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    // A link is followed: the file it names is replaced, the link stays a link.
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    bool exists = false;
    if (::stat(target.c_str(), &st) == 0) {
        exists = true;
        if (S_ISDIR(st.st_mode)) {
            Fail(ErrorNumber::PathFileAccessError, Op::Write, path, "it is a folder");
        }
        if (!S_ISREG(st.st_mode)) {
            Fail(ErrorNumber::PathFileAccessError, Op::Write, path, "it is not a regular file");
        }
    } else if (errno != ENOENT) {
        FailErrno(errno, Op::Write, path);
    }

    const std::string folder = FolderOf(target, PathStyle::Posix);
    TemporaryFile temp(folder, path);
    if (exists) {
        // The new file takes the place of the old one: same permission bits, same owner where
        // we may set it. Failures here leave the temporary file's defaults, nothing worse.
        (void)::fchmod(temp.Fd(), st.st_mode & 07777);
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            (void)::fchown(temp.Fd(), st.st_uid, st.st_gid);
        }
    }
    WriteAll(temp.Fd(), bytes, path);
    if (::fsync(temp.Fd()) != 0) {
        FailErrno(errno, Op::Write, path);
    }
    temp.Close(path);
    if (::rename(temp.Name().c_str(), target.c_str()) != 0) {
        FailErrno(errno, Op::Write, path);
    }
    temp.Renamed();
    SyncFolder(folder);
}

} // namespace listora
