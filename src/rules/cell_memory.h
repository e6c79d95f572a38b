// A cell's memory: how well the learner holds the right play of one cell of
// the charts, fed by the first choices made there and their times.
//
// The memory follows the FSRS v4 model with its published default weights
// (fitted on the reviews of about 20,000 people): a stability S in days, the
// time after which recall has fallen to 90 %, and a difficulty D from 1 to 10.
// Recall after t days is R = (1 + t / (9 S))^-1. A right first choice long
// after the last one raises S much more than one a few hands later (a repeat
// in one sitting adds almost nothing); a miss drops S to a fraction of a day.
//
// Around the model the cell keeps what the drill's order needs: whether a
// miss still waits for its first right choice, the hand of that miss, the
// right first choices in a row and the last five first choices.
#pragma once

#include <cstdint>
#include <optional>

namespace twentyone {

// The four grades of the model; the drill gives "again" for a wrong first
// choice (or one taken with the answer shown), "hard" for a slow right one
// and "good" for any other right one.
enum class Grade { again = 1, hard = 2, good = 3, easy = 4 };

inline constexpr double secondsPerDay = 86400;
inline constexpr double desiredRetention = 0.9;
// A right choice that took longer than this was worked out, not recalled.
inline constexpr double slowAnswerSeconds = 10;

struct MemoryState {
    double stabilityDays = 0;
    double difficulty = 0;
    double lastSeconds = 0;  // the virtual clock at the last first choice
};

// The memory's first encoding, by the grade of the first choice.
MemoryState firstMemory(Grade grade, double nowSeconds);

// The memory after a first choice of this grade now.
MemoryState memoryAfter(const MemoryState& memory, Grade grade, double nowSeconds);

// The chance of recalling the right play now.
double recallChance(const MemoryState& memory, double nowSeconds);

// When recall falls to the desired retention.
double dueSeconds(const MemoryState& memory);

// One first choice in a cell: right or not, how long it took from the moment
// the choice could be made, when (the virtual clock) and in which hand.
struct Review {
    bool right = false;
    double answerSeconds = 0;
    double atSeconds = 0;
    std::int64_t hand = 0;
};

Grade gradeOf(const Review& choice);

struct CellMemory {
    std::optional<MemoryState> memory;  // none before the first choice
    bool missed = false;                // a miss not yet followed by a right first choice
    std::int64_t missedInHand = 0;
    int rightInARow = 0;
    std::uint8_t lastFive = 0;  // bit 0 the latest first choice, 1 = right
    int lastFiveCount = 0;      // how many of those bits are first choices
};

CellMemory cellAfter(const CellMemory& cell, const Review& choice);

// How many of the last five first choices (or fewer, if fewer were made)
// were wrong.
int missesOfLastFive(const CellMemory& cell);

}  // namespace twentyone
