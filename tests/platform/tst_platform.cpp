/*
 * Tests the platform layer of the game: error numbers and texts, whole-file reads and saves, BMP
 * loading and drawing, the code page, guarded handlers and the dialog boxes. Each group of checks
 * is a QObject whose private slots QTest runs in order, calling init before and cleanup after
 * every slot. All groups share one Application built over a ScriptedDialogs in main, so an
 * exception that escapes an event is recorded there rather than shown. The save tests work in a
 * fresh temporary folder per slot and check the contents, modes and entries left behind. The file
 * helpers and BMP builders at the top make the inputs these tests need.
 */
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/CodePageValidator.h"
#include "platform/Errors.h"
#include "platform/Guard.h"
#include "platform/QtDialogs.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WholeFile.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `action` and returns a copy of the exception it throws when that exception is an Error; an
// exception of any other type still propagates, and a normal return gives nullopt.
template <typename Error>
std::optional<Error> Caught(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

// Creates or empties `path` and writes `bytes` into it, checking both steps with QTest macros.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty file compare
// alike here.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries are included so that a leftover temporary, a socket or a pipe still
// shows; sorting by name lets a whole listing be compared with one QStringList.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Uses lstat, so a symbolic link reports its own type and not its target's; 0 when the path cannot
// be examined, which fails every S_IS test.
mode_t ModeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(SystemName(path).c_str(), &status) == 0 ? status.st_mode : 0;
}

// Lowers one of the process's soft limits for the life of a test step.
class LimitLowered {
public:
    // Only the soft limit changes, so the hard limit saved by getrlimit can restore it later.
    LimitLowered(int resource, rlim_t limit) : resource_(resource)
    {
        ::getrlimit(resource_, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        ok_ = ::setrlimit(resource_, &lowered) == 0;
    }
    // Restores the saved limits whether or not lowering them worked, once the object goes out of
    // scope.
    ~LimitLowered() { ::setrlimit(resource_, &saved_); }
    // Tests check this before relying on the lowered limit.
    bool Ok() const { return ok_; }

private:
    int resource_;
    rlimit saved_ {};
    bool ok_ = false;
};

// Runs `action` in a child process, so that its limits and signals never reach the test
// process; returns the child's exit code, or 128 + the signal that ended it.
int InChild(const std::function<int()>& action)
{
    // The child runs `action` and leaves with _exit, so no destructors or Qt cleanup of the copied
    // test process run in it.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(action());
    int status = 0;
    // A failed fork or wait gives -1, which no action result or signal code can equal.
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    // A child killed by a signal gives 128 plus the signal number, so a save ended by SIGXFSZ
    // never reads as an error number.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The error number of a save of `bytes` to `path`, 0 when it succeeds.
int SaveError(const QString& path, const std::string& bytes)
{
    // Any exception other than InOutError propagates out of this helper.
    const auto error = Caught<InOutError>([&] { WriteWholeFile(SystemName(path), bytes); });
    return error ? error->Number() : 0;
}

// A file system of 1 KiB blocks, 1 MiB in all, in an image file and mounted for the life of
// a test step. A tmpfs allocates whole pages and would hide a save that fits the disk only
// in part.
class SmallDisk {
public:
    // The image file is 1 << 20 bytes, 1 MiB, and holds the whole file system.
    SmallDisk(const QString& image, const QString& mountPoint, const QString& type) : mountPoint_(mountPoint)
    {
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(1 << 20)) {
            problem_ = QStringLiteral("no image file");
            return;
        }
        file.close();
        // -b 1024 gives 1 KiB blocks, -m 0 keeps no blocks for root so every block counts as free,
        // -q quiets mkfs and -F lets it format a plain file.
        QStringList format{QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-b"), QStringLiteral("1024"),
                           QStringLiteral("-m"), QStringLiteral("0")};
        // An ext4 journal would take a large share of the 1 MiB, so it is turned off.
        if (type == QStringLiteral("ext4"))
            format << QStringLiteral("-O") << QStringLiteral("^has_journal");
        // Each failure leaves mounted_ false, so Problem reports the image as unusable and the
        // test skips.
        if (!Run(QStringLiteral("mkfs.") + type, format << image) || !QDir().mkpath(mountPoint) ||
            !Run(QStringLiteral("mount"), {QStringLiteral("-t"), type, QStringLiteral("-o"), QStringLiteral("loop"), image, mountPoint}))
            return;
        mounted_ = true;
    }
    // When a plain unmount fails, a lazy detach takes the file system off its mount point so the
    // temporary folder can be removed.
    ~SmallDisk()
    {
        if (mounted_ && ::umount(SystemName(mountPoint_).c_str()) != 0)
            ::umount2(SystemName(mountPoint_).c_str(), MNT_DETACH);
    }
    // Copying is forbidden so only one object ever unmounts the disk.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty once mounted; otherwise what went wrong.
    QString Problem() const { return mounted_ ? QString() : problem_; }

    // Takes every block left but `room` KiB with one file.
    bool Fill(const QString& path, int room) const
    {
        // The filler is created with mode 0644 and emptied first if it already exists.
        const int fd = ::open(SystemName(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const std::string block(1024, 'f');
        // Writes 1 KiB blocks until a write fails, which on this disk should be for lack of space.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        struct stat status {};
        // Succeeds only if the last write failed with ENOSPC and the file is longer than the room
        // asked for; cutting room × 1024 bytes off the end then frees exactly that much, e.g. room
        // 3 frees 3072 bytes.
        const bool full = errno == ENOSPC && ::fstat(fd, &status) == 0 && status.st_size > room * 1024 &&
                          ::ftruncate(fd, status.st_size - room * 1024) == 0;
        ::fsync(fd);
        ::close(fd);
        // False when the loop stopped for any reason other than a full disk.
        return full;
    }

private:
    // Looks on the PATH first and then in /usr/sbin and /sbin, where mkfs and mount often live
    // outside an ordinary PATH.
    bool Run(const QString& program, const QStringList& arguments)
    {
        const QString found = QStandardPaths::findExecutable(program).isEmpty()
                                  ? QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                                  : QStandardPaths::findExecutable(program);
        QProcess process;
        // Merging the channels means the failure text below holds the program's error output as
        // well.
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (!found.isEmpty()) {
            process.start(found, arguments);
            // Waits at most 60 seconds, and accepts only a normal exit with code 0.
            if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
                return true;
        }
        // Kept for Problem, so the skip message shows what the tool printed.
        problem_ = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }

    QString mountPoint_;
    QString problem_;
    bool mounted_ = false;
};

// Qt's own BMP writer gives the plain, uncompressed form of `image`; the bytes are empty if saving
// fails.
QByteArray BmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The same picture as `bmp`, an uncompressed BMP, stored top-down: a negative height and
// the rows from the top.
QByteArray TopDown(const QByteArray& bmp)
{
    // Offset 10 of a BMP holds where the pixel data starts and offset 22 the signed height of the
    // BITMAPINFOHEADER.
    const qsizetype pixelsAt = qFromLittleEndian<quint32>(bmp.constData() + 10);
    const qint32 height = qFromLittleEndian<qint32>(bmp.constData() + 22);
    // The row size is taken from the data that follows the header, so the file must end with the
    // last row; for a 40 × 40 24-bit picture each row is 120 bytes.
    const qsizetype rowBytes = (bmp.size() - pixelsAt) / height;
    QByteArray topDown = bmp.left(pixelsAt);
    // A negative height marks a BMP whose first stored row is the top one.
    qToLittleEndian<qint32>(-height, topDown.data() + 22);
    // A normal BMP stores the bottom row first, so copying the stored rows in reverse puts the top
    // row first.
    for (qint32 row = height - 1; row >= 0; --row)
        topDown += bmp.mid(pixelsAt + row * rowBytes, rowBytes);
    return topDown;
}

// `image` as a 24-bit BMP with the 12-byte header of OS/2 1.x, which Windows 2.x also wrote.
QByteArray Os2Bmp(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Each row of three bytes per pixel is padded to a multiple of 4: 40 pixels take 120 bytes, 5
    // pixels take 15 rounded up to 16.
    const qsizetype rowBytes = (rgb.width() * 3 + 3) / 4 * 4;
    // The 14-byte file header is followed by the 12-byte core header, so the pixels start at byte
    // 26.
    constexpr qsizetype PixelsAt = 14 + 12;
    QByteArray bytes(PixelsAt + rowBytes * rgb.height(), '\0');
    char* at = bytes.data();
    at[0] = 'B';
    at[1] = 'M';
    // Offset 2 holds the size of the whole file.
    qToLittleEndian<quint32>(bytes.size(), at + 2);
    qToLittleEndian<quint32>(PixelsAt, at + 10);
    // A header size of 12 marks the OS/2 1.x form, whose width and height are 16-bit fields,
    // unlike the 32-bit ones of the 40-byte header.
    qToLittleEndian<quint32>(12, at + 14);
    qToLittleEndian<quint16>(rgb.width(), at + 18);
    qToLittleEndian<quint16>(rgb.height(), at + 20);
    // One colour plane and 24 bits per pixel.
    qToLittleEndian<quint16>(1, at + 22);
    qToLittleEndian<quint16>(24, at + 24);
    for (int y = 0; y < rgb.height(); ++y) {
        // Row y from the top is stored at position height − 1 − y, the bottom row first.
        char* pixel = at + PixelsAt + (rgb.height() - 1 - y) * rowBytes;
        for (int x = 0; x < rgb.width(); ++x) {
            // Stored in the order blue, green, red, as BMP pixels are.
            const QRgb colour = rgb.pixel(x, y);
            *pixel++ = static_cast<char>(qBlue(colour));
            *pixel++ = static_cast<char>(qGreen(colour));
            *pixel++ = static_cast<char>(qRed(colour));
        }
    }
    return bytes;
}

// An 8-bit run-length BMP of width × height over `palette`, each row one colour:
// rowColours[y] is the palette index of row y from the top. With no row colours the pixel
// data is the end mark alone, as in a small file that claims a large picture.
QByteArray RleBmp(int width, int height, const QList<QRgb>& palette, const QList<quint8>& rowColours = {})
{
    // The encoded data is built first, because the file size and image size fields need its
    // length.
    QByteArray pixels;
    // Rows are encoded from the bottom row up, as BMP stores them.
    for (qsizetype y = rowColours.size() - 1; y >= 0; --y) {
        // A run count is one byte, so a row is split into runs of at most 255 pixels: a width of
        // 40 is one run, a width of 300 is runs of 255 and 45.
        for (int left = width; left > 0; left -= 255) {
            pixels += static_cast<char>(std::min(left, 255));
            pixels += static_cast<char>(rowColours[y]);
        }
        // The escape 0, 0 ends a line.
        pixels += QByteArray("\0\0", 2);
    }
    // The escape 0, 1 ends the picture; with no row colours it is all the pixel data there is.
    pixels += QByteArray("\0\1", 2);
    // File header, 40-byte info header and four bytes per palette entry; with 256 entries this is
    // 1078 bytes, and the end mark makes the file 1080.
    const qsizetype pixelsAt = 14 + 40 + 4 * palette.size();
    QByteArray bytes(pixelsAt, '\0');
    char* at = bytes.data();
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(pixelsAt + pixels.size(), at + 2);
    qToLittleEndian<quint32>(pixelsAt, at + 10);
    qToLittleEndian<quint32>(40, at + 14);
    qToLittleEndian<qint32>(width, at + 18);
    qToLittleEndian<qint32>(height, at + 22);
    qToLittleEndian<quint16>(1, at + 26);
    qToLittleEndian<quint16>(8, at + 28);
    // Offset 30 is the compression field, 1 meaning 8-bit run-length; offset 34 gives the size of
    // the encoded data.
    qToLittleEndian<quint32>(1, at + 30);
    qToLittleEndian<quint32>(pixels.size(), at + 34);
    // Offset 46 is the number of palette colours used.
    qToLittleEndian<quint32>(palette.size(), at + 46);
    for (qsizetype i = 0; i < palette.size(); ++i)
        qToLittleEndian<quint32>(palette[i] & 0xFFFFFF, at + 54 + 4 * i);
    return bytes + pixels;
}

// Types as a keyboard would, one character at a time; "\b" is the backspace key.
void Type(QWidget& widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backspace key event carries no text, only the key code.
        const bool backspace = text[i] == u'\b';
        // A letter outside the basic plane comes as one key with both of its halves.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, backspace ? Qt::Key_Backspace : 0, Qt::NoModifier,
                        backspace ? QString() : text.mid(i, length));
        QApplication::sendEvent(&widget, &press);
        // Steps over the low half of a pair that was sent with its high half.
        i += length - 1;
    }
}

// Does whatever a test step needs in the next modal box that opens.
void InNextModal(std::function<void(QWidget&)> action)
{
    // The zero timer fires only once the event loop runs again, which is inside the modal box's
    // own loop once the call that opens it is under way.
    QTimer::singleShot(0, [action = std::move(action)] {
        // Does nothing when no modal widget is active, and then the box that opens later is left
        // alone.
        if (QWidget* modal = QApplication::activeModalWidget())
            action(*modal);
    });
}

// A Dialogs whose error box throws; the other boxes answer nothing or do nothing, so only the
// error box can fail.
class ThrowingErrorBox final : public Dialogs {
public:
    std::optional<QString> InputQuery(const QString&, const QString&, const QString&, InputChars) override { return std::nullopt; }
    void MessageBox(const QString&) override {}
    void ErrorBox(const QString&) override { throw std::runtime_error("box failed"); }
    std::optional<QString> OpenFileName(const QString&, const QString&) override { return std::nullopt; }
    void ShowModal(QDialog&) override {}
};

// Throws the game's disk-full error out of event handling, so the test can see what the
// Application does with an exception that leaves an event.
class ThrowsOnUserEvent final : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw InOutError(ENOSPC, "I/O error 28");
        return QObject::event(event);
    }
};

}

