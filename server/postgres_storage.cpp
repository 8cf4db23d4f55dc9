// The server's data in PostgreSQL: every statement with bound parameters, every change of more
// than one statement in a transaction, one connection shared by the server's threads under a mutex.
#include "postgres_storage.h"

#include <limits>
#include <mutex>
#include <pqxx/pqxx>
#include <type_traits>

#include "schema.h"

namespace powermix::server {

namespace {

// Taken while a server brings the tables up to date, so that servers starting at once do not
// make a table twice.
constexpr long long TablesLockKey = 0x706f7765726d6978LL;

// Asking pqxx for a string from a NULL field throws, so NULL is tested first.
std::optional<std::string> TextOrNothing(const pqxx::field& field) {
    return field.is_null() ? std::nullopt : std::optional(field.as<std::string>());
}

// Reads by position: every query whose rows come here must select ID, join code, teacher, name,
// month, date, best mixes, opening, closing and show best in this order.
Round RoundFrom(const pqxx::row& row) {
    Round round{row[0].as<std::string>(),
                row[1].as<std::string>(),
                row[2].as<std::string>(),
                row[3].as<std::string>(),
                std::nullopt,
                std::nullopt};
    // Month and date are taken together or not at all, so a row with only one of them gives a
    // round with neither.
    if (!row[4].is_null() && !row[5].is_null()) {
        round.month = row[4].as<std::string>();
        round.date = row[5].as<std::string>();
    }
    round.bestMixes = row[6].as<int>() != 0;
    round.opensAt = row[7].as<long long>();
    round.closesAt = row[8].as<long long>();
    round.showBest = row[9].as<int>() != 0;
    return round;
}

// A submission of a round's student as the round's queries give it: number, nickname,
// received, record (and with `withBytes` the bytes before the record).
Submission RoundSubmissionFrom(const pqxx::row& row, bool withBytes) {
    // The bytes stand before the record and push it from column 3 to column 4. The flag must
    // therefore match the query: a wrong one would read the bytes as the record or a column that
    // is not there.
    const int record = withBytes ? 4 : 3;
    return {row[0].as<std::int64_t>(), row[1].as<std::string>(), row[2].as<long long>(),
            withBytes ? pqxx::binarystring(row[3]).str() : "", row[record].as<std::string>()};
}

// Public methods hand a body to Run or RunOne, and both lead to In, which locks, reconnects when
// needed and turns pqxx errors into the storage's own. A body must not call another public method:
// the mutex is already held and is not recursive.
class PostgresStorage : public Storage {
  public:
    // Connects at once, so a database that cannot be reached shows when the storage is opened and
    // not at the first request.
    PostgresStorage(std::string url, Access access) : m_url(std::move(url)), m_access(access) {
        std::lock_guard lock(m_mutex);
        Connect();
    }

    // PostgreSQL makes tables inside transactions, so a failure at any step below leaves neither
    // tables nor a half-filled competition behind.
    void CreateCompetition(const Competition& c) override {
        Run([&](pqxx::transaction_base& work) {
            // Only the current schema is looked at, so a table of the same name elsewhere in the
            // database does not stand in the way.
            if (!work.exec("SELECT 1 FROM pg_tables WHERE tablename = 'competition' AND "
                           "schemaname = current_schema()")
                     .empty()) {
                throw StorageRefusal("the database holds a competition already");
            }
            // The schema's text takes the database's own types from here: how a row gets its
            // number and how bytes are stored.
            for (const std::string& sql :
                 SchemaStatements("BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY", "BYTEA")) {
                work.exec(sql);
            }
            work.exec_params(
                "INSERT INTO competition (singleton, name, jury_code_sha256) VALUES (1, $1, $2)",
                c.name, c.juryCodeHash);
            if (c.deadline) {
                work.exec_params("UPDATE competition SET deadline = $1",
                                 static_cast<long long>(*c.deadline));
            }
            // pqxx binds no empty optional: the unset settings stay NULL.
            const CompetitionSettings& set = c.settings;
            // Stored only as a pair, just as LoadCompetition reads them: a date without a month,
            // or the other way round, is left out.
            if (set.fixedDate && set.fixedMonth) {
                work.exec_params("UPDATE competition SET fixed_date = $1, fixed_month = $2",
                                 *set.fixedDate, *set.fixedMonth);
            }
            if (set.bestMixAllowed) {
                work.exec_params("UPDATE competition SET best_mix_allowed = $1",
                                 int(*set.bestMixAllowed));
            }
        });
    }

