#include "platform/cups_printer.h"

#include <cups/cups.h>

#include <memory>

namespace twentyone::platform {

namespace {

// How long one exchange with the scheduler may take: connecting, an answer,
// room to write. A scheduler that does not answer within it is not ready.
constexpr int connectTimeoutMilliseconds = 3000;
constexpr double answerTimeoutSeconds = 2.0;
// A cancel comes after a fault that may have been this very wait.
constexpr double cancelAnswerTimeoutSeconds = 1.0;

constexpr const char* jobTitle = "Order form";

// The spooler's way of waiting longer is to ask again; a printer that must
// answer within the timeout never does.
int giveUp(http_t*, void*) { return 0; }

// No password is asked for on the terminal: a scheduler that wants one
// refuses the job like any other.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

http_t* connectToScheduler(double timeoutSeconds = answerTimeoutSeconds) {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                connectTimeoutMilliseconds, nullptr);
    if (http != nullptr) httpSetTimeout(http, timeoutSeconds, giveUp, nullptr);
    return http;
}

struct IppDeleter {
    void operator()(ipp_t* message) const { ippDelete(message); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

struct DestinationDeleter {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};

// One request on the connection, so that it is answered within the timeout
// or not at all: the library's own look-ups open connections of their own
// that wait for a minute.
IppMessage ask(http_t* http, ipp_t* request) {
    IppMessage answer(cupsDoRequest(http, request, "/"));
    if (answer != nullptr && ippGetStatusCode(answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) answer.reset();
    return answer;
}

// The user's default destination (lpoptions, LPDEST, PRINTER, then the
// scheduler's own), once the scheduler has been seen to answer.
std::optional<std::string> defaultDestination(http_t* http) {
    if (!ask(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT)) && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        return std::nullopt;
    }
    const std::unique_ptr<cups_dest_t, DestinationDeleter> destination(
        cupsGetNamedDest(http, nullptr, nullptr));
    if (destination == nullptr) return std::nullopt;
    return destination->name;
}

// A queue that is stopped holds the job without failing any call, and one
// that rejects jobs refuses it only after the job is set up: both are seen
// here, before anything is sent.
bool takesJobs(http_t* http, const std::string& queue) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    const IppMessage answer = ask(http, request);
    if (answer == nullptr) return false;
    ipp_attribute_t* state = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting = ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    return state != nullptr && ippGetInteger(state, 0) != IPP_PSTATE_STOPPED && accepting != nullptr &&
           ippGetBoolean(accepting, 0) != 0;
}

}  // namespace

CupsPrinter::CupsPrinter(std::optional<std::string> queue) : queue_(std::move(queue)) {
    cupsSetPasswordCB2(noPassword, nullptr);
}

CupsPrinter::~CupsPrinter() {
    // A form that never reached its form feed is not printed half.
    if (jobId_ != 0) cancelJob();
    disconnect();
}

bool CupsPrinter::send(std::string_view bytes) {
    if (jobId_ == 0 && !startJob()) return false;
    if (!write(bytes)) return false;
    if (!bytes.empty() && bytes.back() == '\f') return finishJob();
    return true;
}

bool CupsPrinter::startJob() {
    if (queue_ && queue_->empty()) return false;  // "cups:" names no queue
    http_ = connectToScheduler();
    if (http_ == nullptr) return false;
    const std::optional<std::string> destination = queue_ ? queue_ : defaultDestination(http_);
    if (!destination || !takesJobs(http_, *destination)) {
        disconnect();
        return false;
    }
    destination_ = *destination;
    jobId_ = cupsCreateJob(http_, destination_.c_str(), jobTitle, 0, nullptr);
    if (jobId_ == 0) {
        disconnect();
        return false;
    }
    if (cupsStartDocument(http_, destination_.c_str(), jobId_, jobTitle, CUPS_FORMAT_TEXT, 1) !=
        HTTP_STATUS_CONTINUE) {
        cancelJob();
        return false;
    }
    return true;
}

bool CupsPrinter::write(std::string_view bytes) {
    if (cupsWriteRequestData(http_, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE) return true;
    cancelJob();
    return false;
}

// The scheduler answers the whole document only now: a scheduler that went
// away while the lines were written shows here. The answer itself is looked
// at, since a wait that gave up leaves the last status as it was.
bool CupsPrinter::finishJob() {
    const bool ended = httpWrite2(http_, "", 0) >= 0;
    const IppMessage answer(ended ? cupsGetResponse(http_, "/") : nullptr);
    const bool printed = answer != nullptr && ippGetStatusCode(answer.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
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
    if (http_t* http = connectToScheduler(cancelAnswerTimeoutSeconds); http != nullptr) {
        cupsCancelJob2(http, destination_.c_str(), jobId_, 0);
        httpClose(http);
    }
    jobId_ = 0;
}

void CupsPrinter::disconnect() {
    if (http_ != nullptr) httpClose(http_);
    http_ = nullptr;
}

}  // namespace twentyone::platform
