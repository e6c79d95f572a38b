// The printers the order form can go to.
#pragma once

#include <string>

#include "console/devices.h"

namespace twentyone::platform {

// A file, appended to and created with mode 0644 when missing, or a device
// such as /dev/usb/lp0. It is opened at the first line, so a printer that is
// switched on late still prints. A device that takes nothing for a few
// seconds is not ready.
class FilePrinter final : public Printer {
public:
    explicit FilePrinter(std::string path) : path_(std::move(path)) {}
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    bool send(std::string_view bytes) override;

private:
    bool writeAll(std::string_view bytes);
    bool waitForRoom();
    void close();

    std::string path_;
    int fd_ = -1;
};

// No printer is attached: every line fails.
class AbsentPrinter final : public Printer {
public:
    bool send(std::string_view) override { return false; }
};

}  // namespace twentyone::platform
