// The order form through the print spooler: one text job, streamed line by
// line, to the default destination or to a named queue.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "console/devices.h"
#include "platform/printer_wait.h"

using http_t = struct _http_s;

namespace twentyone::platform {

struct CupsLibrary;

// The job starts at the first line, after the queue has been found stopped
// or not; every line is written into it at once, and the form feed that
// ejects the page ends it. Whatever goes wrong on the way (no scheduler, no
// such queue, a queue that is stopped or rejects jobs, a refused job, a
// write that fails) is a printer that is not ready: the job started is
// cancelled, and the next line begins a new job. Each line's exchange with
// the scheduler (with the job's setting up before the first, its end after
// the form feed) is over within a few seconds however the scheduler sends
// its bytes, and at once when a signal ends the program; the picture stays
// alive while the scheduler is waited for. The spooler's library is opened
// at the first job: a host without it has a printer that is never ready.
class CupsPrinter final : public Printer {
public:
    // No queue: the default destination of the user (lpoptions, LPDEST,
    // PRINTER, then the scheduler's own default). The spooler's library is
    // the first of libraryFiles that opens as it (cupsLibraryFiles); the
    // names must outlive the printer.
    CupsPrinter(std::optional<std::string> queue, std::span<const char* const> libraryFiles,
                PrinterWait& wait);
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    bool send(std::string_view bytes) override;

    // Why no form could reach a queue, for a line on standard error once the
    // terminal is given back: the spooler's library missing, with the Debian
    // package that has it; empty otherwise.
    const std::string& fault() const { return fault_; }

    // Shuts a connection down under the library once its deadline has come
    // or a signal ends the program, so that neither a scheduler that sends a
    // byte now and then nor a wait of the library's own that nothing can cut
    // short (the second it gives a scheduler to say "continue") outlasts
    // them: the library's next read or write on it fails at once.
    class DeadlineWatch {
    public:
        DeadlineWatch() = default;
        ~DeadlineWatch() { stop(); }
        DeadlineWatch(const DeadlineWatch&) = delete;
        DeadlineWatch& operator=(const DeadlineWatch&) = delete;

        // A connection that is only to cancel a job on the way out, after the
        // signal, ends at its deadline alone.
        void watch(int fd, std::chrono::steady_clock::time_point deadline, bool endsOnSignal);
        // After it returns the connection is never touched: it may be closed.
        void stop();

    private:
        std::mutex mutex_;
        std::condition_variable wake_;
        bool stopped_ = false;
        std::thread thread_;
    };

    struct Exchange;

private:
    bool sendWithin(Exchange& exchange, std::string_view bytes);
    bool startJob(Exchange& exchange);
    void attend(Exchange& exchange);
    bool write(std::string_view bytes);
    bool finishJob();
    void cancelJob();
    void disconnect();

    std::optional<std::string> queue_;
    std::span<const char* const> libraryFiles_;
    PrinterWait& wait_;
    std::unique_ptr<const CupsLibrary> cups_;  // from the first job on
    http_t* http_ = nullptr;
    DeadlineWatch watch_;      // over http_ while a line is being sent
    std::string destination_;  // the queue the job went to
    int jobId_ = 0;
    std::string fault_;
};

}  // namespace twentyone::platform
