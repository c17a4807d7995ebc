/*
 * Relays every accepted connection to the host through a Pair: each joiner socket gets its own
 * socket to the host, and readyRead on either side forwards everything readable to the other. An
 * armed cut counts line feeds in one direction across all forwarding. When the count reaches zero,
 * it truncates that chunk and closes the pair. Pairs are never removed from pairs_, so the Pair
 * pointers captured by the lambdas stay valid while the relay lives.
 */
#include "tests/support/LinkRelay.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

// The joiner's end and the host's end of one connection through the relay.
struct LinkRelay::Pair {
    QTcpSocket* Joiner = nullptr;
    QTcpSocket* Host = nullptr;
    bool HostConnected = false;
    bool Frozen = false;
    // This is set by the first Close, after which later closes and forwards do nothing.
    bool Closed = false;
};

LinkRelay::LinkRelay(quint16 hostPort, QObject* parent)
    : QObject(parent), server_(new QTcpServer(this)), hostPort_(hostPort)
{
    // Port 0 lets the system choose, and port() reads back the port it chose.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, &LinkRelay::OnNewConnection);
}

LinkRelay::~LinkRelay()
{
    for (auto& pair : pairs_)
        Close(*pair);
}

quint16 LinkRelay::port() const { return server_->serverPort(); }

void LinkRelay::CutAfter(Direction direction, int lines)
{
    cutDirection_ = direction;
    linesBeforeCut_ = lines;
}

void LinkRelay::Freeze()
{
    for (auto& pair : pairs_)
        pair->Frozen = true;
}

void LinkRelay::Shutdown()
{
    server_->close();
    for (auto& pair : pairs_) {
        pair->Frozen = false;
        Close(*pair);
    }
}

void LinkRelay::OnNewConnection()
{
    while (QTcpSocket* joiner = server_->nextPendingConnection()) {
        ++connections_;
        auto pair = std::make_unique<Pair>();
        Pair* p = pair.get();
        p->Joiner = joiner;
        p->Host = new QTcpSocket(this);
        connect(p->Host, &QTcpSocket::connected, this, [this, p] {
            p->HostConnected = true;
            // This forwards whatever the joiner sent before the host's end came up.
            Forward(*p, Direction::ToHost);
        });
        // Until the host's end is up, the joiner's bytes wait in its socket.
        connect(joiner, &QTcpSocket::readyRead, this, [this, p] {
            if (p->HostConnected)
                Forward(*p, Direction::ToHost);
        });
        connect(p->Host, &QTcpSocket::readyRead, this, [this, p] { Forward(*p, Direction::ToJoiner); });
        // A frozen connection carries no close either: each side must find out by itself.
        const auto closeUnlessFrozen = [this, p] {
            if (!p->Frozen)
                Close(*p);
        };
        connect(joiner, &QTcpSocket::disconnected, this, closeUnlessFrozen);
        connect(p->Host, &QTcpSocket::disconnected, this, closeUnlessFrozen);
        connect(p->Host, &QTcpSocket::errorOccurred, this, closeUnlessFrozen);
        p->Host->connectToHost(QHostAddress::LocalHost, hostPort_);
        pairs_.push_back(std::move(pair));
    }
}

void LinkRelay::Forward(Pair& pair, Direction direction)
{
    if (pair.Closed || pair.Frozen)
        return;
    QTcpSocket* from = direction == Direction::ToHost ? pair.Joiner : pair.Host;
    QTcpSocket* to = direction == Direction::ToHost ? pair.Host : pair.Joiner;
    QByteArray bytes = from->readAll();
    bool cutNow = false;
    // The countdown carries over between chunks and stays at zero once spent. With 2 lines left
    // and three LF-ended lines A, B, C read in one chunk, it reaches 0 at B's LF. So A and B are
    // written, and C, already read, is dropped.
    if (linesBeforeCut_ > 0 && direction == cutDirection_) {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n' && --linesBeforeCut_ == 0) {
                bytes.truncate(i + 1);
                cutNow = true;
                break;
            }
    }
    to->write(bytes);
    if (cutNow) {
        ++cuts_;
        Close(pair);
        emit cut();
    }
}

void LinkRelay::Close(Pair& pair)
{
    if (pair.Closed)
        return;
    pair.Closed = true;
    // Both ends close after what was written to them has gone, like a connection that breaks
    // between two lines.
    for (QTcpSocket* socket : {pair.Joiner, pair.Host}) {
        // The relay's connections are removed first, so that the disconnected signals neither
        // re-enter Close nor forward.
        socket->disconnect(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromHost();
    }
}
