/*
 * Carries payload lines between a hosting and a joining game over TCP. Every socket becomes a
 * Connection that steps through stages. First comes a Version exchange, then either a Join with
 * the game's code, which the host answers with a Welcome carrying a new session and secret, or a
 * Resume that both sides prove with HMAC challenges over that secret. Once linked, payloads travel
 * as numbered Data frames that are kept until acknowledged, so a resumed connection resends what
 * the peer missed. Timers ping, notice silence, bound the wait for a lost peer and pace
 * reconnects; signals report every outcome.
 */
#include "net/Link.h"

#include "net/Frame.h"
#include "net/FrameReader.h"
#include "net/JoinAddress.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

namespace {

// A peer cannot make the host hold more than this many unidentified connections at once.
constexpr std::size_t MaxStrangers = 8;
// Qt's own buffer for one connection's incoming bytes: a few lines' worth.
constexpr qint64 ReadBufferBytes = 16 * MaxLineBytes;

std::string RandomBytes(std::size_t size)
{
    // Each byte is drawn from the system generator in 0 ... 255.
    std::string bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return bytes;
}

Frame Simple(FrameKind kind, std::uint32_t number = 0)
{
    Frame f;
    f.Kind = kind;
    f.Number = number;
    return f;
}

}  // namespace

// One TCP connection with what has been read of it so far.
struct Link::Connection {
    QTcpSocket* Socket = nullptr;
    FrameReader Reader;
    Stage At = Stage::AwaitVersion;
    // A deadline for the connection to show who it is; stopped once it is the game's.
    QTimer Deadline;
    // The nonce this side sent in its resume or challenge, which the other side must prove.
    std::string Nonce;
    // Set once by Retire; every handler tests it, so signals still queued for a dropped connection
    // do nothing.
    bool Retired = false;
};

Link::Link(NetSettings settings, QObject* parent) : QObject(parent), settings_(std::move(settings))
{
    // Pings at a third of Heartbeat, and only when nothing was written since the last tick, so a
    // live link writes at least every two ticks, well inside the Heartbeat that silenceTimer_
    // allows.
    pingTimer_.setInterval(settings_.Heartbeat / 3);
    connect(&pingTimer_, &QTimer::timeout, this, [this] {
        if (state_ == State::Up && link_ && !wroteSincePing_)
            Write(*link_, Simple(FrameKind::Ping));
        wroteSincePing_ = false;
    });
    silenceTimer_.setSingleShot(true);
    silenceTimer_.setInterval(settings_.Heartbeat);
    // Restarted on each read from the link, so it fires only after a full Heartbeat without bytes.
    connect(&silenceTimer_, &QTimer::timeout, this, [this] {
        if (state_ == State::Up)
            LoseConnection();
    });
    windowTimer_.setSingleShot(true);
    windowTimer_.setInterval(settings_.ReconnectionWindow);
    // Acts only if the link is still Lost, i.e. no Resume came within ReconnectionWindow.
    connect(&windowTimer_, &QTimer::timeout, this, [this] {
        if (state_ != State::Lost)
            return;
        EndGame();
        emit peerGone();
    });
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(settings_.ReconnectPause);
    // Connect returns unless Joining or Lost, so a retry that fires after the link came back does
    // nothing.
    connect(&retryTimer_, &QTimer::timeout, this, &Link::Connect);
    leaveTimer_.setSingleShot(true);
    leaveTimer_.setInterval(settings_.CloseWait);
    connect(&leaveTimer_, &QTimer::timeout, this, &Link::FinishLeaving);
}

Link::~Link()
{
    // What the other side sees of a game that is gone: its connections close, without a bye.
    const auto sockets = findChildren<QTcpSocket*>();
    // Only the signals to this Link are cut, so sockets closing during destruction run none of its
    // handlers.
    for (QTcpSocket* socket : sockets)
        socket->disconnect(this);
}

