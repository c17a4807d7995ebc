#pragma once

#include "net/NetSettings.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class GameFlow;
class Link;
enum class JoinFailure;

// "Založiť hru v sieti" and "Pripojiť sa k hre v sieti": the boxes that start a game
// between two computers, and the join under way. Cancel in any of the boxes starts nothing.
// One per window; the game itself is the window's GameFlow.
class NetworkGames : public QObject {
    Q_OBJECT
public:
    explicit NetworkGames(GameFlow& game, NetSettings settings = NetSettings());
    ~NetworkGames() override;

    // Asks the name, listens for one opponent and lays out meanwhile, the caption showing
    // what the other player needs to join.
    void ZaloitHruVSieti1Click();
    // Asks the name, the host's address (the last one typed offered) and the code, then
    // joins without blocking; the game stays as it was until the host lets him in, and a
    // failed join says why in one error box.
    void PripojitSa1Click();

    // Where and how long; tests shorten the times and stay on 127.0.0.1.
    NetSettings& Settings() { return settings_; }

private:
    // A player's name box titled `title` (and offering it); nothing on Cancel.
    std::optional<QString> AskName(const QString& title);
    void OnJoined();
    void OnJoinFailed(JoinFailure why);
    void DropJoin();

    GameFlow& game_;
    NetSettings settings_;
    QString lastAddress_;
    std::unique_ptr<Link> joining_;
    std::string joiningName_;
};

// The host's caption while it waits: its addresses (if any), port and code.
QString Invitation(const QStringList& addresses, quint16 port, const QString& code);
