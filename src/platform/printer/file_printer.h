// The printers the order form can go to.
#pragma once

#include <string>

#include "console/devices.h"
#include "platform/printer_wait.h"

namespace twentyone::platform {

// A file, appended to and created with mode 0644 when missing, or a device
// such as /dev/usb/lp0. It is opened at the first line of each form and
// closed after its form feed, so a printer that is switched on late still
// prints and a file that was moved or deleted is made afresh. A device that
// takes nothing for a few seconds is not ready; the picture stays alive
// while it is waited for.
class FilePrinter final : public Printer {
public:
    FilePrinter(std::string path, PrinterWait& wait) : path_(std::move(path)), wait_(wait) {}
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    bool send(std::string_view bytes) override;

private:
    bool writeAll(std::string_view bytes);
    bool waitForRoom();
    bool close();

    std::string path_;
    PrinterWait& wait_;
    int fd_ = -1;
};

}  // namespace twentyone::platform