// Checks the text of error boxes and the game's error numbers and their texts.
class ErrorTexts : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a message and the text its error box should show.
    void errorBoxAddsFullStopOnlyAfterCharactersSortingAboveIt_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("letter") << QByteArray("File not found") << QByteArray("File not found.");
        QTest::newRow("digit") << QByteArray("I/O error 28") << QByteArray("I/O error 28.");
        // '/' sorts after '.', so a full stop is added; '!' and '-' sort before it, so none is.
        QTest::newRow("slash sorts after it") << QByteArray("a/") << QByteArray("a/.");
        QTest::newRow("full stop") << QByteArray("x.") << QByteArray("x.");
        QTest::newRow("exclamation sorts before it") << QByteArray("a!") << QByteArray("a!");
        QTest::newRow("hyphen sorts before it") << QByteArray("a-") << QByteArray("a-");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
        // The UTF-8 bytes of the last letter are above 127, and the row shows they count as
        // sorting above the full stop.
        QTest::newRow("byte above 127 counts as large") << QByteArray("Chyba Ť") << QByteArray("Chyba Ť.");
    }
    void errorBoxAddsFullStopOnlyAfterCharactersSortingAboveIt()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, shown);
        // The message goes through std::string as bytes, so the rows test bytes and not
        // characters.
        QCOMPARE(QByteArray::fromStdString(ErrorBoxText(message.toStdString())), shown);
    }

    // Each row maps a system errno, with whether a folder on the path is missing, to the game's
    // number and text.
    void systemErrorsMapToTheGameNumberAndItsText_data()
    {
        QTest::addColumn<int>("err");
        QTest::addColumn<bool>("missingFolder");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing file") << ENOENT << false << 2 << "File not found";
        // The same ENOENT gives 3 instead of 2 when a folder on the path is missing.
        QTest::newRow("missing folder") << ENOENT << true << 3 << "Invalid filename";
        QTest::newRow("not a folder") << ENOTDIR << false << 3 << "Invalid filename";
        QTest::newRow("name too long") << ENAMETOOLONG << false << 3 << "Invalid filename";
        QTest::newRow("process out of handles") << EMFILE << false << 4 << "Too many open files";
        QTest::newRow("system out of handles") << ENFILE << false << 4 << "Too many open files";
        QTest::newRow("access") << EACCES << false << 5 << "File access denied";
        QTest::newRow("permission") << EPERM << false << 5 << "File access denied";
        QTest::newRow("folder") << EISDIR << false << 5 << "File access denied";
        // EIO carries number 5 like the access errors but keeps the general "I/O error" text.
        QTest::newRow("EIO is 5 but no access error") << EIO << false << 5 << "I/O error 5";
        QTest::newRow("disk full") << ENOSPC << false << 28 << "I/O error 28";
    }
    void systemErrorsMapToTheGameNumberAndItsText()
    {
        QFETCH(int, err);
        QFETCH(bool, missingFolder);
        QFETCH(int, number);
        QFETCH(QString, text);
        const InOutError error = InOutError::FromErrno(err, missingFolder);
        QCOMPARE(error.Number(), number);
        QCOMPARE(QString::fromUtf8(error.what()), text);
    }

    // Numbers the game knows have their own text; any other number reads as "I/O error" followed
    // by it.
    void gameNumbersReadAsTheirOwnText_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("2") << 2 << "File not found";
        QTest::newRow("3") << 3 << "Invalid filename";
        QTest::newRow("4") << 4 << "Too many open files";
        QTest::newRow("5") << 5 << "File access denied";
        QTest::newRow("106") << 106 << "Invalid numeric input";
        QTest::newRow("other") << 103 << "I/O error 103";
    }
    void gameNumbersReadAsTheirOwnText()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(QString::fromUtf8(InOutError(number).what()), text);
    }
};

