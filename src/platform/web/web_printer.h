// The order form on the page: its bytes go to the page, which shows the
// printed form below the screen and offers it as a file to save.
#pragma once

#include "console/devices.h"

namespace twentyone::platform {

class WebPrinter final : public Printer {
public:
    bool send(std::string_view bytes) override;
};

}  // namespace twentyone::platform
