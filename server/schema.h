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

/// The sessions of every role: a database of rounds only has them as well.
constexpr const char* SessionsTable =
    "CREATE TABLE IF NOT EXISTS sessions (token_sha256 TEXT PRIMARY KEY, role TEXT NOT NULL, "
    "contestant_id TEXT NOT NULL, expires BIGINT NOT NULL)";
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
        SessionsTable,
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

/// The tables of teachers and their rounds, made in any database (with a competition or
/// without) that a server or add-teacher opens. A round's students and submissions are
/// deleted with it, so nothing of a student outlives the round.
inline std::vector<std::string> RoundSchemaStatements(const std::string& serialKind,
                                                      const std::string& bytesKind) {
    return {
        SessionsTable,
        LiveMarksTable,
        "CREATE TABLE IF NOT EXISTS teachers (name TEXT PRIMARY KEY, code_hash TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS rounds (id TEXT PRIMARY KEY, join_code TEXT NOT NULL UNIQUE, "
        "teacher TEXT NOT NULL REFERENCES teachers (name), name TEXT NOT NULL, month TEXT, "
        "date TEXT, best_mixes INTEGER NOT NULL, opens_at BIGINT NOT NULL, "
        "closes_at BIGINT NOT NULL, show_best INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS rounds_of_teacher ON rounds (teacher, opens_at)",
        "CREATE INDEX IF NOT EXISTS rounds_by_close ON rounds (closes_at)",
        "CREATE TABLE IF NOT EXISTS round_students (key TEXT PRIMARY KEY, "
        "round_id TEXT NOT NULL REFERENCES rounds (id), nickname TEXT NOT NULL, "
        "nickname_key TEXT NOT NULL, UNIQUE (round_id, nickname_key))",
        "CREATE TABLE IF NOT EXISTS round_submissions (number " + serialKind +
            ", student_key TEXT NOT NULL REFERENCES round_students (key), "
            "received_at BIGINT NOT NULL, bytes " +
            bytesKind +
            " NOT NULL, record_json TEXT NOT NULL, idempotency_key TEXT, "
            "UNIQUE (student_key, idempotency_key))",
        "CREATE INDEX IF NOT EXISTS round_submissions_of_student ON round_submissions "
        "(student_key, number)",
    };
}

inline const char* RoleName(Role role) {
    switch (role) {
        case Role::Jury:
            return "jury";
        case Role::Teacher:
            return "teacher";
        case Role::Student:
            return "student";
        case Role::Contestant:
            break;
    }
    return "contestant";
}
inline Role RoleOf(const std::string& name) {
    for (Role role : {Role::Jury, Role::Teacher, Role::Student}) {
        if (name == RoleName(role)) {
            return role;
        }
    }
    return Role::Contestant;
}

}  // namespace powermix::server
