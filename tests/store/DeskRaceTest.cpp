#include "hostapp/store/SeenVersions.h"
#include "hostapp/store/ServiceError.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/ChildProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <random>

#include <unistd.h>

namespace {

constexpr int kDesks = 8; // the first half make changes, the other half verify them
constexpr int kCounters = 2;
constexpr int kRounds = 25; // increments each maker desk makes
// Each maker desk takes the counters in turn, so each ends at its share of the increments.
constexpr qint64 kFinal = kDesks / 2 * kRounds / kCounters;
static_assert(kRounds % kCounters == 0 || kDesks / 2 % kCounters == 0);

// What one desk did, sent to the parent when it is done.
struct DeskReport {
    int increments = 0;
    int retries = 0;  // edits and verifies refused because another desk changed it first
    int verifies = 0; // verifications the store acknowledged
    int faults = 0;   // any other refusal: a busy database, a malformed answer
};

// The counter as the desk's item service shows it: the pending row when there is one.
struct Shown {
    qint64 value = -1;
    bool pending = false;
};

Shown Read(Store& store, const Session& desk, qint64 id) {
    const auto answer =
        store.Call("RIViru_Item_XT", Document("Params", {{"id", QString::number(id)}}), desk);
    DataSetPtr rows;
    if (answer.status < 0 || !XmlToRecordSet(answer.result, rows) || rows->PhysicalRowCount() == 0)
        return {};
    return {Cell(*rows, 0, "L_SGSL").toLongLong(), Cell(*rows, 0, "l_xgbz") != "0"};
}

// A desk's pause between reading a record and acting on it, as a user's would be.
void Think(std::minstd_rand& random) {
    usleep(useconds_t(random() % 1000));
}

// Read-then-edit increments of the counters, each refused edit retried after a re-read.
DeskReport RunMakerDesk(Store& store, int user, int desk, const std::vector<qint64>& counters,
                        int group) {
    const Session session = DeskSession(user);
    std::minstd_rand random(unsigned(desk + 1));
    DeskReport report;
    for (int round = 0; round < kRounds; ++round) {
        const qint64 id = counters[std::size_t((round + desk) % kCounters)];
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const Shown shown = Read(store, session, id);
            if (shown.value < 0) {
                ++report.faults;
                continue;
            }
            Think(random);
            Attributes edit =
                With(TaFields(1, 1, "F1", group), {{"sgsl", QString::number(shown.value + 1)}});
            edit.append({"id", QString::number(id)});
            const auto answer = store.Call("RIViru_Edit_XT", Document("Params", edit), session);
            if (answer.status == 0) {
                ++report.increments;
                break;
            }
            ++(answer.error == StaleRecordText() ? report.retries : report.faults);
        }
    }
    return report;
}

// Reads the counters and verifies each pending change as shown, until every counter holds
// its final value in force (or a deadline far beyond a normal run passes: a fault).
DeskReport RunCheckerDesk(Store& store, int user, int desk, const std::vector<qint64>& counters,
                          qint64 final) {
    const Session session = DeskSession(user);
    std::minstd_rand random(unsigned(desk + 1));
    DeskReport report;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (bool done = false; !done;) {
        if (std::chrono::steady_clock::now() > deadline) {
            ++report.faults;
            break;
        }
        done = true;
        for (const qint64 id : counters) {
            const Shown shown = Read(store, session, id);
            done = done && !shown.pending && shown.value == final;
            if (!shown.pending)
                continue;
            Think(random);
            const auto answer = store.Call(
                "RIViru_Verify_XT", Document("Params", {{"id", QString::number(id)}}), session);
            if (answer.status == 0)
                ++report.verifies;
            else if (answer.error == StaleRecordText())
                ++report.retries;
            else
                ++report.faults;
        }
        if (!done)
            usleep(200);
    }
    return report;
}

class DeskRaceTest : public StoreFixture {
protected:
    // The desks' users: the first half enter, edit and delete in book 1, the others verify.
    std::vector<int> AddDesks(const QString& login, const QString& name) {
        std::vector<int> users;
        for (int desk = 0; desk < kDesks; ++desk) {
            users.push_back(store->AddUser(login + QString::number(desk),
                                           name + QString::number(desk), "d-pass", false));
            store->SetRights(users.back(), kBook1, desk < kDesks / 2 ? 1 | 2 | 4 : 8);
        }
        return users;
    }
    // Records of quantity 0 in force, which the desks increment.
    void AddCounters(std::vector<qint64>& counters) {
        for (int c = 0; c < kCounters; ++c) {
            counters.push_back(AddTa(1, maker, {{"sgsl", "0"}}));
            ASSERT_EQ(ById("RIViru_Verify_XT", counters.back(), checker).status, 0);
        }
    }
};

