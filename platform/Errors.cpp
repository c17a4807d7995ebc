#include "Errors.h"

#include <cerrno>

namespace {

std::string StandardText(int number)
{
    switch (number) {
    case ErrorFileNotFound:
        return "File not found";
    case ErrorInvalidFilename:
        return "Invalid filename";
    case ErrorTooManyOpenFiles:
        return "Too many open files";
    case ErrorAccessDenied:
        return "File access denied";
    case ErrorInvalidNumericInput:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(number);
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
        return InOutError(err, "I/O error " + std::to_string(err));
    }
}

FileOpenError::FileOpenError(const std::string& fileName)
    : PlatformError("Cannot open file " + fileName)
{
}

InvalidBitmapError::InvalidBitmapError()
    : PlatformError("Bitmap image is not valid")
{
}

FileTooLargeError::FileTooLargeError()
    : PlatformError("File too large")
{
}

std::string ErrorBoxText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + '.';
    return message;
}
