// Each pass draws the whole choice area again and takes one key; only a
// choice of Hit or Stand ends the call. A key asks for one thing, decided
// once from the key; Enter asks for the correct choice, and is allowed only
// while its letter blinks.
#include "session/choice_entry.h"

#include <string_view>

#include "console/key_reading.h"
#include "screens/bad_move_warnings.h"
#include "screens/choice_area.h"
#include "screens/strategy_charts.h"

namespace twentyone {

namespace {

enum class Request { refused, hardChart, softChart, reveal, hit, stand };

constexpr std::string_view choiceKeys = "HS123";
constexpr std::string_view choiceKeysAndEnter = "HS123\r";

Request requestFor(Choice choice) { return choice == Choice::hit ? Request::hit : Request::stand; }

// The key wait has upper-cased the key and made F1 to F3 the digits.
Request requestOf(const KeyPress& press, Choice correctChoice) {
    if (!press.allowed) return Request::refused;
    switch (press.key.front()) {
        case '1':
            return Request::hardChart;
        case '2':
            return Request::softChart;
        case '3':
            return Request::reveal;
        case 'H':
            return Request::hit;
        case 'S':
            return Request::stand;
        case '\r':
            return requestFor(correctChoice);
        default:
            return Request::refused;
    }
}

}  // namespace

Choice enterChoice(Console& console, const HandRecord& hand, Choice correctChoice, const Score& score,
                   Mode mode, Switches switches) {
    bool showCorrectOnce = false;  // F3 makes the correct letter blink until the next key
    for (;;) {
        const bool correctBlinks = switches.helpOn || showCorrectOnce;
        drawChoiceArea(console, correctChoice, correctBlinks);
        showCorrectOnce = false;

        const Request request =
            mode == Mode::automatic
                ? requestFor(correctChoice)
                : requestOf(waitKey(console, correctBlinks ? choiceKeysAndEnter : choiceKeys), correctChoice);
        switch (request) {
            case Request::refused:
                break;
            case Request::hardChart:
                showHardChart(console, score, hand.dealer, hand.player, hand.tablePictures);
                break;
            case Request::softChart:
                showSoftChart(console, score, hand.dealer, hand.player, hand.tablePictures);
                break;
            case Request::reveal:
                showCorrectOnce = true;
                break;
            case Request::hit:
            case Request::stand: {
                const Choice choice = request == Request::hit ? Choice::hit : Choice::stand;
                if (choice == correctChoice) return choice;
                return warnBadMove(console, switches.warningOn, hand.player, hand.dealer.hardTotal,
                                   correctChoice, choice);
            }
        }
    }
}

}  // namespace twentyone
