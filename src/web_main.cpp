// twentyone in a web page: the page's devices, then the same game as the
// terminal's. The words after the program's name (the page's ?mode=) are the
// mode text. At the end the picture stays on the canvas and the decisions'
// report goes to standard output, which the page shows below it. A first
// word of the history's commands (platform/web/history_commands.h) runs
// that instead of the game.
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/web/history_commands.h"
#include "platform/web/program_end.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_history.h"
#include "platform/web/web_printer.h"
#include "platform/web/web_speaker.h"
#include "platform/web/web_terminal.h"
#include "session/decision_report.h"
#include "session/run_program.h"

int main(int argc, char** argv) {
    using namespace twentyone;
    using namespace twentyone::platform;
    if (argc > 1) {
        if (const auto exitCode = runHistoryCommand(argv[1])) return *exitCode;
    }
    WebClock clock;
    WebTerminal terminal(clock);
    WebSpeaker speaker(clock);
    WebPrinter printer;
    Console console(Devices{terminal, clock, speaker, printer},
                    std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    RunRecord run;
    SessionRecord session;
    WebHistory history(run.drill);
    onProgramExit([&run](int exitCode) {
        if (exitCode == 0) std::fputs(("\n" + decisionReport(run)).c_str(), stdout);
    });
    runProgram(console, run, session, history);
}
