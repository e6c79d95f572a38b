// Each pass draws the whole choice area again and takes one key; only a
// choice of Hit or Stand ends the call. A key asks for one thing, decided
// once from the key; Enter asks for the correct choice, and is allowed only
// while its letter blinks.
#include "session/choice_entry.h"

#include <algorithm>
#include <cmath>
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

// The first choice, and the warning's answer to it when it is not the
// correct one.
EnteredChoice chosen(Console& console, const HandRecord& hand, Choice correctChoice, bool warningOn,
                     Choice first, ChoiceAids aids) {
    if (first == correctChoice) return {first, first, aids};
    const WarningResult warning =
        warnBadMove(console, warningOn, hand.player, hand.dealer.hardTotal, correctChoice);
    aids.warningShown = warning != WarningResult::notShown;
    aids.warningChanged = warning == WarningResult::choiceChanged;
    return {first, aids.warningChanged ? correctChoice : first, aids};
}

int millisecondsBetween(double from, double to) {
    return static_cast<int>(std::lround(std::max(0.0, to - from) * 1000));
}

}  // namespace

EnteredChoice enterChoice(Console& console, const HandRecord& hand, Choice correctChoice, const Score& score,
                          Mode mode, Switches switches) {
    bool showCorrectOnce = false;  // F3 makes the correct letter blink until the next key
    ChoiceAids aids;
    double choosableAt = 0;
    for (bool firstPass = true;; firstPass = false) {
        const bool correctBlinks = switches.helpOn || showCorrectOnce;
        drawChoiceArea(console, correctChoice, correctBlinks);
        if (firstPass) choosableAt = console.monotonicSeconds();
        aids.answerShown = aids.answerShown || correctBlinks;
        showCorrectOnce = false;

        if (mode == Mode::automatic) return {correctChoice, correctChoice, aids};
        const KeyPress press = waitKey(console, correctBlinks ? choiceKeysAndEnter : choiceKeys);
        const Request request = requestOf(press, correctChoice);
        switch (request) {
            case Request::refused:
                break;
            case Request::hardChart:
                aids.chartOpened = true;
                showHardChart(console, score, hand.dealer, hand.player, hand.tablePictures);
                break;
            case Request::softChart:
                aids.chartOpened = true;
                showSoftChart(console, score, hand.dealer, hand.player, hand.tablePictures);
                break;
            case Request::reveal:
                showCorrectOnce = true;
                break;
            case Request::hit:
            case Request::stand:
                aids.msToChoose = millisecondsBetween(choosableAt, press.takenAt);
                return chosen(console, hand, correctChoice, switches.warningOn,
                              request == Request::hit ? Choice::hit : Choice::stand, aids);
        }
    }
}

}  // namespace twentyone
