// The tables of the server's database, the same for SQLite and PostgreSQL but for the kinds
// of the submission's number and bytes.
#pragma once

#include <string>
#include <vector>

#include "statements.h"
#include "storage.h"

namespace powermix::server {

/// The page's names of submissions, kept so that a submission sent again is kept once. Made
/// also in a database of an earlier version when a server starts on it.
constexpr const char* SubmissionKeysTable =
    "CREATE TABLE IF NOT EXISTS submission_keys (contestant_id TEXT NOT NULL, "
    "idempotency_key TEXT NOT NULL, number BIGINT NOT NULL REFERENCES submissions (number), "
    "PRIMARY KEY (contestant_id, idempotency_key))";

/// The live marks of the ranking and of whatever else a page polls. Made also in a database
/// of an earlier version when a server starts on it.
constexpr const char* LiveMarksTable =
    "CREATE TABLE IF NOT EXISTS live_marks (name TEXT PRIMARY KEY, mark BIGINT NOT NULL)";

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
        SubmissionKeysTable,
        LiveMarksTable,
    };
}

inline const char* RoleName(Role role) {
    return role == Role::Jury ? "jury" : "contestant";
}
inline Role RoleOf(const std::string& name) {
    return name == "jury" ? Role::Jury : Role::Contestant;
}

}  // namespace powermix::server
