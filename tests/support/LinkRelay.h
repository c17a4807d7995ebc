#pragma once

#include <QObject>
#include <QtGlobal>

#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

// A TCP relay on 127.0.0.1 between a joining game and its host, for tests of a dropped
// connection: it passes bytes both ways and, when told, cuts the connection right after a
// chosen line, so that what follows it (a payload, its acknowledgement) is lost in flight.
// It takes every new connection, so the joiner's reconnection passes through it again.
class LinkRelay : public QObject {
    Q_OBJECT

public:
    enum class Direction { ToHost, ToJoiner };

    // Listens on 127.0.0.1 at a port the system picks and forwards to 127.0.0.1:hostPort.
    explicit LinkRelay(quint16 hostPort, QObject* parent = nullptr);
    ~LinkRelay() override;

    // Where the joiner connects.
    quint16 port() const;

    // Once `lines` more whole lines (LF-ended) have passed in `direction`, counted from this
    // call, the relay closes both ends of the connection: those lines reach their side,
    // nothing read after them does. lines >= 1.
    void CutAfter(Direction direction, int lines);
    // From now on the present connection passes nothing and stays open, as a pulled cable
    // looks to both sides; connections made later pass normally.
    void Freeze();
    // Closes every connection and takes no new one: the other game is gone for good.
    void Shutdown();

    // How many connections the relay has taken, and how many it has cut.
    int connections() const { return connections_; }
    int cuts() const { return cuts_; }

signals:
    void cut();

private:
    struct Pair;

    void OnNewConnection();
    void Forward(Pair& pair, Direction direction);
    void Close(Pair& pair);

    QTcpServer* server_;
    quint16 hostPort_;
    std::vector<std::unique_ptr<Pair>> pairs_;
    Direction cutDirection_ = Direction::ToHost;
    int linesBeforeCut_ = 0;  // 0: no cut armed
    int connections_ = 0;
    int cuts_ = 0;
};
