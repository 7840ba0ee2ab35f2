/*
 * Checks what still works while another connection holds the writer lock, and what a read-only
 * database allows. HoldWriterLock opens a second store and leaves a write transaction open until
 * TearDown, while the requests go through the fixture's own store. Records and request texts
 * therefore have to be prepared before the lock is taken.
 */
#include "hostapp/store/ServiceError.h"
#include "hostapp/store/ServiceRequest.h"
#include "tests/store/StoreFixture.h"

namespace {

constexpr int kSG = 1;

// Another desk in the middle of a change holds the database's one writer lock.
class LockingTest : public StoreFixture {
protected:
    // Nothing commits this transaction, so the lock stays held for the rest of the test.
    void HoldWriterLock() {
        writer = std::make_unique<Store>(Options(DbPath()));
        writer->Database().BeginWrite();
    }
    void TearDown() override {
        // The transaction is ended and the second store closed before the fixture tears down its
        // own part.
        if (writer)
            writer->Database().Rollback();
        writer.reset();
        StoreFixture::TearDown();
    }
    // Only builds the request text and sends nothing, so a test can prepare it before the lock is
    // taken.
    QString EditOf(qint64 id, const Attributes& changes = {}) {
        Attributes fields = With(TaFields(kSG, kBook1, "F1", group1), changes);
        fields.append({"id", QString::number(id)});
        return Document("Params", fields);
    }

    std::unique_ptr<Store> writer;
};

// A request that is refused for what it is must be refused without first waiting for the
// lock: one large request must not keep every desk waiting.
TEST_P(LockingTest, HostileRequestsAreRefusedWithoutWaitingForTheWriterLock) {
    const qint64 id = AddTa(kSG, maker);
    QString oversized = EditOf(id, {{"jgmc", "x"}});
    // The one-letter value marks the place to fill. It alone grows to the limit, so the markup and
    // other fields push the request over it.
    oversized.replace("jgmc=\"x\"", "jgmc=\"" + QString(ServiceRequest::kMaxChars, 'x') + "\"");
    QString manyAttributes = "<Params";
    // The names run from a0 to a49999 at no more than 11 characters each, at most 550000 in all.
    // That is below the limit of 1000000, so the repeated a7 is the reason for the refusal, and it
    // is met only at the very end.
    for (int i = 0; i < 50000; ++i)
        manyAttributes += QString(" a%1=\"1\"").arg(i);
    const QString duplicateAtTheEnd = manyAttributes + " a7=\"2\"/>";
    HoldWriterLock();
    // The exact text shows which check refused the request. The last one breaks off after its 11th
    // character, the position its error names.
    struct Case {
        const char* what;
        QString request;
        QString error;
    } cases[] = {
        {"over the size limit", oversized,
         QString("请求过大（%1个字符，最多1000000个），已拒绝").arg(oversized.size())},
        {"50,000 attributes, one twice", duplicateAtTheEnd, "请求中参数『a7』重复"},
        {"not a document", "<Params id=", "请求不是有效的XML文档（第11个字符附近出错）"},
    };
    for (const Case& c : cases) {
        const auto answer = Call("RIViru_Edit_XT", c.request, maker);
        EXPECT_EQ(answer.status, ServiceStatus::BadRequest) << c.what;
        EXPECT_EQ(answer.error, c.error) << c.what;
    }
}

TEST_P(LockingTest, ReadsDoNotWaitForAWriter) {
    const qint64 id = AddTa(kSG, maker);
    HoldWriterLock();
    const DataSetPtr list =
        Rows(Call("RIViru_INFO_XT", ListDocument("1", "20250101", "20251231", kSG), checker));
    EXPECT_EQ(list->PhysicalRowCount(), 1);
    EXPECT_EQ(Cell(*TaItem(id, checker), 0, "L_SGSL"), "1000");
    EXPECT_EQ(Call("Get_Account_SysParam",
                   "<Param FundID=\"0\" Param=\"FHSZ_RIVIRUSFFH\" Default=\"0\" Desc=\"\"/>", maker)
                  .status,
              0);
    EXPECT_EQ(store->Parameter(0, "FHSZ_RIVIRUSFFH"), "1");
    EXPECT_EQ(store->Users().size(), 4);
}

// A database that cannot be written opens, shows its records and refuses every change with
// one clear text.
TEST_P(LockingTest, ReadOnlyDatabaseListsAndRefusesChanges) {
    const qint64 id = AddTa(kSG, maker);
    // The store has to be opened anew: the PostgreSQL setting applies only to sessions started
    // after it, and SQLite takes the mode from the location it is opened with.
    store.reset();
    QString location = DbPath();
    if (IsServerLocation(location)) {
        // The database name is whatever follows the last slash of the location.
        const QString name = location.mid(location.lastIndexOf('/') + 1);
        ASSERT_EQ(Exec("ALTER DATABASE " + name.toStdString() +
                       " SET default_transaction_read_only = on"),
                  "ok");
    } else {
        location = "file:" + location + "?mode=ro";
    }
    store = std::make_unique<Store>(Options(location));
    EXPECT_TRUE(store->ReadOnly());

    EXPECT_EQ(Rows(Call("RIViru_INFO_XT", ListDocument("1", "20250101", "20251231", kSG), checker))
                  ->PhysicalRowCount(),
              1);
    EXPECT_EQ(store->CheckLogin("maker", "m-pass"), maker);
    const QString readOnly = "数据库为只读，不能保存修改";
    // The admin did not make the record, so the rule against verifying one's own change does not
    // come into play.
    struct Case {
        const char* service;
        QString request;
    } cases[] = {
        {"RIViru_Add_XT", Document("Params", TaFields(kSG, kBook1, "F1", group1))},
        {"RIViru_Edit_XT", EditOf(id)},
        {"RIViru_Verify_XT", Document("Params", {{"id", QString::number(id)}})},
        {"RIViru_Undo_XT", Document("Params", {{"id", QString::number(id)}})},
    };
    for (const Case& c : cases) {
        const auto answer = Call(c.service, c.request, admin);
        EXPECT_EQ(answer.status, ServiceStatus::Refused) << c.service;
        EXPECT_EQ(answer.error, readOnly) << c.service;
    }
    // A direct call reports the same text by exception; reaching the line after it means the write
    // went through.
    try {
        store->SetParameter(1, "TAQS_SYLMXHSBZ", "N");
        ADD_FAILURE() << "a parameter was written";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.text(), readOnly);
    }
}

STORE_TEST_ON_EVERY_ENGINE(LockingTest);

} // namespace
