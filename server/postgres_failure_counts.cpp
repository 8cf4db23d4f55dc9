// Failed logins counted in PostgreSQL: one row per key holds its window's start and failures,
// and a count is one INSERT … ON CONFLICT … RETURNING, which the row's lock makes atomic among
// every server's connections.
#include "postgres_failure_counts.h"

#include <mutex>
#include <pqxx/pqxx>

namespace powermix::server {

namespace {

// Taken while the table is made, so that servers starting at once do not make it twice.
constexpr long long TablesLockKey = 0x706f7765726d6978LL;

constexpr const char* FailuresTable =
    "CREATE TABLE IF NOT EXISTS login_failures (key TEXT PRIMARY KEY, "
    "window_start BIGINT NOT NULL, failures INTEGER NOT NULL)";

// $1 key, $2 now, $3 the window's seconds. Every expression of SET reads the row as it was.
constexpr const char* CountStatement =
    "INSERT INTO login_failures AS f (key, window_start, failures) VALUES ($1, $2::BIGINT, 1) "
    "ON CONFLICT (key) DO UPDATE SET "
    "failures = CASE WHEN f.window_start > $2::BIGINT - $3::BIGINT THEN f.failures + 1 ELSE 1 END, "
    "window_start = CASE WHEN f.window_start > $2::BIGINT - $3::BIGINT THEN f.window_start "
    "ELSE $2::BIGINT END "
    "RETURNING window_start, failures";

constexpr const char* TakeBackStatement =
    "UPDATE login_failures SET failures = failures - 1 "
    "WHERE key = $1 AND window_start = $2::BIGINT AND failures > 0";

// $1 now, $2 the window's seconds.
constexpr const char* ForgetStatement =
    "DELETE FROM login_failures WHERE window_start <= $1::BIGINT - $2::BIGINT";

class PostgresFailureCounts : public FailureCounts {
  public:
    explicit PostgresFailureCounts(std::string url) : m_url(std::move(url)) {
        std::lock_guard lock(m_mutex);
        Connect();
        try {
            pqxx::work work(*m_connection);
            work.exec_params("SELECT pg_advisory_xact_lock($1)", TablesLockKey);
            work.exec(FailuresTable);
            work.commit();
        } catch (const std::exception&) {
            throw StorageError("the PostgreSQL database cannot keep the failed logins' counts");
        }
    }

    Counted Count(const std::string& key, UnixTime now, UnixTime windowSeconds) override {
        std::lock_guard lock(m_mutex);
        try {
            if (!m_connection || !m_connection->is_open()) {
                Connect();
            }
            pqxx::nontransaction work(*m_connection);
            // Ended windows go once a window: the table holds the keys of the last minute.
            if (now - m_forgotten >= windowSeconds) {
                work.exec_params(ForgetStatement, static_cast<long long>(now),
                                 static_cast<long long>(windowSeconds));
                m_forgotten = now;
            }
            const pqxx::row row =
                work.exec_params1(CountStatement, key, static_cast<long long>(now),
                                  static_cast<long long>(windowSeconds));
            return {key, row[0].as<long long>(), row[1].as<int>()};
        } catch (const StorageError&) {
            throw;
        } catch (const std::exception&) {
            m_connection.reset();
            throw StorageError("the PostgreSQL database does not count failed logins");
        }
    }

    void TakeBack(const Counted& counted) noexcept override {
        std::lock_guard lock(m_mutex);
        try {
            if (!m_connection || !m_connection->is_open()) {
                Connect();
            }
            pqxx::nontransaction(*m_connection)
                .exec_params(TakeBackStatement, counted.key,
                             static_cast<long long>(counted.windowStart));
        } catch (const std::exception&) {
            m_connection.reset();
        }
    }

  private:
    void Connect() {
        try {
            m_connection = std::make_unique<pqxx::connection>(m_url);
        } catch (const std::exception&) {
            // The library's message may hold the address with its password: never shown.
            throw StorageError("the PostgreSQL database cannot be reached");
        }
    }

    std::string m_url;
    std::unique_ptr<pqxx::connection> m_connection;
    UnixTime m_forgotten = 0;
    std::mutex m_mutex;
};

}  // namespace

std::shared_ptr<FailureCounts> OpenPostgresFailureCounts(const std::string& url) {
    return std::make_shared<PostgresFailureCounts>(url);
}

}  // namespace powermix::server