// Eight desks on one database: four race to increment two counters, four to verify the
// changes. Nothing is lost and nothing is verified twice.
TEST_P(DeskRaceTest, EightDesksIncrementingAndVerifyingLoseNothing) {
    const std::vector<int> users = AddDesks("desk", "柜台");
    std::vector<qint64> counters;
    ASSERT_NO_FATAL_FAILURE(AddCounters(counters));
    const int group = group1;
    store.reset();

    StartingGate gate;
    ReportPipe reports;
    std::vector<pid_t> children;
    for (int desk = 0; desk < kDesks; ++desk)
        children.push_back(StartChild([&, desk] {
            Store own(Options(DbPath()));
            if (!gate.ReadyAndWait())
                return 4;
            const int user = users[std::size_t(desk)];
            const DeskReport report = desk < kDesks / 2
                                          ? RunMakerDesk(own, user, desk, counters, group)
                                          : RunCheckerDesk(own, user, desk, counters, kFinal);
            return reports.Send(&report, sizeof report) ? 0 : 6;
        }));
    reports.CloseWriter();
    ASSERT_TRUE(gate.Open(kDesks));
    for (const pid_t child : children)
        EXPECT_EQ(WaitChild(child), 0);

    DeskReport total;
    const std::string bytes = reports.ReadAll();
    ASSERT_EQ(bytes.size(), kDesks * sizeof(DeskReport));
    for (std::size_t at = 0; at < bytes.size(); at += sizeof(DeskReport)) {
        DeskReport report;
        std::memcpy(&report, bytes.data() + at, sizeof report);
        total.increments += report.increments;
        total.retries += report.retries;
        total.verifies += report.verifies;
        total.faults += report.faults;
    }
    store = std::make_unique<Store>(Options(DbPath()));

    int lost = 0;
    for (const qint64 id : counters) {
        const DataSetPtr item = TaItem(id);
        ASSERT_EQ(item->PhysicalRowCount(), 1) << "counter " << id << " was left pending";
        EXPECT_EQ(Cell(*item, 0, "l_xgbz"), "0");
        const qint64 value = Cell(*item, 0, "L_SGSL").toLongLong();
        EXPECT_EQ(value, kFinal) << "counter " << id;
        lost += int(kFinal - value);
    }
    std::cout << "race: " << kDesks << " desks, " << total.increments << " increments, "
              << total.retries << " retried after a refusal, " << total.verifies << " verifies, "
              << total.faults << " faults, " << lost << " increments lost\n";
    EXPECT_EQ(total.increments, kDesks / 2 * kRounds);
    EXPECT_EQ(total.faults, 0);
    EXPECT_GT(total.retries, 0) << "the desks never met: the race tested nothing";
    EXPECT_GT(total.verifies, 0);

    // Every audit row of a counter starts from the state the one before it left, and every
    // verification found a pending change: none was verified twice.
    int verifyRows = 0;
    const std::map<qint64, std::vector<AuditRow>> audit = AuditByRecord();
    for (const qint64 id : counters) {
        ASSERT_TRUE(audit.count(id));
        const std::vector<AuditRow>& rows = audit.at(id);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().before, "");
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].before, rows[i - 1].after) << "record " << id << " row " << i;
        for (const AuditRow& row : rows) {
            if (!row.service.endsWith("Verify_XT"))
                continue;
            ++verifyRows;
            const QJsonArray before = QJsonDocument::fromJson(row.before.toUtf8()).array();
            bool pending = false;
            for (const QJsonValue& version : before)
                pending = pending || version.toObject()["l_xgbz"].toInt() > 0;
            EXPECT_TRUE(pending) << "record " << id << " verified while in force";
        }
        EXPECT_EQ(Scalar("SELECT l_version FROM ta_record WHERE l_id = ?1", {id}),
                  QString::number(rows.size()));
    }
    EXPECT_EQ(verifyRows, total.verifies + kCounters);
    if (store->Database().Engine() == SqlEngine::Sqlite) {
        EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
    }
}

