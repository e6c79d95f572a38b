#include "rules/chart_cell.h"

#include "rules/hand_totals.h"

namespace twentyone {

ChartCell chartCellOf(const LoggedDecision& decision) {
    const bool soft = decision.softTotal != decision.hardTotal && decision.softTotal <= twentyOne;
    return {soft, soft ? decision.softTotal : decision.hardTotal, decision.dealerCard};
}

void addDecision(CellRecords& records, const LoggedDecision& decision) {
    CellRecord& record = records[chartCellOf(decision)];
    record.decisions += 1;
    if (decision.choseHit != decision.correctWasHit) record.mistakes += 1;
}

CellRecords cellRecordsOf(const std::vector<PastRun>& runs) {
    CellRecords records;
    for (const PastRun& run : runs) {
        for (const LoggedDecision& decision : run.decisions) addDecision(records, decision);
    }
    return records;
}

}  // namespace twentyone
