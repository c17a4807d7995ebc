#pragma once

#include "GameMessage.h"
#include "rules/CellCodes.h"
#include "rules/CellSet.h"
#include "rules/Grid.h"

// A player's promise of a fleet, made at "Hotovo" and kept until the battle ends: the
// commitment is SHA-256 over the fleet's fixed encoding (EncodeFleet, 100 bytes) followed by
// the 32 bytes of the salt. The salt keeps a fleet from being found by hashing every legal
// one; the hash keeps the fleet from changing once it is sent.
class Commitment {
public:
    // The fleet of `cells` (codes above 0 are ships) with a fresh salt from the system's
    // random source.
    static Commitment Seal(const CellCode (&cells)[GridSize][GridSize]);
    Commitment(CellSet fleet, const Salt& salt);

    static Digest DigestOf(CellSet fleet, const Salt& salt);

    CellSet Fleet() const { return fleet_; }
    const Salt& SaltBytes() const { return salt_; }
    const Digest& Sealed() const { return digest_; }

    // What is sent at "Hotovo", and what is sent when the battle is over.
    CommitMessage Announcement() const { return {digest_}; }
    RevealMessage Reveal() const { return {fleet_, salt_}; }

private:
    CellSet fleet_;
    Salt salt_;
    Digest digest_;
};
