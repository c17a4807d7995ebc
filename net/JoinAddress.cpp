/*
 * Parses a typed join address into a host and a port, with helpers that read a strict decimal port
 * and tell an IPv6 address apart from anything else.
 */
#include "net/JoinAddress.h"

#include <QHostAddress>

namespace {

std::optional<quint16> ParsePort(const QString& text)
{
    // At most five characters, all of them digits, so toInt cannot overflow; "0" and "65536" then
    // fail the range test, and a sign or a blank fails the digit test.
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

bool IsIPv6(const QString& text)
{
    QHostAddress address;
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

}  // namespace

std::optional<JoinAddress> ParseJoinAddress(const QString& typed, quint16 defaultPort)
{
    const QString text = typed.trimmed();
    JoinAddress to{QString(), defaultPort};
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        to.Host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!IsIPv6(to.Host))
            return std::nullopt;
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return std::nullopt;
            const auto port = ParsePort(rest.mid(1));
            if (!port)
                return std::nullopt;
            to.Port = *port;
        }
        return to;
    }
    const qsizetype colons = text.count(u':');
    // Two or more colons without brackets are taken only as a bare IPv6 address with no port,
    // since a port's colon could not be told from the address's own.
    if (colons > 1) {
        if (!IsIPv6(text))
            return std::nullopt;
        to.Host = text;
        return to;
    }
    to.Host = text.section(u':', 0, 0);
    if (colons == 1) {
        const auto port = ParsePort(text.section(u':', 1));
        if (!port)
            return std::nullopt;
        to.Port = *port;
    }
    if (to.Host.isEmpty() || to.Host.contains(u' '))
        return std::nullopt;
    return to;
}
