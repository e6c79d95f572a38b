#include "platform/printer/cups_printer.h"

#include <cups/cups.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <exception>
#include <memory>

#include "platform/printer/cups_library.h"
#include "platform/signals.h"

namespace twentyone::platform {

using std::chrono::steady_clock;

// One line's exchange with the scheduler (the job's setting up before the
// first line, the end of the document after the form feed): its deadline,
// the wait that keeps the picture alive meanwhile, and the end of the
// program if it came during the exchange, raised again once the library has
// returned (it cannot pass through the library's C).
struct CupsPrinter::Exchange {
    steady_clock::time_point deadline;
    PrinterWait* wait = nullptr;  // none while a job is cancelled
    // A signal that ends the program before a cancel leaves it its short
    // time; one that comes during an exchange ends it.
    bool endedBefore = false;
    std::exception_ptr programEnd;
};

namespace {

// How long one exchange with the scheduler may take in all, however its
// bytes come.
constexpr auto exchangeLimit = std::chrono::seconds(5);
// A cancel comes after a fault that may have been this very wait, and on
// the way out after a signal only a scheduler that answers at once is asked.
constexpr auto cancelLimit = std::chrono::seconds(1);
constexpr auto cancelLimitWhenEnding = std::chrono::milliseconds(50);
// The library's waits go in slices this long; between them the picture is
// kept alive and the deadline and the ending signals are looked at.
constexpr double waitSliceSeconds = 0.025;
// How often the watch over a connection looks for an ending signal; it
// looks only while an exchange is going on, which normally takes
// milliseconds.
constexpr auto signalLookInterval = std::chrono::milliseconds(20);

constexpr const char* jobTitle = "Order form";

// A closed terminal ends the program as its hang-up signal does.
bool terminalClosed() {
    pollfd terminal{STDIN_FILENO, 0, 0};
    return ::poll(&terminal, 1, 0) > 0 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Called by the library each time a slice of its wait has passed without a
// byte; 0 gives the exchange up. The deadline is the watch's alone: it
// shuts the connection down then, however the scheduler sends its bytes.
int keepWaiting(http_t*, void* data) {
    auto& exchange = *static_cast<CupsPrinter::Exchange*>(data);
    if (exchange.programEnd) return 0;
    if (exchange.wait != nullptr) {
        try {
            exchange.wait->waitForPrinter(-1, 0, 0);
        } catch (...) {
            exchange.programEnd = std::current_exception();
            return 0;
        }
    }
    return SignalPipe::endRequested() && !exchange.endedBefore ? 0 : 1;
}

const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

http_t* connectToScheduler(const CupsLibrary& cups, CupsPrinter::Exchange& exchange) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(exchange.deadline - steady_clock::now());
    const int connectMilliseconds = static_cast<int>(std::max<std::int64_t>(1, left.count()));
    // The library looks at the flag between the slices of its connect, and
    // a signal cuts the slice short.
    int* cancelled = exchange.endedBefore ? nullptr : SignalPipe::endRequestedFlag();
    http_t* http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                     cups.cupsEncryption(), 1, connectMilliseconds, cancelled);
    if (http != nullptr) cups.httpSetTimeout(http, waitSliceSeconds, keepWaiting, &exchange);
    return http;
}

using IppMessage = std::unique_ptr<ipp_t, decltype(&::ippDelete)>;

struct DestinationDeleter {
    decltype(&::cupsFreeDests) cupsFreeDests;
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};

// One request on the connection, so that it is answered within the timeout
// or not at all: the library's own look-ups open connections of their own
// that wait for a minute.
IppMessage ask(const CupsLibrary& cups, http_t* http, ipp_t* request) {
    IppMessage answer(cups.cupsDoRequest(http, request, "/"), cups.ippDelete);
    if (answer != nullptr && cups.ippGetStatusCode(answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        answer.reset();
    return answer;
}

// The user's default destination (lpoptions, LPDEST, PRINTER, then the
// scheduler's own), once the scheduler has been seen to answer.
std::optional<std::string> defaultDestination(const CupsLibrary& cups, http_t* http) {
    if (!ask(cups, http, cups.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT)) &&
        cups.cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        return std::nullopt;
    }
    const std::unique_ptr<cups_dest_t, DestinationDeleter> destination(
        cups.cupsGetNamedDest(http, nullptr, nullptr), DestinationDeleter{cups.cupsFreeDests});
    if (destination == nullptr) return std::nullopt;
    return destination->name;
}

// A queue that is stopped holds the job without failing any call, and one
// that rejects jobs refuses it only after the job is set up: both are seen
// here, before anything is sent.
bool takesJobs(const CupsLibrary& cups, http_t* http, const std::string& queue) {
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(),
                          "/printers/%s", queue.c_str());
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                       wanted);
    const IppMessage answer = ask(cups, http, request);
    if (answer == nullptr) return false;
    ipp_attribute_t* state = cups.ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting =
        cups.ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    return state != nullptr && cups.ippGetInteger(state, 0) != IPP_PSTATE_STOPPED && accepting != nullptr &&
           cups.ippGetBoolean(accepting, 0) != 0;
}

// The library, opened at the first form that goes to a queue: the first of
// the files that is the spooler's.
std::unique_ptr<const CupsLibrary> openLibrary(std::span<const char* const> files) {
    std::optional<CupsLibrary> library = openCupsLibrary(files);
    if (!library) return nullptr;
    // No password is asked for on the terminal: a scheduler that wants one
    // refuses the job like any other. The library keeps the callback for
    // the thread that sets it, the one that prints.
    library->cupsSetPasswordCB2(noPassword, nullptr);
    return std::make_unique<const CupsLibrary>(*library);
}

}  // namespace