bool Link::Host()
{
    if (role_ != Role::None)
        return false;
    server_ = new QTcpServer(this);
    // FirstPort 0 lets the system choose a port, so one try is enough; otherwise PortCount ports
    // from FirstPort up are tried, never past 65535.
    const int tries = settings_.FirstPort == 0 ? 1 : settings_.PortCount;
    bool listening = false;
    for (int i = 0; i < tries && !listening && settings_.FirstPort + i <= 65535; ++i)
        listening = server_->listen(settings_.ListenAddress, static_cast<quint16>(settings_.FirstPort + i));
    if (!listening) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QTcpServer::newConnection, this, &Link::OnNewConnection);
    // A random number below 1000000, zero-padded to CodeDigits: with six digits, 4217 becomes
    // "004217".
    code_ = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), CodeDigits, 10, QLatin1Char('0'));
    role_ = Role::Host;
    state_ = State::Waiting;
    return true;
}

quint16 Link::port() const { return server_ ? server_->serverPort() : 0; }

QString Link::code() const { return code_; }

bool Link::isUp() const { return state_ == State::Up; }

void Link::Join(const QString& address, const QString& code)
{
    // role_ is set before the checks below, so a failed Join still keeps any later Join on this
    // Link from running.
    if (role_ != Role::None)
        return;
    role_ = Role::Joiner;
    state_ = State::Joining;
    code_ = code;
    const auto to = ParseJoinAddress(address, GamePort);
    const bool codeFits = code.size() == static_cast<qsizetype>(CodeDigits)
        && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!to || !codeFits) {
        // Reported from the event loop, as every other outcome of a join is.
        const JoinFailure why = !to ? JoinFailure::UnknownAddress : JoinFailure::WrongCode;
        QTimer::singleShot(0, this, [this, why] { FailJoin(why); });
        return;
    }
    hostName_ = to->Host;
    hostPort_ = to->Port;
    Connect();
}

bool Link::Send(const QByteArray& payload)
{
    const std::string bytes = payload.toStdString();
    // Sequence numbers start at 1 and stop at MaxSequence, where Send refuses rather than wrap;
    // while Lost the payload is only queued.
    if ((state_ != State::Up && state_ != State::Lost) || !IsValidPayload(bytes) || lastSent_ == MaxSequence)
        return false;
    // Kept until acknowledged: a lost connection sends it again once resumed.
    unacked_.push_back({++lastSent_, bytes});
    if (state_ == State::Up && link_) {
        Frame data = Simple(FrameKind::Data, lastSent_);
        data.Payload = bytes;
        Write(*link_, data);
    }
    return true;
}

void Link::Connect()
{
    if (state_ != State::Joining && state_ != State::Lost)
        return;
    auto* socket = new QTcpSocket(this);
    socket->setReadBufferSize(ReadBufferBytes);
    attempt_ = Adopt(socket, Stage::Connecting);
    // The closures hold weak pointers, so once a connection is dropped from attempt_ and link_ it
    // can be freed and its late signals find nothing.
    const std::weak_ptr<Connection> weak = attempt_;
    connect(socket, &QTcpSocket::connected, this, [this, weak] {
        const auto c = weak.lock();
        if (!c || c->Retired)
            return;
        c->Socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Write(*c, Simple(FrameKind::Version, LinkVersion));
        // A first connection presents the code; a reconnection presents the session and a fresh
        // nonce, kept in c->Nonce to check the host's Challenge against.
        if (state_ == State::Joining) {
            Frame join;
            join.Kind = FrameKind::Join;
            join.Code = code_.toStdString();
            Write(*c, join);
        } else {
            Frame resume;
            resume.Kind = FrameKind::Resume;
            resume.Session = session_;
            resume.Nonce = c->Nonce = RandomBytes(NonceBytes);
            Write(*c, resume);
        }
        // Now the host's Version is awaited; after it JoinerFrame chooses Welcome or Challenge by
        // state_.
        c->At = Stage::AwaitVersion;
    });
    // A reconnection goes to the address and port the Welcome came from, not to the typed name.
    if (state_ == State::Joining)
        socket->connectToHost(hostName_, hostPort_);
    else
        socket->connectToHost(peerAddress_, hostPort_);
}

