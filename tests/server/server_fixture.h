// The server in this test program on 127.0.0.1 with a free port, over a SQLite file or a
// throw-away PostgreSQL database, with a clock the test sets.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <thread>

#include "../persist/persist_fixture.h"
#include "api.h"
#include "http_core.h"
#include "postgres_cluster.h"
#include "postgres_storage.h"
#include "secrets.h"
#include "session_cookie.h"
#include "sqlite_storage.h"

namespace powermix::server::testing {

using powermix::testing::TempFolder;

/// A SQLite file in a temporary folder; broken by another program holding its write lock.
class SqliteBackend {
  public:
    static constexpr const char* Name = "SQLite";
    std::string Skip() { return ""; }
    std::string Database() const { return m_folder.File("competition.db"); }
    std::unique_ptr<Storage> Open(Access access) {
        // A short wait for a lock keeps the test of a busy database quick.
        return OpenSqliteStorage(Database(), access, true, std::chrono::milliseconds(100));
    }
    void Break() {
        sqlite3_open(Database().c_str(), &m_holder);
        sqlite3_exec(m_holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    void Mend() {
        sqlite3_exec(m_holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_holder);
        m_holder = nullptr;
    }
    ~SqliteBackend() { sqlite3_close(m_holder); }

  private:
    TempFolder m_folder;
    sqlite3* m_holder = nullptr;
};

/// A database of its own on the test program's PostgreSQL server; broken by closing it to
/// every connection.
class PostgresBackend {
  public:
    static constexpr const char* Name = "PostgreSQL";
    std::string Skip() {
        std::string why;
        m_cluster = PostgresCluster::Shared(why);
        if (m_cluster) {
            m_url = m_cluster->CreateDatabase();
        }
        return why;
    }
    std::string Database() const { return m_url; }
    std::unique_ptr<Storage> Open(Access access) { return OpenPostgresStorage(m_url, access); }
    void Break() { m_cluster->CloseDatabase(DatabaseName(), true); }
    void Mend() { m_cluster->CloseDatabase(DatabaseName(), false); }

  private:
    std::string DatabaseName() const { return m_url.substr(m_url.rfind('/') + 1); }
    PostgresCluster* m_cluster = nullptr;
    std::string m_url;
};

/// The API served from this program until destroyed, with the HTTP core's limits the test
/// gives.
class ServerUnderTest {
  public:
    ServerUnderTest(Storage& storage, std::function<UnixTime()> clock, ApiSettings settings = {},
                    HttpLimits limits = {})
        : m_api(storage, std::move(settings), std::move(clock)),
          m_core(
              limits,
              [this](const Request& request, Response& response) {
                  return m_api.Screen(request, response);
              },
              [this](const Request& request, Response& response) {
                  m_api.Handle(request, response);
              }) {
        m_port = m_core.Listen("127.0.0.1", 0);
        m_thread = std::jthread([this] { m_core.Run(); });
    }
    ~ServerUnderTest() {
        m_core.Stop();
        m_thread.join();
    }

    int Port() const { return m_port; }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", m_port);
        client.set_read_timeout(60);
        return client;
    }
    /// Asks the server to stop, as SIGTERM does; it ends when it has answered.
    void Stop() { m_core.Stop(); }

  private:
    Api m_api;
    HttpCore m_core;
    int m_port = 0;
    std::jthread m_thread;
};

}  // namespace powermix::server::testing
