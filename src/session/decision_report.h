// The report of the player's decisions over the whole run, written below the
// verdict once the terminal has been given back: how often the first choice
// was the correct one, made without the answer shown; the most frequent
// wrong first choices and what they gave away; and what the choices taken
// gave away.
#pragma once

#include <string>

#include "session/records.h"

namespace twentyone {

// At most 12 lines, each ended by a line end; one line when no decision was
// recorded, and after the automatic mode, which records none. A drill in
// which a hand was played says so in a last line.
std::string decisionReport(const RunRecord& run);

}  // namespace twentyone
