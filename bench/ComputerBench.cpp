// How strong and how quick the computer's gunners are, and how fair its random fleets:
// whole games at each level against random legal fleets and against fleets laid along the
// border, the mean number of shots to sink a fleet beside firing at random, the processor
// time per decision, and the random fleets' cell occupancy against that of all legal fleets.
//
// morenky_bench_computer [--games N] [--fleets N] [--seed S]
//     10000 games per row, 100000 fleets for the occupancy and seed 2024 unless given
// morenky_bench_computer --reference N
//     prints the occupancy of all legal fleets from N fleets weighed as the strong gunner
//     weighs them, folded over the grid's symmetries: the table kept below
#include "Stats.h"
#include "computer/ComputerGunner.h"
#include "computer/FleetKnowledge.h"
#include "computer/PlayerHabits.h"
#include "computer/RandomFleet.h"
#include "computer/ShipOdds.h"
#include "computer/ShotChart.h"
#include "computer/SilentWindow.h"
#include "rules/CellCodes.h"
#include "rules/CellSet.h"
#include "rules/THrac.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The share of all legal fleets with a ship on each cell, for the cells (x, y), row y and
// column x, with x <= y <= 4; the others follow by the mirror symmetries of the grid. From
// `morenky_bench_computer --reference 100000000` (seed 1): each fleet drawn ship by ship and
// weighed by the choices it had, as the strong gunner draws them, so the table stands apart
// from the random fleets it checks.
constexpr double UniformOccupancy[5][5] = {
    {0.18708},
    {0.20533, 0.17576},
    {0.22621, 0.18515, 0.19936},
    {0.22802, 0.18276, 0.19801, 0.19609},
    {0.22347, 0.18156, 0.19735, 0.19562, 0.19478},
};

// The folded cell of (x, y) in the table above.
double UniformAt(int x, int y)
{
    x = std::min(x, GridSize - 1 - x);
    y = std::min(y, GridSize - 1 - y);
    return UniformOccupancy[std::max(x, y)][std::min(x, y)];
}

// Mean, standard deviation and range of one measure over all games.
struct Figures {
    double mean = 0.0;
    double deviation = 0.0;
    double low = 0.0;
    double high = 0.0;
};

Figures FiguresOf(const std::vector<double>& values)
{
    Figures s;
    if (values.empty())
        return s;
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
    double squares = 0.0;
    for (double v : values)
        squares += (v - s.mean) * (v - s.mean);
    s.deviation = values.size() > 1 ? std::sqrt(squares / double(values.size() - 1)) : 0.0;
    s.low = Min(values);
    s.high = Max(values);
    return s;
}

// "mean sd deviation [lowest-highest]"
std::string Describe(const Figures& s)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f sd %.1f [%.0f-%.0f]", s.mean, s.deviation, s.low, s.high);
    return text;
}

std::string Number(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// This thread's processor time: what a decision costs, whatever else the machine is doing.
double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Shots until the last ship cell, firing at the cells in a random order.
double RandomFiring(const THrac& target, std::mt19937& random)
{
    std::array<int, GridSize * GridSize> order;
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    int hits = 0;
    for (int shot = 0; shot < int(order.size()); ++shot)
        if (target.Cells[order[shot] % GridSize][order[shot] / GridSize] > 0 && ++hits == FleetCells)
            return shot + 1;
    return double(order.size());
}

struct Games {
    std::vector<double> shots;
    std::vector<double> randomShots;
    std::vector<double> decisionSeconds;
    bool failed = false;
};

// `games` whole games of one level on fleets of one style. The fleets come from `seed`
// alone, so every level meets the same fleets of a style and its figures pair with the others'.
Games Play(ComputerLevel level, LayoutStyle style, int games, unsigned long seed)
{
    std::mt19937 fleets{std::mt19937::result_type(seed)};
    std::mt19937 gunner{std::mt19937::result_type(seed + 1)};
    std::mt19937 baseline{std::mt19937::result_type(seed + 2)};
    const PlayerHabits untaught;
    SilentWindow window;
    Games result;
    for (int game = 0; game < games; ++game) {
        THrac target("Hráč");
        LayRandomFleet(target, style, fleets);
        result.randomShots.push_back(RandomFiring(target, baseline));
        int fired = 0;
        while (target.CellsLeft > 0) {
            const double start = ThreadSeconds();
            const std::optional<GridPoint> p = ChooseShot(level, ShotChart::FromGrid(target.Cells), untaught, gunner);
            result.decisionSeconds.push_back(ThreadSeconds() - start);
            if (!p || !OnGrid(p->x, p->y) || target.Cells[p->x][p->y] < 0) {
                std::fprintf(stderr, "game %d: shot %d is missing, off the grid or fired at before\n", game, fired + 1);
                result.failed = true;
                return result;
            }
            target.Fire(p->x, p->y, window);
            ++fired;
        }
        result.shots.push_back(fired);
    }
    return result;
}

void ShotsRow(const std::string& measure, const Games& games, double low, double high)
{
    const Figures computer = FiguresOf(games.shots);
    const Figures random = FiguresOf(games.randomShots);
    const std::string target = low > 0.0 ? Number("%.0f-", low) + Number("%.0f", high) : Number("<= %.1f", high);
    const bool pass = computer.mean >= low && computer.mean <= high;
    PrintCells(measure, Describe(computer), Describe(random), Number("%.2f", computer.mean / random.mean), target,
               pass ? "PASS" : "MISS");
}

// The largest difference between the random fleets' occupancy and the table's, and where.
void OccupancyRow(int fleets, unsigned long seed)
{
    std::mt19937 random{std::mt19937::result_type(seed + 3)};
    std::array<double, GridSize * GridSize> count{};
    THrac fleet("Počítač");
    const double start = ThreadSeconds();
    for (int n = 0; n < fleets; ++n) {
        LayRandomFleet(fleet, random);
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y)
                count[CellSet::IndexOf(x, y)] += fleet.Cells[x][y] > 0;
    }
    const double microseconds = (ThreadSeconds() - start) / fleets * 1e6;
    double worst = 0.0;
    int worstCell = 0;
    for (int cell = 0; cell < GridSize * GridSize; ++cell) {
        const double difference = std::abs(count[cell] / fleets - UniformAt(CellSet::XOf(cell), CellSet::YOf(cell)));
        if (difference > worst) {
            worst = difference;
            worstCell = cell;
        }
    }
    char where[64];
    std::snprintf(where, sizeof where, "%.4f at (%d, %d), %.0f us each", worst, CellSet::XOf(worstCell),
                  CellSet::YOf(worstCell), microseconds);
    PrintCells("5  random fleets' occupancy, " + std::to_string(fleets) + " fleets", where, "table of all fleets",
               "-", "<= 0.005", worst <= 0.005 ? "PASS" : "MISS");
}

