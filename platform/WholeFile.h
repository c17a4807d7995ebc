#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

// Whole-file access for saved games and pictures; paths are the system's file-name bytes. Every
// failure throws InOutError with the system's error number.

// `path` as the system's file-name bytes.
std::string SystemName(const QString& path);

// The bytes of a regular file of at most `limit` bytes. An empty path is refused ("Invalid
// filename") instead of reading standard input; a folder, device, pipe or socket (also
// behind a link) is refused at once ("File access denied") and never waited on; a larger
// file throws FileTooLargeError.
std::string ReadWholeFile(const std::string& path, std::size_t limit);

// Replaces the file at `path` with `bytes` so that a file-size limit or a full disk never
// destroys what was there: the text goes to a temporary file beside the target (links
// followed, also to a target not made yet; the target's permissions kept), which is renamed
// over the target only when complete. Written in place instead: a character device
// (/dev/full), a file with more than one name (so that every name sees the new text), and a
// writable file in a folder that takes no new file; such a file is left as it was unless
// the limit allows the new length and its space is reserved, then written over and cut to
// the new length last, so only a crash or an I/O error during that write can leave it part
// old, part new. In a sticky folder anybody may write into (like /tmp), a link or a file
// owned by neither the player nor the folder's owner is never used. These, a read-only
// target, a folder, a pipe or a socket fail with "File access denied" before anything is
// touched. A file-size limit is "I/O error 27", never the end of the program; a full disk
// "I/O error 28".
void WriteWholeFile(const std::string& path, std::string_view bytes);
