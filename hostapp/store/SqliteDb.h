#pragma once

#include "hostapp/store/SqlDb.h"

#include <map>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

// The embedded engine: one SQLite file in WAL mode, with a cache of prepared statements
// keyed by their text. Used by one thread at a time, so SQLite's own mutex is left out.
class SqliteDb : public SqlDb {
public:
    // Opens (creating if needed) the file, or an in-memory database for ":memory:".
    SqliteDb(const QString& path, int busyTimeoutMs);
    ~SqliteDb() override;

    SqlEngine Engine() const override { return SqlEngine::Sqlite; }
    bool ReadOnly() const override { return readOnly; }
    SqlStatement Prepare(const std::string& sql) override;
    void Exec(const std::string& sql) override;
    int Changes() const override;
    void Interrupt() override;
    void BeginWrite() override;
    void BeginRead() override;
    void Commit() override;
    void Rollback() noexcept override;
    int SchemaVersion() override;
    void SetSchemaVersion(int version) override;
    std::string TypeOf(SqlColumn type) const override;
    std::string SchemaPrelude() const override { return {}; }
    std::string AppendOnly(const std::string& table) const override;
    // A file has no roles: who may write it may change it.
    bool MayChangeSchema() override { return true; }
    std::string DeskRole() const override { return {}; }
    std::string DeskRights() const override { return {}; }
    std::string Now() const override;
    std::string IdsOfJsonList(int index) const override;
    std::string OrderedJoin() const override;
    std::string OleNow() const override;
    void Announce(const std::string& topic) override;
    std::vector<std::string> OthersAnnounced() override;
    void Trace(std::function<void(const std::string& sql)> hook) override;
    void OnChange(std::function<void(const std::string& sql)> hook) override;

    // Copies the whole database into `target`, replacing its content.
    void CopyTo(SqliteDb& target);

private:
    class Cursor;
    void Open();
    void RequireWal();
    void Close() noexcept;
    [[noreturn]] void Fail(int code) const;

    QString path;
    int busyTimeoutMs;
    sqlite3* db = nullptr;
    std::mutex opening; // held while `db` is opened or closed, against Interrupt
    bool readOnly = false;
    std::map<std::string, Cursor*, std::less<>> cache;
    std::function<void(const std::string&)> trace;
    std::function<void(const std::string&)> changed;
    qint64 dataVersion = -1;
};
