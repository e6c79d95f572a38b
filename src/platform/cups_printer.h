// The order form through the print spooler: one text job, streamed line by
// line, to the default destination or to a named queue.
#pragma once

#include <optional>
#include <string>

#include "console/devices.h"

using http_t = struct _http_s;

namespace twentyone::platform {

// The job starts at the first line, after the queue has been found stopped
// or not; every line is written into it at once, and the form feed that
// ejects the page ends it. Whatever goes wrong on the way (no scheduler, no
// such queue, a queue that is stopped or rejects jobs, a refused job, a
// write that fails) is a printer that is not ready: the job started is
// cancelled, and the next line begins a new job. Every exchange with the
// scheduler gives up after a few seconds.
class CupsPrinter final : public Printer {
public:
    // No queue: the default destination of the user (lpoptions, LPDEST,
    // PRINTER, then the scheduler's own default).
    explicit CupsPrinter(std::optional<std::string> queue);
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    bool send(std::string_view bytes) override;

private:
    bool startJob();
    bool write(std::string_view bytes);
    bool finishJob();
    void cancelJob();
    void disconnect();

    std::optional<std::string> queue_;
    http_t* http_ = nullptr;
    std::string destination_;  // the queue the job went to
    int jobId_ = 0;
};

}  // namespace twentyone::platform
