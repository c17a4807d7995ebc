/*
 * Writes and reads the link's lines. EncodeFrame spells a Frame by its kind and throws through
 * Require when a field has no spelling. ParseFrame splits a line into words, picks the kind from
 * the first word and the argument count, and checks each field with the hex, decimal and code
 * helpers. Each reader accepts only what its writer produces: lowercase hex and decimal without
 * leading zeros. So a line that parses encodes back to the same bytes.
 */
#include "net/Frame.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ToHex(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // The high nibble is written first, so byte 0xA5 becomes "a5".
        out += HexDigits[u >> 4];
        out += HexDigits[u & 15];
    }
    return out;
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // -1 marks any character outside 0-9 and a-f, uppercase letters included, so "A5" is refused.
    return -1;
}

// Exactly 2 * size lowercase hexadecimal digits.
std::optional<std::string> FromHex(std::string_view text, std::size_t size)
{
    // The length is checked first, so an odd or wrong-sized field fails before any digit is read.
    if (text.size() != 2 * size)
        return std::nullopt;
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // For "a5" this gives 10 * 16 + 5 = 165.
        out[i] = static_cast<char>(high * 16 + low);
    }
    return out;
}

// Decimal, no sign, no leading zero, at most `max`.
std::optional<std::uint32_t> FromDecimal(std::string_view text, std::uint32_t max)
{
    // At most ten digits keeps the 64-bit sum far from overflow, since 9999999999 fits. The
    // leading-zero test refuses "007" but allows "0" itself.
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // With max = MaxSequence, "1000000000" is all digits but fails here.
    if (value > max)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

bool IsCode(std::string_view text)
{
    // A join code is kept as text, so leading zeros are allowed here, unlike in FromDecimal.
    if (text.size() != CodeDigits)
        return false;
    for (char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

// The words of a line split at single blanks; an empty word (a blank at either end or two
// in a row) makes the line no frame. At most `most` words: the last keeps any blanks.
std::vector<std::string_view> Words(std::string_view line, std::size_t most)
{
    std::vector<std::string_view> words;
    // Splitting stops after most - 1 blanks, so the rest of the line lands whole in the last word.
    // With most = 3, "DATA 7 a b" gives "DATA", "7", "a b".
    while (words.size() + 1 < most) {
        const auto blank = line.find(' ');
        if (blank == std::string_view::npos)
            break;
        words.push_back(line.substr(0, blank));
        line.remove_prefix(blank + 1);
    }
    // The remainder is pushed even when it is empty, so "ACK " yields an empty second word that
    // the caller refuses.
    words.push_back(line);
    return words;
}

// One table serves both writing and reading, so each reason has exactly one word.
constexpr std::array<std::pair<RefuseReason, std::string_view>, 5> ReasonWords{{
    {RefuseReason::WrongCode, "CODE"},
    {RefuseReason::Taken, "TAKEN"},
    {RefuseReason::OtherVersion, "VERSION"},
    {RefuseReason::UnknownSession, "SESSION"},
    {RefuseReason::LockedOut, "LOCKED"},
}};

// An encoding fault surfaces as std::invalid_argument rather than as a line the reader would
// refuse.
void Require(bool holds)
{
    if (!holds)
        throw std::invalid_argument("frame has no line");
}

std::string Number(std::uint32_t n, std::uint32_t max)
{
    Require(n <= max);
    return std::to_string(n);
}

std::string Hex(const std::string& bytes, std::size_t size)
{
    Require(bytes.size() == size);
    return ToHex(bytes);
}

}  // namespace

bool IsValidPayload(std::string_view payload)
{
    // The size limit keeps the longest DATA line within MaxLineBytes: "DATA " (5), nine digits, a
    // blank, 1000 payload bytes and the LF give 1016.
    if (payload.empty() || payload.size() > MaxPayloadBytes)
        return false;
    for (char c : payload) {
        // Reading the byte as unsigned keeps bytes 128 and above out of the control test.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127)
            return false;
    }
    return true;
}

std::string EncodeFrame(const Frame& f)
{
    std::string line;
    switch (f.Kind) {
    case FrameKind::Version:
        // Version 0 has no line, and ParseFrame refuses it as well.
        Require(f.Number >= 1);
        line = "MORENKY " + Number(f.Number, MaxLinkVersion);
        break;
    case FrameKind::Join:
        Require(IsCode(f.Code));
        line = "JOIN " + f.Code;
        break;
    case FrameKind::Welcome:
        line = "WELCOME " + Hex(f.Session, SessionBytes) + ' ' + Hex(f.Secret, SecretBytes);
        break;
    case FrameKind::Refuse:
        // A Reason missing from ReasonWords leaves the line empty, and the Require below throws.
        for (const auto& [reason, word] : ReasonWords)
            if (reason == f.Reason)
                line = "REFUSE " + std::string(word);
        Require(!line.empty());
        break;
    case FrameKind::Resume:
        line = "RESUME " + Hex(f.Session, SessionBytes) + ' ' + Hex(f.Nonce, NonceBytes);
        break;
    case FrameKind::Challenge:
        line = "CHALLENGE " + Hex(f.Nonce, NonceBytes) + ' ' + Hex(f.Proof, ProofBytes);
        break;
    case FrameKind::Proof:
        line = "PROOF " + Hex(f.Proof, ProofBytes) + ' ' + Number(f.Number, MaxSequence);
        break;
    case FrameKind::Resumed:
        line = "RESUMED " + Number(f.Number, MaxSequence);
        break;
    case FrameKind::Data:
        // Sequence 0 means "nothing received", so DATA and ACK start at 1, while Proof and Resumed
        // may carry 0.
        Require(f.Number >= 1 && IsValidPayload(f.Payload));
        line = "DATA " + Number(f.Number, MaxSequence) + ' ' + f.Payload;
        break;
    case FrameKind::Ack:
        Require(f.Number >= 1);
        line = "ACK " + Number(f.Number, MaxSequence);
        break;
    case FrameKind::Ping:
        line = "PING";
        break;
    case FrameKind::Bye:
        line = "BYE";
        break;
    }
    // A Kind value that matched no case also leaves the line empty and throws here.
    Require(!line.empty());
    line += '\n';
    return line;
}

std::optional<Frame> ParseFrame(std::string_view line)
{
    // The line arrives without its LF, so it must stay below MaxLineBytes for the LF to fit.
    if (line.size() >= MaxLineBytes)
        return std::nullopt;
    // With no blank in the line, head is the whole line, as for "PING".
    const auto head = line.substr(0, line.find(' '));
    // DATA keeps the blanks of its payload: it splits into three words at most.
    const auto w = Words(line, head == "DATA" ? 3 : 4);
    // An empty word from a leading, trailing or doubled blank refuses the line.
    for (auto word : w)
        if (word.empty())
            return std::nullopt;
    Frame f;
    // Other kinds split into at most four words, one more than any of them takes. An extra word
    // raises args past every branch's count, so the line is refused.
    const std::size_t args = w.size() - 1;
    if (head == "MORENKY" && args == 1) {
        const auto n = FromDecimal(w[1], MaxLinkVersion);
        if (!n || *n == 0)
            return std::nullopt;
        f.Kind = FrameKind::Version;
        f.Number = *n;
    } else if (head == "JOIN" && args == 1) {
        if (!IsCode(w[1]))
            return std::nullopt;
        f.Kind = FrameKind::Join;
        f.Code = std::string(w[1]);
    } else if (head == "WELCOME" && args == 2) {
        auto session = FromHex(w[1], SessionBytes);
        auto secret = FromHex(w[2], SecretBytes);
        if (!session || !secret)
            return std::nullopt;
        f.Kind = FrameKind::Welcome;
        f.Session = std::move(*session);
        f.Secret = std::move(*secret);
    } else if (head == "REFUSE" && args == 1) {
        f.Kind = FrameKind::Refuse;
        // A word that matches no entry leaves known false and refuses the line.
        bool known = false;
        for (const auto& [reason, word] : ReasonWords)
            if (word == w[1]) {
                f.Reason = reason;
                known = true;
            }
        if (!known)
            return std::nullopt;
    } else if (head == "RESUME" && args == 2) {
        auto session = FromHex(w[1], SessionBytes);
        auto nonce = FromHex(w[2], NonceBytes);
        if (!session || !nonce)
            return std::nullopt;
        f.Kind = FrameKind::Resume;
        f.Session = std::move(*session);
        f.Nonce = std::move(*nonce);
    } else if (head == "CHALLENGE" && args == 2) {
        auto nonce = FromHex(w[1], NonceBytes);
        auto proof = FromHex(w[2], ProofBytes);
        if (!nonce || !proof)
            return std::nullopt;
        f.Kind = FrameKind::Challenge;
        f.Nonce = std::move(*nonce);
        f.Proof = std::move(*proof);
    } else if (head == "PROOF" && args == 2) {
        auto proof = FromHex(w[1], ProofBytes);
        const auto n = FromDecimal(w[2], MaxSequence);
        if (!proof || !n)
            return std::nullopt;
        f.Kind = FrameKind::Proof;
        f.Proof = std::move(*proof);
        f.Number = *n;
    } else if (head == "RESUMED" && args == 1) {
        const auto n = FromDecimal(w[1], MaxSequence);
        if (!n)
            return std::nullopt;
        f.Kind = FrameKind::Resumed;
        f.Number = *n;
    } else if (head == "DATA" && args == 2) {
        const auto n = FromDecimal(w[1], MaxSequence);
        // The payload passes the same test the encoder applies, so a tab or other control byte
        // refuses the line.
        if (!n || *n == 0 || !IsValidPayload(w[2]))
            return std::nullopt;
        f.Kind = FrameKind::Data;
        f.Number = *n;
        f.Payload = std::string(w[2]);
    } else if (head == "ACK" && args == 1) {
        const auto n = FromDecimal(w[1], MaxSequence);
        if (!n || *n == 0)
            return std::nullopt;
        f.Kind = FrameKind::Ack;
        f.Number = *n;
    } else if (head == "PING" && args == 0) {
        f.Kind = FrameKind::Ping;
    } else if (head == "BYE" && args == 0) {
        f.Kind = FrameKind::Bye;
    } else {
        // An unknown head, or a known head with the wrong argument count, reads as nothing.
        return std::nullopt;
    }
    return f;
}