std::shared_ptr<Link::Connection> Link::Adopt(QTcpSocket* socket, Stage stage)
{
    auto c = std::make_shared<Connection>();
    c->Socket = socket;
    c->At = stage;
    const std::weak_ptr<Connection> weak = c;
    connect(socket, &QTcpSocket::readyRead, this, [this, weak] {
        if (const auto c = weak.lock())
            OnReadyRead(c);
    });
    // Both a close and an error lead to OnClosed; the Retired test makes the second call for one
    // socket do nothing.
    connect(socket, &QTcpSocket::disconnected, this, [this, weak] {
        if (const auto c = weak.lock())
            OnClosed(c);
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, weak] {
        if (const auto c = weak.lock())
            OnClosed(c);
    });
    // Every new connection must finish its handshake within JoinTimeout; Resume stops the deadline
    // once the connection becomes the link.
    c->Deadline.setSingleShot(true);
    c->Deadline.setInterval(settings_.JoinTimeout);
    connect(&c->Deadline, &QTimer::timeout, this, [this, weak] {
        if (const auto c = weak.lock())
            OnDeadline(c);
    });
    c->Deadline.start();
    return c;
}

void Link::Retire(std::shared_ptr<Connection> c, bool gently)
{
    // A second call, or a null connection, does nothing.
    if (!c || c->Retired)
        return;
    c->Retired = true;
    c->Deadline.stop();
    QTcpSocket* socket = c->Socket;
    // Cut first, so that the abort or disconnectFromHost below does not call OnClosed for a
    // connection already being dropped.
    socket->disconnect(this);
    if (attempt_ == c)
        attempt_.reset();
    if (link_ == c)
        link_.reset();
    std::erase(strangers_, c);
    // Without a live connection there is nothing to flush, so it is dropped at once.
    if (!gently || socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Lets a refusal or a bye reach the other side before the connection closes.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // CloseWait bounds the wait for the peer to close; the socket is the timer's context, so the
    // timer goes with the socket if it closed first.
    QTimer::singleShot(settings_.CloseWait, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->disconnectFromHost();
}

void Link::Write(Connection& c, const Frame& frame)
{
    if (c.Retired)
        return;
    const std::string line = EncodeFrame(frame);
    c.Socket->write(line.data(), static_cast<qint64>(line.size()));
    // Only writes on the link hold off the next ping.
    if (&c == link_.get())
        wroteSincePing_ = true;
}

void Link::Refuse(const std::shared_ptr<Connection>& c, RefuseReason reason)
{
    Frame f = Simple(FrameKind::Refuse);
    f.Reason = reason;
    // Written before the gentle retire, which lets the refusal drain before the close.
    Write(*c, f);
    Retire(c, true);
}

void Link::OnNewConnection()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // At most MaxStrangers connections may be in their handshake; any more, or any after the
        // game ended, are aborted unread.
        if (state_ == State::Ended || strangers_.size() >= MaxStrangers) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(ReadBufferBytes);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto c = Adopt(socket, Stage::AwaitVersion);
        strangers_.push_back(c);
        // The host speaks first with its Version; the joiner writes its own once connected.
        Write(*c, Simple(FrameKind::Version, LinkVersion));
    }
}

void Link::OnReadyRead(const std::shared_ptr<Connection>& c)
{
    if (c->Retired)
        return;
    const QByteArray bytes = c->Socket->readAll();
    // Any bytes from the link while Up count as life, even part of a line.
    if (c == link_ && state_ == State::Up)
        silenceTimer_.start();
    std::vector<Frame> frames;
    const bool whole = c->Reader.Read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), frames);
    // A frame's handler can emit signals whose slots delete this Link, or can retire c, so both
    // are checked after each frame.
    const QPointer<Link> alive(this);
    for (const Frame& frame : frames) {
        if (role_ == Role::Host)
            HostFrame(c, frame);
        else
            JoinerFrame(c, frame);
        if (!alive || c->Retired)
            return;
    }
    // Frames before a bad line have already been handled; a false Read then ends the connection
    // below.
    if (whole)
        return;
    // A bad line from the link, or from a joiner's reconnection, is a protocol error; during the
    // first join it fails the join; from a host's stranger it only closes that connection.
    if (c == link_ || (role_ == Role::Joiner && state_ == State::Lost)) {
        Fail();
    } else if (role_ == Role::Joiner) {
        FailJoin(JoinFailure::InvalidMessage);
    } else {
        Retire(c, true);
    }
}

