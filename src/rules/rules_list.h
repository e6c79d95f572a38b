// The rules from the text of --rules=LIST: comma-separated items, each a
// rule or a named set of rules.
//
//   decks        1d 2d 4d 6d 8d
//   soft 17      s17 (the dealer stands) h17 (the dealer hits)
//   doubles      das nodas (after a split); d9 d10 (only on hard 9-11,
//                10-11; without either, on any two cards)
//   surrender    ls (late) es (early) nosurrender
//   hole card    peek (the dealer looks under a ten or an ace) enhc (none)
//   naturals     bj=3:2 bj=6:5 bj=1:1
//   splits       split2 split3 split4 (the most hands); rsa (resplit aces);
//                hsa (split aces may be hit)
//   named sets   vegas     = 6d,s17,das,ls
//                downtown  = 2d,h17,das
//                atlantic  = 8d,s17,das,ls
//                european  = 6d,s17,das,enhc,nosurrender
//
// A rule the list leaves out keeps its default (casino_rules.h). A named
// set gives every rule a value, its own or the default, and the items after
// it change them: "vegas,h17" is the Vegas set with the dealer hitting soft
// 17. Two items that set one rule two ways are a contradiction, and so is a
// named set after an item that it would change ("h17,vegas": name the set
// first), and late surrender with no hole card, which has no peek to come
// after. Items are read without regard to case.
#pragma once

#include <string>
#include <string_view>

#include "rules/casino_rules.h"

namespace twentyone::casino {

struct RulesReading {
    CasinoRules rules;
    std::string error;  // one line naming the item at fault, or empty
};

RulesReading readRulesList(std::string_view list);

}  // namespace twentyone::casino
