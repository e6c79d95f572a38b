#include "rules/odds.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "rules/card.h"
#include "rules/chart_text.h"
#include "rules/correct_choice.h"
#include "rules/dealer_move.h"
#include "rules/hand.h"
#include "rules/hand_count.h"
#include "rules/hand_totals.h"
#include "rules/supply.h"

namespace twentyone {

namespace {

constexpr double naturalPays = 1.5;
constexpr double lost = -1;

std::string_view choiceName(Choice choice) { return choice == Choice::hit ? "Hit" : "Stand"; }

// A hand as far as its future goes: the hard total and whether an ace can
// still count 11. Past 11 hard an ace never can, so such hands are merged
// with the hands that hold none.
struct HardTotalAndAce {
    int hard = 0;
    bool hasAce = false;

    Hand asHand() const {
        Hand hand;
        hand.hardTotal = static_cast<float>(hard);
        hand.aceCount = hasAce ? 1 : 0;
        hand.softTotal = softTotalOf(hand.hardTotal, hand.aceCount);
        return hand;
    }
    bool soft() const { return softTotalCounts(asHand()); }
    int final() const { return static_cast<int>(countedTotal(asHand())); }
    bool busted() const { return hard > twentyOne; }
    HardTotalAndAce plus(int cardValue) const { return {hard + cardValue, hasAce || cardValue == acePoints}; }
    // A key for the memo tables: every hard total up to 21, soft or not.
    std::size_t key() const { return static_cast<std::size_t>(hard * 2 + (soft() ? 1 : 0)); }
};

constexpr std::size_t keyCount = (twentyOne + 1) * 2;

// The dealer's play goes on from a hand of two or more cards until one of
// the stop tests holds: a bust, a hard 17 to 21, a soft 17 to 21.
class DealerPlay {
public:
    DealerOutcomes from(HardTotalAndAce hand) {
        auto& memo = memo_[hand.key()];
        if (memo) return *memo;
        DealerOutcomes outcomes;
        for (const int card : supplyPoints) addDraw(hand.plus(card), chanceOfPoints(card), outcomes);
        memo = outcomes;
        return outcomes;
    }

private:
    void addDraw(HardTotalAndAce next, double chance, DealerOutcomes& outcomes) {
        if (next.busted()) {
            outcomes.chance[DealerOutcomes::bust] += chance;
        } else if (next.final() >= dealerStandsFrom) {
            outcomes.chance[static_cast<std::size_t>(next.final() - dealerStandsFrom)] += chance;
        } else {
            const DealerOutcomes further = from(next);
            for (std::size_t i = 0; i < outcomes.chance.size(); ++i)
                outcomes.chance[i] += chance * further.chance[i];
        }
    }

    std::array<std::optional<DealerOutcomes>, keyCount> memo_{};
};

// The hand as its first two cards make it, which the rules of a natural and
// of the chart read.
Hand dealtHand(HardTotalAndAce hand) {
    Hand dealt = hand.asHand();
    dealt.cardCount = 2;
    return dealt;
}

Choice chartChoiceFor(HardTotalAndAce hand, int dealerCard) {
    return findCorrectChoice(dealtHand(hand), static_cast<float>(dealerCard));
}

// The player's values against one face-up card, under two ways of playing
// on: the best choice at every decision, or the chart's.
class PlayerValues {
public:
    explicit PlayerValues(int dealerCard) : dealerCard_(dealerCard), dealer_(dealerOutcomes(dealerCard)) {}

    double standValue(HardTotalAndAce hand) const {
        const int total = hand.final();
        double value = dealer_.chance[DealerOutcomes::bust];
        for (int dealerTotal = dealerStandsFrom; dealerTotal <= twentyOne; ++dealerTotal) {
            const double chance = dealer_.chance[static_cast<std::size_t>(dealerTotal - dealerStandsFrom)];
            if (dealerTotal < total) value += chance;
            if (dealerTotal > total) value -= chance;
        }
        return value;
    }

    double hitValue(HardTotalAndAce hand, bool byChart) {
        double value = 0;
        for (const int card : supplyPoints) {
            const HardTotalAndAce next = hand.plus(card);
            value += chanceOfPoints(card) * (next.busted() ? lost : playValue(next, byChart));
        }
        return value;
    }

    double playValue(HardTotalAndAce hand, bool byChart) {
        auto& memo = (byChart ? chartMemo_ : bestMemo_)[hand.key()];
        if (memo) return *memo;
        const double value =
            byChart
                ? (chartChoiceFor(hand, dealerCard_) == Choice::hit ? hitValue(hand, true) : standValue(hand))
                : std::max(standValue(hand), hitValue(hand, false));
        memo = value;
        return value;
    }

    int dealerCard() const { return dealerCard_; }

