/*
 * Tests the read-only lookups that supply choices and dates: fund codes, trust groups, the
 * working-day calendar, dictionaries, counterparties and the database clock. The tests use the
 * books, users and codes of the fixture and compare complete answers, including their order.
 * Several also check that a lookup with nothing to offer gives an empty result, while a book the
 * user may not see is refused.
 */
#include "hostapp/store/ServiceError.h"
#include "platform/toolkit/ValueText.h"
#include "tests/store/StoreFixture.h"

#include <QDate>

namespace {

class LookupTest : public StoreFixture {};

// Requests carry a date as a whole OLE day number: 2025-01-03 becomes 45660.
int Ole(int year, int month, int day) {
    return int(DateToOle(QDate(year, month, day)));
}

TEST_P(LookupTest, FundCodesOfABook) {
    DataSetPtr rows = Rows(Call("RIViru_GetJJDM", "<Params ztbh=\"1\"/>", maker));
    EXPECT_EQ(Columns(*rows), QStringList({"jjdm"}));
    ASSERT_EQ(rows->PhysicalRowCount(), 2);
    EXPECT_EQ(Cell(*rows, 0, "jjdm"), "F1");
    EXPECT_EQ(Cell(*rows, 1, "jjdm"), "F1B");
    EXPECT_EQ(Call("RIViru_GetJJDM", "<Params ztbh=\"2\"/>", viewer).status,
              ServiceStatus::NoRight);
}

TEST_P(LookupTest, TrustGroupsOfABook) {
    DataSetPtr rows = Rows(Call("RIViru_GetXtfz", "<Params ztbh=\"1\"/>", maker));
    EXPECT_EQ(Columns(*rows), QStringList({"l_id", "vc_name"}));
    ASSERT_EQ(rows->PhysicalRowCount(), 1);
    EXPECT_EQ(Cell(*rows, 0, "l_id"), QString::number(group1));
    EXPECT_EQ(Cell(*rows, 0, "vc_name"), "一组");
    rows = Rows(Call("RIViru_GetXtfz", "<Params ztbh=\"2\"/>", maker));
    // Book 2 has no groups. The answer still carries both columns, so a caller can bind to them
    // without rows.
    EXPECT_EQ(rows->PhysicalRowCount(), 0);
    EXPECT_EQ(rows->FieldCount(), 2);
}

TEST_P(LookupTest, DateOffsetWalksTheWorkingDayCalendar) {
    // Only exceptions are entered; other days follow the week, with Monday to Friday working and
    // the weekend free.
    store->SetCalendarDay(QDate(2025, 1, 1), false); // Wednesday, holiday
    store->SetCalendarDay(QDate(2025, 1, 26), true); // Sunday, make-up working day
    // Offset 0 keeps a working day and moves any other day forward to the next one. From the 8th,
    // -3 steps over the 7th and 6th to the 3rd, because the weekend between does not count.
    struct Case {
        QDate from;
        int offset;
        QDate expected;
    } cases[] = {
        {{2025, 1, 3}, -1, {2025, 1, 2}},   // Friday -> Thursday
        {{2025, 1, 6}, -1, {2025, 1, 3}},   // Monday -> Friday
        {{2025, 1, 2}, -1, {2024, 12, 31}}, // over the holiday
        {{2025, 1, 27}, -1, {2025, 1, 26}}, // the make-up Sunday counts
        {{2025, 1, 4}, 0, {2025, 1, 6}},    // Saturday -> next working day
        {{2025, 1, 3}, 0, {2025, 1, 3}},    {{2025, 1, 3}, 1, {2025, 1, 6}},
        {{2025, 1, 8}, -3, {2025, 1, 3}},
    };
    for (const Case& c : cases) {
        const auto answer = Call("Get_Fund_DateOffset",
                                 QString("<Params FundID=\"1\" Date=\"%1\" Offset=\"%2\"/>")
                                     .arg(Ole(c.from.year(), c.from.month(), c.from.day()))
                                     .arg(c.offset),
                                 maker);
        const DataSetPtr rows = Rows(answer);
        ASSERT_EQ(rows->PhysicalRowCount(), 1);
        EXPECT_EQ(Columns(*rows), QStringList({"D_DATE"}));
        EXPECT_EQ(rows->FieldTypeOf(0), FieldType::DateTime);
        // The answer holds the date as an OLE number in a DateTime column, so it is converted back
        // before comparing.
        EXPECT_EQ(OleToDate(rows->FloatValue(0, 0)), c.expected)
            << c.from.toString(Qt::ISODate).toStdString() << " " << c.offset;
    }
}

TEST_P(LookupTest, DictionariesFollowTheUsersBooks) {
    // Joins entries as code=name with commas, so one comparison covers content and order; an empty
    // list gives an empty text.
    const auto codes = [](const QList<CodeName>& list) {
        QStringList texts;
        for (const CodeName& entry : list)
            texts.append(entry.code + "=" + entry.name);
        return texts.join(",");
    };
    // For the maker the first dictionary lists both books, and the next two split them between
    // them. An unknown dictionary gives an empty list, not an error.
    struct Case {
        const char* dictionary;
        int user;
        const char* expected;
    } cases[] = {
        {"用户账套", maker, "1=一号账套,2=二号账套"},
        {"基金账套", maker, "1=一号账套"},
        {"管理账套", maker, "2=二号账套"},
        {"用户账套", viewer, "1=一号账套"},
        {"管理账套", viewer, ""},
        {"用户账套", admin, "1=一号账套,2=二号账套"},
        {"销售商编码", viewer, "001=工商银行"},
        {"未知字典", maker, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes(store->Dictionary(c.dictionary, Session{c.user})), c.expected)
            << c.dictionary << " " << c.user;
    // The user list is not narrowed by rights: even the viewer gets all four users.
    const QString users = codes(store->Dictionary("用户列表", Session{viewer}));
    EXPECT_EQ(users, QString("%1=张经办,%2=李复核,%3=赵查看,%4=王管理")
                         .arg(maker)
                         .arg(checker)
                         .arg(viewer)
                         .arg(admin));
}

TEST_P(LookupTest, CounterpartiesByKind) {
    const QList<CodeName> parties = store->Counterparties(CounterpartyKind::Beneficiary);
    ASSERT_EQ(parties.size(), 2);
    EXPECT_EQ(parties[0], (CodeName{"P1", "张三"}));
    // A kind without entries gives an empty list, whereas the code 0 is refused when a
    // counterparty is added.
    EXPECT_TRUE(store->Counterparties(99).isEmpty());
    EXPECT_THROW(store->AddCounterparty("0", "无", CounterpartyKind::Beneficiary), StoreError);
}

TEST_P(LookupTest, DatabaseDateIsNow) {
    const double now = DateTimeToOle(QDateTime::currentDateTime());
    // OLE times count in days, so the tolerance of 1/24/60 is one minute.
    EXPECT_NEAR(store->DatabaseDate(), now, 1.0 / 24 / 60);
}

STORE_TEST_ON_EVERY_ENGINE(LookupTest);

} // namespace
