#include "rules/chart_cell.h"

#include "rules/hand_totals.h"

namespace twentyone {

ChartCell chartCellOf(const Decision& decision) {
    const bool soft = decision.softTotal != decision.hardTotal && decision.softTotal <= twentyOne;
    return {soft, soft ? decision.softTotal : decision.hardTotal, decision.dealerCard};
}

void addDecision(CellRecords& records, const Decision& decision) {
    CellRecord& record = records[chartCellOf(decision)];
    record.decisions += 1;
    if (!knewIt(decision)) record.mistakes += 1;
}

CellRecords cellRecordsOf(const std::vector<PastRun>& runs) {
    CellRecords records;
    for (const PastRun& run : runs) {
        for (const Decision& decision : run.decisions) addDecision(records, decision);
    }
    return records;
}

}  // namespace twentyone
