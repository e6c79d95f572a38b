// Pictures of the screens for the README: one scripted session on the
// in-memory console under a frozen clock, the screen at chosen key waits
// painted as the PC's text mode and written as PNG files.
//
//   make_pictures OUT_DIR                 writes the pictures into OUT_DIR
//   make_pictures OUT_DIR --compare DIR   writes them, then compares each with
//                                         the one of that name in DIR, pixel
//                                         for pixel, naming the differing cells
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "hand_console.h"
#include "pc_keys.h"
#include "picture_difference.h"
#include "platform/text_mode_picture.h"
#include "png_file.h"
#include "rules/casino_card_shoe.h"
#include "rules/rules_list.h"
#include "session/casino_hand.h"
#include "session/run_program.h"

namespace twentyone {
namespace {

using namespace testing::keys;

// A key of the script and, when the screen at the wait that takes it is a
// picture, the picture's name.
struct ScriptKey {
    Text key;
    std::string picture;
};

// The title, Help switched on, then one hand: a hard 12 against the dealer's
// 10, first shown with Help's blinking hint and the hard chart; the stand is
// warned about, the hit taken at the warning gives 19, which stands and beats
// the dealer's 18. The menu's More... shows both information pages; Quit ends
// in the verdict.
const std::vector<std::string> cards = {"10", "10", "2", "7", "8"};
const std::vector<ScriptKey> script = {
    {" ", "title"},      {"h", ""}, {"p", "main-menu"},     {f1, "hand-with-help"},
    {" ", "hard-chart"}, {"s", ""}, {"y", "warning"},       {"s", ""},
    {"q", "settlement"}, {"m", ""}, {" ", "information-1"}, {"n", "information-2"},
    {"q", ""},
};

constexpr double secondsBetweenKeys = 5;

struct Picture {
    std::string name;
    Screen screen;
};

// Plays the script; the screens of its pictures, the verdict last.
std::vector<Picture> playScript() {
    testing::HandConsole t;
    t.clock.now = 36425;  // the day's clock at 10:07:05
    RunRecord run;
    SessionRecord session;
    bool dealing = false;
    t.terminal.deal(run.random);
    t.terminal.onShow = [&](const Screen& screen) {
        // The cards are chosen once the first menu is up, after the seed.
        if (dealing || testing::cellsText(screen, 3, 53, 25) != "      Rules of Play      ") return;
        dealing = true;
        t.terminal.chooseCards(cards);
    };
    double at = t.clock.now;
    for (const ScriptKey& key : script) t.terminal.type(key.key, at += secondsBetweenKeys);
    try {
        runProgram(t.console, run, session, t.history);
    } catch (const ProgramExit&) {
    } catch (const testing::ScriptEnded&) {
        throw std::runtime_error("the program asked for a key after the last of the script");
    }
    if (t.terminal.keyWaitScreens.size() != script.size()) {
        throw std::runtime_error("the program took " + std::to_string(t.terminal.keyWaitScreens.size()) +
                                 " key waits for the script's " + std::to_string(script.size()) + " keys");
    }
    std::vector<Picture> pictures;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (!script[i].picture.empty()) pictures.push_back({script[i].picture, t.terminal.keyWaitScreens[i]});
    }
    pictures.push_back({"verdict", t.console.screen()});
    return pictures;
}

// A hand of the casino game under the Vegas rules: 8,8 against a 6 split,
// the first hand doubled on 11 and given a 10, the second hand in play on
// its 8,7 and the table's boxes for it.
Picture playCasinoScript() {
    testing::HandConsole t;
    RunRecord run;
    run.pauseSeconds = 0.25F;
    SessionRecord session;
    session.score.bankroll = 100;
    CasinoGame game;
    game.strategy = casino::computeStrategy(casino::readRulesList("vegas").rules);
    std::vector<Card> shoe;
    int suit = 0;
    for (const char* name : {"8", "6", "8", "10", "3", "10", "7", "10", "King", "5"})
        shoe.push_back(casino::cardNamed(name, suit++ % 4));
    game.shoe = casino::stackedShoe(shoe, shoe.size());
    double at = t.clock.now;
    for (const char* key : {"p", "d", "s", "q"}) t.terminal.type(key, at += secondsBetweenKeys);
    playCasinoHand(t.console, game, run, session);
    return {"casino-split", t.terminal.keyWaitScreens.at(2)};
}

}  // namespace
}  // namespace twentyone

int main(int argc, char** argv) {
    using namespace twentyone;
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--compare")) {
        std::fprintf(stderr, "usage: make_pictures OUT_DIR [--compare DIR]\n");
        return 2;
    }
    const std::string outDir = argv[1];
    std::vector<Picture> pictures;
    try {
        pictures = playScript();
        pictures.push_back(playCasinoScript());
    } catch (const std::runtime_error& fault) {
        std::fprintf(stderr, "make_pictures: %s\n", fault.what());
        return 1;
    }
    int faults = 0;
    for (const auto& picture : pictures) {
        platform::TextModePixels pixels;
        // The blinking cells as they stand in the shown half of the phase.
        platform::paintScreen(pixels, picture.screen, false);
        const std::string path = outDir + "/" + picture.name + ".png";
        std::string error;
        if (!platform::writePngFile(path, pixels, error)) {
            std::fprintf(stderr, "make_pictures: %s\n", error.c_str());
            return 1;
        }
        if (argc != 4) continue;
        const std::string keptPath = std::string(argv[3]) + "/" + picture.name + ".png";
        const auto kept = platform::readPngFile(keptPath, error);
        if (!kept) {
            std::fprintf(stderr, "%s: %s\n", keptPath.c_str(), error.c_str());
            ++faults;
            continue;
        }
        const auto cells = platform::differingCells(pixels, *kept);
        if (!cells.empty()) {
            std::fprintf(stderr, "%s is not the screen any more: %s (make pictures writes it anew)\n",
                         keptPath.c_str(), platform::differingCellsText(cells).c_str());
            ++faults;
        }
    }
    return faults == 0 ? 0 : 1;
}
