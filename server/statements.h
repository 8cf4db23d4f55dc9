// The statements that SQLite and PostgreSQL both run, written once: parameters are $1, $2…
// in the order they first appear, which SQLite binds by the same numbers.
#pragma once

#include <string>

namespace powermix::server {

/// The columns that LoadCompetition reads, in this order.
constexpr const char* CompetitionColumns =
    "SELECT name, deadline, jury_code_sha256, fixed_date, fixed_month, best_mix_allowed "
    "FROM competition";
/// The competition's settings, bound as the parameters 1 to 3 of this statement.
constexpr const char* StoreSettingsStatement =
    "UPDATE competition SET fixed_date = $1, fixed_month = $2, best_mix_allowed = $3";

constexpr const char* InsertContestant = "INSERT INTO contestants (id, code_hash) VALUES ($1, $2)";
constexpr const char* CodeHashQuery = "SELECT code_hash FROM contestants WHERE id = $1";
/// The code hash of one contestant, any: a competition's codes share their limits.
constexpr const char* AnyCodeHashQuery = "SELECT code_hash FROM contestants LIMIT 1";

constexpr const char* InsertSession =
    "INSERT INTO sessions (token_sha256, role, contestant_id, expires) VALUES ($1, $2, $3, $4)";
/// A session lives until the second of its expiry ($2: now), and from then on is deleted.
constexpr const char* FindSessionQuery =
    "SELECT role, contestant_id, expires FROM sessions WHERE token_sha256 = $1 AND expires > $2";
constexpr const char* RemoveExpiredSessionsStatement =
    "DELETE FROM sessions WHERE NOT expires > $1";
constexpr const char* RemoveSessionStatement = "DELETE FROM sessions WHERE token_sha256 = $1";

constexpr const char* InsertSubmission =
    "INSERT INTO submissions (contestant_id, received_at, bytes, record_json) "
    "VALUES ($1, $2, $3, $4) RETURNING number";
constexpr const char* SubmissionsOfQuery =
    "SELECT number, received_at, record_json FROM submissions WHERE contestant_id = $1 "
    "ORDER BY number";
constexpr const char* InsertSubmissionKey =
    "INSERT INTO submission_keys (contestant_id, idempotency_key, number) VALUES ($1, $2, $3)";
constexpr const char* SubmissionWithKeyQuery =
    "SELECT s.number, s.received_at, s.record_json FROM submission_keys k "
    "JOIN submissions s ON s.number = k.number WHERE k.contestant_id = $1 AND k.idempotency_key = "
    "$2";

/// Raises the live mark named $1 by one, making it (at 1) the first time.
constexpr const char* RaiseLiveMarkStatement =
    "INSERT INTO live_marks (name, mark) VALUES ($1, 1) "
    "ON CONFLICT (name) DO UPDATE SET mark = live_marks.mark + 1";
constexpr const char* LiveMarkQuery = "SELECT mark FROM live_marks WHERE name = $1";

/// The latest submission of each contestant received before the time bound as $1.
constexpr const char* LatestSubmissionsQuery =
    "SELECT s.number, s.contestant_id, s.received_at, s.bytes, s.record_json "
    "FROM submissions s WHERE s.number = (SELECT MAX(t.number) FROM submissions t "
    "WHERE t.contestant_id = s.contestant_id AND t.received_at < $1) ORDER BY s.contestant_id";

constexpr const char* InsertTeacher = "INSERT INTO teachers (name, code_hash) VALUES ($1, $2)";
constexpr const char* TeacherCodeHashQuery = "SELECT code_hash FROM teachers WHERE name = $1";
constexpr const char* AnyTeacherQuery = "SELECT 1 FROM teachers LIMIT 1";

/// The columns that a Round is read from, in this order.
#define POWERMIX_ROUND_COLUMNS                                                            \
    "SELECT id, join_code, teacher, name, month, date, best_mixes, opens_at, closes_at, " \
    "show_best FROM rounds "
/// A round; the month and date are empty for a day each student chooses.
constexpr const char* InsertRound =
    "INSERT INTO rounds (id, join_code, teacher, name, month, date, best_mixes, opens_at, "
    "closes_at, show_best) VALUES ($1, $2, $3, $4, NULLIF($5, ''), NULLIF($6, ''), $7, $8, $9, "
    "$10)";
constexpr const char* FindRoundQuery = POWERMIX_ROUND_COLUMNS "WHERE id = $1";
constexpr const char* RoundOfJoinCodeQuery = POWERMIX_ROUND_COLUMNS "WHERE join_code = $1";
constexpr const char* RoundsOfQuery =
    POWERMIX_ROUND_COLUMNS "WHERE teacher = $1 ORDER BY opens_at DESC, id";
#undef POWERMIX_ROUND_COLUMNS
constexpr const char* CloseRoundStatement =
    "UPDATE rounds SET closes_at = $1 WHERE id = $2 AND closes_at > $1";
constexpr const char* ShowBestStatement = "UPDATE rounds SET show_best = 1 WHERE id = $1";
constexpr const char* RoundsClosedBeforeQuery = "SELECT id FROM rounds WHERE closes_at < $1";

/// A round deleted, in this order: what refers to a row goes before it.
constexpr const char* DeleteRoundStatements[] = {
    "DELETE FROM sessions WHERE role = 'student' AND contestant_id IN "
    "(SELECT key FROM round_students WHERE round_id = $1)",
    "DELETE FROM round_submissions WHERE student_key IN "
    "(SELECT key FROM round_students WHERE round_id = $1)",
    "DELETE FROM round_students WHERE round_id = $1",
    "DELETE FROM rounds WHERE id = $1",
};

constexpr const char* InsertStudent =
    "INSERT INTO round_students (key, round_id, nickname, nickname_key) VALUES ($1, $2, $3, $4)";
constexpr const char* FindStudentQuery =
    "SELECT key, round_id, nickname FROM round_students WHERE key = $1";
constexpr const char* StudentsOfQuery =
    "SELECT key, round_id, nickname FROM round_students WHERE round_id = $1 "
    "ORDER BY nickname_key";
constexpr const char* RoundActivityQuery =
    "SELECT (SELECT COUNT(*) FROM round_students WHERE round_id = $1), "
    "(SELECT COUNT(DISTINCT s.student_key) FROM round_submissions s JOIN round_students t "
    "ON t.key = s.student_key WHERE t.round_id = $1), "
    "(SELECT COALESCE(MAX(s.number), 0) FROM round_submissions s JOIN round_students t "
    "ON t.key = s.student_key WHERE t.round_id = $1)";

/// A student's submission; the key is NULL when the page gave none.
constexpr const char* InsertRoundSubmission =
    "INSERT INTO round_submissions (student_key, received_at, bytes, record_json, "
    "idempotency_key) VALUES ($1, $2, $3, $4, NULLIF($5, '')) RETURNING number";
constexpr const char* RoundSubmissionWithKeyQuery =
    "SELECT s.number, t.nickname, s.received_at, s.record_json FROM round_submissions s "
    "JOIN round_students t ON t.key = s.student_key "
    "WHERE s.student_key = $1 AND s.idempotency_key = $2";
constexpr const char* StudentSubmissionsQuery =
    "SELECT s.number, t.nickname, s.received_at, s.record_json FROM round_submissions s "
    "JOIN round_students t ON t.key = s.student_key WHERE s.student_key = $1 ORDER BY s.number";
constexpr const char* RoundSubmissionsQuery =
    "SELECT s.number, t.nickname, s.received_at, s.record_json FROM round_submissions s "
    "JOIN round_students t ON t.key = s.student_key WHERE t.round_id = $1 "
    "ORDER BY t.nickname_key, s.number";
constexpr const char* LatestRoundSubmissionsQuery =
    "SELECT s.number, t.nickname, s.received_at, s.bytes, s.record_json FROM round_submissions s "
    "JOIN round_students t ON t.key = s.student_key WHERE t.round_id = $1 AND s.number = "
    "(SELECT MAX(u.number) FROM round_submissions u WHERE u.student_key = s.student_key) "
    "ORDER BY t.nickname_key";

}  // namespace powermix::server
