// What the server keeps: the competition, the contestants' code hashes, the sessions and every
// submission. One small interface with a SQLite and a PostgreSQL implementation.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace powermix::server {

/// The database failed (gone, full, read-only, locked): the request is answered 503 and
/// nothing of it is kept. The message names what failed and never holds a secret.
class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A change the database refuses for what is in it (a contestant registered twice, a
/// competition made twice): the message is for the organiser.
class StorageRefusal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The database was asked to commit a change and the connection broke before it answered:
/// the change may be kept or not.
class StorageInDoubt : public StorageError {
  public:
    using StorageError::StorageError;
};

/// Seconds since 1970-01-01 00:00 UTC.
using UnixTime = std::int64_t;

/// What the page applies for everyone when the competition sets it.
struct CompetitionSettings {
    std::optional<std::string> fixedDate;   ///< "YYYY-MM-DD", a row of the fixed month's tables
    std::optional<std::string> fixedMonth;  ///< "jan" or "aug", given with the date
    std::optional<bool> bestMixAllowed;     ///< nothing: the page's own rule
};

struct Competition {
    std::string name;
    std::optional<UnixTime> deadline;  ///< submissions from this second on are refused
    /// The jury code's Argon2id hash as libsodium writes it, or the SHA-256 of a code the
    /// organiser chose, in lowercase hexadecimal.
    std::string juryCodeHash;
    CompetitionSettings settings = {};
};

enum class Role { Contestant, Jury, Teacher, Student };

struct Session {
    Role role = Role::Contestant;
    /// The contestant's ID, the teacher's name or the round student's key; empty for the jury.
    std::string contestantId;
    UnixTime expires = 0;
};

/// A round a teacher runs in class. Students join it with its short code; its board is found
/// by its long random id, which is the board's only secret.
struct Round {
    std::string id;
    std::string joinCode;
    std::string teacher;
    std::string name;
    std::optional<std::string> month;  ///< "jan" or "aug" with `date`: the day is fixed
    std::optional<std::string> date;   ///< "YYYY-MM-DD"
    bool bestMixes = false;            ///< the page offers the best mixes
    UnixTime opensAt = 0;
    UnixTime closesAt = 0;  ///< submissions from this second on are refused
    bool showBest = false;  ///< the board shows the day's best mixes
};

/// A student of a round: a nickname and nothing else about them.
struct RoundStudent {
    std::string key;  ///< random, named by the student's session
    std::string roundId;
    std::string nickname;
};

/// What a round's board changes with: a student joins, a submission comes.
struct RoundActivity {
    std::int64_t joined = 0;
    std::int64_t submitted = 0;         ///< students with a submission
    std::int64_t latestSubmission = 0;  ///< the number of the round's latest submission, or 0
};

struct Submission {
    std::int64_t number = 0;  ///< the database's own, rising with every submission
    std::string contestantId;
    UnixTime receivedAt = 0;
    std::string bytes;       ///< the results file as it came
    std::string recordJson;  ///< the jury's record of it when it came
};

class Storage {
  public:
    virtual ~Storage() = default;

    /// Makes the tables and the competition; refuses (StorageRefusal) a database that has one.
    virtual void CreateCompetition(const Competition& competition) = 0;
    /// Nothing for a database without a competition.
    virtual std::optional<Competition> LoadCompetition() = 0;

    /// Registers contestants with the hashes of their codes, all or none: an ID registered
    /// already is refused (StorageRefusal naming it).
    virtual void AddContestants(
        const std::vector<std::pair<std::string, std::string>>& idAndHash) = 0;
    /// The hash of the contestant's code; nothing for an unknown ID.
    virtual std::optional<std::string> CodeHash(const std::string& id) = 0;
    /// The hash of one registered contestant's code, whose limits all the competition's codes
    /// share; nothing before the first is registered.
    virtual std::optional<std::string> AnyCodeHash() = 0;

    virtual void AddSession(const std::string& tokenSha256, const Session& session) = 0;
    /// The session of the token's hash while it has not expired at `now`: a session is gone
    /// from the second of its expiry on.
    virtual std::optional<Session> FindSession(const std::string& tokenSha256, UnixTime now) = 0;
    virtual void RemoveSession(const std::string& tokenSha256) = 0;
    /// Deletes the sessions that have expired at `now`.
    virtual void RemoveExpiredSessions(UnixTime now) = 0;

    /// Keeps a submission and raises the competition's live mark with it; answers its number.
    /// A non-empty `key` is the page's own name of this submission: kept with it, and refused
    /// (StorageRefusal, nothing kept) when the contestant has a submission of that key already.
    virtual std::int64_t AddSubmission(const std::string& id, UnixTime receivedAt,
                                       const std::string& bytes, const std::string& recordJson,
                                       const std::string& key) = 0;
    /// The contestant's submission kept with `key`, without its bytes.
    virtual std::optional<Submission> SubmissionWithKey(const std::string& id,
                                                        const std::string& key) = 0;
    /// The contestant's submissions, oldest first, without their bytes.
    virtual std::vector<Submission> SubmissionsOf(const std::string& id) = 0;
    /// The latest submission of every contestant received before `deadline` (all when
    /// nothing), with its bytes, by contestant ID.
    virtual std::vector<Submission> LatestSubmissions(std::optional<UnixTime> deadline) = 0;

    // Teachers and their rounds. A round's submissions name the student by nickname in
    // Submission::contestantId.

    /// Registers a teacher with the hash of their code; a name taken is refused
    /// (StorageRefusal).
    virtual void AddTeacher(const std::string& name, const std::string& codeHash) = 0;
    /// The hash of the teacher's code; nothing for an unknown name.
    virtual std::optional<std::string> TeacherCodeHash(const std::string& name) = 0;
    /// Whether any teacher is registered: the server then runs rounds.
    virtual bool HasTeachers() = 0;

    /// Keeps a new round; refused (StorageRefusal) when its id or join code is taken.
    virtual void AddRound(const Round& round) = 0;
    virtual std::optional<Round> FindRound(const std::string& id) = 0;
    /// The round of a join code, open or not.
    virtual std::optional<Round> RoundOfJoinCode(const std::string& joinCode) = 0;
    /// The teacher's rounds, newest first.
    virtual std::vector<Round> RoundsOf(const std::string& teacher) = 0;
    /// Closes the round at `now` unless it closed already.
    virtual void CloseRound(const std::string& id, UnixTime now) = 0;
    virtual void ShowBest(const std::string& id) = 0;
    /// Deletes the round, its students, their sessions and submissions, all or nothing.
    virtual void DeleteRound(const std::string& id) = 0;
    /// Deletes every round closed before `closedBefore` as DeleteRound does; answers how many.
    virtual int DeleteRoundsClosedBefore(UnixTime closedBefore) = 0;

    /// Adds a student to a round; refused (StorageRefusal) when `nicknameKey` (the nickname as
    /// compared) is taken in the round.
    virtual void AddStudent(const RoundStudent& student, const std::string& nicknameKey) = 0;
    virtual std::optional<RoundStudent> FindStudent(const std::string& key) = 0;
    /// The round's students in the order of their nicknames as compared.
    virtual std::vector<RoundStudent> StudentsOf(const std::string& roundId) = 0;
    virtual RoundActivity ActivityOf(const std::string& roundId) = 0;

    /// Keeps a student's submission as AddSubmission keeps a contestant's.
    virtual std::int64_t AddRoundSubmission(const std::string& studentKey, UnixTime receivedAt,
                                            const std::string& bytes, const std::string& recordJson,
                                            const std::string& key) = 0;
    virtual std::optional<Submission> RoundSubmissionWithKey(const std::string& studentKey,
                                                             const std::string& key) = 0;
    /// Every submission of the round's students, by nickname as compared and then oldest
    /// first, without their bytes.
    virtual std::vector<Submission> RoundSubmissions(const std::string& roundId) = 0;
    /// The student's submissions, oldest first, without their bytes.
    virtual std::vector<Submission> StudentSubmissions(const std::string& studentKey) = 0;
    /// The latest submission of each of the round's students, with its bytes.
    virtual std::vector<Submission> LatestRoundSubmissions(const std::string& roundId) = 0;
    /// The live mark of `name`: it rises with every change kept that a live page shows, in the
    /// database, so that every server over it answers a poll alike. 0 before the first change.
    virtual std::int64_t LiveMark(const std::string& name) = 0;
    /// Raises the live mark of `name` on its own (a change kept by other means than a submission).
    virtual void RaiseLiveMark(const std::string& name) = 0;
};

/// The live mark of the competition's ranking.
constexpr const char* CompetitionMark = "competition";

/// What `serve` needs of the database besides the tables. A SQLite file is served by one
/// server, which holds its lock; a PostgreSQL database may be served by several at once.
/// Either way the server brings the tables of an earlier version up to date.
enum class Access { Shared, ServerLock };

/// A `postgresql://` (or `postgres://`) address opens PostgreSQL, anything else is the path of
/// a SQLite file. `create`: a SQLite file may be made (init). Throws StorageError naming what
/// could not be opened or locked.
std::unique_ptr<Storage> OpenStorage(const std::string& database, Access access, bool create);
/// Whether `database` is the address of a PostgreSQL database (else the path of a SQLite file).
bool IsPostgresAddress(const std::string& database);

}  // namespace powermix::server
