// Reading the learner's history back: every run and its decisions, for the
// progress chart, the line after the report and the drills. The file is
// opened read-only and only once its header says it is ours, so a reading
// writes nothing into a file and makes nothing beside one that is not ours.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "console/devices.h"

namespace twentyone::platform {

struct HistoryReading {
    enum class Outcome { read, noFile, fault };
    Outcome outcome = Outcome::fault;
    std::vector<PastRun> runs;  // by run number, each run's decisions in the order taken
    std::string fault;          // why it could not be read, for "the history at FILE: ..."
};

// A file that is there but empty (made, nothing kept yet) reads as no runs.
HistoryReading readHistory(const std::filesystem::path& file);

}  // namespace twentyone::platform
