#include "rules/casino_rules.h"

namespace twentyone::casino {

double naturalWin(NaturalPays pays) {
    switch (pays) {
        case NaturalPays::threeToTwo:
            return 1.5;
        case NaturalPays::sixToFive:
            return 1.2;
        case NaturalPays::evenMoney:
            return 1.0;
    }
    return 1.5;
}

bool mayDouble(const CasinoRules& rules, int total, bool soft) {
    switch (rules.doubleOn) {
        case DoubleOn::anyTwo:
            return true;
        case DoubleOn::nineToEleven:
            return !soft && total >= 9 && total <= 11;
        case DoubleOn::tenToEleven:
            return !soft && total >= 10 && total <= 11;
    }
    return true;
}

namespace {

const char* surrenderWords(Surrender surrender) {
    switch (surrender) {
        case Surrender::late:
            return "late surrender";
        case Surrender::early:
            return "early surrender";
        case Surrender::none:
            break;
    }
    return "no surrender";
}

const char* payoutText(NaturalPays pays) {
    switch (pays) {
        case NaturalPays::sixToFive:
            return "6:5";
        case NaturalPays::evenMoney:
            return "1:1";
        case NaturalPays::threeToTwo:
            break;
    }
    return "3:2";
}

const char* doubleWords(DoubleOn on) {
    switch (on) {
        case DoubleOn::nineToEleven:
            return "double on 9-11";
        case DoubleOn::tenToEleven:
            return "double on 10-11";
        case DoubleOn::anyTwo:
            break;
    }
    return "double on any two cards";
}

const char* doubleItem(DoubleOn on) {
    return on == DoubleOn::nineToEleven ? ",d9" : on == DoubleOn::tenToEleven ? ",d10" : "";
}

const char* surrenderItem(Surrender surrender) {
    return surrender == Surrender::late ? "ls" : surrender == Surrender::early ? "es" : "nosurrender";
}

}  // namespace

std::string rulesDescription(const CasinoRules& rules) {
    std::string text = std::to_string(rules.decks) + (rules.decks == 1 ? " deck, " : " decks, ");
    text += rules.dealerHitsSoft17 ? "dealer hits soft 17, " : "dealer stands on soft 17, ";
    text += rules.doubleAfterSplit ? "double after split, " : "no double after split, ";
    text += std::string(surrenderWords(rules.surrender)) + ", ";
    text += rules.dealerPeeks ? "peek, " : "no hole card, ";
    text += std::string("natural pays ") + payoutText(rules.naturalPays) + ", ";
    text += std::string(doubleWords(rules.doubleOn)) + ", ";
    text += "split to " + std::to_string(rules.splitHands) + " hands";
    if (rules.resplitAces) text += ", resplit aces";
    if (rules.hitSplitAces) text += ", hit split aces";
    return text;
}

std::string rulesItems(const CasinoRules& rules) {
    std::string text = std::to_string(rules.decks) + "d,";
    text += rules.dealerHitsSoft17 ? "h17," : "s17,";
    text += rules.doubleAfterSplit ? "das," : "nodas,";
    text += std::string(surrenderItem(rules.surrender)) + ",";
    text += rules.dealerPeeks ? "peek," : "enhc,";
    text += std::string("bj=") + payoutText(rules.naturalPays) + doubleItem(rules.doubleOn);
    text += ",split" + std::to_string(rules.splitHands);
    if (rules.resplitAces) text += ",rsa";
    if (rules.hitSplitAces) text += ",hsa";
    return text;
}

}  // namespace twentyone::casino
