#pragma once

#include <QStringList>

// What the host's caption offers the other player: up to two of this machine's IPv4 addresses
// that are neither loopback nor link-local, else one global IPv6 address, else nothing. Only
// interfaces that are up and running count.
QStringList ShareableAddresses();
