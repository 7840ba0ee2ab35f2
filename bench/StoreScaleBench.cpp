// The store at full size: the list of one day's 10,000 subscriptions out of 1,000,000
// records, and one verification committed to the database file, each beside the same work
// in a store of 10,000 records. A store that scales answers both in the same time. The same
// at full size on PostgreSQL over its Unix socket, in the cluster RIVIRU_BENCH_PG names
// (bench/run.sh starts one).
// Then a checker's batch verify of 10,000 records through the module's batch loop, with its
// progress dialog, beside the same service calls in a plain loop.
#include "bench/Memory.h"
#include "business/common/BatchActions.h"
#include "business/common/RequestDocuments.h"
#include "business/common/ServiceCall.h"
#include "hostapp/app/TaHostServices.h"
#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/SqlDb.h"
#include "hostapp/store/Store.h"
#include "platform/hostlib/TXMLOperator.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/LongWork.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kBook = 1;
// Should divide kPerDay, because a whole batch of copies gets a single date: ten batches of 1000
// make one day of 10,000.
constexpr int kSeeds = 1000;   // records entered through the service
constexpr int kPerDay = 10000; // records per confirmation date
const QDate kFirstDay(2025, 1, 2);

// The eight-digit form, such as 20250102, used both in the requests and in the date columns that
// Fill writes.
QString Day(const QDate& date) {
    return date.toString("yyyyMMdd");
}

// Amount and share class follow from the serial: serial 2 gives sgje 20.50 and syrlb 3, and the
// class cycles through 1, 2 and 3. A pending record differs only in fhzt, 1 instead of 0.
QString AddRequest(int serial, const QDate& day, bool pending) {
    const QString date = Day(day);
    // Each arg() fills every occurrence of the lowest marker left, so the single date argument
    // serves rq, qrrq and clrq. The order of the arg() calls must follow the marker numbers.
    QString xml = QString("<Params lb=\"1\" ztbh=\"%1\" jjdm=\"F1\" rq=\"%2\" qrrq=\"%2\" "
                          "sgsl=\"%3\" sgje=\"%4\" jgdm=\"001\" jgmc=\"工商银行\" syr=\"P1\" "
                          "l_clbz=\"1\" lxfy=\"3.25\" syrlb=\"%5\" vc_fejb=\"\" fhzt=\"%6\" "
                          "l_qc=\"1\" clrq=\"%2\" en_sglx_bgh=\"0\" en_lxczfs=\"0\" l_sjly=\"1\" "
                          "hksxf=\"12.5\"")
                      .arg(kBook)
                      .arg(date)
                      .arg(1000 + serial)
                      .arg(serial * 10.25, 0, 'f', 2)
                      .arg(1 + serial % 3)
                      .arg(pending ? 1 : 0);
    for (const char* zero :
         {"shsl", "shje", "en_jgshf", "en_jjshf", "en_hdsgf", "en_yjtcje", "en_zhfsr", "en_bcf",
          "l_qbbz", "en_fxzbj", "en_shsy", "l_fhbjsyfp", "l_zclx"})
        xml += QString(" %1=\"0\"").arg(zero);
    return xml + "/>";
}

QString ListRequest(const QDate& first, const QDate& last) {
    return QString("<param ztbh=\"%1\" begindate=\"%2\" enddate=\"%3\" fhzt=\"0\" lb=\"1\"/>")
        .arg(kBook)
        .arg(Day(first), Day(last));
}

QString ListRequest(const QDate& day) {
    return ListRequest(day, day);
}

void Exec(SqlDb& db, const std::string& sql) {
    try {
        db.Exec(sql);
    } catch (const SqlError& error) {
        throw std::runtime_error(std::string(error.what()) + " in " + sql);
    }
}

struct FullStore {
    // Declared before the store so that it is destroyed after it: the store goes first, then the
    // directory holding its file is removed.
    QTemporaryDir folder;
    std::unique_ptr<Store> store;
    // Ids of two different users, because VerifyOne has one enter the record and the other verify
    // it.
    int maker = 0;
    int checker = 0;
    // The last serial used. Fill and VerifyOne raise it before each request, so the requests keep
    // differing in quantity and amount.
    int serial = 0;
};

