#include "WholeFile.h"

#include "Errors.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <deque>
#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/resource.h>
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

// Returns 0 or the errno of the failing write; the bytes go to `offset` on.
int WriteAllAt(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return 0;
}

// Makes sure the file at `fd`, `oldLength` bytes long, has the blocks for all of `bytes`
// without changing any of its first `oldLength` bytes; returns 0 or the errno of the failure,
// after which the file may be longer than it was.
int ReserveSpace(int fd, off_t oldLength, std::string_view bytes)
{
    const auto length = static_cast<off_t>(bytes.size());
    if (::fallocate(fd, 0, 0, length) == 0)
        return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    // A file system without fallocate (ext2, an old NFS server) takes a block at the first
    // write into it. The earlier file's blocks are its own already, so only the part past
    // its end needs new ones: the new text's tail goes there first, synced, because a
    // server may report a full disk only then.
    if (length <= oldLength)
        return 0;
    if (const int err = WriteAllAt(fd, bytes.substr(static_cast<std::size_t>(oldLength)), oldLength))
        return err;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Writes `bytes` over the regular file at `fd` so that a file-size limit or a full disk
// leaves the earlier text whole: nothing of it changes until the whole new text is sure to
// fit, and the file is cut to its new length only at the end. A crash or an I/O error in
// the middle of the write can still leave it part old, part new.
void OverwriteRegularFile(int fd, off_t oldLength, std::string_view bytes)
{
    const auto length = static_cast<off_t>(bytes.size());
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(length) > limit.rlim_cur)
        ThrowErrno(EFBIG);
    if (length > 0) {
        if (const int err = ReserveSpace(fd, oldLength, bytes)) {
            // A reservation cut short may have lengthened the file.
            struct stat now {};
            if (::fstat(fd, &now) == 0 && now.st_size != oldLength)
                static_cast<void>(::ftruncate(fd, oldLength));
            ThrowErrno(err);
        }
    }
    if (const int err = WriteAllAt(fd, bytes, 0))
        ThrowErrno(err);
    if (::ftruncate(fd, length) != 0 || ::fsync(fd) != 0)
        ThrowErrno(errno);
}

// For a target the temporary file cannot stand in for: the bytes go straight into it.
// `expected` is what the save found under that name; anything else put there since is
// refused, and so is a link. A pipe or a socket would hold the window until somebody read
// it, so it is refused too.
void WriteInPlace(const std::string& target, std::string_view bytes, const struct stat& expected)
{
    Descriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (file.Get() < 0)
        ThrowErrno(errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        ThrowErrno(errno);
    if (status.st_dev != expected.st_dev || status.st_ino != expected.st_ino || IsPipeOrSocket(status.st_mode))
        throw InOutError(ErrorAccessDenied);
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        ThrowErrno(errno);
    if (S_ISREG(status.st_mode))
        OverwriteRegularFile(file.Get(), status.st_size, bytes);
    else if (const int err = WriteAll(file.Get(), bytes))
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

// Whether `owner`'s entry in `folder` may have been put there by another user to catch the
// player's save: the folder is sticky and anybody may write into it, like /tmp, and neither
// the player nor the folder's owner owns the entry. Checked by the game itself, since the
// system's own guard (fs.protected_symlinks, fs.protected_regular) may be off.
bool PlantedByAnotherUser(const std::string& folder, uid_t owner)
{
    if (owner == ::geteuid())
        return false;
    struct stat place {};
    if (::stat(folder.c_str(), &place) != 0)
        return true;
    const bool shared = (place.st_mode & S_ISVTX) != 0 && (place.st_mode & S_IWOTH) != 0;
    return shared && owner != place.st_uid;
}

// The names of `path` between its slashes, put in front of `pending`; a path that ends in
// a slash, or is only slashes, ends in "." so that it still names a folder.
void PutNamesFirst(const std::string& path, std::deque<std::string>& pending)
{
    std::deque<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (names.empty() || path.back() == '/')
        names.push_back(".");
    pending.insert(pending.begin(), names.begin(), names.end());
}

std::string Joined(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Follows symbolic links, in the folders of `path` as in its last name, to the name finally
// meant, which need not exist yet: saving through a link to a file not made yet makes that
// file and keeps the link. A link planted by another user is never followed ("File access
// denied"). `status` is what that name holds, or nothing when it is not there.
std::string FinalTarget(const std::string& path, std::optional<struct stat>& status)
{
    constexpr int MostLinks = 40;
    int links = 0;
    std::deque<std::string> pending;
    PutNamesFirst(path, pending);
    // Every folder in `reached` is a real folder, no link, so ".." after it means its parent.
    std::string reached = path.front() == '/' ? "/" : "";
    while (!pending.empty()) {
        const std::string current = Joined(reached, pending.front());
        pending.pop_front();
        struct stat found {};
        if (::lstat(current.c_str(), &found) != 0) {
            const int err = errno;
            if (err == ENOENT && pending.empty()) {
                status.reset();
                return current;
            }
            ThrowErrno(err, err == ENOENT);
        }
        if (S_ISLNK(found.st_mode)) {
            if (++links > MostLinks)
                ThrowErrno(ELOOP);
            if (PlantedByAnotherUser(reached.empty() ? "." : reached, found.st_uid))
                throw InOutError(ErrorAccessDenied);
            char link[PATH_MAX];
            const ssize_t length = ::readlink(current.c_str(), link, sizeof link);
            if (length < 0)
                ThrowErrno(errno);
            if (static_cast<std::size_t>(length) == sizeof link)
                ThrowErrno(ENAMETOOLONG);
            if (length == 0)
                ThrowErrno(ENOENT);
            const std::string next(link, static_cast<std::size_t>(length));
            if (next.front() == '/')
                reached = "/";
            PutNamesFirst(next, pending);
            continue;
        }
        if (pending.empty()) {
            status = found;
            return current;
        }
        if (!S_ISDIR(found.st_mode))
            ThrowErrno(ENOTDIR);
        reached = current;
    }
    ThrowErrno(ENOENT);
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
        WriteInPlace(target, bytes, status);
        return;
    }
    if (!MayWrite(target, status) || PlantedByAnotherUser(FolderOf(target), status.st_uid))
        throw InOutError(ErrorAccessDenied);
    // A file with other names keeps them all only when written in place; a folder that
    // takes no temporary file still lets the player write the file he may write.
    if (status.st_nlink > 1 || !FolderTakesNewFiles(FolderOf(target)) ||
        !ReplaceThroughTemporary(target, bytes, &status))
        WriteInPlace(target, bytes, status);
}
