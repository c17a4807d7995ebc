// How strong and how quick the computer's gunner is: whole games against random legal
// fleets, the mean number of shots to sink a fleet beside firing at random, and the
// processor time per decision.
//
// morenky_bench_computer [--games N] [--seed S]     10000 games and seed 2024 unless given
#include "Stats.h"
#include "computer/ComputerGunner.h"
#include "computer/RandomFleet.h"
#include "computer/ShotChart.h"
#include "computer/SilentWindow.h"
#include "rules/CellCodes.h"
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
#include <random>
#include <string>
#include <vector>

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    int games = 10000;
    unsigned long seed = 2024;
    for (int i = 1; i < argc; i += 2) {
        char* end = nullptr;
        const unsigned long value = i + 1 < argc ? std::strtoul(argv[i + 1], &end, 10) : 0;
        const bool number = end && end != argv[i + 1] && *end == '\0';
        if (number && !std::strcmp(argv[i], "--games") && value >= 1 && value <= 1000000) {
            games = int(value);
        } else if (number && !std::strcmp(argv[i], "--seed")) {
            seed = value;
        } else {
            std::fprintf(stderr, "usage: %s [--games N] [--seed S]\n", argv[0]);
            return 2;
        }
    }

    // Three sources from one seed, so that the fleets stay the same whatever the gunner draws.
    std::mt19937 fleets{std::mt19937::result_type(seed)};
    std::mt19937 gunner{std::mt19937::result_type(seed + 1)};
    std::mt19937 baseline{std::mt19937::result_type(seed + 2)};
    SilentWindow window;
    std::vector<double> shots, randomShots;
    std::vector<double> decisionSeconds;
    for (int game = 0; game < games; ++game) {
        THrac target("Hráč");
        LayRandomFleet(target, fleets);
        randomShots.push_back(RandomFiring(target, baseline));
        int fired = 0;
        while (target.CellsLeft > 0) {
            const double start = ThreadSeconds();
            const GridPoint p = ChooseShot(ShotChart::FromGrid(target.Cells), gunner);
            decisionSeconds.push_back(ThreadSeconds() - start);
            if (p.x < 0 || p.x >= GridSize || p.y < 0 || p.y >= GridSize || target.Cells[p.x][p.y] < 0) {
                std::fprintf(stderr, "game %d: shot %d at (%d, %d) is off the grid or fired at before\n", game,
                             fired + 1, p.x, p.y);
                return 1;
            }
            target.Fire(p.x, p.y, window);
            ++fired;
        }
        shots.push_back(fired);
    }

    const Figures computer = FiguresOf(shots);
    const Figures random = FiguresOf(randomShots);
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", computer.mean / random.mean);
    constexpr double ShotsTarget = 74.0;
    PrintCells("5  shots to sink " + std::to_string(games) + " fleets, vs random", Describe(computer),
               Describe(random), ratio, "<= 74", computer.mean <= ShotsTarget ? "PASS" : "MISS");
    // The 99th percentile rather than the slowest: on a shared machine the slowest few
    // decisions are whatever the processor was taken away for, not the decision.
    const double meanMicroseconds = FiguresOf(decisionSeconds).mean * 1e6;
    const auto percentile = decisionSeconds.begin() + std::ptrdiff_t(decisionSeconds.size() * 99 / 100);
    std::nth_element(decisionSeconds.begin(), percentile, decisionSeconds.end());
    char time[64];
    std::snprintf(time, sizeof time, "%.0f mean, 99%% under %.0f", meanMicroseconds, *percentile * 1e6);
    constexpr double MicrosecondsTarget = 500.0;
    PrintCells("5  processor time per shot, us", time, "-", "-", "<= 500",
               meanMicroseconds <= MicrosecondsTarget ? "PASS" : "MISS");
    return 0;
}
