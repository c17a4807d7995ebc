#pragma once

#include <string>
#include <string_view>

// Whole-file access for saved games; paths are the system's file-name bytes. Every
// failure throws InOutError with the system's error number.

// The file's bytes. An empty path is refused ("Invalid filename") instead of reading
// standard input.
std::string ReadWholeFile(const std::string& path);

// Replaces the file at `path` with `bytes` so that a failure never destroys what was there:
// the text goes to a temporary file beside the target (links followed, the target's
// permissions kept), which is renamed over the target only when complete. A target that
// exists but is not a regular file (a device, a pipe) is written in place. A read-only
// target or a folder fails with "File access denied" before anything is touched.
void WriteWholeFile(const std::string& path, std::string_view bytes);
