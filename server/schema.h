// The tables of the server's database, the same for SQLite and PostgreSQL but for the kinds
// of the submission's number and bytes.
#pragma once

#include <string>
#include <vector>

#include "storage.h"

namespace powermix::server {

/// The statements that make the tables. `serialKind`: the kind of a rising number that the
/// database gives itself; `bytesKind`: the kind of raw bytes.
inline std::vector<std::string> SchemaStatements(const std::string& serialKind,
                                                 const std::string& bytesKind) {
    return {
        "CREATE TABLE competition (singleton INTEGER PRIMARY KEY CHECK (singleton = 1), "
        "name TEXT NOT NULL, deadline BIGINT, jury_code_sha256 TEXT NOT NULL, "
        "fixed_date TEXT, fixed_month TEXT, best_mix_allowed INTEGER)",
        "CREATE TABLE contestants (id TEXT PRIMARY KEY, code_hash TEXT NOT NULL)",
        "CREATE TABLE sessions (token_sha256 TEXT PRIMARY KEY, role TEXT NOT NULL, "
        "contestant_id TEXT NOT NULL, expires BIGINT NOT NULL)",
        "CREATE TABLE submissions (number " + serialKind +
            ", "
            "contestant_id TEXT NOT NULL REFERENCES contestants (id), received_at BIGINT NOT NULL, "
            "bytes " +
            bytesKind + " NOT NULL, record_json TEXT NOT NULL)",
        "CREATE INDEX submissions_of_contestant ON submissions (contestant_id, number)",
    };
}

/// The latest submission of each contestant received before the time bound as `bound`.
inline std::string LatestSubmissionsQuery(const std::string& bound) {
    return "SELECT s.number, s.contestant_id, s.received_at, s.bytes, s.record_json "
           "FROM submissions s WHERE s.number = (SELECT MAX(t.number) FROM submissions t "
           "WHERE t.contestant_id = s.contestant_id AND t.received_at < " +
           bound + ") ORDER BY s.contestant_id";
}

/// The competition's settings, bound as the parameters 1 to 3 of this statement.
constexpr const char* StoreSettingsStatement =
    "UPDATE competition SET fixed_date = $1, fixed_month = $2, best_mix_allowed = $3";
/// The columns that LoadCompetition reads, in this order.
constexpr const char* CompetitionColumns =
    "SELECT name, deadline, jury_code_sha256, fixed_date, fixed_month, best_mix_allowed "
    "FROM competition";

/// The code hash of one contestant, any: a competition's codes share their limits.
constexpr const char* AnyCodeHashQuery = "SELECT code_hash FROM contestants LIMIT 1";

inline const char* RoleName(Role role) {
    return role == Role::Jury ? "jury" : "contestant";
}
inline Role RoleOf(const std::string& name) {
    return name == "jury" ? Role::Jury : Role::Contestant;
}

}  // namespace powermix::server
