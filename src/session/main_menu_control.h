// The main menu's keys: the Warning and Help switches toggle in place, More...
// shows the information pages, Quit ends the program through the verdict, and
// Play starts a new session.
#pragma once

#include "console/console.h"
#include "rules/score.h"
#include "screens/main_menu.h"
#include "session/records.h"

namespace twentyone {

// Returns when the player chooses Play, with the score of a new session;
// Quit ends the program through the verdict on the score as it stands and
// does not return. The run's switches keep what the keys made of them.
// The casino game gives its own rules panel.
void runMainMenu(Console& console, Switches& switches, Score& score);
void runMainMenu(Console& console, Switches& switches, Score& score, const RulesPanel& panel);

// A new session's bankroll and counters; the switches are the run's and stay.
void startNewSession(Score& score);

}  // namespace twentyone
