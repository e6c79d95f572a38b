// Where the decisions of ordinary play go as they are taken, and where the
// runs before come back from: the learner's history on the host, or nowhere.
// main.cpp hands it to the session; the host's history implements it.
#pragma once

#include <vector>

#include "rules/decision.h"

namespace twentyone {

class DecisionLog {
public:
    virtual ~DecisionLog() = default;
    virtual void keep(const Decision& decision) = 0;
    // The runs the history holds now, in the order they began (this run's
    // own decisions among them once written); none without a history.
    virtual std::vector<PastRun> pastRuns() = 0;
};

// Keeps nothing: the tests, and runs without a history.
class NoDecisionLog final : public DecisionLog {
public:
    void keep(const Decision&) override {}
    std::vector<PastRun> pastRuns() override { return {}; }
};

}  // namespace twentyone
