// The plays of the casino game, their values in one cell, and the chart's
// entry that those values give: the best play, and what to do where the
// table does not allow it.
#pragma once

#include <array>
#include <string_view>

namespace twentyone::casino {

enum class Play { stand, hit, doubleDown, split, surrender };
inline constexpr std::array<Play, 5> allPlays = {Play::stand, Play::hit, Play::doubleDown, Play::split,
                                                 Play::surrender};

// The value per $1 of each play the rules allow here.
struct PlayValues {
    std::array<double, 5> value{};
    std::array<bool, 5> allowed{};

    void set(Play play, double playValue) {
        value[static_cast<std::size_t>(play)] = playValue;
        allowed[static_cast<std::size_t>(play)] = true;
    }
    bool allows(Play play) const { return allowed[static_cast<std::size_t>(play)]; }
    double of(Play play) const { return value[static_cast<std::size_t>(play)]; }
    Play best() const;
};

enum class ChartEntry {
    hit,
    stand,
    doubleElseHit,
    doubleElseStand,
    split,
    splitIfDoubleAfter,  // split if a double after it is allowed, else hit
    surrenderElseHit,
    surrenderElseStand,
    surrenderElseSplit,
};

// The entry for a cell's values. splitWithoutDoubles: the value of the
// split were doubles after it not allowed, which tells a split that only a
// double after it makes worth while (an entry Ph); give the split's own
// value where the rules allow no such doubles.
ChartEntry chartEntryFor(const PlayValues& values, double splitWithoutDoubles);

// "H", "S", "D", "Ds", "P", "Ph", "Rh", "Rs", "Rp".
std::string_view entryCode(ChartEntry entry);

// The play the entry asks for first.
Play firstPlay(ChartEntry entry);

}  // namespace twentyone::casino
