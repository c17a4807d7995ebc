#include "Errors.h"

#include <QCoreApplication>

#include <cerrno>

namespace {

// The texts are made in the window's language as the error is raised, so that the box shows
// them as they come; the Slovak window has no translator and keeps them as written here.
std::string Translated(const char* text)
{
    return QCoreApplication::translate("Errors", text).toStdString();
}

std::string IoErrorText(int number)
{
    return QCoreApplication::translate("Errors", "I/O error %1").arg(number).toStdString();
}

std::string StandardText(int number)
{
    switch (number) {
    case ErrorFileNotFound:
        return Translated(QT_TRANSLATE_NOOP("Errors", "File not found"));
    case ErrorInvalidFilename:
        return Translated(QT_TRANSLATE_NOOP("Errors", "Invalid filename"));
    case ErrorTooManyOpenFiles:
        return Translated(QT_TRANSLATE_NOOP("Errors", "Too many open files"));
    case ErrorAccessDenied:
        return Translated(QT_TRANSLATE_NOOP("Errors", "File access denied"));
    case ErrorInvalidNumericInput:
        return Translated(QT_TRANSLATE_NOOP("Errors", "Invalid numeric input"));
    default:
        return IoErrorText(number);
    }
}

}

InOutError::InOutError(int number, const std::string& text)
    : PlatformError(text)
    , number_(number)
{
}

InOutError::InOutError(int number)
    : InOutError(number, StandardText(number))
{
}

InOutError InOutError::FromErrno(int err, bool missingFolder)
{
    switch (err) {
    case ENOENT:
        return InOutError(missingFolder ? ErrorInvalidFilename : ErrorFileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
        return InOutError(ErrorInvalidFilename);
    case EMFILE:
    case ENFILE:
        return InOutError(ErrorTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EISDIR:
        return InOutError(ErrorAccessDenied);
    default:
        // The system's own number keeps the system's meaning: EIO is 5 too, but it is no
        // "File access denied".
        return InOutError(err, IoErrorText(err));
    }
}

FileOpenError::FileOpenError(const std::string& fileName)
    : PlatformError(QCoreApplication::translate("Errors", "Cannot open file %1").arg(QString::fromStdString(fileName)).toStdString())
{
}

InvalidBitmapError::InvalidBitmapError()
    : PlatformError(Translated(QT_TRANSLATE_NOOP("Errors", "Bitmap image is not valid")))
{
}

FileTooLargeError::FileTooLargeError()
    : PlatformError(Translated(QT_TRANSLATE_NOOP("Errors", "File too large")))
{
}

std::string ErrorBoxText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + '.';
    return message;
}