// Checks ReadWholeFile and WriteWholeFile against failures, limits, links, special files and
// permissions, each time checking what is left on disk.
class WholeFiles : public QObject {
    Q_OBJECT
    std::optional<QTemporaryDir> dir_;

    // Paths are built under the temporary folder of the running slot.
    QString At(const QString& relative) const { return dir_->filePath(relative); }

private slots:
    // Every slot starts in a new temporary folder holding file.txt with an earlier save and an
    // empty folder named folder.
    void init()
    {
        dir_.emplace();
        QVERIFY(dir_->isValid());
        Put(At("file.txt"), "earlier save\n");
        QVERIFY(QDir(dir_->path()).mkdir("folder"));
    }
    // Resetting the optional removes the temporary folder and everything the slot made in it.
    void cleanup() { dir_.reset(); }

    // Each row gives a path that cannot be read and the game number the error must carry.
    void readFailuresGiveTheGameErrorNumber_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("number");
        QTest::newRow("missing file") << "nothing.txt" << 2;
        QTest::newRow("missing folder") << "nowhere/save.txt" << 3;
        // Treating a file as a folder fails like a missing folder, with number 3.
        QTest::newRow("file used as folder") << "file.txt/save.txt" << 3;
        QTest::newRow("folder used as file") << "folder" << 5;
    }
    void readFailuresGiveTheGameErrorNumber()
    {
        QFETCH(QString, relative);
        QFETCH(int, number);
        // The read limit of 1 << 20 bytes is far above any file here, so only the path can fail.
        const auto error = Caught<InOutError>([&] { ReadWholeFile(SystemName(At(relative)), 1 << 20); });
        QVERIFY(error);
        QCOMPARE(error->Number(), number);
    }

    // Rows are paths a save cannot write; the slot also checks that the folder and file.txt are
    // unchanged.
    void writeFailuresGiveTheGameErrorNumberAndTouchNothing_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("number");
        QTest::newRow("missing folder") << "nowhere/save.txt" << 3;
        QTest::newRow("file used as folder") << "file.txt/save.txt" << 3;
        QTest::newRow("folder used as file") << "folder" << 5;
    }
    void writeFailuresGiveTheGameErrorNumberAndTouchNothing()
    {
        QFETCH(QString, relative);
        QFETCH(int, number);
        // Taken before the save so a leftover temporary or a new entry would show in the
        // comparison.
        const QStringList before = Entries(dir_->path());
        const auto error = Caught<InOutError>([&] { WriteWholeFile(SystemName(At(relative)), "new"); });
        QVERIFY(error);
        QCOMPARE(error->Number(), number);
        QCOMPARE(Entries(dir_->path()), before);
        QCOMPARE(Contents(At("file.txt")), QByteArray("earlier save\n"));
    }

    // An empty path reads and saves as an invalid filename, number 3.
    void emptyPathIsAnInvalidFilename()
    {
        const auto read = Caught<InOutError>([] { ReadWholeFile("", 1 << 20); });
        QVERIFY(read);
        QCOMPARE(read->Number(), 3);
        const auto write = Caught<InOutError>([] { WriteWholeFile("", "x"); });
        QVERIFY(write);
        QCOMPARE(write->Number(), 3);
    }

    void savedBytesReadBackExactlyAndShorterSaveTruncates()
    {
        // The longer save holds a CR LF, a NUL and a 0xFF byte followed by 100000 bytes, so the
        // bytes must be kept exactly and the size goes well beyond a small buffer.
        const std::string longer = std::string("Hr\xE1\xE8 1\r\n\0\xFF", 10) + std::string(100000, 'x');
        // The explicit length keeps the trailing NUL as part of the text.
        const std::string shorter("kr\xE1tky\0", 7);
        const std::string path = SystemName(At("file.txt"));
        WriteWholeFile(path, longer);
        QCOMPARE(ReadWholeFile(path, 1 << 20), longer);
        // Reading back only the shorter text shows that the rest of the longer save was cut off.
        WriteWholeFile(path, shorter);
        QCOMPARE(ReadWholeFile(path, 1 << 20), shorter);
        // No temporary or other entry may be left beside the file.
        QCOMPARE(Entries(dir_->path()), QStringList({"file.txt", "folder"}));
    }

    // Each row is a mode with no write bit for anyone.
    void saveOverFileNobodyMayWriteIsRefusedAndKeepsIt_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("r--r--r--") << 0444;
        QTest::newRow("r--------") << 0400;
        QTest::newRow("---------") << 0000;
    }
    void saveOverFileNobodyMayWriteIsRefusedAndKeepsIt()
    {
        QFETCH(int, mode);
        // The mode is set on file.txt made by init.
        QVERIFY(::chmod(SystemName(At("file.txt")).c_str(), static_cast<mode_t>(mode)) == 0);
        const auto error = Caught<InOutError>([&] { WriteWholeFile(SystemName(At("file.txt")), "new"); });
        QVERIFY(error);
        QCOMPARE(error->Number(), 5);
        QCOMPARE(QString::fromUtf8(error->what()), QString("File access denied"));
        QCOMPARE(Contents(At("file.txt")), QByteArray("earlier save\n"));
        // The refused save must not change the file's permission bits either.
        QCOMPARE(ModeOf(At("file.txt")) & 07777, static_cast<mode_t>(mode));
        QCOMPARE(Entries(dir_->path()), QStringList({"file.txt", "folder"}));
    }

    void failedWriteLeavesEarlierSaveByteForByteAndNoTemporary()
    {
        const std::string bigger(4096, 'n');
        // With SIGXFSZ ignored, a write over the file size limit fails with EFBIG instead of
        // ending the test process.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        std::optional<InOutError> error;
        {
            // The soft limit of 100 bytes is below the 4096 bytes saved, so the save must fail;
            // the braces restore the limit before the checks run.
            LimitLowered limit(RLIMIT_FSIZE, 100);
            QVERIFY(limit.Ok());
            error = Caught<InOutError>([&] { WriteWholeFile(SystemName(At("file.txt")), bigger); });
        }
        // Restores whatever disposition SIGXFSZ had before the slot.
        std::signal(SIGXFSZ, previous);
        QVERIFY(error);
        // The error number here is EFBIG itself, and its text is "I/O error" with that number.
        QCOMPARE(error->Number(), EFBIG);
        QCOMPARE(QString::fromUtf8(error->what()), QString("I/O error 27"));
        QCOMPARE(Contents(At("file.txt")), QByteArray("earlier save\n"));
        QCOMPARE(Entries(dir_->path()), QStringList({"file.txt", "folder"}));
    }

    void outOfFileHandlesIsTooManyOpenFiles_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::newRow("read") << false;
        QTest::newRow("write") << true;
    }
    void outOfFileHandlesIsTooManyOpenFiles()
    {
        QFETCH(bool, writing);
        const std::string path = SystemName(At("file.txt"));
        // The descriptor open returns is the lowest free one, so every descriptor below it is in
        // use.
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        QVERIFY(lowestFree >= 0);
        ::close(lowestFree);
        std::optional<InOutError> error;
        {
            // Descriptors must be below the soft limit, so with the limit at the lowest free
            // number any further open fails: with 0 to 5 in use the limit becomes 6.
            LimitLowered limit(RLIMIT_NOFILE, static_cast<rlim_t>(lowestFree));
            QVERIFY(limit.Ok());
            error = Caught<InOutError>([&] {
                if (writing)
                    WriteWholeFile(path, "new");
                else
                    ReadWholeFile(path, 1 << 20);
            });
        }
        // Both reading and saving must report number 4 and leave file.txt as it was.
        QVERIFY(error);
        QCOMPARE(error->Number(), 4);
        QCOMPARE(QString::fromUtf8(error->what()), QString("Too many open files"));
        QCOMPARE(Contents(At("file.txt")), QByteArray("earlier save\n"));
    }

    void fullDiskIsIoError28AndTheDeviceStaysADevice()
    {
        // /dev/full must be a character device for the check to mean anything.
        if (!S_ISCHR(ModeOf("/dev/full")))
            QSKIP("this system has no /dev/full");
        // Every write to /dev/full fails with ENOSPC.
        const auto error = Caught<InOutError>([] { WriteWholeFile("/dev/full", "a saved game"); });
        QVERIFY(error);
        QCOMPARE(error->Number(), ENOSPC);
        QCOMPARE(QString::fromUtf8(error->what()), QString("I/O error 28"));
        // The save must neither replace the device nor leave any entry matching .full* in /dev.
        QVERIFY(S_ISCHR(ModeOf("/dev/full")));
        QVERIFY(QDir("/dev").entryList({".full*"}, QDir::AllEntries | QDir::Hidden | QDir::System).isEmpty());
    }

    void pipeOrSocketIsNeverWrittenAndNeverWaitedOn_data()
    {
        QTest::addColumn<bool>("socket");
        QTest::newRow("pipe without a reader") << false;
        QTest::newRow("socket") << true;
    }
    void pipeOrSocketIsNeverWrittenAndNeverWaitedOn()
    {
        QFETCH(bool, socket);
        const std::string name = SystemName(At("game.txt"));
        if (socket) {
            // Binding a Unix socket to the name leaves a socket entry on disk; closing it
            // afterwards leaves nothing listening.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            QVERIFY(fd >= 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            // The strict comparison leaves room for the terminating NUL, which the zeroed address
            // supplies.
            QVERIFY(name.size() < sizeof address.sun_path);
            std::copy(name.begin(), name.end(), address.sun_path);
            QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
            ::close(fd);
        } else {
            // A pipe with no reader, which a blocking open for writing would wait on for ever.
            QVERIFY(::mkfifo(name.c_str(), 0600) == 0);
        }
        // A blocking open of the pipe would never return: the test would hang here.
        const auto error = Caught<InOutError>([&] { WriteWholeFile(name, "a saved game"); });
        QVERIFY(error);
        QCOMPARE(QString::fromUtf8(error->what()), QString("File access denied"));
        // The entry must still be a socket or a pipe after the refused save.
        QVERIFY(socket ? S_ISSOCK(ModeOf(At("game.txt"))) : S_ISFIFO(ModeOf(At("game.txt"))));
        QCOMPARE(Entries(dir_->path()), QStringList({"file.txt", "folder", "game.txt"}));
    }

    void aFileLimitFailsTheSaveInsteadOfEndingTheProgram()
    {
        // SIGXFSZ at its default would end this test process at the write.
        const auto previous = std::signal(SIGXFSZ, SIG_DFL);
        std::optional<InOutError> error;
        {
            LimitLowered limit(RLIMIT_FSIZE, 100);
            QVERIFY(limit.Ok());
            error = Caught<InOutError>([&] { WriteWholeFile(SystemName(At("file.txt")), std::string(4096, 'n')); });
        }
        // Restoring the old handler also returns the one in place during the save, which must
        // still be the default.
        const auto during = std::signal(SIGXFSZ, previous);
        QVERIFY(during == SIG_DFL);
        QVERIFY(error);
        QCOMPARE(QString::fromUtf8(error->what()), QString("I/O error 27"));
        QCOMPARE(Contents(At("file.txt")), QByteArray("earlier save\n"));
        QCOMPARE(Entries(dir_->path()), QStringList({"file.txt", "folder"}));
    }

    void fileWithAnotherNameIsWrittenInPlaceSoBothNamesSeeTheSave()
    {
        // A hard link gives the same file a second name in folder.
        QVERIFY(::link(SystemName(At("file.txt")).c_str(), SystemName(At("folder/other.txt")).c_str()) == 0);
        WriteWholeFile(SystemName(At("file.txt")), "new game");
        // The save must reach the file itself and not only a new file under one name.
        QCOMPARE(Contents(At("folder/other.txt")), QByteArray("new game"));
        QCOMPARE(Contents(At("file.txt")), QByteArray("new game"));
        // No temporary may be left in the main folder.
        QCOMPARE(Entries(dir_->path()), QStringList({"file.txt", "folder"}));
    }

    void writableFileInAFolderThatTakesNoNewFileIsWrittenInPlace()
    {
        Put(At("folder/save.txt"), "earlier");
        // With 0555 the folder still lets its files be written but refuses to create any new
        // entry.
        QVERIFY(::chmod(SystemName(At("folder")).c_str(), 0555) == 0);
        // The guard restores the write bits when the slot ends, even after a failed check, so the
        // temporary folder can be removed.
        const auto restore = qScopeGuard([&] { ::chmod(SystemName(At("folder")).c_str(), 0755); });
        WriteWholeFile(SystemName(At("folder/save.txt")), "new game");
        QCOMPARE(Contents(At("folder/save.txt")), QByteArray("new game"));
        // The in-place save must leave no temporary in the folder.
        QCOMPARE(Entries(At("folder")), QStringList({"save.txt"}));
        // A new file in that folder cannot be made and is refused with number 5.
        const auto refused = Caught<InOutError>([&] { WriteWholeFile(SystemName(At("folder/new.txt")), "x"); });
        QVERIFY(refused);
        QCOMPARE(refused->Number(), 5);
        QCOMPARE(Entries(At("folder")), QStringList({"save.txt"}));
    }

    // Each row is one of the two cases in which the save rewrites the file where it is.
    void inPlaceSaveOverTheFileSizeLimitKeepsTheEarlierFileWhole_data()
    {
        QTest::addColumn<bool>("anotherName");
        QTest::newRow("file with another name") << true;
        QTest::newRow("folder without write bits") << false;
    }
    void inPlaceSaveOverTheFileSizeLimitKeepsTheEarlierFileWhole()
    {
        QFETCH(bool, anotherName);
        const QByteArray earlier("earlier save\n");
        // The earlier save is 13 bytes, below the 1024-byte limit set in the child.
        Put(At("folder/save.txt"), earlier);
        if (anotherName)
            QVERIFY(::link(SystemName(At("folder/save.txt")).c_str(), SystemName(At("other.txt")).c_str()) == 0);
        else
            QVERIFY(::chmod(SystemName(At("folder")).c_str(), 0555) == 0);
        const auto restore = qScopeGuard([&] { ::chmod(SystemName(At("folder")).c_str(), 0755); });

        // The limit and the signal are changed in a child, so SIGXFSZ at its default can only end
        // that child, never the test process.
        const int ended = InChild([&] {
            rlimit limit {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1024;
            // Setup failures return 100, which differs from EFBIG and from any signal code.
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR)
                return 100;
            // The new save is longer than the 1024-byte limit, so the in-place write cannot
            // complete; the child's exit code is the save's error number.
            return SaveError(At("folder/save.txt"), std::string(1261, 'n'));
        });

        // EFBIG means the save failed and reported it; a kill by SIGXFSZ would read as 128 plus
        // that signal instead.
        QCOMPARE(ended, EFBIG);
        // The earlier contents must survive whole, under both names when there are two.
        QCOMPARE(Contents(At("folder/save.txt")), earlier);
        if (anotherName)
            QCOMPARE(Contents(At("other.txt")), earlier);
        QCOMPARE(Entries(At("folder")), QStringList({"save.txt"}));
    }

    void saveOnAFullDiskKeepsTheEarlierFileOnEveryPath_data()
    {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<QString>("way");
        // ext2 has no fallocate; ext4 has.
        for (const char* fileSystem : {"ext2", "ext4"})
            for (const char* way : {"temporary file", "another name", "folder without write bits"})
                QTest::addRow("%s, %s", fileSystem, way) << QString::fromLatin1(fileSystem) << QString::fromLatin1(way);
    }
    void saveOnAFullDiskKeepsTheEarlierFileOnEveryPath()
    {
        QFETCH(QString, fileSystem);
        QFETCH(QString, way);
        // Each row makes and mounts its own small disk; the destructor unmounts it when the slot
        // ends.
        const SmallDisk disk(At("disk.img"), At("disk"), fileSystem);
        // The slot skips when the disk cannot be made or mounted, with the reason in the message.
        if (!disk.Problem().isEmpty())
            QSKIP(qPrintable(QStringLiteral("cannot mount a small %1: %2").arg(fileSystem, disk.Problem())));
        // The page cache writes a page of 4 KiB whole or not at all: an earlier file of more
        // than one page lets a write that does not fit change it before failing.
        const QByteArray earlier = QByteArray("earlier save\n").repeated(350);
        QVERIFY(QDir(At("disk")).mkdir("games"));
        Put(At("disk/games/save.txt"), earlier);
        if (way == "another name")
            QVERIFY(::link(SystemName(At("disk/games/save.txt")).c_str(), SystemName(At("disk/other.txt")).c_str()) == 0);
        // Room for part of the new text, so that a write that does not fit gets under way.
        QVERIFY(disk.Fill(At("disk/filler"), 3));
        if (way == "folder without write bits")
            QVERIFY(::chmod(SystemName(At("disk/games")).c_str(), 0555) == 0);

        // The save must fail with ENOSPC whichever way it takes.
        QCOMPARE(SaveError(At("disk/games/save.txt"), std::string(10000, 'n')), ENOSPC);

        // The earlier file must be unchanged, under both names when there are two, and no
        // temporary may be left in games.
        QCOMPARE(Contents(At("disk/games/save.txt")), earlier);
        if (way == "another name")
            QCOMPARE(Contents(At("disk/other.txt")), earlier);
        QCOMPARE(Entries(At("disk/games")), QStringList({"save.txt"}));
    }

    // Each row gives a folder mode, the folder's owner, the owner of the link or file in it, its
    // kind, and whether the save may go through it.
    void linkOrFileAnotherUserPutInASharedStickyFolderIsNeverUsed_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<uint>("folderOwner");
        QTest::addColumn<uint>("entryOwner");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("used");
        const uint player = ::geteuid();
        // Two uids other than the player's, used only as owners for chown.
        const uint owner = 1234;
        const uint other = 4321;
        // In the first three rows another user owns the entry in a world-writable sticky folder
        // owned by the player, and the save must not use it.
        QTest::newRow("another user's link") << 01777 << player << other << "link" << false;
        QTest::newRow("another user's file") << 01777 << player << other << "file" << false;
        QTest::newRow("another user's link as the folder") << 01777 << player << other << "folder link" << false;
        // An entry owned by the folder's owner or by the player, or a folder not both sticky and
        // writable by others, lets the save go through.
        QTest::newRow("the folder owner's link") << 01777 << owner << owner << "link" << true;
        QTest::newRow("the folder owner's file") << 01777 << owner << owner << "file" << true;
        QTest::newRow("the player's own link in another's folder") << 01777 << owner << player << "link" << true;
        QTest::newRow("another user's link, folder not sticky") << 0777 << player << other << "link" << true;
        QTest::newRow("another user's link, folder writable by its owner only") << 01755 << player << other << "link" << true;
    }
    void linkOrFileAnotherUserPutInASharedStickyFolderIsNeverUsed()
    {
        QFETCH(int, folderMode);
        QFETCH(uint, folderOwner);
        QFETCH(uint, entryOwner);
        QFETCH(QString, entry);
        QFETCH(bool, used);
        // Giving a file or link to another uid needs root, so the slot skips otherwise.
        if (::geteuid() != 0)
            QSKIP("only root may give a file to another user");
        const QByteArray untouched("not the player's\n");
        // The file a link leads to; its contents show whether the save reached it.
        Put(At("folder/victim.txt"), untouched);
        QVERIFY(QDir(dir_->path()).mkdir("shared"));
        const std::string shared = SystemName(At("shared"));
        QVERIFY(::chown(shared.c_str(), folderOwner, folderOwner) == 0);
        QVERIFY(::chmod(shared.c_str(), static_cast<mode_t>(folderMode)) == 0);
        QString saved = At("shared/save.txt");
        QString reached = At("folder/victim.txt");
        if (entry == "file") {
            // For a plain file the save target and the file reached are the same entry.
            Put(saved, untouched);
            reached = saved;
            QVERIFY(::chown(SystemName(saved).c_str(), entryOwner, entryOwner) == 0);
        } else {
            const bool asFolder = entry == "folder link";
            const std::string link = SystemName(asFolder ? At("shared/games") : saved);
            // Either a link named save.txt to the victim file, or a link named games to the whole
            // folder, so the save goes through a linked folder instead.
            QVERIFY(::symlink(SystemName(asFolder ? At("folder") : reached).c_str(), link.c_str()) == 0);
            // lchown gives the link itself, not its target, to the entry's owner.
            QVERIFY(::lchown(link.c_str(), entryOwner, entryOwner) == 0);
            if (asFolder)
                saved = At("shared/games/victim.txt");
        }
        const QStringList before = Entries(At("shared"));

        const int error = SaveError(saved, "new game");

        // A refused save reports ErrorAccessDenied and leaves the reached file untouched; an
        // accepted one writes into it.
        QCOMPARE(error, used ? 0 : ErrorAccessDenied);
        QCOMPARE(Contents(reached), used ? QByteArray("new game") : untouched);
        // The shared folder must gain no entry and the linked folder must keep only the victim
        // file.
        QCOMPARE(Entries(At("shared")), before);
        QCOMPARE(Entries(At("folder")), QStringList({"victim.txt"}));
    }

    void linkToAFileNotMadeYetMakesThatFileAndStaysALink()
    {
        // The relative target is resolved from the link's own folder, so it names folder/later.txt
        // in the temporary folder, which does not exist yet.
        QVERIFY(::symlink("folder/later.txt", SystemName(At("save.txt")).c_str()) == 0);
        WriteWholeFile(SystemName(At("save.txt")), "through the link");
        // The link itself must still be a link after the save.
        QVERIFY(S_ISLNK(ModeOf(At("save.txt"))));
        QCOMPARE(Contents(At("folder/later.txt")), QByteArray("through the link"));
        // The save creates the missing target and nothing else in folder.
        QCOMPARE(Entries(At("folder")), QStringList({"later.txt"}));
    }

    void readRefusesWhatIsNoRegularFileAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("/dev/zero behind a link") << "zero";
        // A link to a character device and a pipe both stand where a saved game would be.
        QTest::newRow("pipe named like a save") << "pipe";
    }
    void readRefusesWhatIsNoRegularFileAtOnce()
    {
        QFETCH(QString, kind);
        const std::string name = SystemName(At("game.txt"));
        if (kind == "zero")
            QVERIFY(::symlink("/dev/zero", name.c_str()) == 0);
        else
            QVERIFY(::mkfifo(name.c_str(), 0600) == 0);
        // /dev/zero never ends and a pipe without a writer never answers: either would
        // hang this test or fill its memory.
        const auto error = Caught<InOutError>([&] { ReadWholeFile(name, 1 << 20); });
        QVERIFY(error);
        // Both are refused with the access denied text.
        QCOMPARE(QString::fromUtf8(error->what()), QString("File access denied"));
    }

    void readRefusesAFileLargerThanItsLimit()
    {
        // 1001 bytes is one over the limit of 1000 and must throw FileTooLargeError.
        Put(At("log.txt"), QByteArray(1001, 'x'));
        QVERIFY(Caught<FileTooLargeError>([&] { ReadWholeFile(SystemName(At("log.txt")), 1000); }));
        Put(At("log.txt"), QByteArray(1000, 'x'));
        // A file exactly at the limit is read whole, so the limit is inclusive.
        QCOMPARE(ReadWholeFile(SystemName(At("log.txt")), 1000).size(), std::size_t(1000));
    }

    void saveThroughLinkReplacesItsTargetAndKeepsTheLink()
    {
        QVERIFY(QDir(dir_->path()).mkdir("links"));
        // The link points one folder up to the file made by init.
        QVERIFY(::symlink("../file.txt", SystemName(At("links/save.txt")).c_str()) == 0);
        WriteWholeFile(SystemName(At("links/save.txt")), "through the link");
        QVERIFY(S_ISLNK(ModeOf(At("links/save.txt"))));
        // symLinkTarget gives the absolute path of the target, so it is compared with the full
        // path of file.txt.
        QCOMPARE(QFile::symLinkTarget(At("links/save.txt")), At("file.txt"));
        QCOMPARE(Contents(At("file.txt")), QByteArray("through the link"));
        QCOMPARE(Entries(At("links")), QStringList({"save.txt"}));
        // No temporary may appear in links or in the main folder.
        QCOMPARE(Entries(dir_->path()), QStringList({"file.txt", "folder", "links"}));
    }

    void saveKeepsTheTargetsPermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("rw-------") << 0600;
        QTest::newRow("rw-r-----") << 0640;
        // 0204 is write-only for the owner and readable by others, a mode unlikely to come out of
        // a default.
        QTest::newRow("-w----r--") << 0204;
        QTest::newRow("rwxr-xr-x") << 0755;
    }
    void saveKeepsTheTargetsPermissions()
    {
        QFETCH(int, mode);
        QVERIFY(::chmod(SystemName(At("file.txt")).c_str(), static_cast<mode_t>(mode)) == 0);
        WriteWholeFile(SystemName(At("file.txt")), "new");
        // The bits are compared without the file type, and must equal the mode set before the
        // save.
        QCOMPARE(ModeOf(At("file.txt")) & 07777, static_cast<mode_t>(mode));
        QCOMPARE(Contents(At("file.txt")), QByteArray("new"));
    }

    void newFileGetsReadWriteLessTheUmask()
    {
        // The umask is set for the one save and restored at once, so the rest of the process keeps
        // its own.
        const mode_t previous = ::umask(027);
        WriteWholeFile(SystemName(At("new.txt")), "new");
        ::umask(previous);
        // Read and write for everyone, 0666, less umask 027 gives 0640.
        QCOMPARE(ModeOf(At("new.txt")) & 07777, static_cast<mode_t>(0640));
        QCOMPARE(Contents(At("new.txt")), QByteArray("new"));
    }
};

