#include "screens/casino_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/colours.h"
#include "console/cp437.h"
#include "screens/card_pictures.h"
#include "screens/scoreboard.h"
#include "screens/table_screen.h"

namespace twentyone {

namespace {

using casino::CasinoHand;

constexpr int insideColumn = 10;  // the table's inside: columns 10 to 73
constexpr int insideWidth = 64;
constexpr int firstSlotColumn = 11;
constexpr int slotsWidth = 63;  // columns 11 to 73
constexpr int pictureWidth = 5;
constexpr int widestCardStep = 7;
constexpr int labelRow = playerPicturesRow - 1;
constexpr int handTotalRow = playerPicturesRow + 3;
constexpr int resultRow = playerTotalsRow;

struct Slot {
    int column;
    int width;
};

Slot slotOf(std::size_t hands, std::size_t hand) {
    const int count = static_cast<int>(std::max<std::size_t>(hands, 1));
    const int width = (slotsWidth - (count - 1)) / count;
    return {firstSlotColumn + static_cast<int>(hand) * (width + 1), width};
}

// The cards of a hand overlap as their slot needs, each showing at least
// its name's first column.
int cardStep(int width, std::size_t cards) {
    if (cards < 2) return widestCardStep;
    return std::clamp((width - pictureWidth) / static_cast<int>(cards - 1), 1, widestCardStep);
}

CardPicture playerPicture(const Card& card, const Slot& slot, std::size_t place, std::size_t cards) {
    return faceUpPicture(card, playerPicturesRow,
                         slot.column + static_cast<int>(place) * cardStep(slot.width, cards));
}

void clearRows(Console& console, int firstRow, int lastRow) {
    console.setColour(colour::yellow, colour::blue);
    for (int row = firstRow; row <= lastRow; ++row)
        printAt(console, row, insideColumn, Text(insideWidth, ' '));
}

// At most 20 pictures at a time, as the table's record holds.
void paintCards(Console& console, const std::vector<CardPicture>& pictures) {
    TablePictures table;
    for (const CardPicture& picture : pictures) {
        if (table.count == TablePictures::capacity) {
            redrawPicturesFrom(console, table, 0);
            table = TablePictures{};
        }
        table.pictures[static_cast<std::size_t>(table.count++)] = picture;
    }
    redrawPicturesFrom(console, table, 0);
}

std::string cardWords(int points) {
    if (points == 1) return "an Ace";
    return points == 8 ? "an 8" : "a " + std::to_string(points);
}

std::string dealerLine(const CasinoTableView& view) {
    if (view.dealer.empty()) return "";
    if (view.holeCardDown || view.dealer.size() == 1)
        return "Dealer is showing " + cardWords(casino::cardPoints(view.dealer.front()));
    if (casino::isNaturalCards(view.dealer)) return "*** Dealer Has a Natural BlackJack ***";
    const casino::CardsCount count = casino::countCards(view.dealer);
    if (count.total > 21) return "*****  DEALER  BUSTED with " + std::to_string(count.total) + " *****";
    return std::string("Dealer has ") + (count.soft ? "a Soft " : "") + std::to_string(count.total);
}

std::string totalWords(const CasinoHand& hand) {
    if (hand.cards.empty()) return "";
    if (casino::isNatural(hand)) return "BlackJack";
    const casino::CardsCount count = casino::countCards(hand.cards);
    if (count.total > 21) return "BUSTED " + std::to_string(count.total);
    return std::string(count.soft ? "Soft " : "Hard ") + std::to_string(count.total);
}

std::string labelOf(const CasinoTableView& view, std::size_t hand) {
    const std::string bet = changeText(view.hands[hand].bet).substr(1);
    if (view.hands.size() == 1) return "Bet " + bet;
    return "Hand " + std::to_string(hand + 1) + " " + bet;
}

void printClipped(Console& console, int row, int column, std::string text, int width) {
    if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
    console.locate(row, column);
    console.printText(text);
}

void drawHandSlot(Console& console, const CasinoTableView& view, std::size_t hand) {
    const Slot slot = slotOf(view.hands.size(), hand);
    const bool inPlay = static_cast<int>(hand) == view.handInPlay && view.hands.size() > 1;
    console.setColour(inPlay ? colour::white : colour::lightCyan, colour::blue);
    printClipped(console, labelRow, slot.column,
                 (inPlay ? Text("►"_cp) + " " : Text("  ")) + labelOf(view, hand), slot.width);
    const CasinoHand& cards = view.hands[hand];
    std::vector<CardPicture> pictures;
    for (std::size_t i = 0; i < cards.cards.size(); ++i)
        pictures.push_back(playerPicture(cards.cards[i], slot, i, cards.cards.size()));
    paintCards(console, pictures);
    console.setColour(colour::yellow, colour::blue);
    printClipped(console, handTotalRow, slot.column, totalWords(cards), slot.width);
    if (hand < view.results.size())
        printClipped(console, resultRow, slot.column, view.results[hand], slot.width);
}

}  // namespace

std::string changeText(float change) {
    char buffer[32];
    const float magnitude = std::fabs(change);
    const bool whole = magnitude == std::floor(magnitude);
    std::snprintf(buffer, sizeof buffer, whole ? "%s$%.0f" : "%s$%.2f",
                  change > 0 ? "+" : (change < 0 ? "-" : ""), static_cast<double>(magnitude));
    return buffer;
}

CardPicture nextDealerPicture(const CasinoTableView& view, const Card& card) {
    return faceUpPicture(card, dealerPicturesRow, cardColumn(static_cast<int>(view.dealer.size())));
}

CardPicture nextPlayerPicture(const CasinoTableView& view, std::size_t hand, const Card& card) {
    const std::size_t place = view.hands[hand].cards.size();
    return playerPicture(card, slotOf(view.hands.size(), hand), place, place + 1);
}

void drawDealerSide(Console& console, const CasinoTableView& view) {
    clearRows(console, dealerPicturesRow - 1, dealerTotalsRow);
    std::vector<CardPicture> pictures;
    for (std::size_t i = 0; i < view.dealer.size(); ++i) {
        const int column = cardColumn(static_cast<int>(i));
        pictures.push_back(i == 1 && view.holeCardDown
                               ? CardPicture{dealerPicturesRow, column, true, {}, {}, 0}
                               : faceUpPicture(view.dealer[i], dealerPicturesRow, column));
    }
    paintCards(console, pictures);
    console.setColour(colour::yellow, colour::blue);
    printAt(console, dealerTotalsRow, totalsColumn, dealerLine(view));
}

void drawPlayerSide(Console& console, const CasinoTableView& view) {
    clearRows(console, labelRow, resultRow);
    for (std::size_t hand = 0; hand < view.hands.size(); ++hand) drawHandSlot(console, view, hand);
}

void drawLegendAndShoe(Console& console, const CasinoTableView& view) {
    console.setColour(colour::lightCyan, colour::blue);
    console.locate(casinoLegendRow, 1);
    console.printText(Text(80, ' '));
    console.locate(casinoLegendRow, 2);
    console.printText("F1 Hard  F2 Soft  F4 Pairs  F3 Play");
    const int column = std::max(40, 80 - static_cast<int>(view.shoeLine.size()));
    printClipped(console, casinoLegendRow, column, view.shoeLine, 80 - column);
}

void drawCasinoTable(Console& console, const CasinoTableView& view, const Score& score) {
    console.setColour(colour::cyan, colour::blue);
    console.clearScreen();
    showScoreboard(console, score);
    drawHeaderBar(console);
    drawTable(console);
    console.setColour(colour::white, colour::blue);
    printClipped(console, casinoRulesRow, 2, "Rules: " + casino::rulesItems(view.rules), 78);
    drawLegendAndShoe(console, view);
    drawDealerSide(console, view);
    drawPlayerSide(console, view);
}

}  // namespace twentyone
