#include "platform/terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cwchar>

#include "console/console.h"
#include "platform/keys/key_table.h"
#include "platform/signals.h"
#include "platform/terminal/terminal_type.h"

namespace twentyone::platform {
namespace {

// What one look at the terminal reads at most, so that a flood of input
// leaves the program answering.
constexpr std::size_t inputPieceBytes = 4096;
constexpr int inputPiecesPerLook = 16;

// The characters of the bytes 0x80-0xFF in the locale's single-byte
// character set (none in the C locale).
std::array<char32_t, 128> singleByteGlyphs() {
    std::array<char32_t, 128> glyphs{};
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const wint_t glyph = std::btowc(byte);
        if (glyph != WEOF) glyphs[static_cast<std::size_t>(byte - 0x80)] = static_cast<char32_t>(glyph);
    }
    return glyphs;
}

}  // namespace

void TerminalInput::startDecoding(bool utf8) {
    keyDecoder_ = KeyDecoder(keySequences(terminfoString), utf8 ? Encoding::utf8 : Encoding::singleByte,
                             singleByteGlyphs());
}

// A poll that a signal broke off has found nothing but that signal.
TerminalInput::PollResult TerminalInput::pollBeside(int timeoutMs, int fd, short events) const {
    pollfd watched[3] = {{STDIN_FILENO, POLLIN, 0}, {signalFd_, POLLIN, 0}, {fd, events, 0}};
    if (poll(watched, 3, timeoutMs) < 0) return {{false, true}, 0};
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw ProgramExit{exitCodeOf(SIGHUP)};
    return {{(watched[0].revents & POLLIN) != 0, watched[1].revents != 0}, watched[2].revents};
}

// One poll() for both, so that a look that finds nothing costs one system
// call.
TerminalInput::Waiting TerminalInput::waitingNow() const {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signalFd_, POLLIN, 0}};
    if (poll(watched, 2, 0) < 0) return {false, true};
    return {(watched[0].revents & POLLIN) != 0, watched[1].revents != 0};
}

bool TerminalInput::bytesWaiting() const {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0;
}

// Never waits: the bytes are read only once a poll has found them. curses'
// keypad mode stays on, so the terminal sends the sequences its description
// names.
void TerminalInput::readKeys(bool waiting) {
    queueKeys(keyDecoder_.expire(clock_.monotonicSeconds()));
    std::array<char, inputPieceBytes> bytes{};
    for (int piece = 0; waiting && piece < inputPiecesPerLook; ++piece) {
        const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
        if (count <= 0) return;  // a closed terminal shows in the wait's poll
        queueKeys(
            keyDecoder_.feed({bytes.data(), static_cast<std::size_t>(count)}, clock_.monotonicSeconds()));
        // A piece shorter than the buffer took everything there was; what
        // comes after it waits for the next look.
        waiting = static_cast<std::size_t>(count) == bytes.size() && bytesWaiting();
    }
}

void TerminalInput::queueKeys(std::vector<Text> keys) {
    keys_.add(std::move(keys), clock_.monotonicSeconds());
}

}  // namespace twentyone::platform
