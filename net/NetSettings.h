#pragma once

#include <QHostAddress>
#include <QtGlobal>

#include <chrono>

// The port a game hosts on first, and the port a joiner's address means when it names none.
constexpr quint16 GamePort = 47500;

// Every address and timing of a network game in one place, so tests shorten the times, bind
// 127.0.0.1 and let the system pick a port, while the game keeps the values below.
struct NetSettings {
    // Where the host listens: Any is every interface, IPv4 and IPv6 alike.
    QHostAddress ListenAddress = QHostAddress::Any;
    // The host takes the first free port of FirstPort .. FirstPort + PortCount - 1 (47500 to
    // 47509); FirstPort 0 lets the system choose one.
    quint16 FirstPort = GamePort;
    int PortCount = 10;
    // How long a join may take from the address typed to the host's welcome; the same bound
    // holds for every reconnection attempt and for a stranger's connection at the host.
    std::chrono::milliseconds JoinTimeout{10000};
    // After this many wrong codes the host takes no join for Lockout.
    int WrongCodesBeforeLockout = 5;
    std::chrono::milliseconds Lockout{30000};
    // A connection that has been silent for this long is taken for lost, even while open.
    // Each side sends a ping after a third of it without sending anything else.
    std::chrono::milliseconds Heartbeat{15000};
    // How long both sides wait for a lost connection to come back before the game ends.
    std::chrono::milliseconds ReconnectionWindow{120000};
    // The joiner's pause between two failed reconnection attempts.
    std::chrono::milliseconds ReconnectPause{1000};
    // How long a leaving side waits for its last bytes to leave.
    std::chrono::milliseconds CloseWait{1000};
    // After a miss the turn passes this long later on both screens (the game's flow times it).
    std::chrono::milliseconds PauseAfterMiss{1000};
};
