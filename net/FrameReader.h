#pragma once

#include "net/Frame.h"

#include <string>
#include <string_view>
#include <vector>

// Cuts the bytes of one connection into frames, whatever the chunks they arrive in. It holds
// at most one unfinished line, so a peer that never ends its line costs no more than
// MaxLineBytes.
class FrameReader {
public:
    // Reads `bytes` on from where the last call stopped and appends to `frames`, in order,
    // every frame whose line is now complete. Returns false from the first line that is too
    // long (as soon as it is, LF or not) or no frame: the frames before it are still
    // appended, and every later call returns false too.
    bool Read(std::string_view bytes, std::vector<Frame>& frames);

    bool broken() const { return broken_; }

private:
    std::string partial_;  // the line begun, without its LF; shorter than MaxLineBytes
    bool broken_ = false;
};