void Link::HostFrame(const std::shared_ptr<Connection>& c, const Frame& f)
{
    switch (c->At) {
    case Stage::Linked:
        LinkedFrame(f);
        return;
    case Stage::AwaitVersion:
        if (f.Kind != FrameKind::Version)
            break;
        if (f.Number != LinkVersion)
            return Refuse(c, RefuseReason::OtherVersion);
        c->At = Stage::AwaitHello;
        return;
    case Stage::AwaitHello:
        if (f.Kind == FrameKind::Join) {
            // One opponent only: once a game is joined the state leaves Waiting, and every later
            // Join is refused as Taken.
            if (state_ != State::Waiting)
                return Refuse(c, RefuseReason::Taken);
            // The lockout is tested before the code, so during it even the right code is refused.
            if (!lockedUntil_.hasExpired())
                return Refuse(c, RefuseReason::LockedOut);
            if (QString::fromStdString(f.Code) != code_) {
                // Every WrongCodesBeforeLockout-th wrong code starts a lockout and the count
                // restarts at zero: with 3, the third wrong code locks the host.
                if (++wrongCodes_ >= settings_.WrongCodesBeforeLockout) {
                    wrongCodes_ = 0;
                    lockedUntil_.setRemainingTime(settings_.Lockout);
                }
                return Refuse(c, RefuseReason::WrongCode);
            }
            session_ = RandomBytes(SessionBytes);
            secret_ = RandomBytes(SecretBytes);
            Frame welcome = Simple(FrameKind::Welcome);
            welcome.Session = session_;
            welcome.Secret = secret_;
            // The Welcome is written before Resume so it reaches the joiner first; with 0
            // acknowledged, Resume resends nothing.
            Write(*c, welcome);
            Resume(c, 0);
            state_ = State::Up;
            emit joined();
            return;
        }
        if (f.Kind == FrameKind::Resume) {
            // An empty session_ means no game was joined yet, so no resume can match it.
            if (session_.empty() || state_ == State::Ended || f.Session != session_)
                return Refuse(c, RefuseReason::UnknownSession);
            Frame challenge = Simple(FrameKind::Challenge);
            // The challenge proves the host knows the secret, over the joiner's nonce, and asks
            // the same of the joiner over a fresh nonce.
            challenge.Nonce = c->Nonce = RandomBytes(NonceBytes);
            challenge.Proof = ProofFor("host", f.Nonce);
            Write(*c, challenge);
            c->At = Stage::AwaitProof;
            return;
        }
        break;
    case Stage::AwaitProof: {
        if (f.Kind != FrameKind::Proof)
            break;
        if (f.Proof != ProofFor("join", c->Nonce))
            return Refuse(c, RefuseReason::UnknownSession);
        // The opponent has proved who it is: from here its faults end the game.
        const bool wasLost = state_ == State::Lost;
        // Resumed carries what the host last received and goes out before Resume resends
        // unacknowledged Data, so the joiner learns the count first.
        Write(*c, Simple(FrameKind::Resumed, lastReceived_));
        // f.Number is what the joiner last received; out of range, Resume fails the game and
        // returns false.
        if (!Resume(c, f.Number))
            return;
        if (wasLost)
            emit linkRestored();
        return;
    }
    default:
        break;
    }
    // A stranger that breaks the handshake is no opponent: it is closed without a word.
    Retire(c, true);
}

