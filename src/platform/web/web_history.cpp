#include "platform/web/web_history.h"

#include "platform/web/web_host.h"
#include "rules/decision_records.h"

namespace twentyone::platform {
namespace {

// Asks for the length first, then copies; a text that grew in between is
// asked for again.
std::string textFrom(int (*read)(char*, int)) {
    std::string text;
    for (;;) {
        const int length = read(text.data(), static_cast<int>(text.size()));
        if (length <= static_cast<int>(text.size())) {
            text.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
            return text;
        }
        text.resize(static_cast<std::size_t>(length));
    }
}

}  // namespace

std::string storedHistoryText() { return textFrom(web_history_read); }
std::string uploadedText() { return textFrom(web_upload_read); }

void WebHistory::keep(const Decision& decision) {
    run_ = runNumberFor(pastRuns(), run_);
    const std::string line = decisionRecord(run_, drill_, decision);
    web_history_append(line.data(), static_cast<int>(line.size()));
}

std::vector<PastRun> WebHistory::pastRuns() { return pastRunsOf(storedHistoryText()); }

bool replaceStoredHistory(const std::vector<PastRun>& runs) {
    const std::string text = decisionRecords(runs);
    return web_history_replace(text.data(), static_cast<int>(text.size())) == 1;
}

}  // namespace twentyone::platform
