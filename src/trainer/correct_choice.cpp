#include "trainer/correct_choice.h"

namespace twentyone {

namespace {

constexpr std::string_view hit = "Hit";
constexpr std::string_view stand = "Stand";

constexpr float ace = 1;

// A soft hand counts one ace as 11 without going over 21.
bool isSoft(const Hand& player) { return player.aceCount > 0 && player.softTotal <= 21; }

std::string_view softRule(float softTotal, float dealerCard) {
    if (softTotal < 18) return hit;
    if (softTotal == 18 && (dealerCard == 9 || dealerCard == 10)) return hit;
    return stand;
}

// The tests run in this order; the first that holds decides.
std::string_view hardRule(float hardTotal, float dealerCard) {
    if (hardTotal < 12) return hit;
    if (hardTotal > 16) return stand;
    if (hardTotal == 12 && dealerCard <= 3) return hit;
    if (dealerCard >= 7) return hit;
    if (dealerCard == ace) return hit;
    return stand;
}

}  // namespace

std::string_view correctChoiceFor(const Hand& player, float dealerCard) {
    return isSoft(player) ? softRule(player.softTotal, dealerCard) : hardRule(player.hardTotal, dealerCard);
}

void findCorrectChoice(GameState& game) {
    game.correctChoice = Text(correctChoiceFor(game.player, game.dealer.hardTotal));
}

}  // namespace twentyone