    std::optional<Competition> LoadCompetition() override {
        return Run([&](pqxx::transaction_base& work) -> std::optional<Competition> {
            // Selecting from a missing table would be an SQL error and reach the caller as
            // StorageError. Looking it up first lets a database without a competition answer with
            // nothing instead.
            if (work.exec("SELECT 1 FROM pg_tables WHERE tablename = 'competition' AND "
                          "schemaname = current_schema()")
                    .empty()) {
                return std::nullopt;
            }
            const pqxx::result rows = work.exec(CompetitionColumns);
            if (rows.empty()) {
                return std::nullopt;
            }
            // Column 1 is the deadline and may be NULL, so it is left empty here and filled in
            // below.
            Competition c{rows[0][0].as<std::string>(), std::nullopt, rows[0][2].as<std::string>()};
            if (!rows[0][1].is_null()) {
                c.deadline = rows[0][1].as<long long>();
            }
            const pqxx::row& row = rows[0];
            if (!row[3].is_null() && !row[4].is_null()) {
                c.settings.fixedDate = row[3].as<std::string>();
                c.settings.fixedMonth = row[4].as<std::string>();
            }
            // NULL means not set, which differs from 0: the setting stays empty instead of
            // becoming false.
            if (!row[5].is_null()) {
                c.settings.bestMixAllowed = row[5].as<int>() != 0;
            }
            return c;
        });
    }

    // All or none: when the third ID is refused, the first two are rolled back with it.
    void AddContestants(
        const std::vector<std::pair<std::string, std::string>>& idAndHash) override {
        Run([&](pqxx::transaction_base& work) {
            for (const auto& [id, hash] : idAndHash) {
                // Asked before inserting so that the refusal can name the ID. Earlier inserts of
                // the same transaction are visible here, so an ID given twice in the list is
                // refused as well.
                if (!work.exec_params(CodeHashQuery, id).empty()) {
                    throw StorageRefusal("the contestant \"" + id + "\" is registered already");
                }
                work.exec_params(InsertContestant, id, hash);
            }
        });
    }

    std::optional<std::string> CodeHash(const std::string& id) override {
        return RunOne([&](pqxx::transaction_base& work) -> std::optional<std::string> {
            const pqxx::result rows = work.exec_params(CodeHashQuery, id);
            return rows.empty() ? std::nullopt : std::optional(rows[0][0].as<std::string>());
        });
    }

    std::optional<std::string> AnyCodeHash() override {
        return RunOne([&](pqxx::transaction_base& work) -> std::optional<std::string> {
            const pqxx::result rows = work.exec(AnyCodeHashQuery);
            return rows.empty() ? std::nullopt : std::optional(rows[0][0].as<std::string>());
        });
    }

    // The role is stored as the text of RoleName and read back through RoleOf in FindSession; the
    // two must stay each other's reverse or stored sessions change their role.
    void AddSession(const std::string& tokenSha256, const Session& s) override {
        RunOne([&](pqxx::transaction_base& work) {
            work.exec_params(InsertSession, tokenSha256, std::string(RoleName(s.role)),
                             s.contestantId, static_cast<long long>(s.expires));
        });
    }

    std::optional<Session> FindSession(const std::string& tokenSha256, UnixTime now) override {
        return RunOne([&](pqxx::transaction_base& work) -> std::optional<Session> {
            const pqxx::result rows =
                work.exec_params(FindSessionQuery, tokenSha256, static_cast<long long>(now));
            if (rows.empty()) {
                return std::nullopt;
            }
            return Session{RoleOf(rows[0][0].as<std::string>()), rows[0][1].as<std::string>(),
                           rows[0][2].as<long long>()};
        });
    }

    void RemoveSession(const std::string& tokenSha256) override {
        RunOne([&](pqxx::transaction_base& work) {
            work.exec_params(RemoveSessionStatement, tokenSha256);
        });
    }

    void RemoveExpiredSessions(UnixTime now) override {
        RunOne([&](pqxx::transaction_base& work) {
            work.exec_params(RemoveExpiredSessionsStatement, static_cast<long long>(now));
        });
    }

