#include "WholeFile.h"

#include "Errors.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowErrno(int err, bool missingFolder = false)
{
    throw InOutError::FromErrno(err, missingFolder);
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }
    // Closes now so that a failing close is reported instead of lost.
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Returns 0 or the errno of the failing write.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

bool IsPipeOrSocket(mode_t mode)
{
    return S_ISFIFO(mode) || S_ISSOCK(mode);
}

// For a target the temporary file cannot stand in for: the bytes go straight into it.
// A pipe or a socket would hold the window until somebody read it, so it is refused.
void WriteInPlace(const std::string& target, std::string_view bytes)
{
    Descriptor file(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0)
        ThrowErrno(errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        ThrowErrno(errno);
    if (IsPipeOrSocket(status.st_mode))
        throw InOutError(ErrorAccessDenied);
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        ThrowErrno(errno);
    if (const int err = WriteAll(file.Get(), bytes))
        ThrowErrno(err);
    if (file.Close() != 0)
        ThrowErrno(errno);
}

// Creates a new, empty, hidden file beside `target`, its name after the target's; -1 with
// errno set when the folder takes no new file.
// A new file gets 0666 less the umask from the system itself; umask() cannot be read
// without being changed for every thread at once.
int CreateTemporary(const std::string& target, std::string& tempPath)
{
    constexpr std::size_t LongestName = 240;
    constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::string prefix = FolderOf(target) + "/." + NameOf(target).substr(0, LongestName) + ".tmp";

    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::minstd_rand random(static_cast<unsigned>(now.tv_nsec) ^ static_cast<unsigned>(::getpid()));
    std::uniform_int_distribution<std::size_t> letter(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix;
        for (int i = 0; i < 6; ++i)
            tempPath += Letters[letter(random)];
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Root passes every permission check of the system, yet a folder or file nobody may write
// to is one the player protected: the game reads the permission bits itself.
bool MayWrite(const std::string& path, const struct stat& status)
{
    return (status.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

bool FolderTakesNewFiles(const std::string& folder)
{
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && MayWrite(folder, status);
}

// Follows symbolic links from `path` to the name finally meant, which need not exist yet:
// saving through a link to a file not made yet makes that file and keeps the link.
// `status` is what that name holds, or nothing when it is not there.
std::string FinalTarget(const std::string& path, std::optional<struct stat>& status)
{
    constexpr int MostLinks = 40;
    std::string current = path;
    for (int hop = 0; hop < MostLinks; ++hop) {
        struct stat found {};
        if (::lstat(current.c_str(), &found) != 0) {
            if (errno != ENOENT)
                ThrowErrno(errno);
            status.reset();
            return current;
        }
        if (!S_ISLNK(found.st_mode)) {
            status = found;
            return current;
        }
        char link[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), link, sizeof link);
        if (length < 0)
            ThrowErrno(errno);
        if (static_cast<std::size_t>(length) == sizeof link)
            ThrowErrno(ENAMETOOLONG);
        std::string next(link, static_cast<std::size_t>(length));
        if (next.empty())
            ThrowErrno(ENOENT);
        current = next.front() == '/' ? next : FolderOf(current) + "/" + next;
    }
    ThrowErrno(ELOOP);
}

// A write past the process's file-size limit would end the program with SIGXFSZ; while
// this lives the write fails with EFBIG instead, and the save reports it.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &previous_);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &previous_, nullptr); }

private:
    struct sigaction previous_ {};
};

// Returns false, touching nothing, when the folder takes no new file.
bool ReplaceThroughTemporary(const std::string& target, std::string_view bytes, const struct stat* existing)
{
    std::string tempPath;
    Descriptor file(CreateTemporary(target, tempPath));
    if (file.Get() < 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return false;
        ThrowErrno(errno, true);
    }
    const auto fail = [&](int err) {
        file.Close();
        ::unlink(tempPath.c_str());
        ThrowErrno(err);
    };
    if (const int err = WriteAll(file.Get(), bytes))
        fail(err);
    if (::fsync(file.Get()) != 0)
        fail(errno);
    if (existing) {
        if (::fchmod(file.Get(), existing->st_mode & 07777) != 0)
            fail(errno);
        // Only root may give the file away; anybody else keeps the file as his own.
        if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())
            static_cast<void>(::fchown(file.Get(), existing->st_uid, existing->st_gid));
    }
    if (file.Close() != 0) {
        const int err = errno;
        ::unlink(tempPath.c_str());
        ThrowErrno(err);
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tempPath.c_str());
        ThrowErrno(err);
    }
    return true;
}

}

std::string SystemName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

std::string ReadWholeFile(const std::string& path, std::size_t limit)
{
    if (path.empty())
        throw InOutError(ErrorInvalidFilename);
    // Without O_NONBLOCK a pipe would hold the window in open() until a writer came.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0) {
        const int err = errno;
        ThrowErrno(err, err == ENOENT && !IsFolder(FolderOf(path)));
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        ThrowErrno(errno);
    // A device or a pipe may never end (/dev/zero) or never answer.
    if (!S_ISREG(status.st_mode))
        throw InOutError(ErrorAccessDenied);
    if (static_cast<std::uint64_t>(status.st_size) > limit)
        throw FileTooLargeError();

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // The file may grow while it is read.
        if (bytes.size() > limit)
            throw FileTooLargeError();
    }
    return bytes;
}

void WriteWholeFile(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        throw InOutError(ErrorInvalidFilename);
    const FileSizeSignalIgnored quiet;

    std::optional<struct stat> found;
    const std::string target = FinalTarget(path, found);
    if (!found) {
        const std::string folder = FolderOf(target);
        struct stat place {};
        if (::stat(folder.c_str(), &place) != 0 || !S_ISDIR(place.st_mode))
            throw InOutError(ErrorInvalidFilename);
        if (!MayWrite(folder, place) || !ReplaceThroughTemporary(target, bytes, nullptr))
            throw InOutError(ErrorAccessDenied);
        return;
    }
    const struct stat& status = *found;
    if (S_ISDIR(status.st_mode) || IsPipeOrSocket(status.st_mode))
        throw InOutError(ErrorAccessDenied);
    if (!S_ISREG(status.st_mode)) {
        WriteInPlace(target, bytes);
        return;
    }
    if (!MayWrite(target, status))
        throw InOutError(ErrorAccessDenied);
    // A file with other names keeps them all only when written in place; a folder that
    // takes no temporary file still lets the player write the file he may write.
    if (status.st_nlink > 1 || !FolderTakesNewFiles(FolderOf(target)) ||
        !ReplaceThroughTemporary(target, bytes, &status))
        WriteInPlace(target, bytes);
}
