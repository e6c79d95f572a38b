#include "rules/rules_list.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace twentyone::casino {

namespace {

// The rules one item can set; an item sets one of them to one value.
enum class Rule {
    decks,
    soft17,
    das,
    surrender,
    holeCard,
    payout,
    doubling,
    splitHands,
    resplitAces,
    hitSplitAces
};
constexpr std::size_t ruleCount = 10;

struct Item {
    std::string_view name;
    Rule rule;
    int value;
};

constexpr std::array<Item, 24> items = {{
    {"1d", Rule::decks, 1},
    {"2d", Rule::decks, 2},
    {"4d", Rule::decks, 4},
    {"6d", Rule::decks, 6},
    {"8d", Rule::decks, 8},
    {"s17", Rule::soft17, 0},
    {"h17", Rule::soft17, 1},
    {"das", Rule::das, 1},
    {"nodas", Rule::das, 0},
    {"nosurrender", Rule::surrender, static_cast<int>(Surrender::none)},
    {"ls", Rule::surrender, static_cast<int>(Surrender::late)},
    {"es", Rule::surrender, static_cast<int>(Surrender::early)},
    {"peek", Rule::holeCard, 1},
    {"enhc", Rule::holeCard, 0},
    {"bj=3:2", Rule::payout, static_cast<int>(NaturalPays::threeToTwo)},
    {"bj=6:5", Rule::payout, static_cast<int>(NaturalPays::sixToFive)},
    {"bj=1:1", Rule::payout, static_cast<int>(NaturalPays::evenMoney)},
    {"d9", Rule::doubling, static_cast<int>(DoubleOn::nineToEleven)},
    {"d10", Rule::doubling, static_cast<int>(DoubleOn::tenToEleven)},
    {"split2", Rule::splitHands, 2},
    {"split3", Rule::splitHands, 3},
    {"split4", Rule::splitHands, 4},
    {"rsa", Rule::resplitAces, 1},
    {"hsa", Rule::hitSplitAces, 1},
}};

struct NamedSet {
    std::string_view name;
    std::array<std::string_view, 5> items;  // empty names pad the list
};

constexpr std::array<NamedSet, 4> namedSets = {{
    {"vegas", {"6d", "s17", "das", "ls", ""}},
    {"downtown", {"2d", "h17", "das", "", ""}},
    {"atlantic", {"8d", "s17", "das", "ls", ""}},
    {"european", {"6d", "s17", "das", "enhc", "nosurrender"}},
}};

const Item* itemNamed(std::string_view name) {
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.name == name; });
    return found == items.end() ? nullptr : &*found;
}

const NamedSet* setNamed(std::string_view name) {
    const auto found =
        std::find_if(namedSets.begin(), namedSets.end(), [&](const NamedSet& s) { return s.name == name; });
    return found == namedSets.end() ? nullptr : &*found;
}

void apply(CasinoRules& rules, Rule rule, int value) {
    switch (rule) {
        case Rule::decks:
            rules.decks = value;
            break;
        case Rule::soft17:
            rules.dealerHitsSoft17 = value != 0;
            break;
        case Rule::das:
            rules.doubleAfterSplit = value != 0;
            break;
        case Rule::surrender:
            rules.surrender = static_cast<Surrender>(value);
            break;
        case Rule::holeCard:
            rules.dealerPeeks = value != 0;
            break;
        case Rule::payout:
            rules.naturalPays = static_cast<NaturalPays>(value);
            break;
        case Rule::doubling:
            rules.doubleOn = static_cast<DoubleOn>(value);
            break;
        case Rule::splitHands:
            rules.splitHands = value;
            break;
        case Rule::resplitAces:
            rules.resplitAces = value != 0;
            break;
        case Rule::hitSplitAces:
            rules.hitSplitAces = value != 0;
            break;
    }
}

