#pragma once

#include "net/NetSettings.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;
struct Frame;
enum class RefuseReason;

// Why a join did not get into the game.
enum class JoinFailure {
    Refused,         // nobody listens at the address
    NoAnswer,        // no welcome within the join timeout
    UnknownAddress,  // the address does not resolve, or is no address
    WrongCode,
    OtherVersion,    // the host plays another version of the link
    GameTaken,       // the host already has its opponent
    LockedOut,       // the host takes no join for a while after too many wrong codes
    InvalidMessage,  // the host's answer broke the link's grammar
};

// The connection between exactly two games: it carries the games' payload lines in order,
// each exactly once, across dropped connections. One side hosts, the other joins; after that
// both are alike. Everything happens in the caller's event loop and nothing blocks but
// WaitUntilLeft. A Link is deleted with deleteLater, never from inside one of its signals.
class Link : public QObject {
    Q_OBJECT

public:
    explicit Link(NetSettings settings, QObject* parent = nullptr);
    ~Link() override;

    // Listens on the settings' address at the first free port of their range and makes the
    // game's code. Returns false when no port of the range is free. Called once, on a Link
    // that neither hosts nor joins yet. joined() tells when the opponent is in.
    bool Host();
    // The port the host listens on; 0 before Host().
    quint16 port() const;
    // The host's six-digit code; the joiner's code as typed.
    QString code() const;

    // Connects to the host at `address` (see ParseJoinAddress; the port defaults to 47500) and
    // asks in with `code`. Returns at once: joined() or joinFailed() tells how it went. Called
    // once, on a Link that neither hosts nor joins yet.
    void Join(const QString& address, const QString& code);

    // Queues a payload (IsValidPayload) for the other side, which receives it exactly once and
    // after every payload sent before it, even across a dropped connection. Returns false, and
    // sends nothing, for an invalid payload or when there is no game on the link.
    bool Send(const QByteArray& payload);

    // Says goodbye and ends the link without waiting for an answer: what was sent before is
    // written out first, and left() follows once it has gone or after the close wait.
    // Stops the host listening. Nothing is emitted after left() but left().
    void Leave();
    // Blocks at most the close wait until the bytes Leave() wrote have gone; for a window
    // that is closing and cannot wait for left().
    void WaitUntilLeft();

    // The game is on and the connection is up (not lost, not ended).
    bool isUp() const;

signals:
    // The host's opponent is in; or the joiner is in the host's game.
    void joined();
    void joinFailed(JoinFailure why);
    void payloadReceived(const QByteArray& payload);
    // The connection dropped; the game waits while the joiner reconnects.
    void linkLost();
    void linkRestored();
    // The other side said goodbye.
    void peerLeft();
    // The connection did not come back within the reconnection window.
    void peerGone();
    // The other side broke the link's grammar or order; the link is closed.
    void protocolError();
    void left();

private:
    enum class Role { None, Host, Joiner };
    enum class State { Idle, Waiting, Joining, Up, Lost, Ended };
    enum class Stage {
        Connecting,      // joiner: TCP connection under way
        AwaitVersion,    // both: the other side's version line
        AwaitHello,      // host: a join or a resume
        AwaitProof,      // host: the joiner's answer to the challenge
        AwaitWelcome,    // joiner: the host's answer to the join
        AwaitChallenge,  // joiner: the host's answer to the resume
        AwaitResumed,    // joiner: the host's last received number
        Linked,          // the game's connection
    };
    struct Connection;
    struct Sent {
        std::uint32_t Sequence;
        std::string Payload;
    };

    std::shared_ptr<Connection> Adopt(QTcpSocket* socket, Stage stage);
    void Retire(std::shared_ptr<Connection> c, bool gently);
    void Write(Connection& c, const Frame& frame);
    void Refuse(const std::shared_ptr<Connection>& c, RefuseReason reason);

    void OnNewConnection();
    void OnReadyRead(const std::shared_ptr<Connection>& c);
    void OnClosed(const std::shared_ptr<Connection>& c);
    void OnDeadline(const std::shared_ptr<Connection>& c);
    void HostFrame(const std::shared_ptr<Connection>& c, const Frame& frame);
    void JoinerFrame(const std::shared_ptr<Connection>& c, const Frame& frame);
    void LinkedFrame(const Frame& frame);

    void Connect();
    void FailJoin(JoinFailure why);
    // Makes `c` the game's connection and sends again what the other side has not received.
    bool Resume(const std::shared_ptr<Connection>& c, std::uint32_t peerReceived);
    void LoseConnection();
    void Fail();
    void EndGame();
    void FinishLeaving();
    std::string ProofFor(const char* side, const std::string& nonce) const;

    const NetSettings settings_;
    Role role_ = Role::None;
    State state_ = State::Idle;
    QTcpServer* server_ = nullptr;
    QString code_;

    // The host's connections that have not shown who they are yet.
    std::vector<std::shared_ptr<Connection>> strangers_;
    // The joiner's connection on its way in (a join or a reconnection).
    std::shared_ptr<Connection> attempt_;
    // The game's connection.
    std::shared_ptr<Connection> link_;

    QString hostName_;
    quint16 hostPort_ = 0;
    QHostAddress peerAddress_;  // where the joiner reconnects: the address its join reached

    std::string session_;
    std::string secret_;

    std::uint32_t lastSent_ = 0;
    std::uint32_t lastAcked_ = 0;
    std::uint32_t lastReceived_ = 0;
    std::deque<Sent> unacked_;

    int wrongCodes_ = 0;
    QDeadlineTimer lockedUntil_{0};

    QTimer pingTimer_;
    QTimer silenceTimer_;
    QTimer windowTimer_;
    QTimer retryTimer_;
    QTimer leaveTimer_;
    bool wroteSincePing_ = false;
    QPointer<QTcpSocket> leaving_;
    bool leftSent_ = true;
};
