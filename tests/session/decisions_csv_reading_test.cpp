#include "session/decisions_csv_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/first_choice.h"
#include "session/progress_report.h"

namespace twentyone {
namespace {

const std::string csvHeader = "run,time,cell,first,correct,knew\n";

std::vector<PastRun> sampleRuns() {
    ChoiceAids shown;
    shown.answerShown = true;
    ChoiceAids chart;
    chart.chartOpened = true;
    chart.msToChoose = 900;
    return {{3,
             true,
             {{16, 16, 10, Choice::hit, Choice::stand, Choice::hit, chart, 1766000000},
              {8, 18, 1, Choice::stand, Choice::stand, Choice::stand, shown, 1766000061}}},
            {5, false, {{12, 12, 4, Choice::stand, Choice::stand, Choice::stand, std::nullopt, 0}}}};
}

// What the file says of each decision comes back as it was written: the
// same file again, run by run.
TEST(DecisionsCsvReading, ReadsBackWhatTheCsvWrote) {
    const std::string csv = decisionsCsv(firstChoicesOf(sampleRuns()));
    const DecisionsCsvReading reading = readDecisionsCsv(csv);
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.runs.size(), 2u);
    EXPECT_EQ(reading.runs[0].number, 3);
    EXPECT_EQ(reading.runs[1].decisions[0].dealerCard, 4);
    EXPECT_EQ(decisionsCsv(firstChoicesOf(reading.runs)), csv);
    // A file saved again with CR LF line ends and a blank line at its end.
    std::string crlf;
    for (const char c : csv) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(decisionsCsv(firstChoicesOf(readDecisionsCsv(crlf + "\r\n").runs)), csv);
    // A history without a decision is its header alone.
    const DecisionsCsvReading empty = readDecisionsCsv(csvHeader);
    EXPECT_EQ(empty.error, "");
    EXPECT_TRUE(empty.runs.empty());
}

// A file that is not the decisions' CSV is refused whole, with the line and
// what is wrong with it.
TEST(DecisionsCsvReading, RefusesAMalformedFileWholeWithItsLine) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "the file is empty"},
        {"name,score\n1,2\n", "line 1: the first line must be \"run,time,cell,first,correct,knew\""},
        {csvHeader + "1,,hard 16 v 10,hit,hit\n", "line 2: a decision has 6 fields, not 5"},
        {csvHeader + "1,,hard 16 v 10,hit,hit,1,\n", "line 2: a decision has 6 fields, not 7"},
        {csvHeader + "0,,hard 16 v 10,hit,hit,1\n", "line 2: the run \"0\" is not a number from 1 up"},
        {csvHeader + "x1,,hard 16 v 10,hit,hit,1\n", "line 2: the run \"x1\" is not a number from 1 up"},
        {csvHeader + "1,2025-02-30T10:00:00Z,hard 16 v 10,hit,hit,1\n",
         "line 2: the time \"2025-02-30T10:00:00Z\" is not of the form 2024-05-01T13:04:05Z"},
        {csvHeader + "1,yesterday,hard 16 v 10,hit,hit,1\n",
         "line 2: the time \"yesterday\" is not of the form 2024-05-01T13:04:05Z"},
        {csvHeader + "1,,hard 22 v 10,hit,hit,1\n",
         "line 2: the cell \"hard 22 v 10\" is not a chart's cell"},
        {csvHeader + "1,,soft 11 v 10,hit,hit,1\n",
         "line 2: the cell \"soft 11 v 10\" is not a chart's cell"},
        {csvHeader + "1,,hard 16 v 11,hit,hit,1\n",
         "line 2: the cell \"hard 16 v 11\" is not a chart's cell"},
        {csvHeader + "1,,hard 16 to 10,hit,hit,1\n",
         "line 2: the cell \"hard 16 to 10\" is not a chart's cell"},
        {csvHeader + "1,,hard 16 v 10,double,hit,1\n", "line 2: the choices must be hit or stand"},
        {csvHeader + "1,,hard 16 v 10,hit,hit,yes\n", "line 2: knew must be 1 or 0"},
        {csvHeader + "1,,hard 16 v 10,stand,hit,1\n", "line 2: a wrong first choice cannot be known"},
        {csvHeader + "1,,hard 16 v 10,hit,hit,1\n" + csvHeader,
         "line 3: the run \"run\" is not a number from 1 up"},
    };
    for (const auto& c : cases) {
        const DecisionsCsvReading reading = readDecisionsCsv(c.text);
        EXPECT_EQ(reading.error, c.error) << c.text;
        EXPECT_TRUE(reading.runs.empty()) << c.text;
    }
}

}  // namespace
}  // namespace twentyone