// Enters kSeeds records through the service, then copies them in bulk (new ids, one
// confirmation date per kPerDay records) until the store holds `records`. The copies go
// straight into the tables with the file's sync off; the measured calls run with the
// store's own settings.
void Fill(FullStore& full, int records) {
    SqlDb& db = full.store->Database();
    const bool server = db.Engine() == SqlEngine::Postgres;
    if (!server)
        Exec(db, "PRAGMA synchronous = OFF");
    for (int i = 0; i < kSeeds; ++i) {
        const auto answer = full.store->Call(
            "RIViru_Add_XT", AddRequest(++full.serial, kFirstDay, false), Session{full.maker});
        if (answer.status < 0)
            throw std::runtime_error(answer.error.toStdString());
    }
    const std::string record = TaFamily().recordTable;
    const std::string row = TaFamily().rowTable;
    Exec(db, "BEGIN");
    Exec(db, "CREATE TEMP TABLE seed_record AS SELECT * FROM " + record);
    Exec(db, "CREATE TEMP TABLE seed_row AS SELECT * FROM " + row);
    for (int copy = 1; copy * kSeeds < records; ++copy) {
        const std::string day = Day(kFirstDay.addDays(copy * kSeeds / kPerDay)).toStdString();
        Exec(db, "UPDATE seed_record SET l_id = l_id + " + std::to_string(kSeeds));
        Exec(db, "UPDATE seed_row SET l_id = l_id + " + std::to_string(kSeeds) + ", d_rq = '" +
                     day + "', d_qrrq = '" + day + "'");
        Exec(db, "INSERT INTO " + record + " SELECT * FROM seed_record");
        Exec(db, "INSERT INTO " + row + " SELECT * FROM seed_row");
    }
    Exec(db, "DROP TABLE seed_record; DROP TABLE seed_row; COMMIT");
    if (server) {
        // Ids were copied past the identity's counter; VACUUM runs outside any transaction.
        Exec(db, "SELECT setval(pg_get_serial_sequence('" + record +
                     "', 'l_id'), max(l_id)) FROM " + record);
        Exec(db, "VACUUM ANALYZE");
    } else {
        Exec(db, "PRAGMA synchronous = FULL; PRAGMA wal_checkpoint(TRUNCATE)");
    }
    full.serial = records;
}

// A new database of the benchmark's PostgreSQL cluster.
QString ServerDatabase(int records) {
    QFile uri(qEnvironmentVariable("RIVIRU_BENCH_PG") + "/uri");
    if (!uri.open(QIODevice::ReadOnly))
        throw std::runtime_error("no PostgreSQL cluster: RIVIRU_BENCH_PG names none");
    const QString base = QString::fromUtf8(uri.readAll()).trimmed();
    const std::string name = "bench" + std::to_string(records);
    const auto admin = OpenSqlDb(base + "/postgres", 30000);
    Exec(*admin, "DROP DATABASE IF EXISTS " + name);
    Exec(*admin, "CREATE DATABASE " + name);
    return base + "/" + QString::fromStdString(name);
}

FullStore& StoreOf(int records, bool server = false) {
    static std::map<std::pair<int, bool>, std::unique_ptr<FullStore>> made;
    auto& full = made[{records, server}];
    if (full)
        return *full;
    full = std::make_unique<FullStore>();
    StoreOptions options;
    options.path = server ? ServerDatabase(records) : full->folder.filePath("store.db");
    full->store = std::make_unique<Store>(options);
    Store& store = *full->store;
    store.AddBook(kBook, "一号账套", BookType::Fund);
    store.AddFund(kBook, "F1", "一号基金");
    store.AddTrustGroup(kBook, "一组");
    store.AddSalesAgent("001", "工商银行");
    store.AddCounterparty("P1", "张三", CounterpartyKind::Beneficiary);
    full->maker = store.AddUser("maker", "经办", "maker-pass", true);
    full->checker = store.AddUser("checker", "复核", "checker-pass", true);
    Fill(*full, records);
    return *full;
}

void InMilliseconds(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
}

void ListDay(benchmark::State& state, int records, bool server = false) {
    FullStore& full = StoreOf(records, server);
    const QString request = ListRequest(kFirstDay);
    qsizetype chars = 0;
    for (auto _ : state) {
        const auto answer = full.store->Call("RIViru_INFO_XT", request, Session{full.maker});
        if (answer.status < 0)
            state.SkipWithError(answer.error.toUtf8().constData());
        chars = answer.result.size();
        benchmark::DoNotOptimize(answer.result.constData());
    }
    state.counters["answer_chars"] = double(chars);
    state.counters["store_records"] = double(records);
}

