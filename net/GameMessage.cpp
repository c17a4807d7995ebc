/*
 * Turns game message lines into GameMessage values and back, so that what WriteGameMessage writes
 * matches what ReadGameMessage checks. Reading refuses an overlong line first. It takes NAME apart
 * by its prefix, because the name may hold spaces. Every other line is split on single spaces into
 * a keyword and fields, and helpers check each field and put their reason into the result. Writing
 * visits the variant and builds the same spelling: lowercase hex through Hex, single-digit cells,
 * and a name put through the same length and UTF-8 test the reader applies.
 */
#include "GameMessage.h"

#include "FleetCode.h"
#include "rules/Grid.h"

#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// Two lowercase digits per byte, high nibble first: 0xA7 gives "a7", so 32 bytes give 64
// characters, the length FromHex demands.
std::string Hex(const std::array<std::uint8_t, 32>& bytes)
{
    std::string out;
    out.reserve(2 * bytes.size());
    for (std::uint8_t b : bytes) {
        out += HexDigits[b >> 4];
        out += HexDigits[b & 15];
    }
    return out;
}

// Only lowercase digits count; 'A' ... 'F' give -1 like any other byte, and FromHex refuses them.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Lowercase only, so that every digest has one spelling and a line reads back byte for byte.
std::optional<std::array<std::uint8_t, 32>> FromHex(std::string_view text)
{
    std::array<std::uint8_t, 32> bytes{};
    // Any length but 64 is refused before a digit is read, so the loop below never reads past the
    // end of text.
    if (text.size() != 2 * bytes.size())
        return std::nullopt;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Each pair is one byte, the first digit the high nibble: "0f" gives 0x0f = 15.
        bytes[i] = std::uint8_t(high << 4 | low);
    }
    return bytes;
}

// Whether `text` is well-formed UTF-8 (no overlong form, no surrogate, nothing above
// U+10FFFF) without control characters (C0, DEL, C1), which have no place in a shown name.
bool IsPlainUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t code;
        std::size_t length;
        // Leads 0x80 ... 0xC1 fall to the final else: they are continuation bytes and the two
        // leads whose every 2-byte form is overlong, so length 2 needs no overlong test below.
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            code = lead & 0x1F;
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            code = lead & 0x0F;
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            // 0xF4 can still encode up to 0x13FFFF; the code > 0x10FFFF test after decoding
            // catches that, e.g. F4 90 80 80 gives 0x110000.
            code = lead & 0x07;
            length = 4;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused, e.g. a lone 0xC3 as the last byte.
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            code = code << 6 | (next & 0x3F);
        }
        // E0 80 80 decodes to 0 with length 3, below 0x800, so it is refused as overlong.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        // The C1 controls U+0080 ... U+009F are two-byte sequences (C2 80 ... C2 9F), so they can
        // only be caught here, after decoding.
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            return false;
        i += length;
    }
    return true;
}

// A cell's coordinate: one digit. Longer runs of digits are told apart from other junk so the
// reason says what was wrong.
std::optional<int> Coordinate(std::string_view field, std::string& reason)
{
    // An empty field counts as not a number, which is what a doubled or trailing space leaves
    // after SplitOnSpaces; the reason quotes at most 8 bytes of the field.
    bool digits = !field.empty();
    for (char c : field)
        digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        reason = "a cell's coordinate is not a number: \"" + std::string(field.substr(0, 8)) + '"';
        return std::nullopt;
    }
    // "07" gets the leading-zero reason and "12" the off-grid one; only a single digit 0 ... 9
    // passes.
    if (field.size() > 1) {
        reason = field[0] == '0' ? "a cell's coordinate has a leading zero" : "a cell is off the grid";
        return std::nullopt;
    }
    return field[0] - '0';
}

std::vector<std::string_view> SplitOnSpaces(std::string_view line)
{
    // Every space ends a field, so "a  b" gives "a", "", "b" and a trailing space leaves an empty
    // last field; even an empty line gives one empty field, so fields[0] always exists.
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t space = line.find(' ');
        fields.push_back(line.substr(0, space));
        if (space == std::string_view::npos)
            return fields;
        line.remove_prefix(space + 1);
    }
}

ReadMessage Refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

ReadMessage ReadName(std::string_view line)
{
    // Skips the five bytes of "NAME "; what is left may be empty, which a name of 0 bytes allows.
    const std::string_view name = line.substr(5);
    if (name.size() > LongestNameBytes)
        return Refused("a name longer than " + std::to_string(LongestNameBytes) + " bytes");
    if (!IsPlainUtf8(name))
        return Refused("a name that is not UTF-8 text without control characters");
    return {NameMessage{std::string(name)}, {}};
}

} // namespace

