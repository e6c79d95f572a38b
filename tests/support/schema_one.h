// A history as a program of schema 1 left it: its tables exactly, two runs
// (the second a drill) and three decisions, each kept as finally taken.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace twentyone {

// The history's application_id ("TwC1"), as every schema has it.
inline constexpr int schemaOneApplicationId = 0x54774331;

inline bool makeSchemaOneHistory(const std::filesystem::path& file, const std::string& more = "") {
    std::filesystem::create_directories(file.parent_path());
    const std::string sql =
        "PRAGMA application_id = " + std::to_string(schemaOneApplicationId) +
        "; PRAGMA user_version = 1;"
        "CREATE TABLE runs(run INTEGER PRIMARY KEY AUTOINCREMENT, started_at INTEGER,"
        " drill INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE decisions(id INTEGER PRIMARY KEY, run INTEGER NOT NULL REFERENCES runs,"
        " decided_at INTEGER, hard_total INTEGER, soft_total INTEGER, dealer_card INTEGER,"
        " correct_choice TEXT CHECK(correct_choice IN ('hit','stand')),"
        " choice TEXT CHECK(choice IN ('hit','stand')));"
        "INSERT INTO runs(started_at, drill) VALUES(1600000000, 0), (1600000100, 1);"
        "INSERT INTO decisions(run, decided_at, hard_total, soft_total, dealer_card, correct_choice, choice)"
        " VALUES(1, 1600000001, 16, 16, 10, 'hit', 'stand'), (1, 1600000002, 12, 12, 4, 'stand', 'stand'),"
        " (2, 1600000101, 8, 18, 1, 'hit', 'hit');"
        "PRAGMA journal_mode = WAL;" +
        more;
    sqlite3* database = nullptr;
    const bool made = sqlite3_open(file.c_str(), &database) == SQLITE_OK &&
                      sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(database);
    return made;
}

}  // namespace twentyone
