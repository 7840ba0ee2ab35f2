#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/SeenVersions.h"
#include "hostapp/store/ServiceError.h"
#include "tests/store/DoubledRecords.h"
#include "tests/store/StoreFixture.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr int kSG = 1;

// A second store on the same database answers lists on a thread of its own while the first
// goes on; what it showed reaches the desk's memory only when the desk adopts it, and a
// list under way there can be stopped from the window's thread.
class AnotherStoreTest : public StoreFixture {
protected:
    QString ListXml() const { return ListDocument("1", "20250101", "20251231", kSG); }
    QString EditXml(qint64 id, const QString& sgsl) {
        Attributes fields = With(TaFields(kSG, kBook1, "F1", group1), {{"sgsl", sgsl}});
        fields.append({"id", QString::number(id)});
        return Document("Params", fields);
    }
    qint64 InForce() {
        const qint64 id = AddTa(kSG, maker);
        EXPECT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0);
        return id;
    }
};

TEST_P(AnotherStoreTest, ListsTheSameAndSharesNoConnection) {
    InForce();
    InForce();
    const std::unique_ptr<Store> another = store->OpenAnother();
    ASSERT_TRUE(another);
    EXPECT_TRUE(another->AnswersList("RIViru_INFO_XT"));
    EXPECT_TRUE(another->AnswersList("TTAZJLS_INFO_XT"));
    for (const char* service : {"RIViru_Item_XT", "RIViru_Add_XT", "Get_Account_SysParam", "x"})
        EXPECT_FALSE(store->AnswersList(service)) << service;
    EXPECT_NE(&another->Database(), &store->Database());
    const auto here = store->Call("RIViru_INFO_XT", ListXml(), Session{maker});
    HostServices::ServiceAnswer there;
    std::thread([&] { there = another->Call("RIViru_INFO_XT", ListXml(), Session{maker}); }).join();
    ASSERT_EQ(there.status, 0) << there.error;
    EXPECT_TRUE(there.result == here.result);
}

// Both paths of the adoption: the desk knew fewer records than the other store showed, or
// more; either way the version shown last counts.
TEST_P(AnotherStoreTest, WhatItShowedCountsOnceTheDeskAdoptsIt) {
    const qint64 ids[] = {InForce(), InForce(), InForce()};
    const std::unique_ptr<Store> another = store->OpenAnother();
    ASSERT_TRUE(another);
    for (const bool deskSawAll : {false, true}) {
        SCOPED_TRACE(deskSawAll ? "desk saw the list" : "desk saw one record");
        const Session desk = DeskSession(maker);
        if (deskSawAll)
            store->Call("RIViru_INFO_XT", ListXml(), desk);
        else
            store->Call("RIViru_Item_XT", Document("Params", {{"id", QString::number(ids[0])}}),
                        desk);
        const Session other = DeskSession(admin);
        store->Call("RIViru_Item_XT", Document("Params", {{"id", QString::number(ids[0])}}), other);
        ASSERT_EQ(store->Call("RIViru_Edit_XT", EditXml(ids[0], "1001"), other).status, 0);

        const Session aside(maker, std::make_shared<SeenVersions>());
        const auto shown =
            deskSawAll ? another->Call("RIViru_Item_XT",
                                       Document("Params", {{"id", QString::number(ids[0])}}), aside)
                       : another->Call("RIViru_INFO_XT", ListXml(), aside);
        ASSERT_EQ(shown.status, 0) << shown.error;
        EXPECT_EQ(store->Call("RIViru_Edit_XT", EditXml(ids[0], "1002"), desk).status,
                  ServiceStatus::Refused);
        desk.seen->Adopt(std::move(*aside.seen));
        const auto edited = store->Call("RIViru_Edit_XT", EditXml(ids[0], "1002"), desk);
        EXPECT_EQ(edited.status, 0) << edited.error;
        // Added and verified: two changes.
        for (const qint64 id : {ids[1], ids[2]})
            EXPECT_EQ(desk.seen->Seen(TaFamily().recordTable, id), 2) << id;
    }
}

TEST_P(AnotherStoreTest, InterruptStopsAListUnderWayAndTheStoreGoesOn) {
    InForce();
    DoubleTaRecords(Owner(), 15); // 32,768 records: a list long enough to be caught under way
    const std::unique_ptr<Store> another = store->OpenAnother();
    ASSERT_TRUE(another);
    std::atomic<bool> done = false;
    HostServices::ServiceAnswer answer;
    std::thread list([&] {
        answer = another->Call("RIViru_INFO_XT", ListXml(), Session{maker});
        done = true;
    });
    // Asked again and again: a stop that comes before the statement starts is forgotten.
    while (!done) {
        another->Interrupt();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    list.join();
    EXPECT_EQ(answer.status, ServiceStatus::Failure);
    EXPECT_EQ(answer.error, "查询已中止");
    EXPECT_TRUE(answer.result.isEmpty());
    another->Interrupt(); // between calls: nothing to stop
    const auto again = another->Call("RIViru_INFO_XT", ListXml(), Session{maker});
    ASSERT_EQ(again.status, 0) << again.error;
    EXPECT_EQ(Rows(again)->PhysicalRowCount(), 32768);
}

STORE_TEST_ON_EVERY_ENGINE(AnotherStoreTest);

TEST(AnotherStoreInMemoryTest, ADatabaseInMemoryHasNoOther) {
    Store store(StoreOptions{});
    EXPECT_EQ(store.OpenAnother(), nullptr);
}

} // namespace
