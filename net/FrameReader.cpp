/*
 * Rebuilds lines from bytes arriving in any pieces, keeping the unfinished line in partial_
 * between calls, and parses each finished line. A line that is too long or fails to parse leaves
 * the reader broken for good.
 */
#include "net/FrameReader.h"

bool FrameReader::Read(std::string_view bytes, std::vector<Frame>& frames)
{
    while (!broken_ && !bytes.empty()) {
        const auto end = bytes.find('\n');
        const auto piece = bytes.substr(0, end);
        // The test runs before appending, so partial_ stays below MaxLineBytes and a full line
        // with its LF is at most MaxLineBytes bytes.
        if (partial_.size() + piece.size() >= MaxLineBytes) {
            broken_ = true;
            break;
        }
        partial_.append(piece);
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
        auto frame = ParseFrame(partial_);
        partial_.clear();
        if (!frame) {
            broken_ = true;
            break;
        }
        frames.push_back(std::move(*frame));
    }
    if (broken_)
        partial_.clear();
    return !broken_;
}