void CupsPrinter::DeadlineWatch::watch(int fd, steady_clock::time_point deadline, bool endsOnSignal) {
    stop();
    stopped_ = false;
    // The signals stay with the main thread, whose waits they must cut short.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    thread_ = std::thread([this, fd, deadline, endsOnSignal] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, signalLookInterval, [this] { return stopped_; })) {
            if (steady_clock::now() >= deadline ||
                (endsOnSignal && (SignalPipe::endRequested() || terminalClosed()))) {
                ::shutdown(fd, SHUT_RDWR);
                return;
            }
        }
    });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void CupsPrinter::DeadlineWatch::stop() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

CupsPrinter::CupsPrinter(std::optional<std::string> queue, std::span<const char* const> libraryFiles,
                         PrinterWait& wait)
    : queue_(std::move(queue)), libraryFiles_(libraryFiles), wait_(wait) {}

CupsPrinter::~CupsPrinter() {
    // A form that never reached its form feed is not printed half.
    if (jobId_ != 0) cancelJob();
    disconnect();
}

bool CupsPrinter::send(std::string_view bytes) {
    Exchange exchange{steady_clock::now() + exchangeLimit, &wait_, false, {}};
    const bool sent = sendWithin(exchange, bytes);
    watch_.stop();
    // The job is cancelled on the way out, by the destructor.
    if (exchange.programEnd) std::rethrow_exception(exchange.programEnd);
    // The watch cut the exchange short for a signal that the wait did not
    // see: the program ends now, not after the fault screen.
    if (!sent && SignalPipe::endRequested()) wait_.waitForPrinter(-1, 0, 0);
    return sent;
}

bool CupsPrinter::sendWithin(Exchange& exchange, std::string_view bytes) {
    if (jobId_ == 0) {
        if (!startJob(exchange)) return false;
    } else {
        attend(exchange);
    }
    if (!write(bytes)) return false;
    if (!bytes.empty() && bytes.back() == '\f') return finishJob();
    return true;
}

// The connection's waits from now on belong to this exchange.
void CupsPrinter::attend(Exchange& exchange) {
    cups_->httpSetTimeout(http_, waitSliceSeconds, keepWaiting, &exchange);
    watch_.watch(cups_->httpGetFd(http_), exchange.deadline, true);
}

bool CupsPrinter::startJob(Exchange& exchange) {
    if (queue_ && queue_->empty()) return false;  // "cups:" names no queue
    // A host without the library has no printer that is ready; it is looked
    // for again at the next form.
    if (cups_ == nullptr) cups_ = openLibrary(libraryFiles_);
    if (cups_ == nullptr) {
        fault_ =
            "twentyone: the order form could not be printed: the print spooler's library "
            "(libcups.so.2) cannot be loaded; install the Debian package libcups2";
        return false;
    }
    fault_.clear();
    http_ = connectToScheduler(*cups_, exchange);
    if (http_ == nullptr) return false;
    attend(exchange);
    const std::optional<std::string> destination = queue_ ? queue_ : defaultDestination(*cups_, http_);
    if (!destination || !takesJobs(*cups_, http_, *destination)) {
        disconnect();
        return false;
    }
    destination_ = *destination;
    jobId_ = cups_->cupsCreateJob(http_, destination_.c_str(), jobTitle, 0, nullptr);
    if (jobId_ == 0) {
        disconnect();
        return false;
    }
    if (cups_->cupsStartDocument(http_, destination_.c_str(), jobId_, jobTitle, CUPS_FORMAT_TEXT, 1) !=
        HTTP_STATUS_CONTINUE) {
        cancelJob();
        return false;
    }
    return true;
}

bool CupsPrinter::write(std::string_view bytes) {
    if (cups_->cupsWriteRequestData(http_, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE) return true;
    cancelJob();
    return false;
}

// The scheduler answers the whole document only now: a scheduler that went
// away while the lines were written shows here. The answer itself is looked
// at, since a wait that gave up leaves the last status as it was.
bool CupsPrinter::finishJob() {
    const bool ended = cups_->httpWrite2(http_, "", 0) >= 0;
    const IppMessage answer(ended ? cups_->cupsGetResponse(http_, "/") : nullptr, cups_->ippDelete);
    const bool printed =
        answer != nullptr && cups_->ippGetStatusCode(answer.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (!printed) {
        cancelJob();
        return false;
    }
    jobId_ = 0;
    disconnect();
    return true;
}

// The connection is in the middle of sending the document, so the cancel
// goes over a fresh one; a scheduler that has gone has nothing to cancel.
void CupsPrinter::cancelJob() {
    disconnect();
    const bool ending = SignalPipe::endRequested();
    Exchange exchange{
        steady_clock::now() + (ending ? cancelLimitWhenEnding : cancelLimit), nullptr, ending, {}};
    if (http_t* http = connectToScheduler(*cups_, exchange); http != nullptr) {
        DeadlineWatch watch;
        watch.watch(cups_->httpGetFd(http), exchange.deadline, !exchange.endedBefore);
        cups_->cupsCancelJob2(http, destination_.c_str(), jobId_, 0);
        watch.stop();
        cups_->httpClose(http);
    }
    jobId_ = 0;
}

void CupsPrinter::disconnect() {
    watch_.stop();
    if (http_ != nullptr) cups_->httpClose(http_);
    http_ = nullptr;
}

}  // namespace twentyone::platform