    std::int64_t AddSubmission(const std::string& id, UnixTime receivedAt, const std::string& bytes,
                               const std::string& recordJson, const std::string& key) override {
        // In a transaction: a connection lost before its commit kept nothing, and only a
        // commit left unanswered is in doubt.
        return Run([&](pqxx::transaction_base& work) {
            // Built from pointer and size, so zero bytes within the submission do not end it.
            const pqxx::binarystring blob(bytes.data(), bytes.size());
            const auto number =
                work.exec_params1(InsertSubmission, id, static_cast<long long>(receivedAt), blob,
                                  recordJson)[0]
                    .as<std::int64_t>();
            // An empty key means that the sender gave none, and no key row is made. If this insert
            // is refused, the submission above is rolled back too, so a key never stands without
            // its submission.
            if (!key.empty()) {
                work.exec_params(InsertSubmissionKey, id, key, number);
            }
            // Raised in the same transaction, so whoever sees the new mark can also read the
            // submission that raised it.
            work.exec_params(RaiseLiveMarkStatement, std::string(CompetitionMark));
            return number;
        });
    }

    std::optional<Submission> SubmissionWithKey(const std::string& id,
                                                const std::string& key) override {
        return RunOne([&](pqxx::transaction_base& work) -> std::optional<Submission> {
            const pqxx::result rows = work.exec_params(SubmissionWithKeyQuery, id, key);
            if (rows.empty()) {
                return std::nullopt;
            }
            // The bytes stay empty, as the query selects only number, time and record.
            return Submission{rows[0][0].as<std::int64_t>(), id, rows[0][1].as<long long>(), "",
                              rows[0][2].as<std::string>()};
        });
    }

    std::vector<Submission> SubmissionsOf(const std::string& id) override {
        return RunOne([&](pqxx::transaction_base& work) {
            std::vector<Submission> found;
            for (const auto& row : work.exec_params(SubmissionsOfQuery, id)) {
                found.push_back({row[0].as<std::int64_t>(), id, row[1].as<long long>(), "",
                                 row[2].as<std::string>()});
            }
            return found;
        });
    }

    std::vector<Submission> LatestSubmissions(std::optional<UnixTime> deadline) override {
        return RunOne([&](pqxx::transaction_base& work) {
            std::vector<Submission> found;
            // Without a deadline the bound is the greatest UnixTime, which no received time
            // exceeds, so one query serves both cases.
            const long long bound = deadline.value_or(std::numeric_limits<UnixTime>::max());
            for (const auto& row : work.exec_params(LatestSubmissionsQuery, bound)) {
                const pqxx::binarystring blob(row[3]);
                found.push_back({row[0].as<std::int64_t>(), row[1].as<std::string>(),
                                 row[2].as<long long>(), blob.str(), row[4].as<std::string>()});
            }
            return found;
        });
    }

    void AddTeacher(const std::string& name, const std::string& codeHash) override {
        // There is no lookup before the insert: two servers adding one name at once are told apart
        // by the table's unique constraint. In reports that as a general refusal, replaced here by
        // one that names the teacher.
        try {
            RunOne([&](pqxx::transaction_base& work) {
                work.exec_params(InsertTeacher, name, codeHash);
            });
        } catch (const StorageRefusal&) {
            throw StorageRefusal("the teacher \"" + name + "\" is registered already");
        }
    }

    std::optional<std::string> TeacherCodeHash(const std::string& name) override {
        return RunOne([&](pqxx::transaction_base& work) {
            const pqxx::result rows = work.exec_params(TeacherCodeHashQuery, name);
            // A teacher whose stored hash is NULL gives nothing, the same answer as for an unknown
            // name.
            return rows.empty() ? std::nullopt : TextOrNothing(rows[0][0]);
        });
    }

    bool HasTeachers() override {
        return RunOne(
            [&](pqxx::transaction_base& work) { return !work.exec(AnyTeacherQuery).empty(); });
    }

    void AddRound(const Round& r) override {
        RunOne([&](pqxx::transaction_base& work) {
            // Truth values are bound as 0 or 1, which RoundFrom turns back. A missing month or
            // date is bound as empty text, because pqxx is given no empty optional here.
            work.exec_params(InsertRound, r.id, r.joinCode, r.teacher, r.name, r.month.value_or(""),
                             r.date.value_or(""), int(r.bestMixes),
                             static_cast<long long>(r.opensAt), static_cast<long long>(r.closesAt),
                             int(r.showBest));
        });
    }

