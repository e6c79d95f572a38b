// A test console for whole hands: the test chooses the cards, sees the
// screen at every key wait and can look at every picture the program shows.
//
// The cards: every card picture waits before it is drawn, and every wait
// brings the picture up to date first, so each picture update that follows a
// draw is the moment to set the generator to a state from which the next
// draw gives the next chosen card. A draw is told by the generator having
// moved since it was set, so nothing may seed the generator while chosen
// cards are dealt. After the last chosen card the generator goes on by itself.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/random.h"
#include "console/screen.h"
#include "memory_devices.h"

namespace twentyone::testing {

// A state of the generator from which drawCard gives a card of that name
// ("2" ... "10", "Jack", "Queen", "King", "Ace").
std::uint32_t stateForCard(const std::string& cardName);

// The state before the first draw that gave each card name, drawing along
// a generator (state gives it, draw draws a card and names it). A card that
// has not come within maxDraws is taken never to come: the search throws,
// naming the missing cards, instead of drawing for ever.
std::map<std::string, std::uint32_t> firstStatesOfCards(const std::function<std::uint32_t()>& state,
                                                        const std::function<std::string()>& draw,
                                                        int maxDraws = 100000);

class HandTerminal final : public ScriptedTerminal {
public:
    explicit HandTerminal(VirtualClock& clock) : ScriptedTerminal(clock) {}

    // The generator whose draws are chosen.
    void deal(RandomState& random) {
        random_ = &random;
        lastState_ = random.x;
    }

    // The cards of the draws to come, in the order they are drawn.
    void chooseCards(std::vector<std::string> cardNames);
    int cardsDrawn() const { return cardsDrawn_; }

    void show(const Screen& screen) override;
    void waitForKey(double deadline) override;

    // Called with every picture shown.
    std::function<void(const Screen&)> onShow;
    // The picture on the screen at each wait for a key.
    std::vector<Screen> keyWaitScreens;

private:
    void noteDraws();

    RandomState* random_ = nullptr;
    std::vector<std::string> chosen_;
    std::size_t next_ = 0;
    std::uint32_t lastState_ = 0;
    int cardsDrawn_ = 0;
    Screen lastShown_;
};

struct HandConsole {
    explicit HandConsole(std::vector<std::string> arguments = {});

    VirtualClock clock;
    HandTerminal terminal{clock};
    RecordingSpeaker speaker;
    RecordingPrinter printer;
    RecordingDecisionLog history;
    Console console;
};

// The first cell outside the places of the table screen that is not a blank
// on the blue ground (rows 1 and 24 and the columns beside the table, where
// only the tenth card place reaches beyond the frame), or a cell of row 25
// off the scoreboard's magenta; "" when there is none.
std::string strayCell(const Screen& screen);

}  // namespace twentyone::testing