// Checks that Bitmap loads BMP files, refuses files it cannot use with its own errors, and draws
// at a corner without scaling.
class Bitmaps : public QObject {
    Q_OBJECT
    std::optional<QTemporaryDir> dir_;

private slots:
    void init()
    {
        dir_.emplace();
        QVERIFY(dir_->isValid());
    }
    void cleanup() { dir_.reset(); }

    // Each row gives the file's contents, or none when it is missing, and whether the failure is
    // to open the file rather than to read it as a BMP.
    void fileThatCannotBeUsedIsRefusedWithItsText_data()
    {
        QImage png(4, 4, QImage::Format_RGB32);
        png.fill(Qt::red);
        QByteArray pngBytes;
        QBuffer buffer(&pngBytes);
        buffer.open(QIODevice::WriteOnly);
        // A valid PNG, which the loader must still refuse as no BMP.
        png.save(&buffer, "PNG");

        QTest::addColumn<std::optional<QByteArray>>("contents");
        QTest::addColumn<bool>("cannotOpen");
        QTest::newRow("missing") << std::optional<QByteArray>() << true;
        QTest::newRow("text") << std::optional<QByteArray>("Hr\xC3\xA1\xC4\x8D 1\n") << false;
        QTest::newRow("BM then rubbish") << std::optional<QByteArray>(QByteArray("BM\0\0\0\0rubbish", 13)) << false;
        QTest::newRow("PNG") << std::optional<QByteArray>(pngBytes) << false;
    }
    void fileThatCannotBeUsedIsRefusedWithItsText()
    {
        QFETCH(std::optional<QByteArray>, contents);
        QFETCH(bool, cannotOpen);
        // A name with a letter outside ASCII checks that the error text carries the name as UTF-8.
        const QString name = dir_->filePath(QStringLiteral("loď.bmp"));
        if (contents)
            Put(name, *contents);
        Bitmap picture;
        // Either error type may end the load, but the row decides which one it must be; a load
        // that succeeds fails the slot.
        try {
            picture.LoadFromFile(name);
            QFAIL("the file was accepted");
        } catch (const FileOpenError& error) {
            QVERIFY(cannotOpen);
            QCOMPARE(QString::fromUtf8(error.what()), "Cannot open file " + name);
        } catch (const InvalidBitmapError& error) {
            QVERIFY(!cannotOpen);
            QCOMPARE(QString::fromUtf8(error.what()), QString("Bitmap image is not valid"));
        }
        // After any refusal the picture is left empty.
        QVERIFY(picture.Empty());
    }

