#include "hand_console.h"

#include <iterator>
#include <map>
#include <stdexcept>

#include "rules/card_draw.h"

namespace twentyone::testing {

namespace {

constexpr int blue = 1;
constexpr int magenta = 5;
constexpr int scoreboardRow = 25;

// The table from its left frame to its right one, and the tenth card place,
// which lies on the right frame and beyond it.
bool onTheTable(int row, int column) {
    const bool cardRow = (row >= 6 && row <= 8) || (row >= 13 && row <= 15);
    return column >= 7 && (column <= 74 || (cardRow && column <= 78));
}

const char* const cardNames[] = {"2", "3",  "4",    "5",     "6",    "7",  "8",
                                 "9", "10", "Jack", "Queen", "King", "Ace"};

// One start state for each card name, found by drawing along the game's own
// generator.
std::map<std::string, std::uint32_t> cardStates() {
    RandomState random;
    return firstStatesOfCards([&] { return random.x; }, [&] { return drawCard(random).cardName; });
}

bool blankOnBlue(const Cell& cell) { return cell.code == ' ' && cell.attribute.background() == blue; }

std::string where(int row, int column) {
    return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

}  // namespace

std::map<std::string, std::uint32_t> firstStatesOfCards(const std::function<std::uint32_t()>& state,
                                                        const std::function<std::string()>& draw,
                                                        int maxDraws) {
    std::map<std::string, std::uint32_t> states;
    for (int draws = 0; draws < maxDraws && states.size() < std::size(cardNames); ++draws) {
        const std::uint32_t before = state();
        states.try_emplace(draw(), before);
    }
    std::string missing;
    for (const char* name : cardNames) {
        if (!states.contains(name)) missing += std::string(missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty()) {
        throw std::runtime_error("no " + missing + " in " + std::to_string(maxDraws) +
                                 " draws: such a card cannot be chosen");
    }
    return states;
}

std::uint32_t stateForCard(const std::string& cardName) {
    static const std::map<std::string, std::uint32_t> states = cardStates();
    const auto found = states.find(cardName);
    if (found == states.end()) throw std::invalid_argument("no card named " + cardName);
    return found->second;
}

void HandTerminal::chooseCards(std::vector<std::string> cardNames) {
    if (random_ == nullptr) throw std::logic_error("no generator to deal from");
    chosen_ = std::move(cardNames);
    next_ = 0;
    cardsDrawn_ = 0;
    if (!chosen_.empty()) random_->x = stateForCard(chosen_[next_++]);
    lastState_ = random_->x;
}

void HandTerminal::noteDraws() {
    if (random_ == nullptr || random_->x == lastState_) return;
    ++cardsDrawn_;
    if (next_ < chosen_.size()) random_->x = stateForCard(chosen_[next_++]);
    lastState_ = random_->x;
}

void HandTerminal::show(const Screen& screen) {
    noteDraws();
    lastShown_ = screen;
    if (onShow) onShow(screen);
    ScriptedTerminal::show(screen);
}

void HandTerminal::waitForKey(double deadline) {
    keyWaitScreens.push_back(lastShown_);
    ScriptedTerminal::waitForKey(deadline);
}

HandConsole::HandConsole(std::vector<std::string> arguments)
    : console(Devices{terminal, clock, speaker, printer}, std::move(arguments)) {}

std::string strayCell(const Screen& screen) {
    for (int column = 1; column <= screenColumns; ++column) {
        for (const int row : {1, 24}) {
            if (!blankOnBlue(screen.cell(row, column))) return where(row, column);
        }
        if (screen.cell(scoreboardRow, column).attribute.background() != magenta)
            return where(scoreboardRow, column);
    }
    for (int row = 2; row <= 23; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (!onTheTable(row, column) && !blankOnBlue(screen.cell(row, column))) return where(row, column);
        }
    }
    return "";
}

}  // namespace twentyone::testing
