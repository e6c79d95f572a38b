// The end of every hand: the outcome of the two hands, its lines on the
// table, the money and the counters, the tones, and the question whether to
// play on. It also holds the one way out of the automatic mode: an Esc taken
// at one settlement ends the session at the next.
#pragma once

#include <span>

#include "console/console.h"
#include "rules/settlement_outcome.h"
#include "session/records.h"

namespace twentyone {

// Counts the hand in the run's hands played, unless a pending Esc ends the
// session first; keeps the key waiting now, if any, in keyTakenAtSettlement.
// The automatic mode plays its short tunes.
AfterHand settleHand(Console& console, const HandRecord& hand, Mode mode, SessionRecord& session,
                     int& handsPlayed);

// The tune of a hand's winner; the automatic mode keeps its tunes short, so
// the hands follow each other.
std::span<const Tone> settlementTune(Winner winner, Mode mode);

// The Play and Quit boxes and their answer: nextHand or toMainMenu. The
// automatic mode draws them and plays on.
AfterHand askPlayOrQuit(Console& console, Mode mode);

}  // namespace twentyone
