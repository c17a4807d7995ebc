// The network game over loopback: how long from a click on one game's board until the other
// game's board shows the shot, against the floor of a bare payload between two links; and how
// long from "Pripojiť sa k hre v sieti" until both games lay out. Two real windows in one
// process, scripted boxes, 127.0.0.1 only.

#include "Stats.h"
#include "net/Link.h"
#include "net/NetworkGames.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Loopback.h"
#include "tests/support/GamePhases.h"
#include "ui/TForm1.h"
#include "ui/TImage.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

// No pause after a miss: the benchmark measures the network, not the game's patience.
NetSettings BenchSettings()
{
    NetSettings settings = LoopbackSettings();
    settings.PauseAfterMiss = 0ms;
    return settings;
}

// Spins the event loop without sleeping until `done`, so a wait costs microseconds, not the
// ten milliseconds a test's wait polls at; false after `limit`.
bool SpinUntil(const std::function<bool()>& done, int limitMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

double Milliseconds(const QElapsedTimer& clock) { return clock.nsecsElapsed() / 1e6; }

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
}

// A window of the game in a folder of its own, talking over loopback only.
struct Window : GameFixture {
    Window() { form->Network().Settings() = BenchSettings(); }
    QRgb Pixel(int x, int y) { return form->Image1->Surface().pixel(40 * x + 19, 40 * y + 19); }
};

// One game: joined, both fleets laid; the host sinks the guest's fleet shot by shot, each
// shot timed until the guest's board shows it. Returns false when anything hangs.
bool PlayOneGame(std::vector<double>& joins, std::vector<double>& shots)
{
    Window host;
    Window guest;
    host.dialogs.inputAnswers.push_back(QStringLiteral("Adam"));
    host.form->ZaloitHruVSieti1->trigger();
    static const QRegularExpression invitation(QStringLiteral("port (\\d+), kód (\\d{6})$"));
    const QRegularExpressionMatch match = invitation.match(host.form->windowTitle());
    if (!match.hasMatch()) {
        std::fprintf(stderr, "host: %s %s\n", qPrintable(host.form->windowTitle()), qPrintable(host.dialogs.errors.join(',')));
        return false;
    }
    guest.dialogs.inputAnswers = {QStringLiteral("Eva"), QStringLiteral("127.0.0.1:") + match.captured(1), match.captured(2)};

    QElapsedTimer clock;
    clock.start();
    guest.form->PripojitSa1->trigger();
    if (!SpinUntil([&] { return guest.form->Panel1->isVisible() && host.form->windowTitle() == QStringLiteral("Morenky"); })) {
        std::fprintf(stderr, "join: %s / %s\n", qPrintable(host.form->windowTitle()), qPrintable(guest.dialogs.errors.join(',')));
        return false;
    }
    joins.push_back(Milliseconds(clock));

    host.LayFleet(SampleFleet);
    QTest::mouseClick(host.form->SpeedButton2, Qt::LeftButton);
    guest.LayFleet(VerticalThreesFleet);
    QTest::mouseClick(guest.form->SpeedButton2, Qt::LeftButton);
    if (!SpinUntil([&] { return host.form->windowTitle().endsWith(QStringLiteral("Adam")) && !guest.form->Panel1->isVisible(); })) {
        std::fprintf(stderr, "battle: %s\n", qPrintable(host.form->windowTitle()));
        return false;
    }

    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x) {
            if (VerticalThreesFleet[y][x] == QLatin1Char('.'))
                continue;
            const QRgb before = guest.Pixel(x, y);
            const QRgb aimed = host.Pixel(x, y);
            clock.restart();
            host.ClickCell(x, y);
            if (!SpinUntil([&] { return guest.Pixel(x, y) != before; })) {
                std::fprintf(stderr, "shot at %d %d not shown: %s / %s\n", x, y, qPrintable(host.form->windowTitle()),
                             qPrintable(guest.form->windowTitle()));
                return false;
            }
            shots.push_back(Milliseconds(clock));
            // The next shot waits for this one's answer, as the player's would.
            if (!SpinUntil([&] { return host.Pixel(x, y) != aimed; }))
                return false;
        }
    return SpinUntil([&] { return !guest.form->Image1->isVisible(); });
}

// The floor: one payload from one bare link to the other.
bool BarePayloads(std::vector<double>& floor, int count)
{
    Link host(BenchSettings());
    Link guest(BenchSettings());
    if (!host.Host())
        return false;
    guest.Join(QStringLiteral("127.0.0.1:%1").arg(host.port()), host.code());
    if (!SpinUntil([&] { return host.isUp() && guest.isUp(); }))
        return false;
    int received = 0;
    QObject::connect(&guest, &Link::payloadReceived, [&] { ++received; });
    QElapsedTimer clock;
    for (int i = 0; i < count; ++i) {
        clock.restart();
        host.Send("SHOT 4 4");
        if (!SpinUntil([&] { return received == i + 1; }))
            return false;
        floor.push_back(Milliseconds(clock));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    std::vector<double> joins;
    std::vector<double> shots;
    for (int game = 0; game < games; ++game)
        if (!PlayOneGame(joins, shots)) {
            std::fprintf(stderr, "a network game hung or failed\n");
            return 1;
        }
    std::vector<double> floor;
    if (!BarePayloads(floor, static_cast<int>(shots.size()))) {
        std::fprintf(stderr, "the bare links did not talk\n");
        return 1;
    }

    const double median = Median(shots);
    const double p99 = Percentile(shots, 0.99);
    char game[64];
    std::snprintf(game, sizeof game, "%.2f p99 %.2f", median, p99);
    char bare[64];
    std::snprintf(bare, sizeof bare, "%.3f p99 %.3f", Median(floor), Percentile(floor, 0.99));
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.1f", median / Median(floor));
    PrintCells("18 shot: click to other board, ms", game, bare, ratio, "med < 5", median < 5.0 ? "PASS" : "MISS");
    PrintCells("18 join: \"Pripojiť sa\" to both laying, ms", Spread(joins, "%.1f"), "-", "-", "-", "info");
    return 0;
}