    void pictureWithPixelDataCutShortIsNotValid_data()
    {
        // Red over blue, so that a picture read upside down shows.
        QImage image(40, 40, QImage::Format_RGB32);
        // The top 20 rows are red and the bottom 20 blue.
        image.fill(Qt::blue);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        }
        const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
        const QImage mono = image.convertToFormat(QImage::Format_Mono);
        // Palette index 0 is red for the top 20 rows and 1 is blue for the rest, matching the
        // image.
        QList<quint8> rowColours(40, 1);
        std::fill(rowColours.begin(), rowColours.begin() + 20, 0);

        QTest::addColumn<QByteArray>("whole");
        QTest::addColumn<QImage>("expected");
        // Each row gives the whole file and the picture it must load as; all of them are 40 × 40.
        QTest::newRow("24 bits") << BmpBytes(image) << image;
        QTest::newRow("8 bits") << BmpBytes(indexed) << indexed;
        QTest::newRow("1 bit") << BmpBytes(mono) << mono;
        QTest::newRow("24 bits, top-down") << TopDown(BmpBytes(image)) << image;
        QTest::newRow("24 bits, OS/2 header") << Os2Bmp(image) << image;
        QTest::newRow("8 bits, run-length") << RleBmp(40, 40, {qRgb(255, 0, 0), qRgb(0, 0, 255)}, rowColours)
                                            << image;
    }
    void pictureWithPixelDataCutShortIsNotValid()
    {
        QFETCH(QByteArray, whole);
        QFETCH(QImage, expected);
        Put(dir_->filePath("whole.bmp"), whole);
        // The cut copy lacks only the last byte of the pixel data, or of the end mark for the
        // run-length row.
        Put(dir_->filePath("cut.bmp"), whole.left(whole.size() - 1));
        Bitmap picture;
        QVERIFY2(!Caught<InvalidBitmapError>([&] { picture.LoadFromFile(dir_->filePath("whole.bmp")); }),
                 "the whole picture was refused");
        QCOMPARE(picture.Image().size(), QSize(40, 40));
        // Comparing in Format_RGB32, the format the loader gives, makes the pixel colours the only
        // difference that can show.
        QCOMPARE(picture.Image(), expected.convertToFormat(QImage::Format_RGB32));
        QVERIFY(Caught<InvalidBitmapError>([&] { picture.LoadFromFile(dir_->filePath("cut.bmp")); }));
    }

    void pictureLongerThan1024PixelsASideIsRefusedBeforeItIsDecoded_data()
    {
        // Each row gives a file and whether its size lets it be loaded.
        const QList<QRgb> grey = {qRgb(128, 128, 128)};
        QImage tall(1, 1025, QImage::Format_RGB32);
        tall.fill(Qt::gray);
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        // The header, 256 palette entries and the end mark make 1080 bytes, yet the header claims
        // 5700 × 5700 pixels, which decoding would have to allocate.
        QTest::newRow("1,080 bytes claiming 5,700 x 5,700") << RleBmp(5700, 5700, QList<QRgb>(256, 0)) << false;
        QTest::newRow("1,025 wide") << RleBmp(1025, 1, grey) << false;
        QTest::newRow("1,025 tall") << RleBmp(1, 1025, grey) << false;
        QTest::newRow("1,025 tall, top-down") << TopDown(BmpBytes(tall)) << false;
        // Exactly 1024 on each side is still accepted.
        QTest::newRow("1,024 x 1,024") << RleBmp(1024, 1024, grey) << true;
    }
    void pictureLongerThan1024PixelsASideIsRefusedBeforeItIsDecoded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        const QString name = dir_->filePath("0.bmp");
        Put(name, bytes);
        Bitmap picture;
        const auto refused = Caught<InvalidBitmapError>([&] { picture.LoadFromFile(name); });
        // A refusal must leave the picture empty; an accepted file loads at full size.
        QCOMPARE(!refused, accepted);
        if (accepted)
            QCOMPARE(picture.Image().size(), QSize(1024, 1024));
        else
            QVERIFY(picture.Empty());
    }

    void pictureThatIsNoRegularFileOrTooLargeIsRefusedAtOnce()
    {
        const QString pipe = dir_->filePath("0.bmp");
        // A pipe with no writer, which opening for reading would wait on.
        QVERIFY(::mkfifo(SystemName(pipe).c_str(), 0600) == 0);
        const auto error = Caught<FileOpenError>([&] { Bitmap().LoadFromFile(pipe); });
        QVERIFY(error);
        // A file that is not regular fails like one that cannot be opened, with the same text.
        QCOMPARE(QString::fromUtf8(error->what()), "Cannot open file " + pipe);

        // 1200 × 1200 is a valid BMP but over 1024 pixels on each side, so it is refused as
        // invalid.
        QImage huge(1200, 1200, QImage::Format_RGB32);
        huge.fill(Qt::red);
        Put(dir_->filePath("1.bmp"), BmpBytes(huge));
        QVERIFY(Caught<InvalidBitmapError>([&] { Bitmap().LoadFromFile(dir_->filePath("1.bmp")); }));
    }

    // An empty file loads without an error and leaves no earlier picture behind.
    void emptyFileGivesEmptyPictureEvenOverAnEarlierOne()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        Put(dir_->filePath("full.bmp"), BmpBytes(image));
        Put(dir_->filePath("empty.bmp"), QByteArray());
        Bitmap picture;
        picture.LoadFromFile(dir_->filePath("full.bmp"));
        QVERIFY(!picture.Empty());
        picture.LoadFromFile(dir_->filePath("empty.bmp"));
        QVERIFY(picture.Empty());
    }

    void bmpLoadsAtItsSizeInTheBoardsOpaqueFormat()
    {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        // One yellow pixel in the top right corner shows the picture is neither flipped nor
        // mirrored.
        image.setPixel(39, 0, qRgb(255, 255, 0));
        Put(dir_->filePath("cell.bmp"), BmpBytes(image));
        Bitmap picture;
        picture.LoadFromFile(dir_->filePath("cell.bmp"));
        QCOMPARE(picture.Image().size(), QSize(40, 40));
        QCOMPARE(picture.Image().format(), QImage::Format_RGB32);
        QCOMPARE(picture.Image().pixel(39, 0), qRgb(255, 255, 0));
        QCOMPARE(picture.Image().pixel(0, 39), QColor(Qt::darkBlue).rgb());
    }

    void drawCopiesThePictureUnscaledAtItsCornerAndClipsAtTheEdge()
    {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        Put(dir_->filePath("cell.bmp"), BmpBytes(image));
        Bitmap picture;
        picture.LoadFromFile(dir_->filePath("cell.bmp"));

        // A transparent surface shows every pixel the drawing does not touch.
        QImage surface(100, 100, QImage::Format_ARGB32);
        surface.fill(Qt::transparent);
        QPainter painter(&surface);
        // A 40 × 40 picture at (80, 10) on a 100 × 100 surface covers columns 80 to 99 and rows 10
        // to 49, cut off 20 columns short of its width.
        picture.Draw(painter, 80, 10);
        painter.end();
        const QRgb red = qRgb(255, 0, 0);
        QCOMPARE(surface.pixel(80, 10), red);
        // The last pixel of the surface is still red, at the edge where the picture is cut.
        QCOMPARE(surface.pixel(99, 49), red);
        // The pixels just left of, below and above the picture stay transparent, so it was not
        // scaled or moved.
        QCOMPARE(surface.pixel(79, 10), qRgba(0, 0, 0, 0));
        QCOMPARE(surface.pixel(80, 50), qRgba(0, 0, 0, 0));
        QCOMPARE(surface.pixel(80, 9), qRgba(0, 0, 0, 0));
    }

    void emptyPictureDrawsNothing()
    {
        // The surface is green and must be unchanged after drawing an empty picture.
        QImage surface(10, 10, QImage::Format_RGB32);
        surface.fill(Qt::green);
        const QImage before = surface;
        QPainter painter(&surface);
        Bitmap().Draw(painter, 0, 0);
        painter.end();
        QCOMPARE(surface, before);
    }
};