void ListOfMillion(benchmark::State& state) {
    ListDay(state, 1000000);
}
// The argument is not read by the function; the store size comes from the wrapper. Both list
// benchmarks use the same value, so their names end alike and differ only in the text after the
// slash.
BENCHMARK(ListOfMillion)->Name("store list 10,000 rows/ours")->Arg(1000000)->Apply(InMilliseconds);

void ListOfTenThousand(benchmark::State& state) {
    ListDay(state, kPerDay);
}
BENCHMARK(ListOfTenThousand)
    ->Name("store list 10,000 rows/store of 10,000 records")
    ->Arg(1000000)
    ->Apply(InMilliseconds);

// A pending new record made by one user and verified by another; only the verification is
// timed, committed with the store's own sync setting.
void VerifyOne(benchmark::State& state, int records, bool server = false) {
    FullStore& full = StoreOf(records, server);
    for (auto _ : state) {
        state.PauseTiming();
        const auto added = full.store->Call(
            "RIViru_Add_XT", AddRequest(++full.serial, kFirstDay, true), Session{full.maker});
        const QString request = QString("<Params id=\"%1\"/>").arg(added.status);
        state.ResumeTiming();
        const auto answer = full.store->Call("RIViru_Verify_XT", request, Session{full.checker});
        if (added.status < 0 || answer.status < 0)
            state.SkipWithError((added.error + answer.error).toUtf8().constData());
    }
}

void VerifyInMillion(benchmark::State& state) {
    VerifyOne(state, 1000000);
}
BENCHMARK(VerifyInMillion)->Name("store verify commit/ours")->Arg(1000000)->Apply(InMilliseconds);

void VerifyInTenThousand(benchmark::State& state) {
    VerifyOne(state, kPerDay);
}
BENCHMARK(VerifyInTenThousand)
    ->Name("store verify commit/store of 10,000 records")
    ->Arg(1000000)
    ->Apply(InMilliseconds);

// What tahost does when the dates are widened to every record: the store's answer of all
// 1,000,000 rows, then the module's load of it into a data set; beside the answer alone.
void OpenAll(benchmark::State& state, bool load) {
    FullStore& full = StoreOf(1000000);
    const QString request = ListRequest(kFirstDay, kFirstDay.addDays(1000000 / kPerDay));
    const auto open = [&] {
        HostServices::ServiceAnswer answer =
            full.store->Call("RIViru_INFO_XT", request, Session{full.maker});
        if (answer.status < 0)
            state.SkipWithError(answer.error.toUtf8().constData());
        DataSetPtr data;
        if (load && !XmlToRecordSet(answer.result, data))
            state.SkipWithError("the answer did not load");
        benchmark::DoNotOptimize(data.get());
    };
    for (auto _ : state)
        open();
    const MemoryUse use = MeasureMemory(open);
    state.counters["mem_peak_bytes"] = double(use.peak);
}

void OpenAllOurs(benchmark::State& state) {
    OpenAll(state, true);
}
BENCHMARK(OpenAllOurs)
    ->Name("tahost open all records/ours")
    ->Arg(1000000)
    ->Iterations(2)
    ->Apply(InMilliseconds);

void OpenAllAnswerAlone(benchmark::State& state) {
    OpenAll(state, false);
}
BENCHMARK(OpenAllAnswerAlone)
    ->Name("tahost open all records/store answer alone")
    ->Arg(1000000)
    ->Iterations(2)
    ->Apply(InMilliseconds);

// The same open as tahost makes it, as the window feels it: the host answers the list from
// its second store while the window's events go on, then the module reads it with its
// progress. Timed is the longest the window's events waited (a timer's tick late) in each
// open; the window must never wait more than 100 ms.
void OpenAllThroughTheHost(benchmark::State& state) {
    FullStore& full = StoreOf(1000000);
    const QString request = ListRequest(kFirstDay, kFirstDay.addDays(1000000 / kPerDay));
    TaHostServices host(*full.store, HostPaths{}, QStringLiteral("RIviruInstallKey"));
    host.SetUser(full.maker);
    host.SetUnattended(true);
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceTick.restart()); });
    const FailureReport report = FailureReportFor(FailureSite::List);
    for (auto _ : state) {
        longest = 0;
        tick.start();
        sinceTick.start();
        const DataSetPtr data = CallForList(QStringLiteral("RIViru_INFO_XT"), request, report);
        longest = std::max(longest, sinceTick.elapsed());
        tick.stop();
        // The verify rows before may have added records of their own.
        if (!data || data->PhysicalRowCount() < 1000000)
            state.SkipWithError("the list did not load");
        state.SetIterationTime(double(longest) / 1000);
    }
}
BENCHMARK(OpenAllThroughTheHost)
    ->Name("tahost open all records/ours window's longest wait")
    ->Arg(1000000)
    ->Iterations(2)
    ->UseManualTime()
    ->Apply(InMilliseconds);

