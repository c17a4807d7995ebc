// Any bytes may come from the other side of the link. Reading them must never crash, hang,
// break a sanitizer or hold more than one line; every frame read must be written back to a
// line of at most MaxLineBytes that reads as the same frame. The first byte chooses how the
// rest is cut into chunks, as a connection may deliver it in any pieces.

#include "net/Frame.h"
#include "net/FrameReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "frame round trip broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t chunk = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    FrameReader reader;
    std::vector<Frame> frames;
    bool whole = true;
    for (std::size_t at = 0; at < bytes.size() && whole; at += chunk)
        whole = reader.Read(bytes.substr(at, chunk), frames);

    for (const Frame& frame : frames) {
        const std::string line = EncodeFrame(frame);
        Require(line.size() <= MaxLineBytes, "line too long");
        Require(!line.empty() && line.back() == '\n', "line without its end");
        Require(line.find('\n') == line.size() - 1, "line end inside a line");
        const auto again = ParseFrame(std::string_view(line).substr(0, line.size() - 1));
        Require(again.has_value(), "written line does not read");
        Require(*again == frame, "written line reads as another frame");
    }
    return 0;
}
