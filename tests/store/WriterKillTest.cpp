#include "platform/hostlib/XmlToRecordSet.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/ChildProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <cstring>
#include <iostream>
#include <map>
#include <random>

#include <unistd.h>

namespace {

constexpr int kKills = 32;

// One change the store acknowledged to the writer: the service and the record's quantity after
// it (0 when the change removed the record).
struct Ack {
    qint64 id;
    qint64 quantity;
    char service[24];
};

// The writer: a maker desk and a checker desk in one process, taking record after record
// through add, verify, edit, verify and, every third one, delete and verify. Each change the
// store acknowledges is reported before the next one starts.
int RunWriter(Store& store, int maker, int checker, int group, int serial, ReportPipe& acks) {
    const Session makerDesk = DeskSession(maker);
    const Session checkerDesk = DeskSession(checker);
    const auto call = [&](const char* service, const Attributes& attributes, const Session& desk,
                          qint64 id, qint64 quantity) {
        const auto answer = store.Call(service, Document("Params", attributes), desk);
        if (answer.status < 0)
            return qint64(-1);
        Ack ack{id ? id : answer.status, quantity, {}};
        std::strncpy(ack.service, service, sizeof ack.service - 1);
        return acks.Send(&ack, sizeof ack) ? ack.id : qint64(-1);
    };
    const auto seen = [&](const Session& desk, qint64 id) {
        return store.Call("RIViru_Item_XT", Document("Params", {{"id", QString::number(id)}}), desk)
                   .status >= 0;
    };
    for (;; ++serial) {
        const qint64 quantity = 10 * qint64(serial);
        const Attributes fields =
            With(TaFields(1, 1, "F1", group), {{"sgsl", QString::number(quantity)}});
        const qint64 id = call("RIViru_Add_XT", fields, makerDesk, 0, quantity);
        const Attributes byId = {{"id", QString::number(id)}};
        Attributes edit = With(fields, {{"sgsl", QString::number(quantity + 1)}});
        edit.append(byId.first());
        if (id < 0 || !seen(checkerDesk, id) ||
            call("RIViru_Verify_XT", byId, checkerDesk, id, quantity) < 0 || !seen(makerDesk, id) ||
            call("RIViru_Edit_XT", edit, makerDesk, id, quantity + 1) < 0 ||
            !seen(checkerDesk, id) ||
            call("RIViru_Verify_XT", byId, checkerDesk, id, quantity + 1) < 0)
            return 1;
        if (serial % 3 != 0)
            continue;
        if (!seen(makerDesk, id) ||
            call("RIViru_Del_Info_XT", With({{"fhzt", "1"}}, byId), makerDesk, id, quantity + 1) <
                0 ||
            !seen(checkerDesk, id) || call("RIViru_Verify_XT", byId, checkerDesk, id, 0) < 0)
            return 1;
    }
}

class WriterKillTest : public StoreFixture {
protected:
    // The quantity of the record's latest row as its last audit row left it, -1 for none.
    static qint64 LatestQuantity(const QString& rowsJson) {
        qint64 latest = -1;
        int slot = -1;
        for (const QJsonValue& row : QJsonDocument::fromJson(rowsJson.toUtf8()).array())
            if (row.toObject()["l_slot"].toInt() > slot) {
                slot = row.toObject()["l_slot"].toInt();
                latest = qint64(row.toObject()["l_sgsl"].toDouble());
            }
        return latest;
    }
};

// A writer killed at random points again and again: every change it was told of is there,
// and no change is there in part.
TEST_P(WriterKillTest, KilledWriterLeavesNoHalfDoneRecordAndLosesNothingAcknowledged) {
    const int group = group1;
    store.reset();
    std::mt19937 random(13);
    std::map<qint64, std::vector<Ack>> acknowledged;
    int killedMidway = 0;
    for (int round = 0; round < kKills; ++round) {
        ReportPipe acks;
        const int serial = 1000 * (round + 1);
        const pid_t child = StartChild([&] {
            Store own(Options(DbPath()));
            return RunWriter(own, maker, checker, group, serial, acks);
        });
        acks.CloseWriter();
        usleep(useconds_t(2000 + random() % 60000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        const int status = WaitChild(child);
        ASSERT_EQ(status, 128 + SIGKILL) << "the writer stopped by itself";
        ++killedMidway;
        const std::string bytes = acks.ReadAll();
        ASSERT_EQ(bytes.size() % sizeof(Ack), 0u);
        for (std::size_t at = 0; at < bytes.size(); at += sizeof(Ack)) {
            Ack ack;
            std::memcpy(&ack, bytes.data() + at, sizeof ack);
            acknowledged[ack.id].push_back(ack);
        }
    }
    store = std::make_unique<Store>(Options(DbPath()));

    // Every acknowledged change is in the audit, in order, and at most one change more (made
    // but not yet reported when the kill came) follows it.
    const std::map<qint64, std::vector<AuditRow>> audit = AuditByRecord();
    int changes = 0;
    int halfDone = 0;
    for (const auto& [id, acks] : acknowledged) {
        ASSERT_TRUE(audit.count(id)) << "record " << id;
        const std::vector<AuditRow>& rows = audit.at(id);
        ASSERT_GE(rows.size(), acks.size()) << "record " << id;
        EXPECT_LE(rows.size(), acks.size() + 1) << "record " << id;
        for (std::size_t i = 0; i < acks.size(); ++i) {
            EXPECT_EQ(rows[i].service, acks[i].service) << "record " << id << " change " << i;
            if (acks[i].quantity > 0) {
                EXPECT_EQ(LatestQuantity(rows[i].after), acks[i].quantity) << "record " << id;
            }
        }
        changes += int(acks.size());
    }
    // Each record's audit rows follow one another, and the record is what the last one left:
    // its version counts them and its latest row holds the last quantity written.
    for (const auto& [id, rows] : audit) {
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].before, rows[i - 1].after) << "record " << id << " row " << i;
        const QString version = Scalar("SELECT l_version FROM ta_record WHERE l_id = ?1", {id});
        if (rows.back().after.isEmpty()) {
            EXPECT_EQ(version, "<absent>") << "record " << id;
            continue;
        }
        const bool whole = version == QString::number(rows.size()) &&
                           Scalar("SELECT l_sgsl FROM ta_row WHERE l_id = ?1 ORDER BY l_slot "
                                  "DESC",
                                  {id})
                                   .toDouble() == double(LatestQuantity(rows.back().after));
        EXPECT_TRUE(whole) << "record " << id;
        halfDone += whole ? 0 : 1;
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ta_record r WHERE NOT EXISTS (SELECT 1 FROM ta_row v "
                     "WHERE v.l_id = r.l_id AND v.l_slot = 0)"),
              "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ta_record r WHERE EXISTS (SELECT 1 FROM ta_row v"
                     " WHERE v.l_id = r.l_id AND v.l_xgbz > 0) <> EXISTS (SELECT 1 FROM"
                     " ta_record_maker m WHERE m.l_id = r.l_id)"),
              "0");
    if (store->Database().Engine() == SqlEngine::Sqlite) {
        EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
    }
    std::cout << "kill: " << killedMidway << " writers killed, " << changes
              << " acknowledged changes on " << acknowledged.size() << " records, " << halfDone
              << " half-done records\n";
    EXPECT_GT(changes, kKills) << "the writer hardly ran: the kills tested nothing";
}

STORE_TEST_ON_EVERY_ENGINE(WriterKillTest);

} // namespace