// Checks the game's single-byte code page: which text fits, its bytes, the way back, and what the
// name box's validator accepts.
class CodePages : public QObject {
    Q_OBJECT
private slots:
    void textFitsTheCodePageExactlyWhenEveryCharacterHasAByte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The byte columns are what the code page gives each letter in turn.
        QTest::newRow("Slovak small") << QStringLiteral("áäčďéíĺľňóôŕšťúýž")
                                      << QByteArray("\xE1\xE4\xE8\xEF\xE9\xED\xE5\xBE\xF2\xF3\xF4\xE0\x9A\x9D\xFA\xFD\x9E");
        QTest::newRow("Slovak capital") << QStringLiteral("ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ")
                                        << QByteArray("\xC1\xC4\xC8\xCF\xC9\xCD\xC5\xBC\xD2\xD3\xD4\xC0\x8A\x8D\xDA\xDD\x8E");
        QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80");
        QTest::newRow("ASCII name") << QStringLiteral("Peter 2") << QByteArray("Peter 2");
        // Empty text fits and gives no bytes.
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void textFitsTheCodePageExactlyWhenEveryCharacterHasAByte()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Each text must fit, map to its bytes, map back to itself and pass the validator as
        // Acceptable.
        QVERIFY(FitsCodePage(text));
        QCOMPARE(QByteArray::fromStdString(ToCodePage(text)), bytes);
        QCOMPARE(FromCodePage(bytes.toStdString()), text);
        QString edited = text;
        int position = 0;
        QCOMPARE(CodePageValidator().validate(edited, position), QValidator::Acceptable);
    }

    void textWithACharacterOutsideTheCodePageDoesNotFit_data()
    {
        QTest::addColumn<QString>("text");
        // Each row holds at least one character with no byte in the code page.
        QTest::newRow("Chinese") << QStringLiteral("中");
        QTest::newRow("Chinese after a name") << QStringLiteral("Ján中");
        QTest::newRow("Cyrillic") << QStringLiteral("Жора");
        QTest::newRow("emoji") << QStringLiteral("loď 🚢");
    }
    void textWithACharacterOutsideTheCodePageDoesNotFit()
    {
        QFETCH(QString, text);
        QVERIFY(!FitsCodePage(text));
        QString edited = text;
        int position = 0;
        // The validator refuses such text outright as Invalid.
        QCOMPARE(CodePageValidator().validate(edited, position), QValidator::Invalid);
    }

    void nameBoxRefusesTheBytesThatEndANameOrAFileInASavedGame_data()
    {
        QTest::addColumn<QString>("text");
        // Carriage return and Ctrl-Z have bytes in the code page, yet the validator refuses them.
        QTest::newRow("CR") << QStringLiteral("Ján\rKováč");
        QTest::newRow("Ctrl-Z") << QStringLiteral("Ján\x1a");
    }
    void nameBoxRefusesTheBytesThatEndANameOrAFileInASavedGame()
    {
        QFETCH(QString, text);
        QVERIFY(FitsCodePage(text));
        int position = 0;
        QCOMPARE(CodePageValidator().validate(text, position), QValidator::Invalid);
    }
};