void ListOfMillionOnServer(benchmark::State& state) {
    try {
        ListDay(state, 1000000, true);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(ListOfMillionOnServer)
    ->Name("store list 10,000 rows/ours on PostgreSQL")
    ->Arg(1000000)
    ->Apply(InMilliseconds);

void VerifyInMillionOnServer(benchmark::State& state) {
    try {
        VerifyOne(state, 1000000, true);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(VerifyInMillionOnServer)
    ->Name("store verify commit/ours on PostgreSQL")
    ->Arg(1000000)
    ->Apply(InMilliseconds);

constexpr int kBatch = 10000;

// A store holding kBatch new records awaiting verification, entered through the service.
struct PendingStore {
    FullStore full;
    QList<int> ids;
};

std::unique_ptr<PendingStore> MakePendingStore() {
    auto pending = std::make_unique<PendingStore>();
    FullStore& full = pending->full;
    StoreOptions options;
    options.path = full.folder.filePath("store.db");
    full.store = std::make_unique<Store>(options);
    Store& store = *full.store;
    store.AddBook(kBook, "一号账套", BookType::Fund);
    store.AddFund(kBook, "F1", "一号基金");
    store.AddTrustGroup(kBook, "一组");
    store.AddSalesAgent("001", "工商银行");
    store.AddCounterparty("P1", "张三", CounterpartyKind::Beneficiary);
    full.maker = store.AddUser("maker", "经办", "maker-pass", true);
    full.checker = store.AddUser("checker", "复核", "checker-pass", true);
    Exec(store.Database(), "PRAGMA synchronous = OFF");
    for (int i = 0; i < kBatch; ++i) {
        const auto added = store.Call("RIViru_Add_XT", AddRequest(++full.serial, kFirstDay, true),
                                      Session{full.maker});
        if (added.status < 0)
            throw std::runtime_error(added.error.toStdString());
        pending->ids.append(added.status);
    }
    Exec(store.Database(), "PRAGMA synchronous = FULL; PRAGMA wal_checkpoint(TRUNCATE)");
    return pending;
}

// The batch loop's calls without its progress: one document, the id overwritten per record.
bool PlainVerifyLoop(const QList<int>& ids) {
    const FailureReport report = FailureReportFor(FailureSite::BatchVerify);
    TXMLOperator document(QStringLiteral("<Params/>"));
    for (int id : ids) {
        document.SetElement(QString(), {"id"}, {IntValue(id)});
        if (!CallForStatus(QStringLiteral("RIViru_Verify_XT"), document.Xml(), report))
            return false;
    }
    return true;
}

void BatchVerify(benchmark::State& state, bool throughBatchLoop) {
    const BusinessType& subscription = *FindBusinessType("SG");
    const int delay = LongWork::SetShowDelay(0); // the dialog from the first record: the worst case
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<PendingStore> pending = MakePendingStore();
        TaHostServices host(*pending->full.store, HostPaths{}, QStringLiteral("RIviruInstallKey"));
        host.SetUser(pending->full.checker);
        host.SetUnattended(true); // the closing summary answers itself
        // A desk acts only on what it was shown: the checker's list comes first.
        host.CallService("RIViru_INFO_XT", ListRequest(kFirstDay));
        state.ResumeTiming();
        const bool done = throughBatchLoop
                              ? RunBatch(subscription, BatchAction::Verify, pending->ids, true)
                              : PlainVerifyLoop(pending->ids);
        if (!done) {
            state.SkipWithError("the batch stopped");
            break;
        }
    }
    LongWork::SetShowDelay(delay);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BatchWithProgress(benchmark::State& state) {
    BatchVerify(state, true);
}
BENCHMARK(BatchWithProgress)
    ->Name("batch verify, SQLite/ours with progress")
    ->Arg(kBatch)
    ->Iterations(2)
    ->Apply(InMilliseconds);

void BatchPlainCalls(benchmark::State& state) {
    BatchVerify(state, false);
}
BENCHMARK(BatchPlainCalls)
    ->Name("batch verify, SQLite/same calls without progress")
    ->Arg(kBatch)
    ->Iterations(2)
    ->Apply(InMilliseconds);

} // namespace
