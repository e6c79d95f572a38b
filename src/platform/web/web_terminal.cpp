#include "platform/web/web_terminal.h"

#include <algorithm>
#include <array>

#include "platform/frame_diff.h"
#include "platform/keys/key_table.h"
#include "platform/screen_text.h"
#include "platform/web/tap_keys.h"
#include "platform/web/web_host.h"

namespace twentyone::platform {
namespace {

// The longest input the page sends for one key (an xterm sequence with its
// modifier, or one character in UTF-8) is far below this.
constexpr int inputCapacity = 64;

bool sameCells(const Screen& a, const Screen& b) {
    if (a.borderColour() != b.borderColour()) return false;
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (!(a.cell(row, column) == b.cell(row, column))) return false;
        }
    }
    return true;
}

}  // namespace

WebTerminal::WebTerminal(Clock& clock)
    : clock_(clock), keyDecoder_(keySequences([](const char*) { return std::string(); }), Encoding::utf8) {}

void WebTerminal::show(const Screen& screen) {
    model_ = screen;
    takeInputs();
    present();
}

Text WebTerminal::readKey() {
    takeInputs();
    return keys_.take();
}

void WebTerminal::waitForKey(double deadline) { wait(deadline, true); }

void WebTerminal::sleepUntil(double deadline) { wait(deadline, false); }

// What has come is taken, then the picture brought up to date, then the
// page waits until the deadline, an input or the blink's next change.
void WebTerminal::wait(double deadline, bool untilKey) {
    for (;;) {
        takeInputs();
        const double now = clock_.monotonicSeconds();
        if ((untilKey && !keys_.empty()) || now >= deadline) return;
        present();
        web_wait(anyBlinking(model_) ? std::min(deadline, nextBlinkChangeAfter(now)) : deadline);
    }
}

// Each input of the page is one whole key, so a lone Esc is the Esc key at
// once rather than the start of a sequence still to come.
void WebTerminal::takeInputs() {
    std::array<char, inputCapacity> input{};
    for (int length; (length = web_take_input(input.data(), inputCapacity)) > 0;) {
        const double now = clock_.monotonicSeconds();
        std::vector<Text> keys = keyDecoder_.feed(std::string_view(input.data(), length), now);
        for (Text& key : keyDecoder_.expire(keyDecoder_.deadline())) keys.push_back(std::move(key));
        keys_.add(std::move(keys), now);
    }
}

// Paints the cells that differ from what the canvas shows (the model's
// changes, the blinking cells at a change of phase) and hands over the
// rectangle around them, so that a blink redraws its own cells alone.
void WebTerminal::present() {
    const bool blinkHidden = anyBlinking(model_) && blinkHiddenAt(clock_.monotonicSeconds());
    changedCells(model_, blinkHidden, shownFrame_, changed_);
    const int border = model_.borderColour();
    if (changed_.empty() && border == shownBorder_) return;
    int top = screenRows, bottom = 1, left = screenColumns, right = 1;
    for (const CellPlace& place : changed_) {
        paintCell(picture_, place.row, place.column, model_.cell(place.row, place.column), blinkHidden);
        top = std::min(top, place.row);
        bottom = std::max(bottom, place.row);
        left = std::min(left, place.column);
        right = std::max(right, place.column);
    }
    if (changed_.empty()) top = bottom = left = right = 1;
    web_present(picture_.pixels.data(), pcColourRgb(border), (left - 1) * glyphWidth, (top - 1) * glyphHeight,
                (right - left + 1) * glyphWidth, (bottom - top + 1) * glyphHeight);
    shownBorder_ = border;
    if (anythingShown_ && sameCells(model_, shown_)) return;
    shown_ = model_;
    anythingShown_ = true;
    const std::string text = screenText(model_, true);
    web_screen_text(text.data(), static_cast<int>(text.size()));
    web_tap_keys(tapKeysOf(model_).data());
}

}  // namespace twentyone::platform
