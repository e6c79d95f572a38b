// What the page's history buttons run, each in an instance of the program
// of its own beside the game (host.js): the progress report and the drill's
// plan as `twentyone --progress` and `--plan` print them without colour, the
// decisions' CSV as `--progress --csv`, and a CSV file loaded in place of the
// history. Each writes its text to standard output; a file that cannot be
// loaded is one line on standard error, and the history is left as it was.
#pragma once

#include <optional>
#include <string>

namespace twentyone::platform {

inline constexpr int planCells = 20;

// The command's exit code, or nullopt when the word names none.
std::optional<int> runHistoryCommand(const std::string& command);

}  // namespace twentyone::platform
