// How often ordinary play asks for a decision in each cell of the charts:
// of all the decisions of a player who plays by the chart, the share that
// falls in the cell, for the endless supply (rules/supply.h). A natural
// asks nothing; every decision after the first counts too. Pure
// arithmetic: it draws nothing.
#pragma once

#include <map>

#include "rules/chart_cell.h"

namespace twentyone {

// The shares add up to 1 over every cell, the 21s included.
std::map<ChartCell, double> ordinaryPlayShares();

}  // namespace twentyone
