#include "session/main_menu_control.h"

#include <string_view>

#include "console/key_reading.h"
#include "screens/information_screen.h"
#include "screens/main_menu.h"
#include "screens/verdict.h"

namespace twentyone {

namespace {

// Every key that the menu answers, Enter standing for Play.
constexpr std::string_view menuKeys = "PWHMQ\r";

// One key of the menu, upper-cased, Enter read as P.
KeyPress readMenuKey(Console& console) {
    KeyPress press = waitKey(console, menuKeys);
    if (press.key == "\r") press.key = "P";
    return press;
}

enum class MenuExit { play, redraw };

// The key loop: the switches toggle in place; Play and More... leave it,
// Quit ends the program.
MenuExit takeMenuKeys(Console& console, Switches& switches, const Score& score) {
    for (;;) {
        showMenuSwitches(console, switches.warningOn, switches.helpOn);
        const KeyPress press = readMenuKey(console);
        if (!press.allowed) continue;
        switch (press.key[0]) {
            case 'P':
                return MenuExit::play;
            case 'Q':
                endSession(console, score.bankroll);
            case 'H':
                switches.helpOn = !switches.helpOn;
                break;
            case 'W':
                switches.warningOn = !switches.warningOn;
                break;
            case 'M':
                showInformation(console);
                return MenuExit::redraw;
        }
    }
}

}  // namespace

void runMainMenu(Console& console, Switches& switches, Score& score) {
    runMainMenu(console, switches, score, seedRulesPanel());
}

void runMainMenu(Console& console, Switches& switches, Score& score, const RulesPanel& panel) {
    do {
        drawMainMenu(console, panel);
    } while (takeMenuKeys(console, switches, score) == MenuExit::redraw);
    startNewSession(score);
}

void startNewSession(Score& score) { score = Score{.bankroll = startingBankroll}; }

}  // namespace twentyone
