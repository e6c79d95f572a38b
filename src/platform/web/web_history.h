// The learner's history kept in the page's storage (the host's
// localStorage, one text line a decision): each decision is appended the
// moment it is taken, so a reload or a closed tab loses none of them, and
// the runs before come back from it for the report after the verdict and
// the drill. A browser that refuses to keep it costs the history alone; the
// page says so and the game plays on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/decision_log.h"

namespace twentyone::platform {

class WebHistory final : public DecisionLog {
public:
    explicit WebHistory(bool drill) : drill_(drill) {}
    // The run takes the number after the history's last at its first
    // decision (rules/decision_records.h, runNumberFor).
    void keep(const Decision& decision) override;
    std::vector<PastRun> pastRuns() override;

private:
    bool drill_;
    std::int64_t run_ = 0;
};

// The text of the page's storage, or of the file chosen to load.
std::string storedHistoryText();
std::string uploadedText();

// Puts the runs in place of the page's history; false when the browser
// refused, and then the history is as it was.
bool replaceStoredHistory(const std::vector<PastRun>& runs);

}  // namespace twentyone::platform
