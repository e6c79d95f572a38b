#include "platform/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "console/product.h"

namespace twentyone::platform {

namespace {

constexpr auto versionLines = joinTexts(productName, " ", productVersion,
                                        "\n"
                                        "Copyright (c) 2026 The ",
                                        productName,
                                        " developers\n"
                                        "Licence: MIT (free to use, change and share; no warranty)");

}  // namespace

const char* const versionText = versionLines.c_str();

const char* const usageText =
    "Usage: twentyone [--mute] [--no-history] [--drill] [--printer=DEST] [MODE]\n"
    "       twentyone --window [--mute] [--no-history] [--drill] [--printer=DEST] [MODE]\n"
    "       twentyone --odds | --progress | --help | --version\n"
    "       twentyone --plan [N] | --progress --csv\n"
    "       twentyone --rules=LIST [--window] [--mute] [--no-history] [H]\n"
    "       twentyone --strategy [--rules=LIST] | --odds --rules=LIST\n"
    "\n"
    "Teaches the basic strategy of blackjack: hit or stand against a dealer\n"
    "who stands on all 17s.\n"
    "\n"
    "MODE  A  the program plays by itself, hand after hand, until Esc\n"
    "      H  ordinary play with the Help switch on\n"
    "         anything else: ordinary play with help off\n"
    "\n"
    "  --window          a window of its own (SDL2 and a display) in place of\n"
    "                    the terminal; the verdict goes to standard output\n"
    "  --mute            no sound at all\n"
    "  --no-history      keep no record of this run's decisions (the history\n"
    "                    is $XDG_STATE_HOME/twentyone/history.sqlite3)\n"
    "  --drill           ordinary play in which each hand starts in a cell of\n"
    "                    the charts chosen for practice: your misses, then what\n"
    "                    falls due on a spaced schedule (not with A)\n"
    "  --printer=DEST    where the order form is printed: cups (the default\n"
    "                    printer), cups:QUEUE, or the path of a file or device\n"
    "  --odds            the odds of hit and stand behind every cell of the\n"
    "                    charts, and what the chart costs where it is not best\n"
    "  --progress        the percent correct in every cell of the charts, the\n"
    "                    last ten runs and the cells that cost the most, from\n"
    "                    the history\n"
    "  --plan [N]        the next N cells (20) the drill would deal now, most\n"
    "                    urgent first, and why\n"
    "  --csv             with --progress: every decision of the history as CSV\n"
    "  --strategy        the basic strategy chart of the casino game for the\n"
    "                    rules of --rules (or the default rules), and its house\n"
    "                    edge\n"
    "  --rules=LIST      a casino's rules (RULES): alone, plays the casino game\n"
    "                    (not with --drill or A); with --strategy or --odds,\n"
    "                    the chart or the values for them\n"
    "  --help            this text\n"
    "  --version         the version and the licence\n"
    "\n"
    "Keys: H hit and S stand at a decision, Enter the correct choice while it\n"
    "blinks; F1 or 1 the hard chart, F2 or 2 the soft chart, F3 or 3 the\n"
    "correct choice once. After a hand P or Enter plays on, Q quits to the\n"
    "menu. At the menu P plays, W and H turn Warning and Help, M more\n"
    "information (and the order form), Q quits. In the casino game D doubles,\n"
    "P splits, R surrenders (each where the rules allow it), F4 or 4 shows the\n"
    "pairs chart, and Y or N answers insurance. Esc ends the automatic mode\n"
    "after the next hand, and cancels printing. Ctrl-Z suspends.\n"
    "\n"
    "Exit codes: 0 the player quit (or the automatic mode ended); 1 a failure\n"
    "(no terminal, output that cannot be written, a history that cannot be\n"
    "read); 2 a usage error; 130, 143, 129, 131 ended by Ctrl-C, SIGTERM,\n"
    "SIGHUP (or the terminal gone) and Ctrl-\\.\n"
    "\n"
    "RULES  items separated by commas, the default in brackets; a named set gives\n"
    "       every rule a value, and the items after it change them\n"
    "  decks       1d 2d 4d 6d 8d (6d)\n"
    "  soft 17     s17 h17: the dealer stands or hits (s17)\n"
    "  doubles     das nodas: after a split (das); d9 d10: only on hard 9-11 or\n"
    "              10-11 (any two cards)\n"
    "  surrender   ls es nosurrender: late, early or none (nosurrender)\n"
    "  hole card   peek enhc: the dealer looks under a ten or an ace, or has no\n"
    "              hole card and takes doubles and splits too with a natural (peek)\n"
    "  naturals    bj=3:2 bj=6:5 bj=1:1 (bj=3:2)\n"
    "  splits      split2 split3 split4: the most hands (split4); rsa: aces may be\n"
    "              split again; hsa: split aces may be hit\n"
    "  named sets  vegas 6d,s17,das,ls; downtown 2d,h17,das; atlantic\n"
    "              8d,s17,das,ls; european 6d,s17,das,enhc,nosurrender\n"
    "\n"
    "The manual: man 6 twentyone\n";

namespace {

constexpr int mostPlannedCells = 1000;

// The count of --plan N or --plan=N: a whole number from 1 on; 0 when the
// text is not one.
int plannedCount(std::string_view text) {
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1) return 0;
    return std::min(count, mostPlannedCells);
}

bool isNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

Options parseOptions(int argc, const char* const* argv) {
    Options options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || !argument.starts_with("--")) {
            options.modeWords.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--odds") {
            options.odds = true;
        } else if (argument == "--progress") {
            options.progress = true;
        } else if (argument == "--csv") {
            options.csv = true;
        } else if (argument == "--plan") {
            // Its count, when one follows, is its own: a mode is a letter.
            options.plan = defaultPlannedCells;
            if (i + 1 < argc && isNumber(argv[i + 1])) options.plan = plannedCount(argv[++i]);
            if (options.plan == 0 && options.error.empty()) options.error = "--plan takes a count from 1 on";
        } else if (argument.starts_with("--plan=")) {
            options.plan = plannedCount(argument.substr(7));
            if (options.plan == 0 && options.error.empty()) options.error = "--plan takes a count from 1 on";
        } else if (argument == "--mute") {
            options.mute = true;
        } else if (argument == "--window") {
            options.window = true;
        } else if (argument == "--no-history") {
            options.noHistory = true;
        } else if (argument == "--drill") {
            options.drill = true;
        } else if (argument.starts_with("--printer=") && argument.size() > 10) {
            options.printer = argument.substr(10);
        } else if (argument == "--strategy") {
            options.strategy = true;
        } else if (argument.starts_with("--rules=") && argument.size() > 8) {
            options.rulesList = std::string(argument.substr(8));
        } else if (argument == "--rules" || argument == "--rules=") {
            if (options.error.empty()) options.error = "--rules needs a list of rules: --rules=LIST";
        } else if (argument == "--printer" || argument == "--printer=") {
            if (options.error.empty()) options.error = "--printer needs a destination: --printer=DEST";
        } else if (options.error.empty()) {
            options.error = "unknown option '" + std::string(argument) + "'";
        }
    }
    return options;
}

}  // namespace twentyone::platform
