// Where the learner's history lives, and its file found, checked and made
// without SQLite's help where SQLite would make or follow what it should
// not.
//
// The state folder ($XDG_STATE_HOME, else $HOME/.local/state) is the user's:
// the links on the way to it and to the program's own folder in it are
// followed (a home under /var/home, a state folder kept elsewhere). Only the
// history's file itself must not be a link. A home or an $XDG_STATE_HOME
// that is not there is never made; below a home that is there, the
// convention's own .local/state is made (0700) when it is missing, as a new
// account has none.
//
// A new file is made aside under a name of this run's own, set up whole
// (schema, application_id, WAL), and then linked into place without
// replacing anything: a run that finds the file there opens it, and a run
// that loses the race to make it opens the winner's. No run ever removes a
// file it did not make.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/history/sqlite_library.h"

namespace twentyone::platform {

inline constexpr std::int32_t historyApplicationId = 0x54774331;  // "TwC1"
// Schema 1 kept each decision as finally taken; schema 2 keeps its first
// choice, what the player had in sight before it and the time it took.
inline constexpr int historySchemaVersion = 2;
inline constexpr int historyBusyTimeoutMs = 100;

// $XDG_STATE_HOME/twentyone/history.sqlite3, else under $HOME/.local/state;
// none when neither is set to a full path (relative ones are ignored).
std::optional<std::filesystem::path> historyPath(const char* xdgStateHome, const char* home);

// The folder of the history's file with every link on the way resolved.
struct HistoryFolder {
    enum class Outcome { found, missing, fault };
    Outcome outcome = Outcome::fault;
    std::filesystem::path resolved;
    std::string fault;  // why it cannot be used, for "the history at FILE: ..."
};
// make: the program's folder is made (0700) when its state folder is there.
HistoryFolder findHistoryFolder(const std::filesystem::path& folder, bool make);

// What the header of an existing file says, read without SQLite.
enum class HistoryFileCheck {
    empty,
    ours,
    notADatabase,
    anotherProgramsDatabase,
    newerSchema,
    symbolicLink,
    unreadable
};
struct HistoryFileHeader {
    HistoryFileCheck check = HistoryFileCheck::unreadable;
    int userVersion = 0;
    int error = 0;  // the errno when unreadable
};
HistoryFileHeader checkHistoryFile(const std::filesystem::path& file);
// Why a file of ours at a schema newer than this program's is not used,
// whether its header or SQLite read the schema.
std::string newerSchemaReason(std::int64_t schema);
// Why the check refuses the file, or nullopt when it is ours (or empty).
std::optional<std::string> refusalOf(const HistoryFileHeader& header);

// Brings a database of this program at an older schema (0: nothing in it
// yet) up to the current one, in one transaction, keeping every row; the
// reason on failure, empty on success, and then nothing of it changed.
std::string upgradeHistorySchema(const SqliteLibrary& sql, sqlite3* database);

// Makes the file when it is not there yet (or another run makes it first);
// the reason it could not, or "".
std::string makeHistoryFile(const SqliteLibrary& sql, const std::filesystem::path& file);

}  // namespace twentyone::platform
