// The end of the program on the page. The console ends the program by
// throwing ProgramExit, and wasm32 as this build makes it has no unwinding:
// a throw here is the end. The C++ runtime's throw is this room's own
// (program_end.cpp): a ProgramExit hands its code to the one ending set
// here, which writes what the program leaves behind and tells the page;
// anything else thrown is a fault of the program, said as one line.
#pragma once

#include <functional>

namespace twentyone::platform {

// The ending for ProgramExit: called with its exit code, once; the program
// then exits with that code.
void onProgramExit(std::function<void(int exitCode)> ending);

}  // namespace twentyone::platform
