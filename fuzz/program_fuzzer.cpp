// The whole program, from its start-up to its verdict, on the in-memory
// console with the virtual clock, played from arbitrary bytes read as keys
// (key_stream.h). The terminal checks the invariants at every picture, wait
// and key (fuzz_terminal.h); here the run's ending is checked: the stream
// used up with every key taken, the waits used up, or the program's own end,
// which is only ever the verdict with exit code 0.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "console/console.h"
#include "fuzz_terminal.h"
#include "key_stream.h"
#include "memory_devices.h"
#include "session/run_program.h"

namespace twentyone::fuzzing {

namespace {

// The first line of the verdict, on row 3, for the bankroll the session ends with.
std::string verdictOpening(float bankroll) {
    if (bankroll > 100) return " Congratulations!! You came out ahead.";
    if (bankroll < 100) return " OK, so you lost a little money.";
    return "You broke even. You're no fun.";
}

void checkVerdict(const ProgramExit& exit, const SessionRecord& played, const Screen& screen) {
    if (exit.exitCode != 0) fail("the program ended with a code other than 0");
    const std::string opening = verdictOpening(played.score.bankroll);
    if (testing::rowText(screen, 3).compare(0, opening.size(), opening) != 0) {
        fail("the program ended without the verdict on the screen");
    }
}

void runSession(const Session& session) {
    testing::VirtualClock clock;
    clock.now = 1000.0;
    clock.secondsAtMidnight = clock.now - session.startSeconds;
    RunRecord run;
    // As the command line has it: a drill is ordinary play only.
    run.drill = session.drill && modeOf(commandArgumentOf(session.arguments)) != Mode::automatic;
    SessionRecord played;
    testing::RecordingSpeaker speaker;
    FuzzTerminal terminal(clock, played, speaker, session.events);
    testing::RecordingPrinter printer;
    printer.failAtSend = session.printerFailsAtLine;
    NoDecisionLog history;
    Console console(Devices{terminal, clock, speaker, printer}, session.arguments);
    try {
        runProgram(console, run, played, history);
    } catch (const ProgramExit& exit) {
        terminal.checkLastKeyArrived();
        checkVerdict(exit, played, console.screen());
    } catch (const StreamEnded&) {
        if (terminal.keysTaken() != terminal.keysGiven()) fail("the stream ended with keys not taken");
    } catch (const WaitsUsedUp&) {
        // An automatic session goes on until Esc; this one has played enough.
    } catch (const PrinterFault&) {
        fail("a printer fault reached the top of the program");
    } catch (const std::exception& e) {
        fail("an exception reached the top of the program:", e.what());
    } catch (...) {
        fail("an unknown exception reached the top of the program");
    }
}

}  // namespace

}  // namespace twentyone::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    twentyone::fuzzing::runSession(twentyone::fuzzing::readSession(data, size));
    return 0;
}
