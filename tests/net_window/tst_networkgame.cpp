// Two games in one process, each in its own real window with scripted boxes, playing each
// other over 127.0.0.1.

#include "flow/GameState.h"
#include "net/Link.h"
#include "net/NetworkGames.h"
#include "rules/THrac.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GamePhases.h"
#include "tests/support/LinkRelay.h"
#include "ui/TForm1.h"
#include "ui/TImage.h"

#include <QAction>
#include <QFrame>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using namespace std::chrono_literals;

// Short enough for a test, long enough for a loaded machine's loopback.
NetSettings TestSettings()
{
    NetSettings settings;
    settings.ListenAddress = QHostAddress::LocalHost;
    settings.FirstPort = 0;
    settings.PortCount = 1;
    settings.JoinTimeout = 3s;
    settings.Heartbeat = 3s;
    settings.ReconnectionWindow = 5s;
    settings.ReconnectPause = 50ms;
    settings.CloseWait = 300ms;
    settings.PauseAfterMiss = 30ms;
    return settings;
}

const QString AdamOnTurn = QStringLiteral("Morenky - Na tahu je Adam");
const QString EvaOnTurn = QStringLiteral("Morenky - Na tahu je Eva");

QList<QPoint> ShipCells(const QStringList& rows)
{
    QList<QPoint> cells;
    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x)
            if (rows[y][x] != QLatin1Char('.'))
                cells << QPoint(x, y);
    return cells;
}

QStringList With(QStringList rows, QPoint cell, char mark)
{
    rows[cell.y()][cell.x()] = QLatin1Char(mark);
    return rows;
}

// Water everywhere but the marks.
const QStringList Water(GridSize, QString(GridSize, QLatin1Char('.')));

// The host, Adam, lays SampleFleet; the guest, Eva, VerticalThreesFleet. Cell (9, 9) is water
// in both.
struct NetworkGame {
    GameFixture host;
    GameFixture guest;
    quint16 port = 0;
    QString code;

    NetworkGame()
    {
        host.form->Network().Settings() = TestSettings();
        guest.form->Network().Settings() = TestSettings();
    }

    // "Založiť hru v sieti" answered with `name`; the port and code read off the caption.
    bool Host(const QString& name = QStringLiteral("Adam"))
    {
        host.dialogs.inputAnswers.push_back(name);
        host.form->ZaloitHruVSieti1->trigger();
        static const QRegularExpression invitation(QStringLiteral("^Morenky - Čaká sa na súpera: .*port (\\d+), kód (\\d{6})$"));
        const QRegularExpressionMatch match = invitation.match(host.form->windowTitle());
        if (!match.hasMatch())
            return false;
        port = match.captured(1).toUShort();
        code = match.captured(2);
        return true;
    }

    void Join(const QString& name = QStringLiteral("Eva"), std::optional<QString> address = {},
              std::optional<QString> typedCode = {})
    {
        guest.dialogs.inputAnswers.push_back(name);
        guest.dialogs.inputAnswers.push_back(address.value_or(QStringLiteral("127.0.0.1:%1").arg(port)));
        guest.dialogs.inputAnswers.push_back(typedCode.value_or(code));
        guest.form->PripojitSa1->trigger();
    }

    bool GuestLaysOut() const { return guest.form->Panel1->isVisible(); }

    // Both fleets laid and "Hotovo" clicked on both screens; true once both show the battle.
    bool StartBattle()
    {
        if (!Host())
            return false;
        Join();
        if (!QTest::qWaitFor([this] { return GuestLaysOut(); }, 5000))
            return false;
        host.LayFleet(SampleFleet);
        QTest::mouseClick(host.form->SpeedButton2, Qt::LeftButton);
        guest.LayFleet(VerticalThreesFleet);
        QTest::mouseClick(guest.form->SpeedButton2, Qt::LeftButton);
        return QTest::qWaitFor(
            [this] { return host.form->windowTitle() == AdamOnTurn && guest.form->windowTitle() == AdamOnTurn; }, 5000);
    }

    GameFixture& Shooter(bool hostFires) { return hostFires ? host : guest; }
};

// Fires at `cell` and waits until the answer is drawn on the shooter's board.
bool Fire(GameFixture& shooter, QPoint cell)
{
    shooter.ClickCell(cell.x(), cell.y());
    return QTest::qWaitFor(
        [&] {
            const int drawn = shooter.DrawnCode(cell.x(), cell.y());
            return drawn == CellHit || drawn == CellMiss;
        },
        5000);
}

} // namespace