    std::optional<Round> FindRound(const std::string& id) override {
        return OneRound(FindRoundQuery, id);
    }

    std::optional<Round> RoundOfJoinCode(const std::string& joinCode) override {
        return OneRound(RoundOfJoinCodeQuery, joinCode);
    }

    std::vector<Round> RoundsOf(const std::string& teacher) override {
        return RunOne([&](pqxx::transaction_base& work) {
            std::vector<Round> found;
            for (const auto& row : work.exec_params(RoundsOfQuery, teacher)) {
                found.push_back(RoundFrom(row));
            }
            return found;
        });
    }

    void CloseRound(const std::string& id, UnixTime now) override {
        RunOne([&](pqxx::transaction_base& work) {
            // The statement takes the time first and the ID second, the reverse of this method's
            // arguments.
            work.exec_params(CloseRoundStatement, static_cast<long long>(now), id);
        });
    }

    void ShowBest(const std::string& id) override {
        RunOne([&](pqxx::transaction_base& work) { work.exec_params(ShowBestStatement, id); });
    }

    void DeleteRound(const std::string& id) override {
        Run([&](pqxx::transaction_base& work) { DeleteRoundIn(work, id); });
    }

    // The search and all deletions share one transaction: if one round fails, none is removed, and
    // the number is returned only after the commit.
    int DeleteRoundsClosedBefore(UnixTime closedBefore) override {
        return Run([&](pqxx::transaction_base& work) {
            // The result is held whole in memory, so further statements may run on the same
            // connection while the loop walks through it.
            const pqxx::result ids =
                work.exec_params(RoundsClosedBeforeQuery, static_cast<long long>(closedBefore));
            for (const auto& row : ids) {
                DeleteRoundIn(work, row[0].as<std::string>());
            }
            return int(ids.size());
        });
    }

    // The nickname is kept as it is shown and the key beside it for comparing. A unique violation
    // reaches the caller as StorageRefusal, which does not say which column clashed.
    void AddStudent(const RoundStudent& s, const std::string& nicknameKey) override {
        RunOne([&](pqxx::transaction_base& work) {
            work.exec_params(InsertStudent, s.key, s.roundId, s.nickname, nicknameKey);
        });
    }

    std::optional<RoundStudent> FindStudent(const std::string& key) override {
        return RunOne([&](pqxx::transaction_base& work) -> std::optional<RoundStudent> {
            const pqxx::result rows = work.exec_params(FindStudentQuery, key);
            if (rows.empty()) {
                return std::nullopt;
            }
            return RoundStudent{rows[0][0].as<std::string>(), rows[0][1].as<std::string>(),
                                rows[0][2].as<std::string>()};
        });
    }

    std::vector<RoundStudent> StudentsOf(const std::string& roundId) override {
        return RunOne([&](pqxx::transaction_base& work) {
            std::vector<RoundStudent> found;
            for (const auto& row : work.exec_params(StudentsOfQuery, roundId)) {
                found.push_back(
                    {row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::string>()});
            }
            return found;
        });
    }

    RoundActivity ActivityOf(const std::string& roundId) override {
        return RunOne([&](pqxx::transaction_base& work) {
            // exec_params1 throws unless exactly one row comes back, so the query must also give a
            // row for a round with nothing in it.
            const pqxx::row row = work.exec_params1(RoundActivityQuery, roundId);
            return RoundActivity{row[0].as<std::int64_t>(), row[1].as<std::int64_t>(),
                                 row[2].as<std::int64_t>()};
        });
    }

    std::int64_t AddRoundSubmission(const std::string& studentKey, UnixTime receivedAt,
                                    const std::string& bytes, const std::string& recordJson,
                                    const std::string& key) override {
        // Run and not RunOne, for the reason given in AddSubmission: the separate commit is what
        // lets a lost answer be reported as StorageInDoubt. The caller can then look for the key
        // with RoundSubmissionWithKey.
        return Run([&](pqxx::transaction_base& work) {
            const pqxx::binarystring blob(bytes.data(), bytes.size());
            // The key goes along even when empty, so here the statement itself has to deal with a
            // missing one.
            return work
                .exec_params1(InsertRoundSubmission, studentKey, static_cast<long long>(receivedAt),
                              blob, recordJson, key)[0]
                .as<std::int64_t>();
        });
    }

