// The screen, the keys and the waits of the web page. The screen model is
// painted as the PC's text mode (text_mode_picture.h) and handed to the
// page's canvas whenever it or the blink's phase changes; the keys come from
// the page as the bytes a terminal of the xterm kind sends and are decoded
// through the terminal's own key table, so the game sees the same PC forms
// as in the terminal and the window. Every wait returns to the browser
// (web_host.h) until a key, the deadline or the next change of the blinking.
#pragma once

#include <vector>

#include "console/devices.h"
#include "console/screen.h"
#include "platform/frame_diff.h"
#include "platform/keys/key_buffer.h"
#include "platform/keys/key_decoder.h"
#include "platform/text_mode_picture.h"

namespace twentyone::platform {

class WebTerminal final : public Terminal {
public:
    explicit WebTerminal(Clock& clock);

    void show(const Screen& screen) override;
    Text readKey() override;
    void waitForKey(double deadline) override;
    void sleepUntil(double deadline) override;

private:
    void wait(double deadline, bool untilKey);
    void takeInputs();
    void present();

    Clock& clock_;
    Screen model_;
    Screen shown_;  // for the text and the taps: the cells without the blink
    bool anythingShown_ = false;
    ShownFrame shownFrame_{};  // for the picture: the cells as the blink shows them
    std::vector<CellPlace> changed_;
    int shownBorder_ = -1;
    TextModePixels picture_;
    KeyDecoder keyDecoder_;
    KeyBuffer keys_;
};

}  // namespace twentyone::platform
