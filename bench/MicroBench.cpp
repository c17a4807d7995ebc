// What a click, a picture-set switch and a save cost, each against the floor of the same
// work done with bare QPainter / QImage / C library calls. Repetitions of game and floor
// are interleaved at random, so a busy moment of the machine does not favour either side.
//
// morenky_bench_micro [benchmark options]        run in a folder holding obr/
#include "Stats.h"
#include "flow/GameState.h"
#include "flow/SavedGame.h"
#include "platform/Bitmap.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WholeFile.h"
#include "rules/THrac.h"
#include "tests/support/BoardPicture.h"
#include "ui/PictureSet.h"
#include "ui/PictureSets.h"
#include "ui/TForm1.h"
#include "ui/TImage.h"
#include "flow/Tplocha.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QStringList>
#include <QString>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A battle under way: ships of both orientations, hits and misses, so every picture shows.
const QStringList SampleRows = {
    "<X=>.<=>.^",
    "*........|",
    "<>.XX.^.*v",
    "......v...",
    "o.X.o...o.",
    "...*......",
    "..........",
    ".*....*...",
    "..........",
    ".........*",
};

// The benchmarked window's game: the benchmarks run one at a time on its state.
GameState* Game = nullptr;

// Both players get this same grid, so the open and hidden views and the saved game all hold ships
// of both orientations, hits and misses.
void FillPlayer(THrac& player)
{
    FillGrid(player, SampleRows);
    // A saved game's count must agree with its grid, or the load refuses it.
    player.CellsLeft = ShipCells(player.Cells);
}

// The picture each cell shows in the open and in the hidden view, as the floor draws them.
std::array<const QImage*, GridSize * GridSize> CellPictures(bool hidden)
{
    // Indexed x * GridSize + y, the order FloorDraw reads them in; every slot starts null and the
    // loops fill all of them.
    std::array<const QImage*, GridSize * GridSize> cells {};
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y) {
            const CellCode code = Game->Players[1]->Cells[x][y];
            // Only player 1's grid is read, the board that ShowOpen(1) and ShowHidden(1) draw; in
            // the hidden view any code above CellMiss shows the CellWater picture, and codes up to
            // CellMiss show their own.
            cells[x * GridSize + y] = &Game->PictureFor(hidden && code > CellMiss ? CellWater : code)->Image();
        }
    return cells;
}

void FloorDraw(QImage& surface, const std::array<const QImage*, GridSize * GridSize>& cells)
{
    QPainter painter(&surface);
    // Source composition writes each picture's pixels as they are, with no blending into what lies
    // beneath.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Cell (x, y) goes at pixel (40x, 40y), so a 10 by 10 grid covers 400 by 400 pixels.
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y)
            painter.drawImage(QPoint(40 * x, 40 * y), *cells[x * GridSize + y]);
}

// The floor must draw exactly what the game draws, or its time means nothing.
bool SameDrawing(bool hidden)
{
    // Both drawings land on the game's own surface, each after a white fill, so anything one side
    // leaves undrawn shows up as a difference.
    QImage& surface = Game->BoardImage->Surface();
    surface.fill(Qt::white);
    hidden ? Game->BoardView->ShowHidden(1) : Game->BoardView->ShowOpen(1);
    // A copy, because the next fill and FloorDraw overwrite this same surface.
    const QImage byGame = surface.copy();
    surface.fill(Qt::white);
    FloorDraw(surface, CellPictures(hidden));
    // QImage equality compares the size, the format and every pixel.
    return byGame == surface;
}

void GameShowOpen(benchmark::State& state)
{
    // After SkipWithError the timed loop does not run, and the collector marks the run as failed.
    if (!SameDrawing(false))
        state.SkipWithError("the floor draws another board");
    for (auto _ : state)
        Game->BoardView->ShowOpen(1);
}

void FloorShowOpen(benchmark::State& state)
{
    // The pictures are looked up once, outside the timed loop, so the floor times only the
    // drawing.
    const auto cells = CellPictures(false);
    for (auto _ : state)
        FloorDraw(Game->BoardImage->Surface(), cells);
}

void GameShowHidden(benchmark::State& state)
{
    if (!SameDrawing(true))
        state.SkipWithError("the floor draws another board");
    for (auto _ : state)
        Game->BoardView->ShowHidden(1);
}

void FloorShowHidden(benchmark::State& state)
{
    const auto cells = CellPictures(true);
    for (auto _ : state)
        FloorDraw(Game->BoardImage->Surface(), cells);
}

void GameLoadPictureSet(benchmark::State& state)
{
    // Each iteration reloads the first picture set from its folder over the pictures the game
    // already holds.
    for (auto _ : state)
        LoadPictureSet(*Game, PictureFolder(PictureSets[0].Folder));
}