// The value each rule has in a set of rules, in the items' terms.
int valueOf(const CasinoRules& rules, Rule rule) {
    switch (rule) {
        case Rule::decks:
            return rules.decks;
        case Rule::soft17:
            return rules.dealerHitsSoft17 ? 1 : 0;
        case Rule::das:
            return rules.doubleAfterSplit ? 1 : 0;
        case Rule::surrender:
            return static_cast<int>(rules.surrender);
        case Rule::holeCard:
            return rules.dealerPeeks ? 1 : 0;
        case Rule::payout:
            return static_cast<int>(rules.naturalPays);
        case Rule::doubling:
            return static_cast<int>(rules.doubleOn);
        case Rule::splitHands:
            return rules.splitHands;
        case Rule::resplitAces:
            return rules.resplitAces ? 1 : 0;
        case Rule::hitSplitAces:
            return rules.hitSplitAces ? 1 : 0;
    }
    return 0;
}

std::string quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// The list read so far: the rules, and for each rule the item that set it
// and the named set that item came from, if any.
class Reading {
public:
    // The item as written, and in lower case to look it up.
    std::optional<std::string> take(std::string_view written, std::string_view name) {
        if (const Item* item = itemNamed(name)) return takeItem(*item);
        if (const NamedSet* set = setNamed(name)) return takeSet(*set);
        return "--rules: unknown item " + quoted(written);
    }

    // Late surrender comes after the dealer's peek; with no hole card there
    // is none.
    std::optional<std::string> finalCheck() const {
        if (rules_.surrender != Surrender::late || rules_.dealerPeeks) return std::nullopt;
        return "--rules: " + sourceOf(Rule::surrender) + " contradicts " + sourceOf(Rule::holeCard) +
               ": late surrender comes after the dealer's peek, and with no hole card there is none";
    }

    const CasinoRules& rules() const { return rules_; }

private:
    struct Source {
        std::string_view item;  // empty: the default
        std::string_view set;   // the named set the item came from, or empty
    };

    std::optional<std::string> takeItem(const Item& item) {
        Source& source = sources_[static_cast<std::size_t>(item.rule)];
        if (!source.item.empty() && source.set.empty() && valueOf(rules_, item.rule) != item.value)
            return "--rules: " + quoted(item.name) + " contradicts " + quoted(source.item);
        apply(rules_, item.rule, item.value);
        source = {item.name, {}};
        return std::nullopt;
    }

    std::optional<std::string> takeSet(const NamedSet& set) {
        CasinoRules setRules;
        for (const std::string_view name : set.items) {
            if (const Item* item = itemNamed(name)) apply(setRules, item->rule, item->value);
        }
        for (std::size_t i = 0; i < ruleCount; ++i) {
            const Rule rule = static_cast<Rule>(i);
            const Source& source = sources_[i];
            if (!source.item.empty() && source.set.empty() &&
                valueOf(setRules, rule) != valueOf(rules_, rule))
                return "--rules: " + quoted(set.name) + " comes after " + quoted(source.item) +
                       " and would change it: name the set first";
        }
        rules_ = setRules;
        // An item before the set that agrees with it stays the rule's source.
        for (std::size_t i = 0; i < ruleCount; ++i) {
            if (sources_[i].item.empty() || !sources_[i].set.empty())
                sources_[i] = {itemFor(static_cast<Rule>(i)), set.name};
        }
        return std::nullopt;
    }

    // The item that gives a rule its present value.
    std::string_view itemFor(Rule rule) const {
        const int value = valueOf(rules_, rule);
        for (const Item& item : items) {
            if (item.rule == rule && item.value == value) return item.name;
        }
        return {};
    }

    std::string sourceOf(Rule rule) const {
        const Source& source = sources_[static_cast<std::size_t>(rule)];
        if (source.set.empty()) return quoted(source.item);
        return quoted(source.item) + " (from " + quoted(source.set) + ")";
    }

    CasinoRules rules_;
    std::array<Source, ruleCount> sources_{};
};

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

RulesReading readRulesList(std::string_view list) {
    Reading reading;
    std::string_view rest = list;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view written = rest.substr(0, comma);
        if (written.empty()) return {{}, "--rules: an empty item (a comma too many, or one at an end)"};
        if (auto error = reading.take(written, lowerCase(written))) return {{}, *error};
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (auto error = reading.finalCheck()) return {{}, *error};
    return {reading.rules(), {}};
}

}  // namespace twentyone::casino
