#include "rules/deal_shares.h"

#include "rules/card.h"
#include "rules/correct_choice.h"
#include "rules/hand_totals.h"
#include "rules/supply.h"

namespace twentyone {

namespace {

// Adds the chance of reaching the hand to the cell it asks in, and goes on
// for every card while the chart hits.
void visit(int hardTotal, bool ace, int dealerCard, double chance, std::map<ChartCell, double>& visits) {
    if (hardTotal > twentyOne) return;
    Hand hand;
    hand.hardTotal = static_cast<float>(hardTotal);
    hand.aceCount = ace ? 1 : 0;
    hand.softTotal = softTotalOf(hand.hardTotal, hand.aceCount);
    hand.cardCount = 2;
    const bool soft = softTotalCounts(hand);
    visits[{soft, static_cast<int>(soft ? hand.softTotal : hand.hardTotal), dealerCard}] += chance;
    if (findCorrectChoice(hand, static_cast<float>(dealerCard)) == Choice::stand) return;
    for (const int card : supplyPoints)
        visit(hardTotal + card, ace || card == acePoints, dealerCard, chance * chanceOfPoints(card), visits);
}

}  // namespace

std::map<ChartCell, double> ordinaryPlayShares() {
    std::map<ChartCell, double> visits;
    for (const int dealerCard : faceUpCards) {
        for (const int first : supplyPoints) {
            for (const int second : supplyPoints) {
                const bool natural = (first == acePoints && second == tenPoints) ||
                                     (first == tenPoints && second == acePoints);
                if (natural) continue;
                visit(first + second, first == acePoints || second == acePoints, dealerCard,
                      chanceOfPoints(dealerCard) * chanceOfPoints(first) * chanceOfPoints(second), visits);
            }
        }
    }
    double total = 0;
    for (const auto& [cell, chance] : visits) total += chance;
    for (auto& [cell, chance] : visits) chance /= total;
    return visits;
}

}  // namespace twentyone
