// The command line: the program's options, and the words that make the
// mode text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace twentyone::platform {

inline constexpr int defaultPlannedCells = 20;

struct Options {
    bool help = false;
    bool version = false;
    bool mute = false;
    bool odds = false;       // print the odds table and end
    bool progress = false;   // print the learner's progress from the history and end
    int plan = 0;            // print the next cells the drill would deal, this many, and end
    bool csv = false;        // --progress: every decision of the history as CSV
    bool noHistory = false;  // keep no history of the decisions, open none
    bool drill = false;      // deal the cells the learner gets wrong more often
    bool window = false;     // a window of its own in place of the terminal

    // The casino game: print its chart for the rules and end; its rules
    // (--rules=LIST) as written, which the rules layer reads.
    bool strategy = false;
    std::optional<std::string> rulesList;

    std::string printer = "cups";
    std::vector<std::string> modeWords;  // everything that is not an option
    std::string error;                   // a usage error, or empty
};

Options parseOptions(int argc, const char* const* argv);

extern const char* const usageText;
extern const char* const versionText;

}  // namespace twentyone::platform
