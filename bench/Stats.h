#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// Medians and the table rows every benchmark program prints, so ./bench can stack them.

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

inline double Min(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

inline double Max(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// The median of the ratios of runs taken side by side: a slow moment of the machine hits
// both runs of a pair, so it cancels out of their ratio.
inline double PairedRatio(const std::vector<double>& game, const std::vector<double>& floor)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < game.size() && i < floor.size(); ++i)
        if (floor[i] > 0.0)
            ratios.push_back(game[i] / floor[i]);
    return Median(ratios);
}

inline std::string Spread(const std::vector<double>& values, const char* format)
{
    char text[96];
    const std::string f = std::string(format) + " [" + format + "-" + format + "]";
    std::snprintf(text, sizeof text, f.c_str(), Median(values), Min(values), Max(values));
    return text;
}

// One row of the table, its cells already written: "measure | game | floor | ratio | target | verdict".
inline void PrintCells(const std::string& measure, const std::string& game, const std::string& floor,
                       const std::string& ratio, const std::string& target, const char* verdict)
{
    std::printf("%-44s | %-28s | %-28s | %6s | %-7s | %s\n", measure.c_str(), game.c_str(), floor.c_str(),
                ratio.c_str(), target.c_str(), verdict);
    std::fflush(stdout);
}

// One row: "measure | game median [min-max] | floor median [min-max] | ratio | target | verdict".
// A target of 0 marks a row that only informs.
inline void PrintRow(const std::string& measure, const std::vector<double>& game,
                     const std::vector<double>& floor, const char* format, double ratio, double target)
{
    const char* verdict = target <= 0.0 ? "info" : ratio <= target ? "PASS" : "MISS";
    char targetText[16] = "-";
    if (target > 0.0)
        std::snprintf(targetText, sizeof targetText, "<= %.2f", target);
    char ratioText[16];
    std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
    PrintCells(measure, Spread(game, format), Spread(floor, format), ratioText, targetText, verdict);
}
