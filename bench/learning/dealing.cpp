#include "dealing.h"

#include <algorithm>
#include <optional>

#include "rules/card.h"
#include "rules/card_draw.h"
#include "rules/correct_choice.h"
#include "rules/dealer_move.h"
#include "rules/drill_cell.h"
#include "rules/drill_hand.h"
#include "rules/drill_schedule.h"
#include "rules/hand_count.h"
#include "rules/hand_totals.h"

namespace learning {

using namespace twentyone;

namespace {

constexpr std::uint32_t generatorMask = 0xffffff;  // the generator's 24 bits
constexpr double answerSeconds = 3;

std::optional<std::size_t> drillIndexOf(const Hand& player, int dealerCard) {
    const bool soft = softTotalCounts(player);
    const int total = static_cast<int>(countedTotal(player));
    if (total > highestDrillTotal) return std::nullopt;
    const auto column = std::find(faceUpCards.begin(), faceUpCards.end(), dealerCard) - faceUpCards.begin();
    const int row =
        soft ? (highestDrillTotal - lowestDrillHard + 1) + total - lowestDrillSoft : total - lowestDrillHard;
    return static_cast<std::size_t>(row * static_cast<int>(faceUpCards.size()) + column);
}

// One hand from the given opening cards (or all drawn); `seen` hears of each
// decision in a drill cell and whether its first choice was right.
template <typename Seen>
void playOut(const std::optional<OpeningCards>& opening, RandomState& cards, const DecideFunction& decide,
             Seen seen) {
    Hand dealer = withCard({}, opening ? opening->dealerFaceUp : drawCard(cards));
    Hand player;
    for (std::size_t i = 0; i < 2; ++i)
        player = withCard(player, opening ? opening->player[i] : drawCard(cards));
    const bool natural = isNatural(player);
    while (!natural && player.hardTotal <= twentyOne) {
        const int dealerCard = static_cast<int>(dealer.hardTotal);
        const Choice correct = findCorrectChoice(player, dealer.hardTotal);
        if (const auto cell = drillIndexOf(player, dealerCard)) seen(*cell, decide(*cell));
        if (correct == Choice::stand) break;  // a wrong choice is turned round by the warning
        player = withCard(player, drawCard(cards));
    }
    if (player.hardTotal > twentyOne) return;
    while (dealerMove(dealer, natural) == DealerMove::draw) dealer = withCard(dealer, drawCard(cards));
}

class OrdinaryPlay final : public Dealing {
public:
    explicit OrdinaryPlay(std::uint32_t seed) { cards_.x = seed & generatorMask; }
    void playHand(const DecideFunction& decide, double) override {
        playOut(std::nullopt, cards_, decide, [](std::size_t, bool) {});
    }

private:
    RandomState cards_;
};

// Each hand's cell drawn by (mistakes + 1) / (decisions + 2) × (cost + 0.05),
// a quarter evenly, over the first choices.
class CostDrill final : public Dealing {
public:
    CostDrill(const std::vector<double>& costs, std::uint32_t seed) : costs_(costs), cells_(drillCells()) {
        cards_.x = seed & generatorMask;
        drill_.x = (seed * 2654435761U) & generatorMask;
    }
    void playHand(const DecideFunction& decide, double) override {
        const ChartCell cell = cells_[chooseDrillCell(drillChances(records_, costs_), drill_)];
        playOut(openingCardsFor(cell, drill_), cards_, decide, [this](std::size_t index, bool right) {
            CellRecord& record = records_[cells_[index]];
            record.decisions += 1;
            record.mistakes += right ? 0 : 1;
        });
    }

private:
    std::vector<double> costs_;
    std::vector<ChartCell> cells_;
    CellRecords records_;
    RandomState cards_;
    RandomState drill_;
};

class ScheduledDrill final : public Dealing {
public:
    ScheduledDrill(const std::vector<double>& costs, std::uint32_t seed) : costs_(costs) {
        cards_.x = seed & generatorMask;
        drill_.x = (seed * 2654435761U) & generatorMask;
    }
    void playHand(const DecideFunction& decide, double nowSeconds) override {
        const ChartCell cell = schedule_.cells[nextScheduledCell(schedule_, costs_, nowSeconds)];
        countDrillHand(schedule_);
        playOut(openingCardsFor(cell, drill_), cards_, decide, [&](std::size_t index, bool right) {
            recordFirstChoice(schedule_, schedule_.cells[index], right, answerSeconds, nowSeconds);
        });
    }

private:
    std::vector<double> costs_;
    DrillSchedule schedule_ = newDrillSchedule();
    RandomState cards_;
    RandomState drill_;
};

}  // namespace

std::string dealingName(DealingKind kind) {
    switch (kind) {
        case DealingKind::ordinary:
            return "ordinary play";
        case DealingKind::costDrill:
            return "drill by mistakes × (cost + 0.05), 1/4 even";
        case DealingKind::scheduledDrill:
            return "drill on the spaced schedule";
    }
    return {};
}

std::unique_ptr<Dealing> makeDealing(DealingKind kind, const std::vector<double>& costs, std::uint32_t seed) {
    switch (kind) {
        case DealingKind::ordinary:
            return std::make_unique<OrdinaryPlay>(seed);
        case DealingKind::costDrill:
            return std::make_unique<CostDrill>(costs, seed);
        case DealingKind::scheduledDrill:
            return std::make_unique<ScheduledDrill>(costs, seed);
    }
    return nullptr;
}

}  // namespace learning