class TestNetworkGame : public QObject {
    Q_OBJECT

private slots:
    void aWholeBattleIsPlayedToAWinOnBothScreens()
    {
        NetworkGame game;
        QVERIFY(game.Host());
        // From the moment the host listens, "Ukončiť Hru" stops it; nothing saves.
        QVERIFY(game.host.form->UkoniHru1->isEnabled());
        QVERIFY(!game.host.form->Uloihru1->isEnabled());
        QVERIFY(!game.host.form->Novhra2->isEnabled());
        QVERIFY(!game.host.form->ZaloitHruVSieti1->isEnabled());
        game.Join();
        QTRY_VERIFY_WITH_TIMEOUT(game.GuestLaysOut(), 5000);
        QTRY_COMPARE(game.host.form->windowTitle(), QStringLiteral("Morenky"));
        QVERIFY(game.guest.form->UkoniHru1->isEnabled());

        // The host is done first: his board shows his fleet, takes no click, and waits.
        game.host.LayFleet(SampleFleet);
        QTest::mouseClick(game.host.form->SpeedButton2, Qt::LeftButton);
        QVERIFY(!game.host.form->Panel1->isVisible());
        QCOMPARE(game.host.DrawnRows(), SampleFleet);
        QCOMPARE(game.host.form->windowTitle(), QStringLiteral("Morenky - Čaká sa na súpera"));
        game.host.ClickCell(9, 9);
        QCOMPARE(game.host.DrawnRows(), SampleFleet);
        // The guest never sees the host's fleet: his board is his own layout.
        QCOMPARE(game.guest.DrawnRows(), Water);

        game.guest.LayFleet(VerticalThreesFleet);
        QTest::mouseClick(game.guest.form->SpeedButton2, Qt::LeftButton);
        QTRY_COMPARE(game.host.form->windowTitle(), AdamOnTurn);
        QTRY_COMPARE(game.guest.form->windowTitle(), AdamOnTurn);
        QCOMPARE(game.host.DrawnRows(), Water);
        QCOMPARE(game.guest.DrawnRows(), VerticalThreesFleet);
        for (const GameFixture* side : {&game.host, &game.guest}) {
            QVERIFY(!side->form->SpeedButton1->isEnabled());
            QVERIFY(!side->form->Uloihru1->isEnabled());
            QVERIFY(side->form->UkoniHru1->isEnabled());
        }

        // A hit fires again; it is drawn on both boards.
        const QList<QPoint> targets = ShipCells(VerticalThreesFleet);
        QVERIFY(Fire(game.host, targets[0]));
        QCOMPARE(game.host.DrawnRows(), With(Water, targets[0], 'X'));
        QTRY_COMPARE(game.guest.DrawnRows(), With(VerticalThreesFleet, targets[0], 'X'));
        QCOMPARE(game.host.form->windowTitle(), AdamOnTurn);

        // A miss passes the turn by itself on both screens.
        QVERIFY(Fire(game.host, QPoint(9, 9)));
        QTRY_COMPARE(game.host.form->windowTitle(), EvaOnTurn);
        QTRY_COMPARE(game.guest.form->windowTitle(), EvaOnTurn);
        QCOMPARE(game.host.DrawnRows(), SampleFleet);
        QCOMPARE(game.guest.DrawnRows(), Water);
        QVERIFY(!game.host.form->SpeedButton1->isEnabled());

        // Clicks on the opponent's turn do nothing.
        game.host.ClickCell(0, 0);
        QCOMPARE(game.host.DrawnRows(), SampleFleet);

        QVERIFY(Fire(game.guest, QPoint(9, 9)));
        QTRY_COMPARE(game.host.form->windowTitle(), AdamOnTurn);
        QTRY_COMPARE(game.guest.form->windowTitle(), AdamOnTurn);
        QTRY_COMPARE(game.host.DrawnRows(), With(With(Water, targets[0], 'X'), QPoint(9, 9), '*'));

        for (QPoint cell : targets.mid(1))
            QVERIFY(Fire(game.host, cell));
        for (GameFixture* side : {&game.host, &game.guest}) {
            QTRY_COMPARE(side->dialogs.messages, QStringList{QStringLiteral("Vyhral Adam")});
            QVERIFY(!side->form->Image1->isVisible());
        }
        // Both reveal at the win; an honest game shows nothing more.
        QTest::qWait(200);
        QCOMPARE(game.host.dialogs.errors, QStringList());
        QCOMPARE(game.guest.dialogs.errors, QStringList());
    }
};

QTEST_MAIN(TestNetworkGame)
#include "tst_networkgame.moc"
