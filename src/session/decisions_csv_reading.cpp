#include "session/decisions_csv_reading.h"

#include <charconv>
#include <chrono>
#include <map>
#include <optional>

#include "rules/card.h"

namespace twentyone {
namespace {

constexpr std::string_view header = "run,time,cell,first,correct,knew";

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

// A whole number from low to high, and nothing else in the text.
std::optional<std::int64_t> numberIn(std::string_view text, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// "2024-05-01T13:04:05Z" as seconds since 1970; 0 for "" (a time unknown).
std::optional<std::int64_t> timeOf(std::string_view text) {
    if (text.empty()) return 0;
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const auto year = numberIn(text.substr(0, 4), 1970, 9999);
    const auto month = numberIn(text.substr(5, 2), 1, 12);
    const auto day = numberIn(text.substr(8, 2), 1, 31);
    const auto hour = numberIn(text.substr(11, 2), 0, 23);
    const auto minute = numberIn(text.substr(14, 2), 0, 59);
    const auto second = numberIn(text.substr(17, 2), 0, 59);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(*year)},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) return std::nullopt;
    const auto days = std::chrono::sys_days{date}.time_since_epoch().count();
    return static_cast<std::int64_t>(days) * 86400 + *hour * 3600 + *minute * 60 + *second;
}

// "hard 16 v 10", "soft 18 v A": the decision's totals and dealer's card.
bool readCell(std::string_view text, Decision& decision) {
    const bool soft = text.starts_with("soft ");
    if (!soft && !text.starts_with("hard ")) return false;
    text.remove_prefix(5);
    const std::size_t versus = text.find(" v ");
    if (versus == std::string_view::npos) return false;
    const auto total = numberIn(text.substr(0, versus), soft ? 12 : 2, 21);
    const std::string_view dealer = text.substr(versus + 3);
    const auto card = dealer == "A" ? std::optional<std::int64_t>{acePoints} : numberIn(dealer, 2, 10);
    if (!total || !card) return false;
    decision.softTotal = static_cast<int>(*total);
    decision.hardTotal = static_cast<int>(soft ? *total - 10 : *total);
    decision.dealerCard = static_cast<int>(*card);
    return true;
}

std::optional<Choice> choiceOf(std::string_view word) {
    if (word == "hit") return Choice::hit;
    if (word == "stand") return Choice::stand;
    return std::nullopt;
}

// The line's run number and decision, or why it is not one.
std::string readLine(std::string_view line, std::int64_t& run, Decision& decision) {
    const std::vector<std::string_view> fields = fieldsOf(line);
    if (fields.size() != 6) return "a decision has 6 fields, not " + std::to_string(fields.size());
    const auto number = numberIn(fields[0], 1, INT64_MAX);
    if (!number) return "the run \"" + std::string(fields[0]) + "\" is not a number from 1 up";
    const auto time = timeOf(fields[1]);
    if (!time) return "the time \"" + std::string(fields[1]) + "\" is not of the form 2024-05-01T13:04:05Z";
    if (!readCell(fields[2], decision))
        return "the cell \"" + std::string(fields[2]) + "\" is not a chart's cell";
    const auto first = choiceOf(fields[3]);
    const auto correct = choiceOf(fields[4]);
    if (!first || !correct) return "the choices must be hit or stand";
    if (fields[5] != "0" && fields[5] != "1") return "knew must be 1 or 0";
    const bool knew = fields[5] == "1";
    if (knew && *first != *correct) return "a wrong first choice cannot be known";
    run = *number;
    decision.decidedAt = *time;
    decision.first = decision.taken = *first;
    decision.correct = *correct;
    // The one way the right first choice is not known: the answer was shown.
    if (!knew && *first == *correct) {
        decision.aids = ChoiceAids{};
        decision.aids->answerShown = true;
    }
    return "";
}

}  // namespace

DecisionsCsvReading readDecisionsCsv(std::string_view text) {
    std::map<std::int64_t, PastRun> runs;
    bool headerRead = false;
    for (int lineNumber = 1; !text.empty(); ++lineNumber) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (!headerRead) {
            if (line != header) return {{}, where + "the first line must be \"" + std::string(header) + "\""};
            headerRead = true;
            continue;
        }
        std::int64_t number = 0;
        Decision decision;
        if (const std::string fault = readLine(line, number, decision); !fault.empty())
            return {{}, where + fault};
        PastRun& run = runs[number];
        run.number = number;
        run.decisions.push_back(decision);
    }
    if (!headerRead) return {{}, "the file is empty"};
    DecisionsCsvReading reading;
    for (auto& [number, run] : runs) reading.runs.push_back(std::move(run));
    return reading;
}

}  // namespace twentyone