// Checks RunGuarded: a throw ends the handler where it happens and shows exactly one error box.
class Guards : public QObject {
    Q_OBJECT
private slots:
    void throwingHandlerStopsThereAndShowsOneBox_data()
    {
        QTest::addColumn<std::function<void()>>("fault");
        QTest::addColumn<QString>("shown");
        // Each row gives a throw and the one text its box must show, with a full stop added by
        // ErrorBoxText's rules.
        QTest::newRow("game error") << std::function<void()>([] { throw InOutError(2); }) << "File not found.";
        QTest::newRow("text ending in a full stop")
            << std::function<void()>([] { throw std::runtime_error("Hotovo."); }) << "Hotovo.";
        QTest::newRow("UTF-8 text") << std::function<void()>([] { throw PlatformError("Chyba lode ť"); })
                                    << QStringLiteral("Chyba lode ť.");
        // A thrown int, no exception class, still gives a box with a fixed text.
        QTest::newRow("not an exception class") << std::function<void()>([] { throw 42; }) << "Unknown error.";
    }
    void throwingHandlerStopsThereAndShowsOneBox()
    {
        QFETCH(std::function<void()>, fault);
        QFETCH(QString, shown);
        ScriptedDialogs dialogs;
        bool before = false;
        bool after = false;
        RunGuarded(dialogs, [&] {
            before = true;
            fault();
            after = true;
        });
        QVERIFY(before);
        // Code after the throw must not run.
        QVERIFY(!after);
        // Exactly one error box, with exactly the expected text.
        QCOMPARE(dialogs.errors, QStringList({shown}));
    }

    // A handler that returns normally shows no box.
    void quietHandlerShowsNoBox()
    {
        ScriptedDialogs dialogs;
        bool ran = false;
        RunGuarded(dialogs, [&] { ran = true; });
        QVERIFY(ran);
        QVERIFY(dialogs.errors.isEmpty());
    }

    // The slot passes only if the exception thrown by the error box stays inside RunGuarded.
    void failingErrorBoxDoesNotEscapeTheGuard()
    {
        ThrowingErrorBox dialogs;
        bool reachedBox = false;
        RunGuarded(dialogs, [&] {
            reachedBox = true;
            throw InOutError(5);
        });
        QVERIFY(reachedBox);
    }
};

