/*
 * Builds a fleet's commitment. Seal draws a fresh salt from the system random generator and passes
 * the fleet and salt to the constructor. The constructor computes the digest once through
 * DigestOf, so Sealed always matches the fleet and salt stored beside it. DigestOf is static and
 * needs only a fleet and a salt, so a digest can be recomputed from a revealed pair without a
 * Commitment.
 */
#include "Commitment.h"

#include "FleetCode.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

Commitment Commitment::Seal(const CellCode (&cells)[GridSize][GridSize])
{
    // The random source fills 32-bit words, which are then copied byte by byte into the salt;
    // salt.size() bytes are copied.
    quint32 words[sizeof(Salt) / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(words);
    Salt salt;
    std::memcpy(salt.data(), words, salt.size());
    return Commitment(FleetOf(cells), salt);
}

Commitment::Commitment(CellSet fleet, const Salt& salt)
    : fleet_(fleet), salt_(salt), digest_(DigestOf(fleet, salt))
{
}

Digest Commitment::DigestOf(CellSet fleet, const Salt& salt)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const std::string code = EncodeFleet(fleet);
    hash.addData(QByteArrayView(code.data(), qsizetype(code.size())));
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(salt.data()), qsizetype(salt.size())));
    const QByteArray result = hash.result();
    Digest digest;
    // Only digest.size() bytes of the hash result are taken; a SHA-256 result is 32 bytes.
    std::copy_n(result.constData(), digest.size(), reinterpret_cast<char*>(digest.data()));
    return digest;
}