    std::optional<Submission> RoundSubmissionWithKey(const std::string& studentKey,
                                                     const std::string& key) override {
        return RunOne([&](pqxx::transaction_base& work) -> std::optional<Submission> {
            const pqxx::result rows =
                work.exec_params(RoundSubmissionWithKeyQuery, studentKey, key);
            return rows.empty() ? std::nullopt : std::optional(RoundSubmissionFrom(rows[0], false));
        });
    }

    std::vector<Submission> RoundSubmissions(const std::string& roundId) override {
        return Submissions(RoundSubmissionsQuery, roundId, false);
    }

    std::vector<Submission> StudentSubmissions(const std::string& studentKey) override {
        return Submissions(StudentSubmissionsQuery, studentKey, false);
    }

    std::vector<Submission> LatestRoundSubmissions(const std::string& roundId) override {
        return Submissions(LatestRoundSubmissionsQuery, roundId, true);
    }

    std::int64_t LiveMark(const std::string& name) override {
        return RunOne([&](pqxx::transaction_base& work) -> std::int64_t {
            const pqxx::result rows = work.exec_params(LiveMarkQuery, name);
            // A mark that was never raised has no row and reads as 0, so callers need no case of
            // their own for it.
            return rows.empty() ? 0 : rows[0][0].as<std::int64_t>();
        });
    }

    void RaiseLiveMark(const std::string& name) override {
        RunOne(
            [&](pqxx::transaction_base& work) { work.exec_params(RaiseLiveMarkStatement, name); });
    }

  private:
    // Shared by the lookups by ID and by join code: `sql` takes one parameter and must select the
    // columns in RoundFrom's order.
    std::optional<Round> OneRound(const char* sql, const std::string& value) {
        return RunOne([&](pqxx::transaction_base& work) -> std::optional<Round> {
            const pqxx::result rows = work.exec_params(sql, value);
            return rows.empty() ? std::nullopt : std::optional(RoundFrom(rows[0]));
        });
    }

    // `withBytes` must be true exactly for queries that select the bytes as their fourth column.
    // An unknown round or student gives an empty list, not an error.
    std::vector<Submission> Submissions(const char* sql, const std::string& value, bool withBytes) {
        return RunOne([&](pqxx::transaction_base& work) {
            std::vector<Submission> found;
            for (const auto& row : work.exec_params(sql, value)) {
                found.push_back(RoundSubmissionFrom(row, withBytes));
            }
            return found;
        });
    }

    // Works in the caller's transaction, so one round or many can go in a single commit. The
    // statements run in the order of the list, each with the round's ID as its one parameter.
    static void DeleteRoundIn(pqxx::transaction_base& work, const std::string& id) {
        for (const char* sql : DeleteRoundStatements) {
            work.exec_params(sql, id);
        }
    }

    // Brings the tables up to date under a lock, once per server: a database of an earlier
    // version gains the newer tables (`upgrade`), and every database the rounds' tables.
    static void UpdateTables(pqxx::connection& connection, bool upgrade) {
        pqxx::work work(connection);
        // PostgreSQL frees this lock when the transaction ends, by commit or by rollback. The
        // failed logins' counts use the same number, so their table and these are made in turn.
        work.exec_params("SELECT pg_advisory_xact_lock($1)", TablesLockKey);
        // The older tables' presence tells that a competition is kept here. Without them nothing
        // is added, and CreateCompetition makes its tables later.
        if (upgrade && !work.exec("SELECT 1 FROM pg_tables WHERE tablename = 'submissions' AND "
                                  "schemaname = current_schema()")
                            .empty()) {
            work.exec(SubmissionKeysTable);
            work.exec(LiveMarksTable);
        }
        // Every server that starts runs these again, also one that has just waited for the lock,
        // so they have to put up with tables that already exist.
        for (const std::string& sql :
             RoundSchemaStatements("BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY", "BYTEA")) {
            work.exec(sql);
        }
        work.commit();
    }