// Checks the Qt dialog boxes through their widgets, and the ScriptedDialogs the tests use in their
// place.
class Boxes : public QObject {
    Q_OBJECT
    ScriptedDialogs& scripted_;

public:
    // The ScriptedDialogs held by the Application, which receives an exception that leaves an
    // event.
    explicit Boxes(ScriptedDialogs& scripted) : scripted_(scripted) {}

private slots:
    void inputBoxGivesTypedTextOnOkAndDefaultOnCancel_data()
    {
        // Each row gives the keys typed, whether the box is accepted, and the text it must return.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("answer");
        QTest::newRow("OK as offered") << QString() << true << "Hráč 1";
        QTest::newRow("typing replaces the offered name") << QStringLiteral("Ján") << true << QStringLiteral("Ján");
        // One backspace clears the whole offered name, since it starts selected.
        QTest::newRow("emptied is empty") << QStringLiteral("\b") << true << QString("");
        QTest::newRow("cancel gives the default") << QStringLiteral("Ján") << false << "Hráč 1";
        // A character outside the code page is refused, so the offered name stays.
        QTest::newRow("outside the code page is refused") << QStringLiteral("中") << true << "Hráč 1";
        // Typing 300 letters leaves 255.
        QTest::newRow("at most 255 characters") << QString(300, 'a') << true << QString(255, 'a');
    }
    void inputBoxGivesTypedTextOnOkAndDefaultOnCancel()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, answer);
        QString title;
        QString prompt;
        QString offered;
        // Records what the box showed, types into it and closes it from inside its own event loop.
        InNextModal([&](QWidget& modal) {
            auto* edit = modal.findChild<QLineEdit*>();
            auto* label = modal.findChild<QLabel*>();
            // A box without an edit and a label is closed at once, so the slot fails its checks
            // instead of hanging.
            if (!edit || !label) {
                modal.close();
                return;
            }
            title = modal.windowTitle();
            prompt = label->text();
            // The offered name must start selected, so typing replaces it.
            offered = edit->selectedText();
            Type(*edit, typed);
            auto& dialog = static_cast<QDialog&>(modal);
            ok ? dialog.accept() : dialog.reject();
        });
        // Title, prompt and offered name are checked as given, with letters outside ASCII.
        const QString got = QtDialogs().InputBox(QStringLiteral("Hráč 1"), QStringLiteral("Meno"), QStringLiteral("Hráč 1"));
        QCOMPARE(title, QStringLiteral("Hráč 1"));
        QCOMPARE(prompt, QStringLiteral("Meno"));
        QCOMPARE(offered, QStringLiteral("Hráč 1"));
        QCOMPARE(got, answer);
    }

    void fileNameBoxTakesAnyLetterAndCancelGivesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<std::optional<QString>>("answer");
        // The backspace clears the offered file name; the emoji is a surrogate pair sent as one
        // key.
        QTest::newRow("letters outside the code page") << QStringLiteral("\bбитва😀.txt") << true
                                                       << std::optional<QString>(QStringLiteral("битва😀.txt"));
        // Cancelling gives nullopt even after typing.
        QTest::newRow("cancel") << QStringLiteral("\bina.txt") << false << std::optional<QString>();
    }
    void fileNameBoxTakesAnyLetterAndCancelGivesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(std::optional<QString>, answer);
        InNextModal([&](QWidget& modal) {
            if (auto* edit = modal.findChild<QLineEdit*>())
                Type(*edit, typed);
            auto& dialog = static_cast<QDialog&>(modal);
            ok ? dialog.accept() : dialog.reject();
        });
        // InputChars::Any lets the file name box take letters outside the code page.
        const std::optional<QString> got = QtDialogs().InputQuery(
            QStringLiteral("Uložiť hru"), QStringLiteral("Uložiť ako ..."), QStringLiteral("save1.txt"), Dialogs::InputChars::Any);
        QCOMPARE(got, answer);
    }

    void boxesShowMarkupAsTypedText_data()
    {
        QTest::addColumn<bool>("error");
        QTest::newRow("message") << false;
        QTest::newRow("error") << true;
    }
    // Markup in the text must show as typed and not be rendered.
    void boxesShowMarkupAsTypedText()
    {
        QFETCH(bool, error);
        Qt::TextFormat format = Qt::AutoText;
        QString text;
        InNextModal([&](QWidget& modal) {
            if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                format = box->textFormat();
                text = box->text();
            }
            // Closing the box ends the call that opened it.
            modal.close();
        });
        const QString name = QStringLiteral("Vyhral <table><tr><td><b>Ján</b></td></tr></table>");
        // The same markup goes through either a message box or an error box.
        error ? QtDialogs().ErrorBox(name) : QtDialogs().MessageBox(name);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(text, name);
    }

    // Checks the icon, title, text and buttons of the error box, then presses its OK button.
    void errorBoxHasErrorIconOneOkAndTheProgramFilesName()
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        int buttons = 0;
        InNextModal([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            // Anything but a message box is closed, so the checks below fail instead of the slot
            // hanging.
            if (!box) {
                modal.close();
                return;
            }
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            buttons = static_cast<int>(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        });
        QtDialogs().ErrorBox(QStringLiteral("File not found."));
        QCOMPARE(icon, QMessageBox::Critical);
        // The title is the application's name, which defaults to the name of this test program's
        // executable.
        QCOMPARE(title, QStringLiteral("tst_platform"));
        QCOMPARE(text, QStringLiteral("File not found."));
        QCOMPARE(buttons, 1);
    }

    // An answer of nullopt in the script gives the default without error; a call past the end of
    // the script also gives the default but records an error.
    void scriptedInputBoxWithoutAnAnswerIsRecordedAsUnexpected()
    {
        ScriptedDialogs dialogs;
        // One scripted answer, nullopt, for the first call only.
        dialogs.inputAnswers = {std::nullopt};
        QCOMPARE(dialogs.InputBox("Uložiť hru", "Uložiť ako ...", "save1.txt"), QString("save1.txt"));
        QVERIFY(dialogs.errors.isEmpty());
        QCOMPARE(dialogs.InputBox("Hráč 2", "Meno", "Hráč 2"), QString("Hráč 2"));
        QCOMPARE(dialogs.errors, QStringList({"unexpected input box"}));
        // Both calls are recorded, the one beyond the script included.
        QCOMPARE(dialogs.inputCalls.size(), std::size_t(2));
    }

    void scriptedModalIsClosedWhenItReturns()
    {
        ScriptedDialogs dialogs;
        QDialog dialog;
        bool shownWhileModal = false;
        // whileModal runs while the dialog is up, so it sees whether the dialog is visible then.
        dialogs.whileModal = [&](QDialog& open) { shownWhileModal = open.isVisible(); };
        dialogs.ShowModal(dialog);
        QVERIFY(shownWhileModal);
        QVERIFY(!dialog.isVisible());
        // The dialog must be closed by the time ShowModal returns, and counted once.
        QCOMPARE(dialogs.modalCount, 1);
    }

    void exceptionEscapingAnEventIsShownAndDeliveryReportsFailure()
    {
        // Earlier slots may have recorded errors on the shared dialogs.
        scripted_.errors.clear();
        ThrowsOnUserEvent receiver;
        QEvent event(QEvent::User);
        // Delivery of an event whose handler throws must report failure to the sender.
        QVERIFY(!QCoreApplication::sendEvent(&receiver, &event));
        // The Application turned the exception into one error box, with the full stop added.
        QCOMPARE(scripted_.errors, QStringList({"I/O error 28."}));
    }
};

// Runs every test group in turn under one Application and returns the total number of failures.
int main(int argc, char** argv)
{
    // The Application reports through these scripted dialogs, so no real box blocks the run.
    ScriptedDialogs dialogs;
    Application application(argc, argv, dialogs);
    ErrorTexts errorTexts;
    WholeFiles wholeFiles;
    Bitmaps bitmaps;
    CodePages codePages;
    Guards guards;
    // Boxes gets the same dialogs as the Application, to read what the Application recorded.
    Boxes boxes(dialogs);
    int failed = 0;
    // Each group gets the same command line, so options such as a test function name apply to
    // every group.
    for (QObject* group : std::initializer_list<QObject*>{&errorTexts, &wholeFiles, &bitmaps, &codePages, &guards, &boxes})
        failed += QTest::qExec(group, argc, argv);
    // Zero only when every group passed.
    return failed;
}

#include "tst_platform.moc"