// A working office for a while: every desk its own process, makers adding records and
// incrementing shared counters (re-reading when refused), checkers reading the list and
// verifying what is pending, everyone reading lists. What one desk did, one event a report.
struct DeskEvent {
    enum Kind : char { Added, Incremented, Verified, Retried, ListRead, Busy, Fault } kind;
    qint64 id = 0;
    qint64 value = 0; // an added record's quantity
};

constexpr auto kOfficeHours = std::chrono::seconds(3);

class OfficeDesk {
public:
    OfficeDesk(Store& store, int user, int desk, ReportPipe& reports)
        : store(store), session(DeskSession(user)), desk(desk), random(unsigned(desk + 101)),
          reports(reports) {}

    // The ids of the pending records of book 1 the list shows this desk.
    std::vector<qint64> ReadList() {
        const auto answer =
            store.Call("RIViru_INFO_XT", ListDocument("1", "20250101", "20251231", 1), session);
        DataSetPtr rows;
        if (!Answered(answer) || !XmlToRecordSet(answer.result, rows)) {
            Report(DeskEvent::Fault);
            return {};
        }
        Report(DeskEvent::ListRead);
        std::vector<qint64> pending;
        for (int row = 0; row < rows->PhysicalRowCount(); ++row)
            if (Cell(*rows, row, "L_XGBZ") != "0")
                pending.push_back(Cell(*rows, row, "l_id").toLongLong());
        return pending;
    }

    void Add(int group, int serial) {
        const qint64 quantity = qint64(desk) * 1000000 + serial;
        const auto answer =
            store.Call("RIViru_Add_XT",
                       Document("Params", With(TaFields(1, 1, "F1", group),
                                               {{"sgsl", QString::number(quantity)}})),
                       session);
        if (Answered(answer))
            Report(DeskEvent::Added, answer.status, quantity);
    }

    // Read, think, write the value read plus one; a refusal because another desk was first
    // means reading again, as a user would.
    void Increment(qint64 id, int group) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const Shown shown = Read(store, session, id);
            if (shown.value < 0) {
                Report(DeskEvent::Fault);
                return;
            }
            Think(random);
            Attributes edit =
                With(TaFields(1, 1, "F1", group), {{"sgsl", QString::number(shown.value + 1)}});
            edit.append({"id", QString::number(id)});
            const auto answer = store.Call("RIViru_Edit_XT", Document("Params", edit), session);
            if (Answered(answer)) {
                Report(DeskEvent::Incremented, id);
                return;
            }
            if (answer.error != StaleRecordText())
                return;
        }
    }

    void Verify(qint64 id) {
        Think(random);
        const auto answer = store.Call("RIViru_Verify_XT",
                                       Document("Params", {{"id", QString::number(id)}}), session);
        if (Answered(answer))
            Report(DeskEvent::Verified, id);
    }

    std::minstd_rand& Random() { return random; }

private:
    // True for an acknowledged call; a refusal is reported for what it is.
    bool Answered(const HostServices::ServiceAnswer& answer) {
        if (answer.status >= 0)
            return true;
        if (answer.error == StaleRecordText())
            Report(DeskEvent::Retried);
        else
            Report(answer.error.contains("正忙") ? DeskEvent::Busy : DeskEvent::Fault);
        return false;
    }
    void Report(DeskEvent::Kind kind, qint64 id = 0, qint64 value = 0) {
        const DeskEvent event{kind, id, value};
        reports.Send(&event, sizeof event);
    }

    Store& store;
    Session session;
    int desk;
    std::minstd_rand random;
    ReportPipe& reports;
};

