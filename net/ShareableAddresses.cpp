/*
 * Walks each network interface once, keeping up to two IPv4 addresses and the first qualifying
 * IPv6 one. It returns the IPv4 list when it has any, else the single IPv6 address, else an empty
 * list.
 */
#include "net/ShareableAddresses.h"

#include <QHostAddress>
#include <QNetworkInterface>

QStringList ShareableAddresses()
{
    QStringList ipv4;
    QString ipv6;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.isLoopback() || address.isLinkLocal())
                continue;
            if (address.protocol() == QAbstractSocket::IPv4Protocol) {
                // Only the first two IPv4 addresses in interface order are kept; later ones are
                // skipped.
                if (ipv4.size() < 2)
                    ipv4 << address.toString();
            } else if (ipv6.isEmpty() && address.protocol() == QAbstractSocket::IPv6Protocol
                       && address.isGlobal() && !address.isUniqueLocalUnicast()) {
                ipv6 = address.toString();
            }
        }
    }
    // IPv6 is offered only when no IPv4 address qualified.
    if (!ipv4.isEmpty())
        return ipv4;
    return ipv6.isEmpty() ? QStringList() : QStringList{ipv6};
}
