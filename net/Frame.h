#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The link between two games speaks in lines of ASCII ended by one LF, each at most
// MaxLineBytes long with its LF. docs/network.md gives every line's exact bytes.

// The version line both sides send first; a game with another number cannot play this one.
constexpr std::uint32_t LinkVersion = 1;
constexpr std::uint32_t MaxLinkVersion = 9999;

constexpr std::size_t MaxLineBytes = 1024;
// A game's message rides in one data line: "DATA " + sequence number + ' ' + payload + LF.
constexpr std::size_t MaxPayloadBytes = 1000;
// Sequence numbers count a side's data lines from 1; 0 means "nothing received yet".
constexpr std::uint32_t MaxSequence = 999999999;

constexpr std::size_t CodeDigits = 6;
constexpr std::size_t SessionBytes = 16;
constexpr std::size_t SecretBytes = 32;
constexpr std::size_t NonceBytes = 32;
constexpr std::size_t ProofBytes = 32;  // an HMAC-SHA256

enum class FrameKind {
    Version,    // MORENKY <n>
    Join,       // JOIN <code>
    Welcome,    // WELCOME <session> <secret>
    Refuse,     // REFUSE <reason>
    Resume,     // RESUME <session> <nonce>
    Challenge,  // CHALLENGE <nonce> <proof>
    Proof,      // PROOF <proof> <last received>
    Resumed,    // RESUMED <last received>
    Data,       // DATA <sequence> <payload>
    Ack,        // ACK <sequence>
    Ping,       // PING
    Bye,        // BYE
};

// Why the host turns a connection away.
enum class RefuseReason {
    WrongCode,       // CODE
    Taken,           // TAKEN: the game already has its opponent
    OtherVersion,    // VERSION
    UnknownSession,  // SESSION: no such game, or its proof is wrong
    LockedOut,       // LOCKED: too many wrong codes lately
};

// One line of the link. Only the fields its kind names are meaningful; the byte fields hold
// raw bytes (the line carries them in lowercase hexadecimal).
struct Frame {
    FrameKind Kind = FrameKind::Ping;
    // Version: the version; Data and Ack: a sequence number; Proof and Resumed: the last
    // sequence number this side received.
    std::uint32_t Number = 0;
    RefuseReason Reason = RefuseReason::WrongCode;
    std::string Code;     // Join: CodeDigits decimal digits
    std::string Session;  // Welcome, Resume: SessionBytes bytes
    std::string Secret;   // Welcome: SecretBytes bytes
    std::string Nonce;    // Resume, Challenge: NonceBytes bytes
    std::string Proof;    // Challenge, Proof: ProofBytes bytes
    std::string Payload;  // Data: a payload IsValidPayload accepts

    bool operator==(const Frame&) const = default;
};

// 1 to MaxPayloadBytes bytes, none of them a control character (below 32, or 127), so a
// payload never ends its line early. UTF-8 text passes.
bool IsValidPayload(std::string_view payload);

// The frame's line with its LF. Throws std::invalid_argument for a frame the grammar has no
// line for (a field of the wrong size, a number out of range, a bad payload).
std::string EncodeFrame(const Frame& frame);

// One line without its LF: the frame it spells, or nothing when it breaks the grammar in any
// way (unknown word, a space too many, a leading zero, a number out of range, uppercase hex).
std::optional<Frame> ParseFrame(std::string_view line);