void FloorLoadPictureSet(benchmark::State& state)
{
    std::vector<QString> files;
    // One file per code from LowestPictureCode to HighestPictureCode, named <code>.bmp in the
    // set's folder.
    for (CellCode code = LowestPictureCode; code <= HighestPictureCode; ++code) {
        files.push_back(PictureFolder(PictureSets[0].Folder) + QString::number(code) + QStringLiteral(".bmp"));
        // Each file, read and converted to RGB32, must equal the picture the game holds for that
        // code; the check and the conversion happen here only, outside the timed loop.
        if (QImage(files.back()).convertToFormat(QImage::Format_RGB32) != Game->PictureFor(code)->Image())
            state.SkipWithError("the floor reads other pictures");
    }
    for (auto _ : state)
        for (const QString& file : files) {
            // Only the decode is timed, and DoNotOptimize keeps the unused picture from being
            // dropped.
            QImage picture(file);
            benchmark::DoNotOptimize(picture);
        }
}

std::string SavedBytes()
{
    // The record of Players[1] comes first and that of Players[2] second, so the saved game's
    // Players[0] is the game's Players[1].
    return WriteSavedGame(SavedGame{{RecordOf(*Game->Players[1]), RecordOf(*Game->Players[2])}});
}

void GameSave(benchmark::State& state)
{
    // The bytes are rebuilt on every iteration, so the game's time includes serializing, while
    // FloorSave builds its bytes once before its loop.
    for (auto _ : state)
        WriteWholeFile("game.sav", SavedBytes());
}

// The C library's safe save: the same bytes to a temporary file, flushed to the disk,
// then renamed over the target.
void FloorSave(benchmark::State& state, bool sync)
{
    const std::string bytes = SavedBytes();
    for (auto _ : state) {
        std::FILE* file = std::fopen(".floor.sav.tmp", "wb");
        // With sync false the same steps run without fsync, which is the FloorSaveNoSync row;
        // fflush comes first, so that fsync finds the bytes in the kernel and not still in the
        // stdio buffer.
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0 ||
            (sync && ::fsync(::fileno(file)) != 0) || std::fclose(file) != 0 ||
            std::rename(".floor.sav.tmp", "floor.sav") != 0) {
            // Any step that fails ends the loop at once, so a failed write is never timed as a
            // quick one.
            state.SkipWithError("the floor cannot write");
            break;
        }
    }
}

void GameLoad(benchmark::State& state)
{
    // The save is written once, untimed, and one count and one cell are read back and compared, so
    // that the timed reads parse a real save.
    WriteWholeFile("game.sav", SavedBytes());
    const SavedGame check = ReadSavedGame(ReadWholeFile("game.sav", 1 << 20));
    // The record indices are shifted by one against the game's players, in the order SavedBytes
    // writes them.
    if (check.Players[1].CellsLeft != Game->Players[2]->CellsLeft || check.Players[0].Cells[1][0] != Game->Players[1]->Cells[1][0])
        state.SkipWithError("the saved game reads back different");
    for (auto _ : state) {
        // Each iteration both reads the file and parses it.
        SavedGame game = ReadSavedGame(ReadWholeFile("game.sav", 1 << 20));
        benchmark::DoNotOptimize(game);
    }
}

void FloorLoad(benchmark::State& state)
{
    {
        // The file is written here, untimed, so the loop has a file to read whatever order the
        // interleaved benchmarks run in.
        std::FILE* file = std::fopen("floor.sav", "wb");
        const std::string bytes = SavedBytes();
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0)
            state.SkipWithError("the floor cannot write");
    }
    for (auto _ : state) {
        std::string bytes;
        std::FILE* file = std::fopen("floor.sav", "rb");
        if (!file) {
            state.SkipWithError("the floor cannot read");
            break;
        }
        char buffer[4096];
        // The file is read in 4096-byte chunks until fread returns 0; the floor only gathers the
        // bytes and parses nothing.
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file))
            bytes.append(buffer, got);
        std::fclose(file);
        benchmark::DoNotOptimize(bytes);
    }
}

// Keeps every repetition's time per benchmark, for medians of our own, and shows progress.
class Collector final : public benchmark::ConsoleReporter {
public:
    // For each benchmark function name, the adjusted real time of each repetition, in the
    // registered unit, which is microseconds for all of them.
    std::map<std::string, std::vector<double>> microseconds;
    bool failed = false;

    bool ReportContext(const Context& context) override
    {
        // Without MORENKY_BENCH_VERBOSE the header is not printed and true is still returned, so
        // the benchmarks go on running.
        return !std::getenv("MORENKY_BENCH_VERBOSE") || ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                // A single error fails the whole program: main returns 1 before it prints any row.
                failed = true;
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
            } else if (run.run_type == Run::RT_Iteration) {
                microseconds[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            }
        }
        if (std::getenv("MORENKY_BENCH_VERBOSE"))
            ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // An offscreen platform is used unless the caller chose one, so the window can be built
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The picture folder is looked up relative to the current folder.
    if (!QDir(QString::fromUtf8(PictureSets[0].Folder)).exists()) {
        std::fprintf(stderr, "run me in a folder holding obr/\n");
        return 2;
    }

