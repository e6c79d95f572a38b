// The deal goes as at a casino table: the player's card, the dealer's
// face-up card, the player's second card and the hole card (none where the
// dealer takes no hole card). Insurance comes before the dealer looks under
// an ace; under early surrender against a ten or an ace the first decision
// is taken before the look, and carried out after it.
#include "session/casino_hand.h"

#include <optional>
#include <string>

#include "rules/casino_allowed_plays.h"
#include "rules/casino_correct_play.h"
#include "rules/casino_dealer_play.h"
#include "rules/casino_shoe.h"
#include "screens/card_pictures.h"
#include "screens/casino_choice_boxes.h"
#include "screens/casino_table.h"
#include "screens/table_screen.h"
#include "session/casino_choice.h"
#include "session/casino_settlement.h"

namespace twentyone {

namespace {

using casino::CasinoHand;
using casino::Play;

// The parts of the run one hand reads and changes.
struct Round {
    Console& console;
    CasinoGame& game;
    RunRecord& run;
    SessionRecord& session;
    CasinoTableView view;
    bool insured = false;
};

std::string shoeLine(const CasinoGame& game) {
    const std::size_t left = casino::cardsLeft(game.shoe);
    const std::size_t toCut = game.shoe.cutCard > game.shoe.next ? game.shoe.cutCard - game.shoe.next : 0;
    std::string line = game.newShuffle ? "New shuffle: " : "Shoe: ";
    return line + std::to_string(left) + " cards, cut card in " + std::to_string(toCut);
}

Card nextCard(Round& round) {
    const Card card = casino::dealFrom(round.game.shoe, round.run.random);
    round.view.shoeLine = shoeLine(round.game);
    return card;
}

void dealToDealer(Round& round) {
    const Card card = nextCard(round);
    dealCardPicture(round.console, nextDealerPicture(round.view, card), round.run.pauseSeconds);
    round.view.dealer.push_back(card);
    drawDealerSide(round.console, round.view);
    drawLegendAndShoe(round.console, round.view);
}

void dealToPlayer(Round& round, std::size_t hand) {
    const Card card = nextCard(round);
    dealCardPicture(round.console, nextPlayerPicture(round.view, hand, card), round.run.pauseSeconds);
    round.view.hands[hand].cards.push_back(card);
    drawPlayerSide(round.console, round.view);
    drawLegendAndShoe(round.console, round.view);
}

void turnHoleCard(Round& round) {
    if (!round.view.holeCardDown) return;
    round.view.holeCardDown = false;
    dealCardPicture(round.console, faceUpPicture(round.view.dealer[1], dealerPicturesRow, cardColumn(1)),
                    round.run.pauseSeconds);
    drawDealerSide(round.console, round.view);
}

int upCard(const Round& round) { return casino::cardPoints(round.view.dealer.front()); }

bool dealerLooks(const Round& round) {
    return round.game.rules().dealerPeeks &&
           (upCard(round) == casino::aceRank || upCard(round) == casino::tenRank);
}

// Looking under the face-up card tells only whether the hole card makes a
// natural.
bool holeMakesNatural(const Round& round) { return casino::isNaturalCards(round.view.dealer); }

void splitHand(Round& round, std::size_t index) {
    CasinoHand& hand = round.view.hands[index];
    CasinoHand other;
    other.cards.push_back(hand.cards.back());
    hand.cards.pop_back();
    other.fromSplit = hand.fromSplit = true;
    other.splitAces = hand.splitAces = hand.cards.front().cardAce != 0;
    round.view.hands.insert(round.view.hands.begin() + static_cast<std::ptrdiff_t>(index) + 1, other);
    drawPlayerSide(round.console, round.view);
    dealToPlayer(round, index);
}

// Carries out one play; true while the hand takes more decisions.
bool carryOut(Round& round, std::size_t index, Play play) {
    CasinoHand& hand = round.view.hands[index];
    switch (play) {
        case Play::stand:
            return false;
        case Play::surrender:
            hand.surrendered = true;
            return false;
        case Play::hit:
            dealToPlayer(round, index);
            return true;
        case Play::doubleDown:
            hand.bet += 1;
            hand.doubled = true;
            dealToPlayer(round, index);
            return false;
        case Play::split:
            splitHand(round, index);
            return true;
    }
    return false;
}

struct HandDecision {
    casino::PlaySet allowed{};
    casino::CorrectPlay correct;
};

HandDecision decisionFor(const Round& round, std::size_t index) {
    const CasinoHand& hand = round.view.hands[index];
    HandDecision decision;
    decision.allowed =
        casino::allowedPlays(round.game.rules(), hand, static_cast<int>(round.view.hands.size()));
    if (casino::takesDecision(decision.allowed))
        decision.correct = casino::correctPlay(round.game.strategy, hand, upCard(round), decision.allowed);
    return decision;
}

Play takeChoice(Round& round, const HandDecision& decision) {
    return enterCasinoChoice(round.console, round.game.strategy, round.view, round.session.score,
                             decision.allowed, decision.correct, round.run.switches);
}

// The hand's decisions, the first perhaps taken already (before the look).
void playOneHand(Round& round, std::size_t index, std::optional<Play> firstPlay) {
    round.view.handInPlay = static_cast<int>(index);
    drawPlayerSide(round.console, round.view);
    if (round.view.hands[index].cards.size() < 2) dealToPlayer(round, index);
    for (;;) {
        const HandDecision decision = decisionFor(round, index);
        if (!casino::takesDecision(decision.allowed)) return;
        const Play play = firstPlay ? *firstPlay : takeChoice(round, decision);
        firstPlay.reset();
        if (!carryOut(round, index, play)) return;
    }
}

void playPlayerHands(Round& round, std::optional<Play> firstPlay) {
    for (std::size_t index = 0; index < round.view.hands.size(); ++index) {
        playOneHand(round, index, index == 0 ? firstPlay : std::nullopt);
    }
    round.view.handInPlay = -1;
    clearMessageInside(round.console);
    drawPlayerSide(round.console, round.view);
}

// The dealer draws only while a hand of the player's is still to beat.
bool anyHandToBeat(const Round& round) {
    for (const CasinoHand& hand : round.view.hands)
        if (!hand.surrendered && !casino::isBust(hand.cards) && !casino::isNatural(hand)) return true;
    return false;
}

void playDealer(Round& round) {
    turnHoleCard(round);
    // Without a hole card the second card comes now: a natural still takes every bet.
    if (round.view.dealer.size() < 2) dealToDealer(round);
    if (!anyHandToBeat(round)) return;
    while (casino::dealerDraws(round.game.rules(), round.view.dealer)) dealToDealer(round);
}

AfterHand settleRound(Round& round) {
    return settleCasinoHand(round.console, round.game.rules(), round.view, round.insured, round.session.score,
                            round.run.handsPlayed);
}

void dealOpening(Round& round) {
    dealToPlayer(round, 0);
    dealToDealer(round);
    dealToPlayer(round, 0);
    if (!round.game.rules().dealerPeeks) return;
    dealCardPicture(round.console, CardPicture{dealerPicturesRow, cardColumn(1), true, {}, {}, 0},
                    round.run.pauseSeconds);
    round.view.dealer.push_back(nextCard(round));
    round.view.holeCardDown = true;
    drawDealerSide(round.console, round.view);
}

void startRound(Round& round) {
    CasinoGame& game = round.game;
    game.newShuffle = casino::cutCardReached(game.shoe);
    if (game.newShuffle) game.shoe = casino::shuffledShoe(game.rules().decks, round.run.random);
    game.shoe.handStart = game.shoe.next;
    round.view.rules = game.rules();
    round.view.hands = {CasinoHand{}};
    round.view.shoeLine = shoeLine(game);
    drawCasinoTable(round.console, round.view, round.session.score);
}

}  // namespace

AfterHand playCasinoHand(Console& console, CasinoGame& game, RunRecord& run, SessionRecord& session) {
    Round round{console, game, run, session, {}, false};
    startRound(round);
    dealOpening(round);
    const bool natural = casino::isNatural(round.view.hands[0]);
    if (game.rules().dealerPeeks && upCard(round) == casino::aceRank)
        round.insured = enterInsurance(console, game.rules(), round.view.hands[0].cards, run.switches);
    std::optional<Play> firstPlay;
    if (dealerLooks(round) && game.rules().surrender == casino::Surrender::early && !natural) {
        const HandDecision decision = decisionFor(round, 0);
        firstPlay = takeChoice(round, decision);
        if (*firstPlay == Play::surrender) {
            round.view.hands[0].surrendered = true;
            turnHoleCard(round);
            return settleRound(round);
        }
    }
    if (dealerLooks(round) && holeMakesNatural(round)) {
        turnHoleCard(round);
        return settleRound(round);
    }
    if (!natural) playPlayerHands(round, firstPlay);
    playDealer(round);
    return settleRound(round);
}

}  // namespace twentyone
