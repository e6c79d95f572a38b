// The records of the program, one for each lifetime: the run, the session
// that Play starts, and the hand. Each is made of the rules' values.
#pragma once

#include <optional>
#include <vector>

#include "console/random.h"
#include "console/text.h"
#include "rules/chart_cell.h"
#include "rules/choice.h"
#include "rules/decision.h"
#include "rules/drill_hand.h"
#include "rules/drill_schedule.h"
#include "rules/hand.h"
#include "rules/score.h"
#include "screens/table_pictures.h"

namespace twentyone {

enum class SessionState { starting, inMenu, playingHands, ending };
enum class AfterHand { nextHand, toMainMenu, toSummary };
enum class PlayerTurnEnd { stood, busted };
enum class Mode { ordinary, automatic };  // the automatic mode plays by itself

// What a drill's choice of cells rests on, read once, at its first hand:
// every cell's memory as the history left it, brought up to date with this
// run's decisions as they are taken, and what a mistake gives away in each
// drill cell.
struct DrillBasis {
    DrillSchedule schedule;
    std::vector<double> costs;         // in the order of drillCells()
    std::size_t decisionsCounted = 0;  // of the run's decisions, those the schedule has seen
};

// The main menu's two switches, which keep what the keys made of them for
// the whole run.
struct Switches {
    bool helpOn = false;    // the correct letter blinks
    bool warningOn = true;  // a choice against the chart is questioned
};

// What the steps of a hand read of the run and none of them changes.
struct HandSettings {
    float pauseSeconds = 0;
    Mode mode = Mode::ordinary;
    Switches switches;
};

// The whole run: the settings, the cards' generator, and the player's record
// for the report after the verdict, which covers every session: the hands
// settled, in either mode, and the decisions, of which the automatic mode
// keeps none. The record grows by one entry a decision, a few dozen bytes.
struct RunRecord {
    float pauseSeconds = 0;      // set once, at start, by the mode
    Mode mode = Mode::ordinary;  // chosen once, by the mode text at start
    Switches switches;
    RandomState random;
    int handsPlayed = 0;
    std::vector<Decision> decisions;
    // A drill: each hand starts in a cell chosen for practice. Its choices
    // come from a generator of their own, so the cards' generator draws
    // exactly what it draws in ordinary play.
    bool drill = false;
    RandomState drillRandom;
    std::optional<DrillBasis> drillBasis;

    HandSettings handSettings() const { return {pauseSeconds, mode, switches}; }
};

// One session, from Play to the return to the menu.
struct SessionRecord {
    Score score;
    // The key that the last settlement took from the keyboard, "" when none
    // was waiting. An Esc there ends the session at the next settlement.
    Text keyTakenAtSettlement;

    bool escapePending() const { return keyTakenAtSettlement == Text(1, '\x1b'); }
};

// One hand, from the deal to the settlement.
struct HandRecord {
    Hand dealer;
    Hand player;
    bool playerNatural = false;
    TablePictures tablePictures;
    // A drill hand's face-up card and the player's first cards, dealt in
    // place of drawn ones.
    std::optional<OpeningCards> openingCards;
};

}  // namespace twentyone
