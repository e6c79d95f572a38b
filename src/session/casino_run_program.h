// The top of the casino game: the seed's start-up, menu and verdict, with
// the casino game's hands between them.
#pragma once

#include "console/console.h"
#include "rules/casino_rules.h"
#include "session/records.h"

namespace twentyone {

// The strategy for the rules is computed before the title; the shoe is
// shuffled from the run's generator once the clock has seeded it.
[[noreturn]] void runCasinoProgram(Console& console, const casino::CasinoRules& rules, RunRecord& run,
                                   SessionRecord& session);

}  // namespace twentyone
