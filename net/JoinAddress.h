#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Where a joiner connects: a host name or an IP address, and a port.
struct JoinAddress {
    QString Host;
    quint16 Port = 0;
};

// Reads what the player typed: "host", "host:port", "1.2.3.4", "1.2.3.4:port", "::1" (an IPv6
// address alone), "[::1]" or "[::1]:port", with blanks around it ignored. The port is 1 to
// 65535, decimal; without one it is defaultPort. Nothing when the text is none of these.
std::optional<JoinAddress> ParseJoinAddress(const QString& text, quint16 defaultPort);
