// Reading the learner's history back: every run and its decisions, for the
// progress chart, the line after the report and the drills.
//
// A reader writes nothing and leaves nothing behind, and needs no right to
// write: the file is opened read-only and only once its header says it is
// ours. When no -wal lies beside it (no run is writing it, and the last one
// put everything into the file itself) it is read as immutable, so SQLite
// makes no -wal or -shm; when a run is writing, its -wal and -shm are there
// and are read with it, its last decisions included.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/history/sqlite_library.h"
#include "rules/decision.h"

namespace twentyone::platform {

struct HistoryReading {
    enum class Outcome { read, noFile, fault };
    Outcome outcome = Outcome::fault;
    std::vector<PastRun> runs;  // by run number, each run's decisions in the order taken
    std::string fault;          // why it could not be read, for "the history at FILE: ..."
};

// A file that is there but empty (made, nothing kept yet) reads as no runs;
// so does a file of ours at schema 0. A file of schema 1 is read as it is,
// each decision's choice its first (history_file.h).
HistoryReading readHistory(const std::filesystem::path& file);

// The same through a connection already open on a history of ours (the
// writer's own): no second connection, no file opened.
HistoryReading readHistoryOn(const SqliteLibrary& sql, sqlite3* database,
                             const std::filesystem::path& folder);

}  // namespace twentyone::platform
