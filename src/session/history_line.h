// The lines about the history that the report after the verdict adds: this
// run's first choices against the learner's level before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/decision.h"

namespace twentyone {

// The level before is the share of first choices right (rules/decision.h,
// knewIt) over the latest levelDecisions decisions of the runs that began
// before this one (thisRun, its number in the history; 0 when it kept
// none); runs that began later are left out. "" when neither holds a
// decision.
inline constexpr std::size_t levelDecisions = 100;

std::string historyLine(const std::vector<PastRun>& runs, std::int64_t thisRun);

}  // namespace twentyone