ReadMessage ReadGameMessage(std::string_view line)
{
    // A line of 1024 or more bytes is refused, so the longest line taken is 1023 bytes, which is
    // LongestMessageLine with its LF.
    if (line.size() >= LongestMessageLine)
        return Refused("a line longer than " + std::to_string(LongestMessageLine - 1) + " bytes");
    // The name is the one field that may hold spaces: it runs to the end of the line.
    if (line.starts_with("NAME "))
        return ReadName(line);

    const std::vector<std::string_view> fields = SplitOnSpaces(line);
    const std::string_view keyword = fields[0];
    // The count includes the keyword: wanted 3 for SHOT means two fields after it, and "SHOT 1"
    // yields "SHOT with 1 fields instead of 2".
    auto fieldCount = [&](std::size_t wanted) -> std::string {
        if (fields.size() == wanted)
            return {};
        return std::string(keyword) + " with " + std::to_string(fields.size() - 1) + " fields instead of "
            + std::to_string(wanted - 1);
    };

    if (keyword == "QUIT") {
        if (auto wrong = fieldCount(1); !wrong.empty())
            return Refused(wrong);
        return {QuitMessage{}, {}};
    }
    if (keyword == "COMMIT") {
        if (auto wrong = fieldCount(2); !wrong.empty())
            return Refused(wrong);
        const auto digest = FromHex(fields[1]);
        if (!digest)
            return Refused("a commitment that is not 64 lowercase hex digits");
        return {CommitMessage{*digest}, {}};
    }
    if (keyword == "SHOT" || keyword == "ANSWER") {
        const bool answer = keyword == "ANSWER";
        if (auto wrong = fieldCount(answer ? 4 : 3); !wrong.empty())
            return Refused(wrong);
        std::string reason;
        const auto x = Coordinate(fields[1], reason);
        if (!x)
            return Refused(reason);
        const auto y = Coordinate(fields[2], reason);
        if (!y)
            return Refused(reason);
        if (!answer)
            return {ShotMessage{*x, *y}, {}};
        // Exactly HIT or MISS, uppercase; anything else is refused.
        if (fields[3] != "HIT" && fields[3] != "MISS")
            return Refused("an answer that is neither HIT nor MISS");
        return {AnswerMessage{*x, *y, fields[3] == "HIT"}, {}};
    }
    if (keyword == "REVEAL") {
        if (auto wrong = fieldCount(3); !wrong.empty())
            return Refused(wrong);
        const auto fleet = DecodeFleet(fields[1]);
        if (!fleet)
            return Refused("a revealed fleet that is not 100 digits 0 or 1");
        const auto salt = FromHex(fields[2]);
        if (!salt)
            return Refused("a salt that is not 64 lowercase hex digits");
        return {RevealMessage{*fleet, *salt}, {}};
    }
    // Reached only by the bare line "NAME": any space after it would have matched the prefix test
    // above.
    if (keyword == "NAME")
        return Refused("NAME without the space before the name");
    // Only the first 16 bytes of the keyword go into the reason.
    return Refused("an unknown message \"" + std::string(keyword.substr(0, 16)) + '"');
}

std::string WriteGameMessage(const GameMessage& message)
{
    return std::visit(
        [](const auto& m) -> std::string {
            using M = std::decay_t<decltype(m)>;
            // Writes "x y" with one digit each; a cell that OnGrid refuses throws rather than
            // giving a line the reader would refuse.
            auto cell = [](int x, int y) {
                if (!OnGrid(x, y))
                    throw std::invalid_argument("a cell off the grid");
                return std::string{char('0' + x), ' ', char('0' + y)};
            };
            if constexpr (std::is_same_v<M, NameMessage>) {
                // These are the same tests ReadName applies, so a name the reader would refuse
                // throws here instead.
                if (m.name.size() > LongestNameBytes || !IsPlainUtf8(m.name))
                    throw std::invalid_argument("a name the other side would refuse");
                return "NAME " + m.name;
            } else if constexpr (std::is_same_v<M, CommitMessage>) {
                return "COMMIT " + Hex(m.commitment);
            } else if constexpr (std::is_same_v<M, ShotMessage>) {
                return "SHOT " + cell(m.x, m.y);
            } else if constexpr (std::is_same_v<M, AnswerMessage>) {
                return "ANSWER " + cell(m.x, m.y) + (m.hit ? " HIT" : " MISS");
            } else if constexpr (std::is_same_v<M, RevealMessage>) {
                return "REVEAL " + EncodeFleet(m.fleet) + ' ' + Hex(m.salt);
            } else {
                return "QUIT";
            }
        },
        message);
}
