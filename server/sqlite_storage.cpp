// The server's data in one SQLite file: every statement prepared with bound values, every
// change in a transaction; one connection for changes and one for reads, each shared by the
// server's threads under a mutex.
#include "sqlite_storage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <limits>
#include <mutex>

#include "schema.h"

namespace powermix::server {

namespace {

// The lock that one server holds on a database while it serves from it.
class LockFile {
  public:
    // Takes an exclusive flock without waiting, so a second server gets an error at once instead
    // of hanging. The file stays on disk afterwards; what counts is the lock, which the kernel
    // drops when the descriptor closes or the process ends, so a leftover file does not block the
    // next start.
    explicit LockFile(const std::string& path) {
        // O_CLOEXEC keeps the descriptor out of programs that the server executes, which could
        // otherwise hold the lock after the server has ended.
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0 || ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            // A constructor that throws gets no destructor call, so an opened descriptor is closed
            // here.
            if (m_fd >= 0) {
                ::close(m_fd);
            }
            throw StorageError("the database's lock file \"" + path +
                               "\" cannot be locked: another server uses the database, or the "
                               "folder cannot be written");
        }
    }
    ~LockFile() { ::close(m_fd); }
    // A copy would close the same descriptor twice and give up the lock early.
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

  private:
    int m_fd = -1;
};

// One prepared statement, finalized at the end of its scope. Parameters count from 1, columns from
// 0. The binding methods return the statement so that calls chain, and failures come out as
// exceptions, so callers check no result codes. Text, Integer and IsNull read the current row and
// need a Step that returned true.
class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql) : m_db(db) {
        // No tail pointer is passed, so only the first statement of the text is compiled: each
        // string must hold a single one.
        if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_statement, nullptr) !=
            SQLITE_OK) {
            Fail();
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary may be bound, as
        // AddRound does with value_or. An empty string is bound as empty text, not as NULL.
        Check(
            sqlite3_bind_text(m_statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // Bytes need a method of their own because text arrives as std::string too, and SQLite keeps
    // text and blobs as different types that do not compare equal.
    Statement& BindBlob(int index, const std::string& bytes) {
        Check(sqlite3_bind_blob(m_statement, index, bytes.data(), int(bytes.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(m_statement, index, value));
        return *this;
    }
    Statement& BindNull(int index) {
        Check(sqlite3_bind_null(m_statement, index));
        return *this;
    }

    /// Whether a row came; false when the statement is done.
    bool Step() {
        // Stepping again after false would start the statement anew and so repeat an INSERT.
        // Callers stop at the first false, as Run does.
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result != SQLITE_DONE) {
            Fail();
        }
        return false;
    }
    void Run() {
        while (Step()) {
        }
    }

    std::string Text(int column) const {
        // The pointer is fetched before the size, the order SQLite asks for, and the size
        // preserves zero bytes inside the data. SQLite gives a null pointer for NULL and for an
        // empty blob alike, so both read as ""; IsNull tells them apart.
        const auto* data = sqlite3_column_blob(m_statement, column);
        const int size = sqlite3_column_bytes(m_statement, column);
        return data ? std::string(static_cast<const char*>(data), std::size_t(size)) : "";
    }
    std::int64_t Integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    bool IsNull(int column) const {
        return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
    }

  private:
    void Check(int result) {
        if (result != SQLITE_OK) {
            Fail();
        }
    }
    [[noreturn]] void Fail() {
        // Only a primary key or unique clash becomes a StorageRefusal, which some callers catch to
        // name the duplicate. Other failures, such as a broken foreign key or a lock still held
        // after the busy timeout, become a StorageError. The code and message belong to the
        // connection's latest call, so the connection's mutex must still be held here.
        const int code = sqlite3_extended_errcode(m_db);
        if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE) {
            throw StorageRefusal("it is there already");
        }
        throw StorageError(std::string("the database failed: ") + sqlite3_errmsg(m_db));
    }

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// Reads by position, in the order of POWERMIX_ROUND_COLUMNS: a column added there shifts the
// numbers here.
Round RoundFrom(const Statement& row) {
    Round round{row.Text(0), row.Text(1), row.Text(2), row.Text(3), std::nullopt, std::nullopt};
    // Month and date are set as a pair: a row with only one of them reads as having neither.
    if (!row.IsNull(4) && !row.IsNull(5)) {
        round.month = row.Text(4);
        round.date = row.Text(5);
    }
    round.bestMixes = row.Integer(6) != 0;
    round.opensAt = row.Integer(7);
    round.closesAt = row.Integer(8);
    round.showBest = row.Integer(9) != 0;
    return round;
}

// A submission of a round's student as the round's queries give it: number, nickname,
// received, record (and with `withBytes` the bytes before the record).
Submission RoundSubmissionFrom(const Statement& row, bool withBytes) {
    // The flag must match the query: LatestRoundSubmissionsQuery selects the bytes as column 3,
    // which moves the record to 4. With the wrong flag the bytes would be taken for the record.
    const int record = withBytes ? 4 : 3;
    return {row.Integer(0), row.Text(1), row.Integer(2), withBytes ? row.Text(3) : "",
            row.Text(record)};
}

// Once constructed, a method works under one mutex: m_mutex with m_db for changes, m_readerMutex
// with m_reader for reads. None takes both, so the two cannot deadlock. The lock is declared
// first, then the Transaction, then the statements; destruction runs backwards, so statements are
// finalized before a rollback and the mutex is released last.
class SqliteStorage : public Storage {
  public:
    SqliteStorage(const std::string& path, Access access, bool create,
                  std::chrono::milliseconds busyTimeout) {
        // The lock comes before the database file is made or opened, so a second server stops
        // without touching it.
        if (access == Access::ServerLock) {
            m_lock = std::make_unique<LockFile>(path + ".lock");
        }
        if (create) {
            CreatePrivately(path);
        }
        // This call stays outside the try block: Open closes its own handle on failure and already
        // names the path in its message.
        m_db = Open(path, create, busyTimeout);
        try {
            // The write-ahead log lets m_reader read while m_db writes, and FULL syncs the log at
            // each commit. Foreign keys are enforced per connection, and this is the one that
            // changes rows. These settings come before the first transaction, inside which SQLite
            // would not apply them.
            Execute("PRAGMA journal_mode=WAL");
            Execute("PRAGMA synchronous=FULL");
            Execute("PRAGMA foreign_keys=ON");
            // Reading the schema proves that the file is a database and that it can be locked.
            Execute("BEGIN IMMEDIATE");
            Execute("COMMIT");
            if (access == Access::ServerLock) {
                UpgradeEarlierDatabase();
            }
            // These run at each opening, whatever the access, so they must also succeed on a
            // database that has the round tables already.
            for (const std::string& sql :
                 RoundSchemaStatements("INTEGER PRIMARY KEY AUTOINCREMENT", "BLOB")) {
                Execute(sql);
            }
            // Opened last, when the file and its round tables exist, hence without the create
            // flag.
            m_reader = Open(path, false, busyTimeout);
            // SQLite then refuses changes on this connection, so a changing statement sent here by
            // mistake fails instead of bypassing m_mutex.
            Statement(m_reader, "PRAGMA query_only=ON").Run();
        } catch (const std::exception& e) {
            // The destructor does not run when the constructor throws, so both handles are closed
            // here; closing a null one does nothing. The lock file needs no such care, since
            // m_lock is a finished member and releases itself.
            sqlite3_close(m_reader);
            sqlite3_close(m_db);
            throw StorageError("the database \"" + path + "\" cannot be used: " + e.what());
        }
    }
    // The connections close in the body, before m_lock is destroyed with the members, so another
    // server cannot get the lock while this one still has the database open.
    ~SqliteStorage() override {
        sqlite3_close(m_reader);
        sqlite3_close(m_db);
    }

    void CreateCompetition(const Competition& c) override {
        std::lock_guard lock(m_mutex);
        Transaction transaction(*this);
        // The check runs inside the write transaction, so two programs creating a competition at
        // once cannot both find none. SQLite also rolls back CREATE TABLE, so a failure further
        // down leaves no half-made schema.
        Statement exists(
            m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'competition'");
        if (exists.Step()) {
            throw StorageRefusal("the database holds a competition already");
        }
        for (const std::string& sql :
             SchemaStatements("INTEGER PRIMARY KEY AUTOINCREMENT", "BLOB")) {
            Execute(sql);
        }
        Statement insert(m_db,
                         "INSERT INTO competition (singleton, name, deadline, jury_code_sha256) "
                         "VALUES (1, ?1, ?2, ?3)");
        insert.Bind(1, c.name).Bind(3, c.juryCodeHash);
        c.deadline ? insert.Bind(2, *c.deadline) : insert.BindNull(2);
        insert.Run();
        // The UPDATE has no WHERE clause and relies on the single row inserted just above; run
        // earlier, it would change nothing and report no error.
        Statement settings(m_db, StoreSettingsStatement);
        const CompetitionSettings& set = c.settings;
        set.fixedDate ? settings.Bind(1, *set.fixedDate) : settings.BindNull(1);
        set.fixedMonth ? settings.Bind(2, *set.fixedMonth) : settings.BindNull(2);
        // Three states are kept: NULL for not set, 0 for false and 1 for true. LoadCompetition
        // turns NULL back into an empty optional.
        set.bestMixAllowed ? settings.Bind(3, std::int64_t{*set.bestMixAllowed})
                           : settings.BindNull(3);
        settings.Run();
        transaction.Commit();
    }

    std::optional<Competition> LoadCompetition() override {
        std::lock_guard lock(m_readerMutex);
        // A database without a competition has no such table, and preparing the next query would
        // then throw. Looking in sqlite_master first turns that case into an empty result.
        Statement exists(
            m_reader, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'competition'");
        if (!exists.Step()) {
            return std::nullopt;
        }
        Statement query(m_reader, CompetitionColumns);
        if (!query.Step()) {
            return std::nullopt;
        }
        Competition c{query.Text(0), std::nullopt, query.Text(2)};
        if (!query.IsNull(1)) {
            c.deadline = query.Integer(1);
        }
        if (!query.IsNull(3)) {
            c.settings.fixedDate = query.Text(3);
        }
        if (!query.IsNull(4)) {
            c.settings.fixedMonth = query.Text(4);
        }
        if (!query.IsNull(5)) {
            c.settings.bestMixAllowed = query.Integer(5) != 0;
        }
        return c;
    }

    // All contestants are added or none: if the third of three ids is taken, the exception leaves
    // before Commit and the first two are rolled back as well.
    void AddContestants(
        const std::vector<std::pair<std::string, std::string>>& idAndHash) override {
        std::lock_guard lock(m_mutex);
        Transaction transaction(*this);
        for (const auto& [id, hash] : idAndHash) {
            Statement insert(m_db, InsertContestant);
            insert.Bind(1, id).Bind(2, hash);
            try {
                insert.Run();
            } catch (const StorageRefusal&) {
                throw StorageRefusal("the contestant \"" + id + "\" is registered already");
            }
        }
        transaction.Commit();
    }

    std::optional<std::string> CodeHash(const std::string& id) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, CodeHashQuery);
        query.Bind(1, id);
        return query.Step() ? std::optional(query.Text(0)) : std::nullopt;
    }

    bool HasTeachers() override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, AnyTeacherQuery);
        return query.Step();
    }

    std::optional<std::string> AnyCodeHash() override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, AnyCodeHashQuery);
        return query.Step() ? std::optional(query.Text(0)) : std::nullopt;
    }

    void AddSession(const std::string& tokenSha256, const Session& s) override {
        std::lock_guard lock(m_mutex);
        Statement insert(m_db, InsertSession);
        insert.Bind(1, tokenSha256).Bind(2, RoleName(s.role)).Bind(3, s.contestantId);
        insert.Bind(4, s.expires).Run();
    }

    // An expired session may still be in the table until RemoveExpiredSessions runs, but it is not
    // returned. With expires = 100 it is found at now = 99 and no longer at 100, the same second
    // from which the removal deletes it.
    std::optional<Session> FindSession(const std::string& tokenSha256, UnixTime now) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, FindSessionQuery);
        query.Bind(1, tokenSha256).Bind(2, now);
        if (!query.Step()) {
            return std::nullopt;
        }
        return Session{RoleOf(query.Text(0)), query.Text(1), query.Integer(2)};
    }

    void RemoveSession(const std::string& tokenSha256) override {
        std::lock_guard lock(m_mutex);
        Statement(m_db, RemoveSessionStatement).Bind(1, tokenSha256).Run();
    }

    void RemoveExpiredSessions(UnixTime now) override {
        std::lock_guard lock(m_mutex);
        Statement(m_db, RemoveExpiredSessionsStatement).Bind(1, now).Run();
    }

    std::int64_t AddSubmission(const std::string& id, UnixTime receivedAt, const std::string& bytes,
                               const std::string& recordJson, const std::string& key) override {
        std::lock_guard lock(m_mutex);
        Transaction transaction(*this);
        Statement insert(m_db, InsertSubmission);
        insert.Bind(1, id).Bind(2, receivedAt).BindBlob(3, bytes).Bind(4, recordJson);
        // The INSERT has a RETURNING clause, so the first step stores the row and yields its new
        // number as column 0.
        insert.Step();
        const std::int64_t number = insert.Integer(0);
        // Finishes the statement, since COMMIT fails while a writing statement is still in
        // progress.
        insert.Run();
        // An empty key means that none was given, and no key row is written. If storing a key
        // fails, the submission is rolled back with it.
        if (!key.empty()) {
            Statement(m_db, InsertSubmissionKey).Bind(1, id).Bind(2, key).Bind(3, number).Run();
        }
        // Raised in the same transaction, so a reader that sees the new mark can also see the
        // submission behind it.
        Statement(m_db, RaiseLiveMarkStatement).Bind(1, CompetitionMark).Run();
        transaction.Commit();
        return number;
    }

    std::optional<Submission> SubmissionWithKey(const std::string& id,
                                                const std::string& key) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, SubmissionWithKeyQuery);
        query.Bind(1, id).Bind(2, key);
        if (!query.Step()) {
            return std::nullopt;
        }
        // The bytes are left empty because the query does not fetch them; SubmissionsOf does the
        // same.
        return Submission{query.Integer(0), id, query.Integer(1), "", query.Text(2)};
    }

    std::vector<Submission> SubmissionsOf(const std::string& id) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, SubmissionsOfQuery);
        query.Bind(1, id);
        std::vector<Submission> found;
        while (query.Step()) {
            found.push_back({query.Integer(0), id, query.Integer(1), "", query.Text(2)});
        }
        return found;
    }

    std::vector<Submission> LatestSubmissions(std::optional<UnixTime> deadline) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, LatestSubmissionsQuery);
        // The bound is exclusive, and no deadline becomes the largest time. With number 5 received
        // at 100 and number 8 at 200, a deadline of 200 gives 5. A contestant with nothing before
        // the deadline is absent from the result.
        query.Bind(1, deadline.value_or(std::numeric_limits<UnixTime>::max()));
        std::vector<Submission> found;
        while (query.Step()) {
            found.push_back(
                {query.Integer(0), query.Text(1), query.Integer(2), query.Text(3), query.Text(4)});
        }
        return found;
    }

    void AddTeacher(const std::string& name, const std::string& codeHash) override {
        std::lock_guard lock(m_mutex);
        try {
            Statement(m_db, InsertTeacher).Bind(1, name).Bind(2, codeHash).Run();
        } catch (const StorageRefusal&) {
            throw StorageRefusal("the teacher \"" + name + "\" is registered already");
        }
    }

    std::optional<std::string> TeacherCodeHash(const std::string& name) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, TeacherCodeHashQuery);
        query.Bind(1, name);
        return query.Step() ? std::optional(query.Text(0)) : std::nullopt;
    }

    void AddRound(const Round& r) override {
        std::lock_guard lock(m_mutex);
        Statement insert(m_db, InsertRound);
        insert.Bind(1, r.id).Bind(2, r.joinCode).Bind(3, r.teacher).Bind(4, r.name);
        // The statement turns empty text into NULL, which RoundFrom reads back as no month and
        // date.
        insert.Bind(5, r.month.value_or("")).Bind(6, r.date.value_or(""));
        insert.Bind(7, std::int64_t{r.bestMixes}).Bind(8, r.opensAt).Bind(9, r.closesAt);
        insert.Bind(10, std::int64_t{r.showBest}).Run();
    }

    std::optional<Round> FindRound(const std::string& id) override {
        return OneRound(FindRoundQuery, id);
    }

    std::optional<Round> RoundOfJoinCode(const std::string& joinCode) override {
        return OneRound(RoundOfJoinCodeQuery, joinCode);
    }

    std::vector<Round> RoundsOf(const std::string& teacher) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, RoundsOfQuery);
        query.Bind(1, teacher);
        std::vector<Round> found;
        while (query.Step()) {
            found.push_back(RoundFrom(query));
        }
        return found;
    }

    // Closing can only bring the end forward. A round that closes at 500 and is closed at 300 gets
    // 300; a second call at 400 matches no row and leaves 300. An unknown id also changes nothing,
    // without an error.
    void CloseRound(const std::string& id, UnixTime now) override {
        std::lock_guard lock(m_mutex);
        Statement(m_db, CloseRoundStatement).Bind(1, now).Bind(2, id).Run();
    }

    void ShowBest(const std::string& id) override {
        std::lock_guard lock(m_mutex);
        Statement(m_db, ShowBestStatement).Bind(1, id).Run();
    }

    void DeleteRound(const std::string& id) override {
        std::lock_guard lock(m_mutex);
        Transaction transaction(*this);
        DeleteRoundInTransaction(id);
        transaction.Commit();
    }

    int DeleteRoundsClosedBefore(UnixTime closedBefore) override {
        std::lock_guard lock(m_mutex);
        Transaction transaction(*this);
        // The ids are collected before the first deletion, because removing rows from a table
        // while a query still walks it makes the query's further rows unpredictable. One
        // transaction covers all the rounds, so a failure deletes none.
        std::vector<std::string> ids;
        Statement query(m_db, RoundsClosedBeforeQuery);
        query.Bind(1, closedBefore);
        while (query.Step()) {
            ids.push_back(query.Text(0));
        }
        for (const std::string& id : ids) {
            DeleteRoundInTransaction(id);
        }
        transaction.Commit();
        return int(ids.size());
    }

    // The nickname's key is stored beside the nickname and orders the lists of students and
    // submissions; it is not part of the RoundStudent read back.
    void AddStudent(const RoundStudent& s, const std::string& nicknameKey) override {
        std::lock_guard lock(m_mutex);
        Statement insert(m_db, InsertStudent);
        insert.Bind(1, s.key).Bind(2, s.roundId).Bind(3, s.nickname).Bind(4, nicknameKey).Run();
    }

    std::optional<RoundStudent> FindStudent(const std::string& key) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, FindStudentQuery);
        query.Bind(1, key);
        if (!query.Step()) {
            return std::nullopt;
        }
        return RoundStudent{query.Text(0), query.Text(1), query.Text(2)};
    }

    std::vector<RoundStudent> StudentsOf(const std::string& roundId) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, StudentsOfQuery);
        query.Bind(1, roundId);
        std::vector<RoundStudent> found;
        while (query.Step()) {
            found.push_back({query.Text(0), query.Text(1), query.Text(2)});
        }
        return found;
    }

    RoundActivity ActivityOf(const std::string& roundId) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, RoundActivityQuery);
        // The query consists of subqueries and yields one row even for an unknown round, as 0, 0,
        // 0, so the result of Step needs no check. Three students, of whom one sent numbers 4 and
        // 9, give 3, 1, 9.
        query.Bind(1, roundId).Step();
        return {query.Integer(0), query.Integer(1), query.Integer(2)};
    }

    std::int64_t AddRoundSubmission(const std::string& studentKey, UnixTime receivedAt,
                                    const std::string& bytes, const std::string& recordJson,
                                    const std::string& key) override {
        std::lock_guard lock(m_mutex);
        Statement insert(m_db, InsertRoundSubmission);
        insert.Bind(1, studentKey).Bind(2, receivedAt).BindBlob(3, bytes).Bind(4, recordJson);
        insert.Bind(5, key).Step();
        const std::int64_t number = insert.Integer(0);
        // Without an explicit transaction the row is committed when the statement ends. Finishing
        // it here lets a failed commit throw before the number is returned.
        insert.Run();
        return number;
    }

    // An empty key finds nothing: AddRoundSubmission stores it as NULL, which equals no value in
    // SQL.
    std::optional<Submission> RoundSubmissionWithKey(const std::string& studentKey,
                                                     const std::string& key) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, RoundSubmissionWithKeyQuery);
        query.Bind(1, studentKey).Bind(2, key);
        return query.Step() ? std::optional(RoundSubmissionFrom(query, false)) : std::nullopt;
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

    // A mark that was not raised yet reads as 0, and the first raise stores 1, so the first change
    // is visible too.
    std::int64_t LiveMark(const std::string& name) override {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, LiveMarkQuery);
        query.Bind(1, name);
        return query.Step() ? query.Integer(0) : 0;
    }

    void RaiseLiveMark(const std::string& name) override {
        std::lock_guard lock(m_mutex);
        Statement(m_db, RaiseLiveMarkStatement).Bind(1, name).Run();
    }

  private:
    // The statement passed in must take one parameter and select the columns that RoundFrom
    // expects.
    std::optional<Round> OneRound(const char* sql, const std::string& value) {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, sql);
        query.Bind(1, value);
        return query.Step() ? std::optional(RoundFrom(query)) : std::nullopt;
    }

    std::vector<Submission> Submissions(const char* sql, const std::string& value, bool withBytes) {
        std::lock_guard lock(m_readerMutex);
        Statement query(m_reader, sql);
        query.Bind(1, value);
        std::vector<Submission> found;
        while (query.Step()) {
            found.push_back(RoundSubmissionFrom(query, withBytes));
        }
        return found;
    }

    // The caller holds m_mutex and an open Transaction. The statements run in array order: the
    // first two find the students through round_students, which the third empties for this round.
    void DeleteRoundInTransaction(const std::string& id) {
        for (const char* sql : DeleteRoundStatements) {
            Statement(m_db, sql).Bind(1, id).Run();
        }
    }

    // A transaction rolled back unless committed.
    class Transaction {
      public:
        explicit Transaction(SqliteStorage& storage) : m_storage(storage) {
            // IMMEDIATE takes the write lock at the start, so waiting for another program happens
            // here and not between a check and the change that depends on it. The caller must hold
            // m_mutex, as a connection has one transaction at a time.
            m_storage.Execute("BEGIN IMMEDIATE");
        }
        ~Transaction() {
            if (!m_done) {
                // Called directly, because Execute may throw, and an exception from a destructor
                // while another is in flight would end the program.
                sqlite3_exec(m_storage.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit() {
            m_storage.Execute("COMMIT");
            // Set only after COMMIT succeeded: if it throws, the destructor still rolls back.
            m_done = true;
        }

      private:
        SqliteStorage& m_storage;
        bool m_done = false;
    };

    void Execute(const std::string& sql) { Statement(m_db, sql).Run(); }

    // Gives a database that has submissions the two tables AddSubmission also writes to. It runs
    // at each opening with the server lock, so both statements must be repeatable. A database
    // without a competition is left for CreateCompetition.
    void UpgradeEarlierDatabase() {
        if (Statement(m_db,
                      "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                      "'submissions'")
                .Step()) {
            Execute(SubmissionKeysTable);
            Execute(LiveMarksTable);
        }
    }

    // The database holds the code hashes and sessions: readable by its owner alone, whatever
    // the umask. SQLite gives its journal files the database's own mode.
    static void CreatePrivately(const std::string& path) {
        // O_EXCL leaves an existing file alone. A new one is empty, which SQLite accepts as a new
        // database. Failures are not reported here; the Open that follows meets an unusable path
        // itself.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
        }
    }

    static sqlite3* Open(const std::string& path, bool create,
                         std::chrono::milliseconds busyTimeout) {
        sqlite3* db = nullptr;
        // FULLMUTEX serializes single SQLite calls only. The class's mutexes are still needed,
        // because a transaction, or a step and the reading of its row, spans several calls.
        const int flags =
            SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            // The message belongs to the handle, so it is copied before the close. SQLite usually
            // hands out a handle even when opening fails, and it must be closed; it is null only
            // when memory ran out.
            const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw StorageError("the database \"" + path + "\" cannot be opened: " + reason);
        }
        sqlite3_busy_timeout(db, int(busyTimeout.count()));
        return db;
    }

    // Null unless the storage was opened with Access::ServerLock.
    std::unique_ptr<LockFile> m_lock;
    // Changes go through one connection, reads through another: in the write-ahead log's mode
    // a read never waits while a change is synced to disk.
    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
    sqlite3* m_reader = nullptr;
    std::mutex m_readerMutex;
};

}  // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::string& path, Access access, bool create,
                                           std::chrono::milliseconds busyTimeout) {
    return std::make_unique<SqliteStorage>(path, access, create, busyTimeout);
}

}  // namespace powermix::server
