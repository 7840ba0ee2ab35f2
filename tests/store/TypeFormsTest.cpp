/*
 * Takes each record type through its services on both engines and compares the answers with the
 * columns its screens read. A row of kTypes supplies the type code, the list service and the two
 * column lists; the fixture's request builders supply the input, and Expected repeats those inputs
 * under their column names. A change to TaFields or CashFields therefore needs the same change in
 * Expected. A separate suite walks the same table to check which list service accepts which type.
 */
#include "hostapp/store/ServiceError.h"
#include "tests/store/StoreFixture.h"

#include <QHash>

namespace {

// The columns each type's list frame and dialog read, as their screens name them.
struct TypeCase {
    const char* code;
    // Chooses the service prefix, the request builder and the expected values.
    bool cash;
    // Unique only together with cash: 18 is both RGBL and DLSFF, and 1 is both SG and SGKDZ.
    int lb;
    const char* listService;
    // Names are separated by commas without spaces, and both their order and their letter case are
    // compared. Expect adds the columns around them.
    const char* list;
    const char* item;
};

// NameOf finds this through its argument's type, so it must stay in the namespace of TypeCase. The
// codes must be unique, since they tell the gtest names apart, as in "Sqlite_SG".
std::string CaseName(const TypeCase& type) {
    return type.code;
}

// These are macros so that neighbouring literals join into one: "en_" and "lxfy" read en_lxfy, and
// a type can append ",d_clrq".
#define SG_LIST                                                                                    \
    "l_ztbh,vc_jjdm,d_rq,d_qrrq,l_sgsl,en_sgje,vc_jgmc,vc_syr,en_hksxf,l_syrlb,vc_fejb,l_qc,en_"   \
    "lxfy,en_sglx_bgh,en_lxczfs,l_sjly,l_zclx"
// The same as SG_LIST without en_hksxf.
#define RG_LIST                                                                                    \
    "l_ztbh,vc_jjdm,d_rq,d_qrrq,l_sgsl,en_sgje,vc_jgmc,vc_syr,l_syrlb,vc_fejb,l_qc,en_lxfy,en_"    \
    "sglx_bgh,en_lxczfs,l_sjly,l_zclx"
// Item answers carry the codes VC_JGdm and vc_syrbh where the lists carry the names vc_jgmc and
// vc_syr.
#define SG_ITEM                                                                                    \
    "l_ztbh,VC_JJDM,D_RQ,D_QRRQ,L_SGSL,EN_SGJE,EN_HKSXF,en_lxfy,en_sglx_bgh,en_lxczfs,VC_JGdm,vc_" \
    "syrbh,L_SYRLB,vc_fejb,l_qc,l_sjly,l_zclx"
#define RG_ITEM                                                                                    \
    "l_ztbh,VC_JJDM,D_RQ,D_QRRQ,L_SGSL,EN_SGJE,en_lxfy,en_sglx_bgh,en_lxczfs,VC_JGdm,vc_syrbh,L_"  \
    "SYRLB,vc_fejb,l_qc,l_sjly,l_zclx"
// Ends in a comma, because each cash macro below adds at least vc_zh.
#define CASH_LIST "l_ztbh,vc_jjdm,d_rq,d_qrrq,en_je,vc_syr,l_blbz,l_fktkbz,l_syrlb,l_qc,"
#define CASH_ITEM "l_ztbh,VC_JJDM,D_RQ,D_QRRQ,EN_JE,vc_syrbh,l_blbz,l_fktkbz,L_SYRLB,l_qc,"
#define FEE(code, lb)                                                                              \
    { code, true, lb, "TTAZJLS_INFO_XT", CASH_LIST "en_hksxf,vc_zh", CASH_ITEM "en_hksxf,vc_zh" }
#define FLAG(code, lb)                                                                             \
    {                                                                                              \
        code, true, lb, "TTAZJLS_INFO_XT", CASH_LIST "l_fhbjsyfp,vc_zh",                           \
            CASH_ITEM "l_fhbjsyfp,vc_zh"                                                           \
    }
#define PLAIN(code, lb)                                                                            \
    { code, true, lb, "TTAZJLS_INFO_XT", CASH_LIST "vc_zh", CASH_ITEM "vc_zh" }

// A new row joins both TypeFormsTest tests on each engine and, unless it is cash, ListServiceTest
// too. Lists and items can differ: RGBL has d_clrq in its item but not in its list.
const TypeCase kTypes[] = {
    {"SG", false, 1, "RIViru_INFO_XT", SG_LIST, SG_ITEM},
    {"RG", false, 13, "RIViru_INFO_XT", RG_LIST, RG_ITEM},
    {"SGBL", false, 22, "RIViru_Info_RSGBL_XT", SG_LIST ",d_clrq", SG_ITEM ",d_clrq"},
    {"RGBL", false, 18, "RIViru_Info_RSGBL_XT", RG_LIST, RG_ITEM ",d_clrq"},
    {"FHZT", false, 5, "RIViru_INFO_XT",
     "l_ztbh,vc_jjdm,d_rq,d_qrrq,l_sgsl,en_sgje,vc_jgmc,vc_syr,l_syrlb,vc_fejb,l_qc,l_sjly",
     "l_ztbh,VC_JJDM,D_RQ,D_QRRQ,L_SGSL,EN_SGJE,VC_JGdm,vc_syrbh,L_SYRLB,vc_fejb,l_qc,l_sjly"},
    {"FEZZBGJ", false, 34, "RIViru_INFO_XT",
     "l_ztbh,vc_jjdm,d_rq,l_shsl,vc_syr,l_syrlb,vc_fejb,l_sjly",
     "l_ztbh,VC_JJDM,D_QRRQ,L_SHSL,vc_syrbh,L_SYRLB,vc_fejb,l_sjly"},
    {"SYQZR", false, 9, "RIViru_INFO_XT",
     "l_ztbh,vc_jjdm,d_rq,d_qrrq,vc_syr,vc_syr2,l_sgsl,l_qc,vc_fejb,vc_fejb2,l_sjly",
     "l_ztbh,VC_JJDM,D_RQ,D_QRRQ,vc_syrbh,vc_syrbh2,L_SGSL,l_qc,vc_fejb,vc_fejb2,l_sjly"},
    PLAIN("DLSFF", 18),
    FEE("RGKDZ", 0),
    FEE("SGKDZ", 1),
    PLAIN("RGTK", 2),
    PLAIN("SGTK", 3),
    PLAIN("RSGLXFH", 4),
    PLAIN("RSGLXDZ", 5),
    PLAIN("QPLXJT", 8),
    PLAIN("QPLXFH", 9),
    FLAG("SHKZF", 10),
    PLAIN("SHFZF", 11),
    FLAG("FHKZF", 12),
    PLAIN("RGFZF", 13),
    PLAIN("SGFZF", 14),
};

// Without it gtest would print the bytes of the struct, pointers included, in failure messages.
void PrintTo(const TypeCase& type, std::ostream* out) {
    *out << type.code;
}

// What the fixture's requests put into each column (lower-case names).
QHash<QString, QString> Expected(const TypeCase& type, int group) {
    // Holds more columns than any one type answers; CheckValues looks up just those present.
    QHash<QString, QString> values = {
        {"l_ztbh", "1"},
        {"vc_jjdm", "F1"},
        {"d_rq", "20250102"},
        {"d_qrrq", "20250103"},
        {"vc_syr", "张三"},
        {"vc_syrbh", "P1"},
        {"l_qc", type.cash ? "2" : "7"},
        {"l_syrlb", type.cash ? "3" : "2"},
    };
    // Returns before the TA values because en_hksxf is in both sets with different amounts, 8.25
    // for cash and 12.5 for TA.
    if (type.cash) {
        values.insert({{"en_je", "2500.75"},
                       {"l_blbz", "1"},
                       {"l_fktkbz", "0"},
                       {"en_hksxf", "8.25"},
                       {"l_fhbjsyfp", "1"},
                       {"vc_zh", "0"}});
        return values;
    }
    // The 600 for l_shsl comes from Fields in the test class, which replaces the 0 of TaFields.
    values.insert({{"l_sgsl", "1000"},
                   {"en_sgje", "1000.5"},
                   {"vc_jgmc", "工商银行"},
                   {"vc_jgdm", "001"},
                   {"en_hksxf", "12.5"},
                   {"vc_fejb", "A"},
                   {"en_lxfy", "3.25"},
                   {"en_sglx_bgh", "1.5"},
                   {"en_lxczfs", "2"},
                   {"l_zclx", "1"},
                   {"d_clrq", "20250103"},
                   {"l_shsl", "600"},
                   {"vc_syr2", "李四"},
                   {"vc_syrbh2", "P2"},
                   {"vc_fejb2", "B"},
                   {"l_sjly", QString::number(group)}});
    return values;
}

// FEZZBGJ, with 8 declared list columns, gives 12: l_id, the 8, then the flag and two user
// columns. The caller passes the flag's spelling, since lists answer L_XGBZ and items l_xgbz.
QStringList Expect(const char* declared, const char* flag) {
    QStringList columns = {"l_id"};
    columns += QString::fromLatin1(declared).split(',');
    columns += {flag, "VC_MAKER", "VC_FHR"};
    return columns;
}

class TypeFormsTest : public StoreCaseFixture<TypeCase> {
protected:
    QString Prefix() const { return TestCase().cash ? "TTAZJLS_" : "RIViru_"; }
    // The caller's changes are applied last, so they win over the 600 as well.
    Attributes Fields(const Attributes& changes = {}) const {
        const TypeCase& type = TestCase();
        Attributes fields = type.cash
                                ? CashFields(type.lb, kBook1, "F1")
                                : With(TaFields(type.lb, kBook1, "F1", group1), {{"shsl", "600"}});
        return With(fields, changes);
    }
    // Covers January 2025 in book 1, so a record whose qrrq lies outside that month does not show
    // here.
    DataSetPtr List() {
        const TypeCase& type = TestCase();
        return Rows(
            Call(type.listService, ListDocument("1", "20250101", "20250131", type.lb), maker));
    }
    DataSetPtr Item(qint64 id) { return Rows(ById(Prefix() + "Item_XT", id, maker)); }
    void CheckValues(const DataSet& rows, int row, bool list) {
        const QHash<QString, QString> expected = Expected(TestCase(), group1);
        for (const QString& column : Columns(rows)) {
            QString key = column.toLower();
            // The request sends the group's id in l_sjly. A list answers the group's name in that
            // column and an item the id, so a list's column is sent to the name check.
            if (list && key == "l_sjly")
                key = "group name";
            if (key == "group name") {
                // Columns without an expected value, such as l_id or the flag, pass unchecked
                // here; the test compares those it needs itself.
                EXPECT_EQ(Cell(rows, row, column), "一组");
            } else if (expected.contains(key)) {
                EXPECT_EQ(Cell(rows, row, column), expected[key]) << column;
            }
        }
    }
};

TEST_P(TypeFormsTest, AnswersCarryTheScreensColumnsThroughTheCycle) {
    const TypeCase& type = TestCase();
    const auto added = Call(Prefix() + "Add_XT", Document("Params", Fields()), maker);
    ASSERT_GT(added.status, 0) << added.error;
    const QString id = QString::number(added.status);

    DataSetPtr list = List();
    ASSERT_EQ(list->PhysicalRowCount(), 1);
    EXPECT_EQ(Columns(*list), Expect(type.list, "L_XGBZ"));
    EXPECT_EQ(Cell(*list, 0, "l_id"), id);
    EXPECT_EQ(Cell(*list, 0, "L_XGBZ"), "1");
    EXPECT_EQ(Cell(*list, 0, "VC_MAKER"), QString::number(maker));
    CheckValues(*list, 0, true);

    DataSetPtr item = Item(added.status);
    ASSERT_EQ(item->PhysicalRowCount(), 1);
    EXPECT_EQ(Columns(*item), Expect(type.item, "l_xgbz"));
    CheckValues(*item, 0, false);
    // Cell would give the same text for a date stored as text, so the field's type needs a check
    // of its own. D_QRRQ is used because every type's item has it.
    const int dateField = item->FieldIndex("D_QRRQ");
    ASSERT_GE(dateField, 0);
    EXPECT_EQ(item->FieldTypeOf(dateField), FieldType::DateTime);

    // The record is verified first so that the edit meets a verified one; the item then answers
    // both versions.
    ASSERT_EQ(ById(Prefix() + "Verify_XT", added.status, checker).status, 0);
    Attributes edit = Fields({{"qrrq", "20250110"}});
    // An edit sends the complete set of fields plus the id, not just the changed date.
    edit.append({"id", id});
    const auto edited = Call(Prefix() + "Edit_XT", Document("Params", edit), maker);
    ASSERT_EQ(edited.status, 0) << edited.error;
    item = Item(added.status);
    ASSERT_EQ(item->PhysicalRowCount(), 2);
    // The edited version comes first with flag 2 and the new date, followed by the verified one
    // with flag 0 and the old date.
    EXPECT_EQ(Cell(*item, 0, "l_xgbz"), "2");
    EXPECT_EQ(Cell(*item, 0, "D_QRRQ"), "20250110");
    EXPECT_EQ(Cell(*item, 1, "l_xgbz"), "0");
    EXPECT_EQ(Cell(*item, 1, "D_QRRQ"), "20250103");
    list = List();
    // Unlike the item, the list shows one row for the record, carrying the edit's flag.
    ASSERT_EQ(list->PhysicalRowCount(), 1);
    EXPECT_EQ(Cell(*list, 0, "L_XGBZ"), "2");

    // The second verification leaves one row, with the new date and the checker's id.
    ASSERT_EQ(ById(Prefix() + "Verify_XT", added.status, checker).status, 0);
    item = Item(added.status);
    ASSERT_EQ(item->PhysicalRowCount(), 1);
    EXPECT_EQ(Cell(*item, 0, "D_QRRQ"), "20250110");
    EXPECT_EQ(Cell(*item, 0, "VC_FHR"), QString::number(checker));
}

TEST_P(TypeFormsTest, ListKeepsToThePeriodOfConfirmationDates) {
    const TypeCase& type = TestCase();
    // The days lie on and just outside both ends of January, so two of four must remain. All four
    // keep rq at 20250102, inside the period, so a filter on that date would wrongly answer four.
    for (const char* day : {"20241231", "20250101", "20250131", "20250201"})
        ASSERT_GT(
            Call(Prefix() + "Add_XT", Document("Params", Fields({{"qrrq", day}})), maker).status,
            0);
    const DataSetPtr rows =
        Rows(Call(type.listService, ListDocument("1", "20250101", "20250131", type.lb), maker));
    ASSERT_EQ(rows->PhysicalRowCount(), 2);
    EXPECT_EQ(Cell(*rows, 0, "d_rq"), "20250102");
    // A period that ends before it begins is not refused: the answer has no rows but still the
    // full set of columns.
    const DataSetPtr none =
        Rows(Call(type.listService, ListDocument("1", "20250201", "20250101", type.lb), maker));
    EXPECT_EQ(none->PhysicalRowCount(), 0);
    EXPECT_EQ(Columns(*none), Expect(type.list, "L_XGBZ"));
}

// The supplementary types have a list service of their own; each TA list service refuses
// the types of the other.
class ListServiceTest : public StoreFixture {};

TEST_P(ListServiceTest, TaListServicesServeTheirOwnTypes) {
    for (const TypeCase& type : kTypes) {
        if (type.cash)
            continue;
        // No records are added, since only the status counts: 0 for the type's own service, even
        // with nothing to list, and BadRequest for the other.
        for (const char* service : {"RIViru_INFO_XT", "RIViru_Info_RSGBL_XT"}) {
            const auto answer =
                Call(service, ListDocument("1", "20250101", "20250131", type.lb), maker);
            // The wrappers compare the texts; comparing the plain char pointers would compare
            // addresses.
            const bool own = QLatin1String(service) == QLatin1String(type.listService);
            EXPECT_EQ(answer.status, own ? 0 : ServiceStatus::BadRequest) << service << type.lb;
        }
    }
}

// Combines the 21 types with the two engines, so each TypeFormsTest test runs 42 times.
// ListServiceTest loops over the types itself and needs just the engine.
STORE_CASES_ON_EVERY_ENGINE(AllTypes, TypeFormsTest, ::testing::ValuesIn(kTypes));
STORE_TEST_ON_EVERY_ENGINE(ListServiceTest);

} // namespace
