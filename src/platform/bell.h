// The terminal's bell, which the speaker rings for a beep when no sound
// device opened.
#pragma once

namespace twentyone::platform {

class Bell {
public:
    virtual ~Bell() = default;
    virtual void ringBell() = 0;
};

}  // namespace twentyone::platform