// Eight desk processes work on one database for a while: nothing a user meets is a busy or
// lock error, no acknowledged change is lost, nothing is verified twice, and every record's
// audit rows follow one another.
TEST_P(DeskRaceTest, EightDeskProcessesAddEditVerifyAndListForAWhile) {
    const std::vector<int> users = AddDesks("office", "办公");
    std::vector<qint64> counters;
    ASSERT_NO_FATAL_FAILURE(AddCounters(counters));
    const int records = Scalar("SELECT COUNT(*) FROM ta_record").toInt();
    const int group = group1;
    store.reset();

    StartingGate gate;
    ReportPipe reports;
    std::vector<pid_t> children;
    for (int desk = 0; desk < kDesks; ++desk)
        children.push_back(StartChild([&, desk] {
            Store own(Options(DbPath()));
            OfficeDesk office(own, users[std::size_t(desk)], desk, reports);
            if (!gate.ReadyAndWait())
                return 4;
            const auto closing = std::chrono::steady_clock::now() + kOfficeHours;
            for (int serial = 0; std::chrono::steady_clock::now() < closing; ++serial) {
                const unsigned dice = office.Random()() % 10;
                if (desk >= kDesks / 2) {
                    // A few of the pending records the list shows, each once.
                    std::vector<qint64> pending = office.ReadList();
                    std::shuffle(pending.begin(), pending.end(), office.Random());
                    for (std::size_t i = 0; i < pending.size() && i < 3; ++i)
                        office.Verify(pending[i]);
                } else if (dice < 3) {
                    office.Add(group, serial);
                } else if (dice < 9) {
                    office.Increment(counters[std::size_t(serial) % counters.size()], group);
                } else {
                    office.ReadList();
                }
            }
            return 0;
        }));
    reports.CloseWriter();
    ASSERT_TRUE(gate.Open(kDesks));
    // The desks report as they go; the pipe is read while they work, so none waits on it.
    const std::string bytes = reports.ReadAll();
    for (const pid_t child : children)
        EXPECT_EQ(WaitChild(child), 0);
    ASSERT_EQ(bytes.size() % sizeof(DeskEvent), 0u);

    std::map<DeskEvent::Kind, int> counts;
    std::map<qint64, qint64> increments;
    std::map<qint64, qint64> added;
    for (std::size_t at = 0; at < bytes.size(); at += sizeof(DeskEvent)) {
        DeskEvent event{};
        std::memcpy(&event, bytes.data() + at, sizeof event);
        ++counts[event.kind];
        if (event.kind == DeskEvent::Incremented)
            ++increments[event.id];
        if (event.kind == DeskEvent::Added)
            added[event.id] = event.value;
    }
    store = std::make_unique<Store>(Options(DbPath()));

    int lost = 0;
    for (const qint64 id : counters) {
        const qint64 value = Read(*store, Session{admin}, id).value;
        EXPECT_EQ(value, increments[id]) << "counter " << id;
        lost += int(std::abs(increments[id] - value));
    }
    for (const auto& [id, quantity] : added) {
        const qint64 value = Read(*store, Session{admin}, id).value;
        EXPECT_EQ(value, quantity) << "record " << id;
        lost += value == quantity ? 0 : 1;
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ta_record").toInt(), records + int(added.size()));
    std::cout << "office: " << kDesks << " desk processes for " << kOfficeHours.count() << " s, "
              << counts[DeskEvent::Added] << " adds, " << counts[DeskEvent::Incremented]
              << " increments, " << counts[DeskEvent::Verified] << " verifies, "
              << counts[DeskEvent::ListRead] << " list reads, " << counts[DeskEvent::Retried]
              << " refused as changed meanwhile, " << counts[DeskEvent::Busy] << " busy, "
              << counts[DeskEvent::Fault] << " faults, " << lost << " lost\n";
    EXPECT_EQ(counts[DeskEvent::Busy], 0);
    EXPECT_EQ(counts[DeskEvent::Fault], 0);
    EXPECT_GT(counts[DeskEvent::Added], 0);
    EXPECT_GT(counts[DeskEvent::Verified], 0);
    EXPECT_GT(counts[DeskEvent::ListRead], 0);
    EXPECT_GT(counts[DeskEvent::Retried], 0) << "the desks never met: the test tested nothing";

    // Every record's audit rows follow one another and its version counts them; every
    // verification found a pending change.
    int verifyRows = 0;
    for (const auto& [id, rows] : AuditByRecord()) {
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().before, "") << "record " << id;
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].before, rows[i - 1].after) << "record " << id << " row " << i;
        for (const AuditRow& row : rows) {
            if (!row.service.endsWith("Verify_XT"))
                continue;
            ++verifyRows;
            bool pending = false;
            for (const QJsonValue& version : QJsonDocument::fromJson(row.before.toUtf8()).array())
                pending = pending || version.toObject()["l_xgbz"].toInt() > 0;
            EXPECT_TRUE(pending) << "record " << id << " verified while in force";
        }
        EXPECT_EQ(Scalar("SELECT l_version FROM ta_record WHERE l_id = ?1", {id}),
                  QString::number(rows.size()))
            << "record " << id;
    }
    EXPECT_EQ(verifyRows, counts[DeskEvent::Verified] + kCounters);
}

STORE_TEST_ON_EVERY_ENGINE(DeskRaceTest);

} // namespace