    // The caller must hold m_mutex: this method changes the connection and the flag without
    // locking.
    void Connect() {
        try {
            // The old connection is dropped before the new one is tried, so after a failure
            // m_connection is null and the next call tries again.
            m_connection.reset();
            auto connection = std::make_unique<pqxx::connection>(m_url);
            // Once, when the server starts: servers share the database and take no lock of it.
            if (!m_tablesUpdated) {
                UpdateTables(*connection, m_access == Access::ServerLock);
                // Set only after the update was committed. If it failed, the next connection
                // repeats it; after a success, later reconnections skip both the statements and
                // the lock.
                m_tablesUpdated = true;
            }
            // Stored last, so a connection whose tables could not be brought up to date is never
            // used for requests.
            m_connection = std::move(connection);
        } catch (const StorageError&) {
            throw;
        } catch (const std::exception&) {
            // The library's message may hold the address with its password: never shown.
            throw StorageError("the PostgreSQL database cannot be reached");
        }
    }

    // Runs `body` in one transaction, committed when it returns.
    template <typename Body>
    std::invoke_result_t<const Body&, pqxx::transaction_base&> Run(const Body& body) {
        // A body that throws leaves the transaction uncommitted, and its destructor rolls
        // everything back.
        return In<pqxx::work>(body);
    }
    // Runs the one statement of `body` on its own: PostgreSQL commits it alone, one round trip
    // where a transaction around it would take three.
    template <typename Body>
    std::invoke_result_t<const Body&, pqxx::transaction_base&> RunOne(const Body& body) {
        // Nothing can be rolled back here: a statement stands as soon as PostgreSQL has run it. A
        // body with two changes belongs in Run, or a failure between them would keep the first.
        return In<pqxx::nontransaction>(body);
    }

    // The lock is held from the check of the connection to the end of the transaction, so calls
    // from several threads run one after another. A failed body is not run again: the caller gets
    // the error, and the next call reconnects.
    template <typename Transaction, typename Body>
    std::invoke_result_t<const Body&, pqxx::transaction_base&> In(const Body& body) {
        std::lock_guard lock(m_mutex);
        if (!m_connection || !m_connection->is_open()) {
            Connect();
        }
        try {
            Transaction work(*m_connection);
            // A body without a result needs a branch of its own, as a void value cannot be kept in
            // a variable until the commit.
            if constexpr (std::is_void_v<decltype(body(work))>) {
                body(work);
                work.commit();
            } else {
                // The result is handed out only after the commit, so a caller never gets the
                // number of a submission that was not kept.
                auto result = body(work);
                work.commit();
                return result;
            }
        } catch (const StorageRefusal&) {
            throw;
        } catch (const StorageError&) {
            throw;
        } catch (const pqxx::broken_connection&) {
            // Dropping the connection makes the next call open a new one instead of failing on the
            // broken one.
            m_connection.reset();
            throw StorageError("the connection to the PostgreSQL database was lost");
        } catch (const pqxx::in_doubt_error&) {
            // The connection broke while the commit was under way, so the change may or may not be
            // stored. It gets its own error because simply repeating the call could store the
            // change twice.
            m_connection.reset();
            throw StorageInDoubt("the PostgreSQL database did not confirm a change");
        } catch (const pqxx::unique_violation&) {
            // This type derives from pqxx::sql_error and must be caught before it, or a duplicate
            // would look like a failure of the database. AddTeacher relies on the difference.
            throw StorageRefusal("it is there already");
        } catch (const pqxx::sql_error& e) {
            // The statement failed but the connection still works, so it is kept for the next
            // call.
            throw StorageError(std::string("the PostgreSQL database failed: ") + e.what());
        }
    }

    std::string m_url;
    // Read only by Connect, where ServerLock also lets the newer competition tables be added to an
    // existing database.
    Access m_access;
    // Null after a failed or lost connection; In takes that as the sign to connect again.
    std::unique_ptr<pqxx::connection> m_connection;
    bool m_tablesUpdated = false;
    // Guards the connection and m_tablesUpdated. A pqxx connection must not be used by two threads
    // at once.
    std::mutex m_mutex;
};

}  // namespace

// Throws StorageError when the database cannot be reached or its tables cannot be brought up to
// date, so a storage that is returned has connected once.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url, Access access) {
    return std::make_unique<PostgresStorage>(url, access);
}

}  // namespace powermix::server
