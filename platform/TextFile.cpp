#include "TextFile.h"

#include "Errors.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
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

// A device or a pipe cannot be renamed over: the player named it, so it gets the bytes.
void WriteInPlace(const std::string& target, std::string_view bytes)
{
    Descriptor file(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0)
        ThrowErrno(errno);
    if (const int err = WriteAll(file.Get(), bytes))
        ThrowErrno(err);
    if (file.Close() != 0)
        ThrowErrno(errno);
}

// Creates a new, empty, hidden file beside `target`, its name after the target's.
// A new file gets 0666 less the umask from the system itself; umask() cannot be read
// without being changed for every thread at once.
Descriptor CreateTemporary(const std::string& target, std::string& tempPath)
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
        if (fd >= 0)
            return Descriptor(fd);
        if (errno != EEXIST)
            ThrowErrno(errno, true);
    }
    ThrowErrno(EEXIST);
}

void ReplaceThroughTemporary(const std::string& target, std::string_view bytes, const struct stat* existing)
{
    std::string tempPath;
    Descriptor file = CreateTemporary(target, tempPath);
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
}

}

std::string ReadWholeFile(const std::string& path)
{
    if (path.empty())
        throw InOutError(ErrorInvalidFilename);
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        const int err = errno;
        ThrowErrno(err, err == ENOENT && !IsFolder(FolderOf(path)));
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        ThrowErrno(errno);
    if (S_ISDIR(status.st_mode))
        throw InOutError(ErrorAccessDenied);

    std::string bytes;
    if (S_ISREG(status.st_mode))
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
    }
    return bytes;
}

void WriteWholeFile(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        throw InOutError(ErrorInvalidFilename);

    // Saving over a link replaces the file it points to and keeps the link. A dangling
    // link or a new name is written beside the name given.
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    } else if (errno != ENOENT) {
        ThrowErrno(errno);
    }

    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT)
            ThrowErrno(errno);
        ReplaceThroughTemporary(target, bytes, nullptr);
        return;
    }
    if (S_ISDIR(status.st_mode))
        throw InOutError(ErrorAccessDenied);
    if (!S_ISREG(status.st_mode)) {
        WriteInPlace(target, bytes);
        return;
    }
    // Root passes every permission check of the system, yet a file nobody may write to
    // is one the player protected: the save refuses it like everybody else.
    if ((status.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
        throw InOutError(ErrorAccessDenied);
    ReplaceThroughTemporary(target, bytes, &status);
}
