#pragma once

#include "Grid.h"

#include <bit>
#include <cstdint>

// A set of grid cells, one bit per cell: cell (x, y) is bit y * GridSize + x, so one step
// along x is one bit and one step along y is GridSize bits.
class CellSet {
public:
    using Bits = unsigned __int128;

    constexpr CellSet() = default;
    constexpr explicit CellSet(Bits bits) : bits_(bits) {}

    // 0 <= x, y < GridSize
    static constexpr int IndexOf(int x, int y) { return y * GridSize + x; }
    static constexpr int XOf(int index) { return index % GridSize; }
    static constexpr int YOf(int index) { return index / GridSize; }
    // 0 <= index < GridSize * GridSize
    static constexpr CellSet Single(int index) { return CellSet(Bits(1) << index); }

    constexpr bool Has(int index) const { return (bits_ >> index) & 1; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool Intersects(CellSet other) const { return (bits_ & other.bits_) != 0; }
    constexpr bool Contains(CellSet other) const { return (other.bits_ & ~bits_) == 0; }
    int Count() const { return std::popcount(Low()) + std::popcount(High()); }

    // 0 <= n < Count(); the index of the member that has n members below it.
    int NthIndex(int n) const
    {
        std::uint64_t word = Low();
        int base = 0;
        if (const int below = std::popcount(word); n >= below) {
            n -= below;
            word = High();
            base = 64;
        }
        // Halves, quarters and eighths of the word, then the bits of one byte.
        for (int width = 32; width >= 8; width /= 2) {
            const int below = std::popcount(word & ((std::uint64_t(1) << width) - 1));
            if (n >= below) {
                n -= below;
                word >>= width;
                base += width;
            }
        }
        for (; n > 0; --n)
            word &= word - 1;
        return base + std::countr_zero(word);
    }

    // Calls visit(index) for every member, lowest index first.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (std::uint64_t word = Low(); word; word &= word - 1)
            visit(std::countr_zero(word));
        for (std::uint64_t word = High(); word; word &= word - 1)
            visit(64 + std::countr_zero(word));
    }

    // The set moved `steps` bits towards index 0: the cell at i + steps lands on i.
    constexpr CellSet Lowered(int steps) const { return CellSet(bits_ >> steps); }

    constexpr CellSet operator|(CellSet other) const { return CellSet(bits_ | other.bits_); }
    constexpr CellSet operator&(CellSet other) const { return CellSet(bits_ & other.bits_); }
    // The members of this set that are not in `other`.
    constexpr CellSet operator-(CellSet other) const { return CellSet(bits_ & ~other.bits_); }
    constexpr CellSet& operator|=(CellSet other) { bits_ |= other.bits_; return *this; }
    constexpr CellSet& operator&=(CellSet other) { bits_ &= other.bits_; return *this; }
    constexpr CellSet& operator-=(CellSet other) { bits_ &= ~other.bits_; return *this; }
    constexpr bool operator==(const CellSet&) const = default;

private:
    constexpr std::uint64_t Low() const { return std::uint64_t(bits_); }
    constexpr std::uint64_t High() const { return std::uint64_t(bits_ >> 64); }

    Bits bits_ = 0;
};
