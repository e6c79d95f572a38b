#include "rules/decision_records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>

namespace twentyone {
namespace {

// run drill hard soft dealer correct first taken aids shown chart warned
// changed ms decidedAt; a choice is 0 hit, 1 stand.
constexpr std::size_t fieldCount = 15;

int choiceNumber(Choice choice) { return choice == Choice::stand ? 1 : 0; }

std::optional<std::array<std::int64_t, fieldCount>> fieldsOf(std::string_view line) {
    std::array<std::int64_t, fieldCount> fields{};
    const char* at = line.data();
    const char* end = line.data() + line.size();
    for (std::size_t i = 0; i < fieldCount; ++i) {
        if (i > 0 && (at == end || *at++ != ' ')) return std::nullopt;
        const auto [next, error] = std::from_chars(at, end, fields[i]);
        if (error != std::errc{}) return std::nullopt;
        at = next;
    }
    if (at != end) return std::nullopt;
    return fields;
}

bool flag(std::int64_t field) { return field == 1; }

bool plausible(const std::array<std::int64_t, fieldCount>& f) {
    const auto isFlag = [](std::int64_t field) { return field == 0 || field == 1; };
    return f[0] > 0 && isFlag(f[1]) && f[2] >= 2 && f[2] <= 21 && f[3] >= f[2] && f[3] <= 31 && f[4] >= 1 &&
           f[4] <= 10 && std::all_of(f.begin() + 5, f.begin() + 13, isFlag) && f[13] >= 0 &&
           f[13] <= 2147483647 && f[14] >= 0;
}

Decision decisionOf(const std::array<std::int64_t, fieldCount>& f) {
    Decision decision;
    decision.hardTotal = static_cast<int>(f[2]);
    decision.softTotal = static_cast<int>(f[3]);
    decision.dealerCard = static_cast<int>(f[4]);
    decision.correct = flag(f[5]) ? Choice::stand : Choice::hit;
    decision.first = flag(f[6]) ? Choice::stand : Choice::hit;
    decision.taken = flag(f[7]) ? Choice::stand : Choice::hit;
    if (flag(f[8]))
        decision.aids =
            ChoiceAids{flag(f[9]), flag(f[10]), flag(f[11]), flag(f[12]), static_cast<int>(f[13])};
    decision.decidedAt = f[14];
    return decision;
}

}  // namespace

std::int64_t runNumberFor(const std::vector<PastRun>& runs, std::int64_t current) {
    const std::int64_t last = runs.empty() ? 0 : runs.back().number;
    return current > 0 && current >= last ? current : last + 1;
}

std::string decisionRecord(std::int64_t run, bool drill, const Decision& decision) {
    const ChoiceAids aids = decision.aids.value_or(ChoiceAids{});
    const std::array<std::int64_t, fieldCount> fields{run,
                                                      drill ? 1 : 0,
                                                      decision.hardTotal,
                                                      decision.softTotal,
                                                      decision.dealerCard,
                                                      choiceNumber(decision.correct),
                                                      choiceNumber(decision.first),
                                                      choiceNumber(decision.taken),
                                                      decision.aids ? 1 : 0,
                                                      aids.answerShown ? 1 : 0,
                                                      aids.chartOpened ? 1 : 0,
                                                      aids.warningShown ? 1 : 0,
                                                      aids.warningChanged ? 1 : 0,
                                                      aids.msToChoose,
                                                      decision.decidedAt};
    std::string line;
    for (const std::int64_t field : fields) line += (line.empty() ? "" : " ") + std::to_string(field);
    return line + "\n";
}

std::string decisionRecords(const std::vector<PastRun>& runs) {
    std::string text;
    for (const PastRun& run : runs)
        for (const Decision& decision : run.decisions)
            text += decisionRecord(run.number, run.drill, decision);
    return text;
}

std::vector<PastRun> pastRunsOf(std::string_view records) {
    std::map<std::int64_t, PastRun> runs;
    while (!records.empty()) {
        const std::size_t end = std::min(records.find('\n'), records.size());
        const auto fields = fieldsOf(records.substr(0, end));
        records.remove_prefix(std::min(end + 1, records.size()));
        if (!fields || !plausible(*fields)) continue;
        PastRun& run = runs[(*fields)[0]];
        run.number = (*fields)[0];
        run.drill = run.drill || flag((*fields)[1]);
        run.decisions.push_back(decisionOf(*fields));
    }
    std::vector<PastRun> ordered;
    for (auto& [number, run] : runs) ordered.push_back(std::move(run));
    return ordered;
}

}  // namespace twentyone