    ScriptedDialogs dialogs;
    auto form = std::make_unique<TForm1>(dialogs);
    form->show();
    // Any error box raised while the window was built and shown is recorded in dialogs.errors
    // instead of being shown.
    if (!dialogs.errors.isEmpty()) {
        std::fprintf(stderr, "the picture set did not load: %s\n", qPrintable(dialogs.errors.join(u' ')));
        return 2;
    }
    // The form lives until main returns, so Game stays valid through every benchmark run.
    Game = &form->Game().State();
    // Fresh players and a fresh board view on the form's image, so that every benchmark draws and
    // saves the same sample battle.
    Game->Players[1] = std::make_unique<THrac>("Adam");
    Game->Players[2] = std::make_unique<THrac>("Eva");
    FillPlayer(*Game->Players[1]);
    FillPlayer(*Game->Players[2]);
    Game->BoardImage = form->Image1;
    Game->BoardView = std::make_unique<Tplocha>(*form, *Game);

    const auto unit = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("GameShowOpen", GameShowOpen)->Unit(unit);
    benchmark::RegisterBenchmark("FloorShowOpen", FloorShowOpen)->Unit(unit);
    benchmark::RegisterBenchmark("GameShowHidden", GameShowHidden)->Unit(unit);
    benchmark::RegisterBenchmark("FloorShowHidden", FloorShowHidden)->Unit(unit);
    benchmark::RegisterBenchmark("GameLoadPictureSet", GameLoadPictureSet)->Unit(unit);
    benchmark::RegisterBenchmark("FloorLoadPictureSet", FloorLoadPictureSet)->Unit(unit);
    benchmark::RegisterBenchmark("GameSave", GameSave)->Unit(unit);
    // FloorSave is registered twice, with fsync and without, so the cost of the flush to disk
    // shows on its own row.
    benchmark::RegisterBenchmark("FloorSave", FloorSave, true)->Unit(unit);
    benchmark::RegisterBenchmark("FloorSaveNoSync", FloorSave, false)->Unit(unit);
    benchmark::RegisterBenchmark("GameLoad", GameLoad)->Unit(unit);
    benchmark::RegisterBenchmark("FloorLoad", FloorLoad)->Unit(unit);

    // Our defaults first, so that options given on the command line override them.
    std::vector<char*> arguments {argv[0]};
    // Fifteen repetitions give each row fifteen samples for its median, with at least 0.05 seconds
    // of iterations in each repetition.
    std::string defaults[] = {"--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
                              "--benchmark_min_time=0.05"};
    // option.data() gives the writable char* that Initialize takes, and defaults outlives that
    // call.
    for (std::string& option : defaults)
        arguments.push_back(option.data());
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    // Any option that Initialize did not take is reported, and the program stops with 2.
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    if (collector.failed)
        return 1;

    auto& t = collector.microseconds;
    const auto row = [&](const std::string& measure, const std::string& game, const std::string& floor,
                         double target) {
        // The third figure is the ratio of the two medians, the game's over the floor's.
        PrintRow(measure, t[game], t[floor], "%.2f", Median(t[game]) / Median(t[floor]), target);
    };
    row("2  ShowOpen, 100 cells, us", "GameShowOpen", "FloorShowOpen", 2.0);
    row("2  ShowHidden, 100 cells, us", "GameShowHidden", "FloorShowHidden", 2.0);
    row("3  LoadPictureSet, 10 BMPs, us", "GameLoadPictureSet", "FloorLoadPictureSet", 1.5);
    std::vector<double> gameBoth, floorBoth;
    // Saves and loads pair by repetition index, up to the shorter list, so sample i is repetition
    // i's save plus its load.
    for (std::size_t i = 0; i < t["GameSave"].size() && i < t["GameLoad"].size(); ++i)
        gameBoth.push_back(t["GameSave"][i] + t["GameLoad"][i]);
    for (std::size_t i = 0; i < t["FloorSave"].size() && i < t["FloorLoad"].size(); ++i)
        floorBoth.push_back(t["FloorSave"][i] + t["FloorLoad"][i]);
    PrintRow("4  save + load, us", gameBoth, floorBoth, "%.1f", Median(gameBoth) / Median(floorBoth), 3.0);
    row("4  save (fsync'd both), us", "GameSave", "FloorSave", 0.0);
    row("4  save vs floor without fsync, us", "GameSave", "FloorSaveNoSync", 0.0);
    row("4  load, us", "GameLoad", "FloorLoad", 0.0);
    return 0;
}
