// One decision of the player as the game keeps it and the history holds it:
// the hand, the dealer's card, the correct choice, the first choice and the
// one finally taken, and what the player had in sight on the way.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/choice.h"

namespace twentyone {

// What came between the moment the choice could be made and the choice.
struct ChoiceAids {
    bool answerShown = false;     // the correct letter blinked (Help on, or F3) before the first choice
    bool chartOpened = false;     // a chart (F1, F2) was looked at before it
    bool warningShown = false;    // the first choice was questioned
    bool warningChanged = false;  // and the question turned it round
    int msToChoose = 0;           // from the moment the choice could be made to its key
};

struct Decision {
    int hardTotal = 0;
    int softTotal = 0;   // hardTotal + 10 when the hand holds an ace
    int dealerCard = 0;  // the face-up card, 1 for an ace
    Choice correct = Choice::stand;
    Choice first = Choice::stand;  // what the player chose before any warning
    Choice taken = Choice::stand;  // what the hand went on with
    // None for the decisions kept before the history knew of these.
    std::optional<ChoiceAids> aids;
    std::int64_t decidedAt = 0;  // seconds since 1970 (UTC)
};

// Whether the decision shows the learner knew the play: the first choice
// the correct one, made without the answer in sight.
inline bool knewIt(const Decision& decision) {
    return decision.first == decision.correct && !(decision.aids && decision.aids->answerShown);
}

// One run of the history as it was read back: its number (the order in which
// the runs began), whether it was a drill, and its decisions in the order
// they were taken.
struct PastRun {
    std::int64_t number = 0;
    bool drill = false;
    std::vector<Decision> decisions;
};

}  // namespace twentyone
