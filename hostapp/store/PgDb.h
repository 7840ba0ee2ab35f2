#pragma once

#include "hostapp/store/SqlDb.h"

#include <map>
#include <mutex>
#include <vector>

struct pg_cancel;
struct pg_conn;

// The server engine through libpq. Statements are prepared once per connection and kept by
// their text; values travel as text, so amounts keep every digit the request had.
class PgDb : public SqlDb {
public:
    // `uri` is any libpq connection URI; the password, when not empty, overrides the libpq
    // sources (PGPASSWORD, ~/.pgpass).
    PgDb(const QString& uri, int busyTimeoutMs, const QString& password = QString());
    ~PgDb() override;

    SqlEngine Engine() const override { return SqlEngine::Postgres; }
    bool ReadOnly() const override { return readOnly; }
    SqlStatement Prepare(const std::string& sql) override;
    void Exec(const std::string& sql) override;
    int Changes() const override { return changes; }
    void Interrupt() override;
    void BeginWrite() override;
    void BeginRead() override;
    void Commit() override;
    void Rollback() noexcept override;
    int SchemaVersion() override;
    void SetSchemaVersion(int version) override;
    std::string TypeOf(SqlColumn type) const override;
    std::string SchemaPrelude() const override;
    std::string AppendOnly(const std::string& table) const override;
    bool MayChangeSchema() override;
    std::string DeskRole() const override;
    std::string DeskRights() const override;
    std::string Now() const override;
    std::string IdsOfJsonList(int index) const override;
    std::string OrderedJoin() const override;
    std::string OleNow() const override;
    void Announce(const std::string& topic) override;
    std::vector<std::string> OthersAnnounced() override;
    void Trace(std::function<void(const std::string& sql)> hook) override;
    void OnChange(std::function<void(const std::string& sql)> hook) override;

private:
    bool readOnly = false;
    class Cursor;
    void Connect();
    // Drops the connection and its cancel key.
    void Disconnect() noexcept;
    [[noreturn]] void Fail(const char* what) const;

    std::string uri;
    std::string password;
    int busyTimeoutMs;
    pg_conn* conn = nullptr;
    pg_cancel* cancel = nullptr; // the key that stops the running statement
    std::mutex cancelling;       // held while `cancel` changes or is used
    struct Prepared {
        std::string name;
        int parameters = 0;
    };
    std::map<std::string, Prepared, std::less<>> prepared; // by the statement's text
    int changes = 0;
    std::function<void(const std::string&)> trace;
    std::function<void(const std::string&)> changed;
};

// "?" and "?N" placeholders as "$N", leaving quoted text alone.
std::string PgPlaceholders(const std::string& sql);