void PrintReference(int fleets)
{
    std::mt19937 random(1);
    const ShipOdds odds(FleetKnowledge(ShotChart()), random, fleets);
    double folded[5][5] = {};
    int cells[5][5] = {};
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y) {
            const int fx = std::min(x, GridSize - 1 - x), fy = std::min(y, GridSize - 1 - y);
            folded[std::max(fx, fy)][std::min(fx, fy)] += odds.At(CellSet::IndexOf(x, y));
            ++cells[std::max(fx, fy)][std::min(fx, fy)];
        }
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column <= row; ++column)
            std::printf("%.5f, ", folded[row][column] / cells[row][column]);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    int games = 10000;
    int fleets = 100000;
    int reference = 0;
    unsigned long seed = 2024;
    for (int i = 1; i < argc; i += 2) {
        char* end = nullptr;
        const unsigned long value = i + 1 < argc ? std::strtoul(argv[i + 1], &end, 10) : 0;
        const bool number = end && end != argv[i + 1] && *end == '\0';
        if (number && !std::strcmp(argv[i], "--games") && value >= 1 && value <= 1000000) {
            games = int(value);
        } else if (number && !std::strcmp(argv[i], "--fleets") && value >= 1 && value <= 100000000) {
            fleets = int(value);
        } else if (number && !std::strcmp(argv[i], "--reference") && value >= 1 && value <= 2000000000) {
            reference = int(value);
        } else if (number && !std::strcmp(argv[i], "--seed")) {
            seed = value;
        } else {
            std::fprintf(stderr, "usage: %s [--games N] [--fleets N] [--seed S] | --reference N\n", argv[0]);
            return 2;
        }
    }
    if (reference > 0) {
        PrintReference(reference);
        return 0;
    }

    const std::string many = std::to_string(games);
    // Each level on the fleets it is measured against, with its target band; the same seed
    // gives the three rows on uniform fleets the same fleets.
    struct Row {
        ComputerLevel level;
        LayoutStyle fleets;
        std::string measure;
        double low, high;
    };
    const Row rows[] = {
        {ComputerLevel::Hard, LayoutStyle::Anywhere, "5  \"Ťažký\", " + many + " random fleets, vs random", 0.0, 72.8},
        {ComputerLevel::Hard, LayoutStyle::BigOnBorder, "5  \"Ťažký\", 2-4-cell ships on the border", 0.0, 70.0},
        {ComputerLevel::Hard, LayoutStyle::AllOnBorder, "5  \"Ťažký\", all ships on the border", 0.0, 45.0},
        {ComputerLevel::Medium, LayoutStyle::Anywhere, "5  \"Stredný\", same random fleets", 80.0, 84.0},
        {ComputerLevel::Easy, LayoutStyle::Anywhere, "5  \"Ľahký\", same random fleets", 92.0, 95.0},
    };
    // Every decision of the strong gunner, on all three kinds of fleet. The 99th percentile
    // rather than the slowest: on a shared machine the slowest few decisions are whatever
    // the processor was taken away for, not the decision.
    std::vector<double> seconds;
    for (const Row& row : rows) {
        const Games played = Play(row.level, row.fleets, games, seed);
        if (played.failed)
            return 1;
        ShotsRow(row.measure, played, row.low, row.high);
        if (row.level == ComputerLevel::Hard)
            seconds.insert(seconds.end(), played.decisionSeconds.begin(), played.decisionSeconds.end());
    }
    const double meanMicroseconds = FiguresOf(seconds).mean * 1e6;
    const auto percentile = seconds.begin() + std::ptrdiff_t(seconds.size() * 99 / 100);
    std::nth_element(seconds.begin(), percentile, seconds.end());
    const double percentileMicroseconds = *percentile * 1e6;
    PrintCells("5  \"Ťažký\" processor time per shot, us",
               Number("%.0f mean, ", meanMicroseconds) + Number("99%% under %.0f", percentileMicroseconds), "-", "-",
               "500/2000", meanMicroseconds <= 500.0 && percentileMicroseconds < 2000.0 ? "PASS" : "MISS");

    OccupancyRow(fleets, seed);
    return 0;
}
