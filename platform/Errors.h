#pragma once

#include <QtGlobal>

#include <stdexcept>
#include <string>

// Every error the game can meet is one of these; the guard that wraps each handler catches
// them and shows their text in the standard error box.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file operation that failed, with its error number: 2 "File not found", 3 "Invalid
// filename", 4 "Too many open files", 5 "File access denied", 106 "Invalid numeric input";
// any other number is the system's own and reads "I/O error N".
class InOutError : public PlatformError {
public:
    InOutError(int number, const std::string& text);
    explicit InOutError(int number);  // the standard text for `number`

    // The error for a failed system call: errno mapped to 2 ... 5 where it means one of
    // those, otherwise errno itself. `missingFolder` tells an ENOENT whose folder is
    // missing ("Invalid filename") from one whose file is missing ("File not found").
    static InOutError FromErrno(int err, bool missingFolder = false);

    int Number() const { return number_; }

private:
    int number_;
};

inline constexpr int ErrorFileNotFound = 2;
inline constexpr int ErrorInvalidFilename = 3;
inline constexpr int ErrorTooManyOpenFiles = 4;
inline constexpr int ErrorAccessDenied = 5;
inline constexpr int ErrorInvalidNumericInput = 106;

// "Cannot open file <name>": a picture file that is missing or cannot be read.
class FileOpenError : public PlatformError {
public:
    explicit FileOpenError(const std::string& fileName);
};

// "Bitmap image is not valid": a picture file that is not a BMP.
class InvalidBitmapError : public PlatformError {
public:
    InvalidBitmapError();
};

// A file larger than the reader was asked to take.
class FileTooLargeError : public PlatformError {
public:
    FileTooLargeError();
};

// What the error box says for a failure that carries no text of its own.
inline constexpr const char* UnknownErrorMessage = QT_TRANSLATE_NOOP("Errors", "Unknown error");

// The standard error box's text: the message with a full stop added when its last
// character sorts after ".".
std::string ErrorBoxText(const std::string& message);