    CellOdds cell(HardTotalAndAce hand) {
        CellOdds cell;
        cell.soft = hand.soft();
        cell.total = hand.final();
        cell.dealerCard = dealerCard_;
        cell.standValue = standValue(hand);
        cell.hitValue = hitValue(hand, false);
        cell.chartChoice = chartChoiceFor(hand, dealerCard_);
        cell.bestChoice = cell.hitValue > cell.standValue ? Choice::hit : Choice::stand;
        return cell;
    }

private:
    int dealerCard_;
    DealerOutcomes dealer_;
    std::array<std::optional<double>, keyCount> bestMemo_{};
    std::array<std::optional<double>, keyCount> chartMemo_{};
};

// The value of one hand from the deal on, the two cards weighted by their
// chances.
double valuePerHand(PlayerValues& values, bool byChart) {
    double value = 0;
    for (const int first : supplyPoints) {
        for (const int second : supplyPoints) {
            const double chance = chanceOfPoints(first) * chanceOfPoints(second);
            const HardTotalAndAce hand = HardTotalAndAce{}.plus(first).plus(second);
            value += chance * (isNatural(dealtHand(hand)) ? naturalValue(values.dealerCard())
                                                          : values.playValue(hand, byChart));
        }
    }
    return value;
}

// Values in the program's way: a sign, no zero before the point; what
// rounds to nothing has no sign (".000", never "-.000").
std::string valueText(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%+.*f", decimals, value);
    std::string text = buffer;
    if (text.size() > 2 && text[1] == '0') text.erase(1, 1);
    if (text.find_first_not_of("+-.0") == std::string::npos) text.erase(0, 1);
    return text;
}

void appendBlock(std::string& text, const OddsTable& odds, std::string_view title, Choice choice) {
    text += title;
    text += "\n";
    text += chartHeadingLine();
    for (std::size_t row = 0; row < odds.cells.size(); row += faceUpCards.size()) {
        std::string line = chartRowLabel(odds.cells[row].soft, odds.cells[row].total);
        for (std::size_t column = 0; column < faceUpCards.size(); ++column) {
            const CellOdds& cell = odds.cells[row + column];
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%*s%c", chartValueWidth,
                          valueText(cell.valueOf(choice), 3).c_str(), cell.chartChoice == choice ? '*' : ' ');
            line += buffer;
        }
        text += withoutTrailingBlanks(line) + "\n";
    }
}

std::string percentText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%+.3f%%", value * 100);
    return buffer;
}

}  // namespace

DealerOutcomes dealerOutcomes(int faceUpCard) {
    return DealerPlay().from(HardTotalAndAce{}.plus(faceUpCard));
}

double naturalValue(int faceUpCard) {
    double dealerNatural = 0;
    if (faceUpCard == tenPoints) dealerNatural = chanceOfPoints(acePoints);
    if (faceUpCard == acePoints) dealerNatural = chanceOfPoints(tenPoints);
    return naturalPays * (1 - dealerNatural);
}

const CellOdds& OddsTable::cell(bool soft, int total, int dealerCard) const {
    const int row = soft ? (highest - lowestHard + 1) + (total - lowestSoft) : total - lowestHard;
    const auto column = std::find(faceUpCards.begin(), faceUpCards.end(), dealerCard) - faceUpCards.begin();
    return cells.at(static_cast<std::size_t>(row) * faceUpCards.size() + static_cast<std::size_t>(column));
}

OddsTable computeOdds() {
    std::vector<PlayerValues> byCard;
    for (const int card : faceUpCards) byCard.emplace_back(card);

    OddsTable odds;
    const auto addRow = [&](HardTotalAndAce hand) {
        for (PlayerValues& values : byCard) odds.cells.push_back(values.cell(hand));
    };
    for (int hard = OddsTable::lowestHard; hard <= OddsTable::highest; ++hard)
        addRow(HardTotalAndAce{hard, false});
    for (int soft = OddsTable::lowestSoft; soft <= OddsTable::highest; ++soft)
        addRow(HardTotalAndAce{soft - softBonus, true});

    for (std::size_t i = 0; i < faceUpCards.size(); ++i) {
        const double chance = chanceOfPoints(faceUpCards[i]);
        odds.chartValuePerHand += chance * valuePerHand(byCard[i], true);
        odds.bestValuePerHand += chance * valuePerHand(byCard[i], false);
    }
    for (const CellOdds& cell : odds.cells) {
        if (cell.chartChoice != cell.bestChoice) odds.chartNotBest.push_back(cell);
    }
    return odds;
}

std::string cellName(bool soft, int total, int dealerCard) {
    std::string name = (soft ? "soft " : "hard ") + std::to_string(total) + " against ";
    name +=
        dealerCard == acePoints ? "an ace" : (dealerCard == 8 ? "an 8" : "a " + std::to_string(dealerCard));
    return name;
}

std::string oddsText(const OddsTable& odds) {
    std::string text =
        "Value per $1 bet of standing and of hitting (one card, then the best play on).\n"
        "Rules: an endless supply of cards (2 to 9 and the ace 1/13 each, ten-valued cards\n"
        "4/13); hit or stand only; the dealer never looks at the hole card and stands on\n"
        "every 17, soft or hard; a natural pays 1 1/2; final totals alone decide, so a\n"
        "dealer's natural ties any player's 21; a player over 21 loses.\n"
        "* marks the chart's choice. Columns: the dealer's face-up card.\n\n";
    appendBlock(text, odds, "Standing", Choice::stand);
    text += "\n";
    appendBlock(text, odds, "Hitting", Choice::hit);
    text += "\nExpected value per hand\n";
    text += "  playing the chart every hand:     " + percentText(odds.chartValuePerHand) + "\n";
    text += "  the best hit-or-stand play:       " + percentText(odds.bestValuePerHand) + "\n";
    text += "\nCells where the chart is not the best play (cost per $1 at the decision):\n";
    if (odds.chartNotBest.empty()) text += "  none\n";
    for (const CellOdds& cell : odds.chartNotBest) {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, "  %s: the chart's %s %s, the best %s %s, costs %s\n",
                      cellName(cell.soft, cell.total, cell.dealerCard).c_str(),
                      std::string(choiceName(cell.chartChoice)).c_str(),
                      valueText(cell.valueOf(cell.chartChoice), 4).c_str(),
                      std::string(choiceName(cell.bestChoice)).c_str(),
                      valueText(cell.valueOf(cell.bestChoice), 4).c_str(),
                      valueText(cell.chartCost(), 4).c_str());
        text += buffer;
    }
    return text;
}

}  // namespace twentyone
