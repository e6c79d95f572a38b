#include "memory_devices.h"

#include <algorithm>
#include <cmath>

#include "console/cp437.h"

namespace twentyone::testing {

TimeOfDay VirtualClock::timeOfDay() {
    const double sinceMidnight = std::fmod(now - secondsAtMidnight, 86400.0);
    const auto hundredths = static_cast<long>(
        std::floor((sinceMidnight < 0 ? sinceMidnight + 86400.0 : sinceMidnight) * 100.0 + 1e-6));
    const long seconds = hundredths / 100;
    return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60), static_cast<int>(hundredths % 100)};
}

void ScriptedTerminal::type(Text key, double atMonotonic) { keys_.push_back({std::move(key), atMonotonic}); }

void ScriptedTerminal::typeText(const std::string& keys) {
    for (const char key : keys) type(Text(1, key));
}

Text ScriptedTerminal::readKey() {
    if (keys_.empty() || keys_.front().at > clock_.now) return "";
    Text key = keys_.front().key;
    keys_.pop_front();
    return key;
}

void ScriptedTerminal::waitForKey(double deadline) {
    ++waits;
    if (!keys_.empty() && keys_.front().at <= deadline) {
        clock_.now = std::max(clock_.now, keys_.front().at);
        return;
    }
    if (deadline >= forever) throw ScriptEnded{};
    clock_.now = std::max(clock_.now, deadline + clock_.oversleepSeconds);
}

void ScriptedTerminal::sleepUntil(double deadline) {
    ++waits;
    clock_.now = std::max(clock_.now, deadline + clock_.oversleepSeconds);
}

bool RecordingPrinter::send(std::string_view bytes) {
    ++sends;
    if (failAtSend > 0 && sends >= failAtSend) return false;
    printed += bytes;
    return true;
}

TestConsole::TestConsole(std::vector<std::string> arguments)
    : console(Devices{terminal, clock, speaker, printer}, std::move(arguments)) {}

std::string cellsText(const Screen& screen, int row, int column, int count) {
    std::string text;
    for (int c = column; c < column + count && c <= screenColumns; ++c) {
        appendUtf8Glyph(text, screen.cell(row, c).code);
    }
    return text;
}

std::string rowText(const Screen& screen, int row) { return cellsText(screen, row, 1, screenColumns); }

}  // namespace twentyone::testing
