#include "rules/casino_chart_entry.h"

namespace twentyone::casino {

namespace {

// The best of the allowed plays but one.
Play bestWithout(const PlayValues& values, Play left) {
    PlayValues rest = values;
    rest.allowed[static_cast<std::size_t>(left)] = false;
    return rest.best();
}

ChartEntry fallbackFor(const PlayValues& values, Play second) {
    if (second == Play::split) return ChartEntry::surrenderElseSplit;
    if (second == Play::stand) return ChartEntry::surrenderElseStand;
    if (second == Play::hit) return ChartEntry::surrenderElseHit;
    return values.of(Play::hit) >= values.of(Play::stand) ? ChartEntry::surrenderElseHit
                                                          : ChartEntry::surrenderElseStand;
}

}  // namespace

Play PlayValues::best() const {
    Play best = Play::stand;
    bool found = false;
    for (const Play play : allPlays) {
        if (allows(play) && (!found || of(play) > of(best))) {
            best = play;
            found = true;
        }
    }
    return best;
}

ChartEntry chartEntryFor(const PlayValues& values, double splitWithoutDoubles) {
    switch (values.best()) {
        case Play::stand:
            return ChartEntry::stand;
        case Play::hit:
            return ChartEntry::hit;
        case Play::doubleDown:
            return values.of(Play::hit) >= values.of(Play::stand) ? ChartEntry::doubleElseHit
                                                                  : ChartEntry::doubleElseStand;
        case Play::split: {
            const Play otherwise = bestWithout(values, Play::split);
            const bool onlyWithDoubles = splitWithoutDoubles < values.of(otherwise);
            return onlyWithDoubles && otherwise == Play::hit ? ChartEntry::splitIfDoubleAfter
                                                             : ChartEntry::split;
        }
        case Play::surrender:
            return fallbackFor(values, bestWithout(values, Play::surrender));
    }
    return ChartEntry::stand;
}

std::string_view entryCode(ChartEntry entry) {
    constexpr std::array<std::string_view, 9> codes = {"H", "S", "D", "Ds", "P", "Ph", "Rh", "Rs", "Rp"};
    return codes[static_cast<std::size_t>(entry)];
}

Play firstPlay(ChartEntry entry) {
    switch (entry) {
        case ChartEntry::hit:
            return Play::hit;
        case ChartEntry::stand:
            return Play::stand;
        case ChartEntry::doubleElseHit:
        case ChartEntry::doubleElseStand:
            return Play::doubleDown;
        case ChartEntry::split:
        case ChartEntry::splitIfDoubleAfter:
            return Play::split;
        case ChartEntry::surrenderElseHit:
        case ChartEntry::surrenderElseStand:
        case ChartEntry::surrenderElseSplit:
            return Play::surrender;
    }
    return Play::stand;
}

}  // namespace twentyone::casino
