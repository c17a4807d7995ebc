#include "SavedGame.h"

#include "rules/THrac.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
// Old editors close a text file with Ctrl-Z; nothing after it belongs to the game.
constexpr char EndOfFileMark = '\x1a';
constexpr std::size_t MaxNumberLength = 32;
constexpr std::size_t FieldWidth = 4;
// "počítač" in code page 1250.
constexpr std::string_view ComputerLine = "po\xe8\xedta\xe8";

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 32; }

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Digits after "$", "x" or "0x": a 32-bit pattern, read as two's complement.
std::optional<std::int32_t> HexNumber(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFF'FFFFu)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// An optional sign, then decimal digits within the signed 32-bit range.
std::optional<std::int32_t> DecimalNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t ParseNumber(std::string_view text)
{
    std::optional<std::int32_t> value;
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X')
        value = HexNumber(text.substr(1));
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        value = HexNumber(text.substr(2));
    else
        value = DecimalNumber(text);
    if (!value)
        throw MalformedNumberError();
    return *value;
}

// Names are read by lines, numbers by blanks: a name may hold blanks, a number never.
class SavedGameReader {
public:
    explicit SavedGameReader(std::string_view bytes) : text_(bytes.substr(0, bytes.find(EndOfFileMark))) {}

    // The bytes up to the next CR (or the end); the line end after them is consumed.
    std::string_view ReadLine()
    {
        const std::size_t end = std::min(text_.find(CarriageReturn, pos_), text_.size());
        const std::string_view line = text_.substr(pos_, end - pos_);
        pos_ = end;
        if (pos_ < text_.size()) {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == LineFeed)
                ++pos_;
        }
        return line;
    }

    // Skips separators across lines, then takes at most 32 bytes. A file that ends before
    // a number it still owes was cut short.
    std::int32_t ReadNumber()
    {
        while (pos_ < text_.size() && IsSeparator(text_[pos_]))
            ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsSeparator(text_[pos_]) && pos_ - start < MaxNumberLength)
            ++pos_;
        if (pos_ == start)
            throw DamagedSavedGameError();
        return ParseNumber(text_.substr(start, pos_ - start));
    }

    void ReadPlayer(SavedPlayer& player)
    {
        player.Name = std::string(ReadLine());
        player.CellsLeft = ReadNumber();
        ReadLine();
        for (auto& column : player.Cells) {
            for (CellCode& cell : column)
                cell = ReadNumber();
            ReadLine();
        }
        // A count that disagrees with its grid would announce a winner at a miss, never
        // reach 0, or run below the lowest number at the next hit.
        if (player.CellsLeft != ShipCells(player.Cells))
            throw DamagedSavedGameError();
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Right-aligned in `width` blanks. A number as wide as the field or wider still gets one
// blank, so that it never runs into the field before it.
void AppendNumber(std::string& out, std::int32_t value, std::size_t width)
{
    const std::string digits = std::to_string(value);
    out.append(digits.size() < width ? width - digits.size() : 1, ' ');
    out += digits;
}

void AppendPlayer(std::string& out, const SavedPlayer& player)
{
    out += player.Name;
    out += "\r\n";
    out += std::to_string(player.CellsLeft);
    out += "\r\n";
    for (const auto& column : player.Cells) {
        for (CellCode cell : column)
            AppendNumber(out, cell, FieldWidth);
        out += "\r\n";
    }
}

} // namespace

SavedPlayer RecordOf(const THrac& player)
{
    SavedPlayer record;
    record.Name = player.Name;
    record.CellsLeft = player.CellsLeft;
    std::copy(&player.Cells[0][0], &player.Cells[0][0] + GridSize * GridSize, &record.Cells[0][0]);
    return record;
}

void CopyInto(const SavedPlayer& record, THrac& player)
{
    player.Name = record.Name;
    player.CellsLeft = record.CellsLeft;
    std::copy(&record.Cells[0][0], &record.Cells[0][0] + GridSize * GridSize, &player.Cells[0][0]);
}

std::string WriteSavedGame(const SavedGame& game)
{
    std::string out;
    out.reserve(game.Players[0].Name.size() + game.Players[1].Name.size()
                + 2 * (16 + GridSize * (GridSize * FieldWidth + 2)) + ComputerLine.size() + 2);
    for (const SavedPlayer& player : game.Players)
        AppendPlayer(out, player);
    if (game.AgainstComputer) {
        out += ComputerLine;
        out += "\r\n";
    }
    return out;
}

SavedGame ReadSavedGame(std::string_view bytes)
{
    SavedGame game;
    SavedGameReader reader(bytes);
    for (SavedPlayer& player : game.Players)
        reader.ReadPlayer(player);
    game.AgainstComputer = reader.ReadLine() == ComputerLine;
    return game;
}