void Link::JoinerFrame(const std::shared_ptr<Connection>& c, const Frame& f)
{
    // Joining means the first connection; otherwise this is a reconnection after a loss, and the
    // same faults end the game instead of failing a join.
    const bool joining = state_ == State::Joining;
    switch (c->At) {
    case Stage::Linked:
        LinkedFrame(f);
        return;
    case Stage::AwaitVersion:
        if (f.Kind != FrameKind::Version)
            break;
        if (f.Number != LinkVersion)
            return joining ? FailJoin(JoinFailure::OtherVersion) : Fail();
        c->At = joining ? Stage::AwaitWelcome : Stage::AwaitChallenge;
        return;
    case Stage::AwaitWelcome:
        if (f.Kind == FrameKind::Welcome) {
            session_ = f.Session;
            secret_ = f.Secret;
            // Kept for reconnecting: the address that actually answered, not the typed name.
            peerAddress_ = c->Socket->peerAddress();
            hostPort_ = c->Socket->peerPort();
            Resume(c, 0);
            state_ = State::Up;
            emit joined();
            return;
        }
        if (f.Kind == FrameKind::Refuse) {
            switch (f.Reason) {
            case RefuseReason::WrongCode: return FailJoin(JoinFailure::WrongCode);
            case RefuseReason::Taken: return FailJoin(JoinFailure::GameTaken);
            case RefuseReason::OtherVersion: return FailJoin(JoinFailure::OtherVersion);
            case RefuseReason::LockedOut: return FailJoin(JoinFailure::LockedOut);
            // UnknownSession during a join falls through to the InvalidMessage failure below.
            case RefuseReason::UnknownSession: break;
            }
        }
        break;
    case Stage::AwaitChallenge:
        if (f.Kind == FrameKind::Refuse && f.Reason == RefuseReason::UnknownSession) {
            // The host no longer knows this game (it ended or was started anew).
            EndGame();
            emit peerGone();
            return;
        }
        // The host's proof over our nonce is checked before we prove ourselves; a Challenge that
        // fails it ends the game.
        if (f.Kind != FrameKind::Challenge || f.Proof != ProofFor("host", c->Nonce))
            break;
        {
            // Proof carries what we last received, so the host can drop what we already have.
            Frame proof = Simple(FrameKind::Proof, lastReceived_);
            proof.Proof = ProofFor("join", f.Nonce);
            Write(*c, proof);
        }
        c->At = Stage::AwaitResumed;
        return;
    case Stage::AwaitResumed:
        if (f.Kind != FrameKind::Resumed)
            break;
        if (Resume(c, f.Number))
            emit linkRestored();
        return;
    default:
        break;
    }
    if (joining)
        FailJoin(JoinFailure::InvalidMessage);
    else
        Fail();
}

bool Link::Resume(const std::shared_ptr<Connection>& c, std::uint32_t peerReceived)
{
    // The peer cannot have received less than it acknowledged or more than was sent: with
    // lastAcked_ 3 and lastSent_ 5, only 3, 4 or 5 pass.
    if (peerReceived < lastAcked_ || peerReceived > lastSent_) {
        Fail();
        return false;
    }
    // A previous link is cut at once, so only one connection carries the game.
    if (link_ && link_ != c)
        Retire(link_, false);
    std::erase(strangers_, c);
    if (attempt_ == c)
        attempt_.reset();
    link_ = c;
    c->At = Stage::Linked;
    c->Deadline.stop();
    lastAcked_ = peerReceived;
    // Frames the peer already has are dropped and the rest resent in order: with peerReceived 4,
    // numbers up to 4 go and 5 is written again.
    while (!unacked_.empty() && unacked_.front().Sequence <= peerReceived)
        unacked_.pop_front();
    for (const Sent& sent : unacked_) {
        Frame data = Simple(FrameKind::Data, sent.Sequence);
        data.Payload = sent.Payload;
        Write(*c, data);
    }
    state_ = State::Up;
    windowTimer_.stop();
    retryTimer_.stop();
    silenceTimer_.start();
    pingTimer_.start();
    return true;
}

void Link::LinkedFrame(const Frame& f)
{
    switch (f.Kind) {
    case FrameKind::Data:
        // Data must carry the very next number; a gap or a repeat is a protocol error, not
        // skipped.
        if (f.Number != lastReceived_ + 1)
            break;
        lastReceived_ = f.Number;
        // Acknowledged at once, before the payload is handed on.
        Write(*link_, Simple(FrameKind::Ack, f.Number));
        emit payloadReceived(QByteArray::fromStdString(f.Payload));
        return;
    case FrameKind::Ack:
        // An Ack must move forward and name a frame that was sent; anything else is a protocol
        // error.
        if (f.Number <= lastAcked_ || f.Number > lastSent_)
            break;
        lastAcked_ = f.Number;
        while (!unacked_.empty() && unacked_.front().Sequence <= lastAcked_)
            unacked_.pop_front();
        return;
    case FrameKind::Ping:
        return;
    case FrameKind::Bye:
        // The peer left on purpose, so the game ends without waiting for a reconnection.
        EndGame();
        emit peerLeft();
        return;
    default:
        break;
    }
    Fail();
}

