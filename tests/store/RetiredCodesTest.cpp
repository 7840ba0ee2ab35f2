#include "hostapp/store/ServiceError.h"
#include "tests/store/StoreFixture.h"

namespace {

constexpr int kSG = 1;
constexpr int kRGKDZ = 0;

// Codes a record was made with may leave the host's tables later: a fund retired, a sales
// agent or beneficiary removed, a trust group moved to another book. An edit that leaves
// such a code as it was keeps the record; a code the user picks anew must be listed.
class RetiredCodesTest : public StoreFixture {
protected:
    HostServices::ServiceAnswer EditTa(qint64 id, const Attributes& changes) {
        Attributes fields = With(TaFields(kSG, kBook1, "F1", group1), changes);
        fields.append({"id", QString::number(id)});
        return Call("RIViru_Edit_XT", Document("Params", fields), maker);
    }
    qint64 InForceTa() {
        const qint64 id = AddTa(kSG, maker);
        EXPECT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0);
        return id;
    }
    void Retire() {
        ASSERT_EQ(Exec("DELETE FROM fund WHERE vc_jjdm = 'F1'; "
                       "DELETE FROM sales_agent WHERE vc_code = '001'; "
                       "DELETE FROM counterparty WHERE vc_code = 'P1'; "
                       "UPDATE trust_group SET l_book = 2 WHERE l_id = " +
                       std::to_string(group1)),
                  "ok");
    }
    // The codes, the agent's name and the quantity of the record's latest row.
    QStringList Latest(qint64 id) {
        return Row("SELECT vc_jjdm, vc_jgdm, vc_jgmc, vc_syrbh, l_sjly, CAST(l_sgsl AS INTEGER) "
                   "FROM ta_row "
                   "WHERE l_id = ?1 ORDER BY l_slot DESC",
                   {id});
    }
};

TEST_P(RetiredCodesTest, AnEditLeavingRetiredCodesAsTheyWereIsAccepted) {
    const qint64 id = InForceTa();
    Retire();
    // The module sends the agent's code as its name when its list no longer has the code.
    const auto answer = EditTa(id, {{"jgmc", "001"}, {"sgsl", "2000"}});
    ASSERT_EQ(answer.status, 0) << answer.error;
    EXPECT_EQ(Latest(id),
              (QStringList{"F1", "001", "工商银行", "P1", QString::number(group1), "2000"}));
    EXPECT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0);
    EXPECT_EQ(Latest(id),
              (QStringList{"F1", "001", "工商银行", "P1", QString::number(group1), "2000"}));
}

TEST_P(RetiredCodesTest, AnUnchangedAgentKeepsItsStoredName) {
    const qint64 id = InForceTa();
    ASSERT_EQ(EditTa(id, {{"jgmc", "另一个名称"}}).status, 0);
    EXPECT_EQ(Latest(id).value(2), "工商银行");
    ASSERT_EQ(Exec("INSERT INTO sales_agent (vc_code, vc_name) VALUES ('002', '招商银行')"), "ok");
    ASSERT_EQ(EditTa(id, {{"jgdm", "002"}, {"jgmc", "招商银行"}}).status, 0);
    EXPECT_EQ(Latest(id).value(1), "002");
    EXPECT_EQ(Latest(id).value(2), "招商银行");
}

TEST_P(RetiredCodesTest, ACodeChosenAnewMustBeListed) {
    const qint64 id = InForceTa();
    Retire();
    const QString group = QString::number(group1);
    struct Case {
        const char* name;
        Attributes changes;
        QString error;
    } cases[] = {
        {"another unlisted fund", {{"jjdm", "F8"}}, "基金代码『F8』不属于账套1"},
        {"another unlisted agent", {{"jgdm", "009"}}, "销售商『009』不存在"},
        {"another unlisted beneficiary", {{"syr", "P9"}}, "受益人『P9』不存在"},
        {"another unlisted trust group", {{"l_sjly", "999"}}, "信托分组999不属于账套1"},
        // The same fund and group in another book are other codes.
        {"the record moved to book 2", {{"ztbh", "2"}}, "基金代码『F1』不属于账套2"},
    };
    for (const Case& c : cases) {
        const auto answer = EditTa(id, c.changes);
        EXPECT_EQ(answer.status, ServiceStatus::BadRequest) << c.name;
        EXPECT_EQ(answer.error, c.error) << c.name;
        EXPECT_EQ(Latest(id).value(0), "F1") << c.name;
    }
    // Leaving a retired code while changing another to a listed one is fine.
    const auto answer = EditTa(id, {{"jjdm", "F1B"}});
    EXPECT_EQ(answer.status, 0) << answer.error;
    EXPECT_EQ(Latest(id).value(0), "F1B");
    EXPECT_EQ(Latest(id).value(4), group);
}

TEST_P(RetiredCodesTest, AnAddWithARetiredCodeIsRefused) {
    Retire();
    const auto answer =
        Call("RIViru_Add_XT", Document("Params", TaFields(kSG, kBook1, "F1", group1)), maker);
    EXPECT_EQ(answer.status, ServiceStatus::BadRequest);
    EXPECT_EQ(answer.error, "基金代码『F1』不属于账套1");
}

TEST_P(RetiredCodesTest, ACashRecordKeepsItsRetiredFundAndAnyOwnAccount) {
    const qint64 id = AddCash(kRGKDZ, maker, {{"vc_zh", "6222020200112233"}});
    ASSERT_EQ(ById("TTAZJLS_Verify_XT", id, checker).status, 0);
    Retire();
    Attributes fields = With(CashFields(kRGKDZ, kBook1, "F1"), {{"vc_zh", "6222020200112233"}});
    fields.append({"id", QString::number(id)});
    const auto answer = Call("TTAZJLS_Edit_XT", Document("Params", fields), maker);
    ASSERT_EQ(answer.status, 0) << answer.error;
    EXPECT_EQ(
        Row("SELECT vc_jjdm, vc_syrbh, vc_zh FROM cash_row WHERE l_id = ?1 AND l_slot = 1", {id}),
        (QStringList{"F1", "P1", "6222020200112233"}));
}

STORE_TEST_ON_EVERY_ENGINE(RetiredCodesTest);

} // namespace
