#pragma once

#include "hostapp/store/SqlDb.h"
#include "hostapp/store/Store.h"
#include "platform/toolkit/DataSet.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using Attributes = QList<std::pair<QString, QString>>;

// Lets failure messages stream Qt texts.
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

// A request document "<root a="..." .../>" with the values escaped.
QString Document(const QString& root, const Attributes& attributes);
// Replaces or appends attributes, keeping the order of the first list.
Attributes With(Attributes base, const Attributes& changes);

// Add requests as the dialogs send them, in their attribute order: the 34 attributes of a
// TA record (SYQZR also syr2 and vc_fejb2) and the 15 of a cash record.
Attributes TaFields(int lb, int book, const QString& fund, int group);
Attributes CashFields(int lb, int book, const QString& fund);

// The list document of the main form plus the frame's type code.
QString ListDocument(const QString& books, const QString& begin, const QString& end, int lb);

// Parses an answer with the module's reader; fails the test on a refusal or a bad form.
DataSetPtr Rows(const HostServices::ServiceAnswer& answer);
// The column names of a data set, in order.
QStringList Columns(const DataSet& data);
// The value of a column in row `row` (physical order) as text; dates as YYYYMMDD,
// "<null>" for Null.
QString Cell(const DataSet& data, int row, const QString& column);

// The engines every store test runs on, and a test name's part for each.
const std::vector<SqlEngine>& StoreEngines();
std::string EngineName(SqlEngine engine);
inline void PrintTo(SqlEngine engine, std::ostream* out) {
    *out << EngineName(engine);
}

// A store on a database of its own (a file, or a database of the test cluster), with two books, a
// fund and a trust group in book 1, a fund in book 2, sales agent "001", beneficiaries "P1" and
// "P2", and these users:
//   maker    add, edit, delete on books 1 and 2
//   checker  edit and verify on books 1 and 2
//   viewer   sees book 1, no rights
//   admin    administrator (all books, all rights)
// The SQLite template file is built once per test program; each test gets a copy. On the
// server the database's owner makes the schema and the store connects as a desk, as an
// office runs it. The engine comes from the test's parameter: see StoreFixture and
// StoreCaseFixture below.
class StoreFixtureBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual SqlEngine TestEngine() const = 0;

    HostServices::ServiceAnswer Call(const QString& service, const QString& xml, int user);
    // Adds a record and fails the test unless it gets an id.
    qint64 AddTa(int lb, int user, const Attributes& changes = {});
    qint64 AddCash(int lb, int user, const Attributes& changes = {});
    HostServices::ServiceAnswer ById(const QString& service, qint64 id, int user);
    // The rows the item service answers for a TA record.
    DataSetPtr TaItem(qint64 id, int user = 0);
    int AuditCount();
    struct AuditRow {
        QString service;
        QString before;
        QString after;
    };
    // The record services' audit rows, oldest first, by record.
    std::map<qint64, std::vector<AuditRow>> AuditByRecord();
    // The first row a query answers through the store's connection, cells as text and
    // "<null>" for Null; empty when there is none.
    QStringList Row(const std::string& sql, const QList<SqlValue>& values = {});
    // The first cell of that row, "<absent>" without one.
    QString Scalar(const std::string& sql, const QList<SqlValue>& values = {});
    // Runs statements as the database's owner: "ok" or the database's message.
    QString Exec(const std::string& sql);
    // The owner's connection (on SQLite the store's own): schema changes and maintenance.
    SqlDb& Owner();
    // Makes every `operation` (INSERT, UPDATE or DELETE) on `table` fail with "disk full"
    // when `condition` (on NEW or OLD) holds; "ok" or the database's message.
    QString FailWrites(const std::string& operation, const std::string& table,
                       const std::string& condition);
    // The engine's plan of a query, a line per step; on the server with sequential scans
    // discouraged, since a table of a few rows is read fastest whole and hides a missing index.
    std::vector<std::string> QueryPlan(const std::string& sql);
    // Turns the store's database back into one of an older schema, as an older build wrote it.
    void Downgrade(int version);
    // Where a desk opens the database, and where its owner does (the same file on SQLite).
    QString DbPath() const { return path; }
    QString OwnerPath() const { return ownerPath; }

    static constexpr int kBook1 = 1;
    static constexpr int kBook2 = 2;
    int maker = 0;
    int checker = 0;
    int viewer = 0;
    int admin = 0;
    int group1 = 0;
    QTemporaryDir dir;
    QString path;
    QString ownerPath;
    std::unique_ptr<Store> store;

public:
    static StoreOptions Options(const QString& path);
    static constexpr const char* kKey = "RIviruInstallKey";

private:
    std::unique_ptr<SqlDb> owner;
};

// A store test run once on each engine: TEST_P(Suite, ...) and, once per suite,
// STORE_TEST_ON_EVERY_ENGINE(Suite). (A TEST_F on it stops the program: it has no engine.)
class StoreFixture : public StoreFixtureBase, public ::testing::WithParamInterface<SqlEngine> {
protected:
    SqlEngine TestEngine() const override { return GetParam(); }
};

#define STORE_TEST_ON_EVERY_ENGINE(suite)                                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(StoreEngines()),                  \
                             [](const auto& info) { return EngineName(info.param); })

// A store test with cases of its own, run for every case on each engine; a case's name
// comes from a function CaseName(const Case&) beside the case type.
template <class Case>
class StoreCaseFixture : public StoreFixtureBase,
                         public ::testing::WithParamInterface<std::tuple<SqlEngine, Case>> {
protected:
    SqlEngine TestEngine() const override { return std::get<0>(this->GetParam()); }
    const Case& TestCase() const { return std::get<1>(this->GetParam()); }

public:
    static std::string NameOf(const ::testing::TestParamInfo<std::tuple<SqlEngine, Case>>& info) {
        return EngineName(std::get<0>(info.param)) + "_" + CaseName(std::get<1>(info.param));
    }
};

#define STORE_CASES_ON_EVERY_ENGINE(prefix, suite, cases)                                          \
    INSTANTIATE_TEST_SUITE_P(prefix, suite,                                                        \
                             ::testing::Combine(::testing::ValuesIn(StoreEngines()), cases),       \
                             suite::NameOf)

// A new empty database on `engine`: the file `sqliteLocation`, or a database of the running
// test cluster (RIVIRU_TEST_PG names its state folder) owned by its owner role. Answers
// where a desk and where the owner open it; throws when the cluster is not running.
struct TestDatabase {
    QString desk;
    QString owner;
};
TestDatabase NewTestDatabase(SqlEngine engine, const QString& sqliteLocation);
// Removes a database NewTestDatabase made on the cluster; SQLite files are left alone.
void DropTestDatabase(const QString& location);