void Link::OnClosed(const std::shared_ptr<Connection>& c)
{
    if (c->Retired)
        return;
    if (c == link_) {
        LoseConnection();
    } else if (c == attempt_ && state_ == State::Joining) {
        switch (c->Socket->error()) {
        case QAbstractSocket::ConnectionRefusedError: FailJoin(JoinFailure::Refused); break;
        case QAbstractSocket::HostNotFoundError: FailJoin(JoinFailure::UnknownAddress); break;
        default: FailJoin(JoinFailure::NoAnswer); break;
        }
    } else if (c == attempt_) {
        Retire(c, false);
        retryTimer_.start();
    } else {
        Retire(c, false);
    }
}

void Link::OnDeadline(const std::shared_ptr<Connection>& c)
{
    // Only attempts and strangers still have a running deadline; Resume stops it for the link.
    if (c == attempt_ && state_ == State::Joining) {
        FailJoin(JoinFailure::NoAnswer);
    } else if (c == attempt_) {
        Retire(c, false);
        retryTimer_.start();
    } else {
        Retire(c, false);
    }
}

void Link::LoseConnection()
{
    Retire(link_, false);
    silenceTimer_.stop();
    pingTimer_.stop();
    state_ = State::Lost;
    windowTimer_.start();
    // The host keeps listening for the joiner's Resume; the joiner dials again at once.
    if (role_ == Role::Joiner)
        Connect();
    emit linkLost();
}

void Link::FailJoin(JoinFailure why)
{
    if (state_ != State::Joining)
        return;
    EndGame();
    emit joinFailed(why);
}

void Link::Fail()
{
    EndGame();
    emit protocolError();
}

void Link::EndGame()
{
    state_ = State::Ended;
    // Copies, because Retire resets link_ and attempt_ while it runs.
    for (const auto& c : std::vector{link_, attempt_})
        Retire(c, false);
    // Retire erases each stranger from the list, so this loop empties it.
    while (!strangers_.empty())
        Retire(strangers_.back(), false);
    // Closed so that no new connection comes in after the end.
    if (server_)
        server_->close();
    for (QTimer* timer : {&pingTimer_, &silenceTimer_, &windowTimer_, &retryTimer_})
        timer->stop();
}

void Link::Leave()
{
    // Reset so that this Leave emits left once, whichever way it finishes.
    leftSent_ = false;
    if (state_ == State::Up && link_) {
        // Bye is written only to a link that is up; the gentle retire lets it go out before the
        // close.
        Write(*link_, Simple(FrameKind::Bye));
        leaving_ = link_->Socket;
        Retire(link_, true);
    }
    EndGame();
    // left comes when the socket closes or leaveTimer_ runs out, whichever is first; with no
    // socket to wait for, on the next turn of the event loop.
    if (leaving_ && leaving_->state() != QAbstractSocket::UnconnectedState) {
        connect(leaving_, &QTcpSocket::disconnected, this, &Link::FinishLeaving);
        leaveTimer_.start();
    } else {
        QTimer::singleShot(0, this, &Link::FinishLeaving);
    }
}

void Link::WaitUntilLeft()
{
    // Blocks for at most CloseWait instead of waiting on the event loop, then emits left if it has
    // not been emitted.
    if (leaving_ && leaving_->state() != QAbstractSocket::UnconnectedState)
        leaving_->waitForDisconnected(static_cast<int>(settings_.CloseWait.count()));
    FinishLeaving();
}

void Link::FinishLeaving()
{
    if (leftSent_)
        return;
    leftSent_ = true;
    leaveTimer_.stop();
    emit left();
}

std::string Link::ProofFor(const char* side, const std::string& nonce) const
{
    // The side's name goes into the proof, so that neither side's proof can be played back
    // as the other's.
    QByteArray message(side);
    message += ' ';
    message += QByteArray::fromStdString(nonce);
    // HMAC-SHA256 keyed with the session secret over "side nonce", e.g. "host " followed by the
    // joiner's nonce; only a holder of secret_ can produce it.
    return QMessageAuthenticationCode::hash(message, QByteArray::fromStdString(secret_), QCryptographicHash::Sha256)
        .toStdString();
}
