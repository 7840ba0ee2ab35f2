/*
 * Checks the registry of business types against a table written out by hand, then checks that the
 * functions in each row make the frame and dialog classes named after the type's code. The table
 * is compared by position, so adding, removing or moving a type in the registry needs the same
 * change here. The class tests draw their cases from the registry itself and so follow it without
 * edits. A last test checks that Qt casts tell the dialogs of the two families apart.
 */
#include "business/registry/BusinessRegistry.h"
#include "business/SG/TASGDecl.h"
#include "business/SG/qnTASGEdit.h"
#include "business/SG/qnTASGFrame.h"
#include "business/cash/qnTADLSFFEdit.h"
#include "business/cash/qnTADLSFFFrame.h"
#include "platform/toolkit/ModalRunner.h"
#include "tests/business/BusinessTest.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// GoogleTest finds this by the argument's type when it prints a parameter, which is why it stands
// outside the unnamed namespace.
void PrintTo(const BusinessRegistryRow& row, std::ostream* os) {
    *os << row.type.code.toStdString();
}

namespace {

// The types as the user and the services know them, in tree order. The per-type tests take
// their cases from the registry; this table is what those cases are checked against.
struct TypeExpect {
    const char* code;
    const char* caption;
    // Unique only within a family: 18 is both RGBL and DLSFF, and 1 is both SG and SGKDZ.
    int lb;
    const char* listService;                // empty: the family's
    // Kept apart from the caption because FHZT has a shorter name in its dialogs than in the tree.
    const char* dialogName;                 // the dialogs' captions start with it
    std::optional<CashVariant> cashVariant; // none: a TA type
    // Set for the two Flag types only, 120 for SHKZF and 100 for FHKZF.
    int flagColumnWidth;
};

const QList<TypeExpect>& Expected() {
    using enum CashVariant;
    // clang-format off
    static const QList<TypeExpect> types{
        {"RG",      "认购",             13, "",                     "认购",             {},    0},
        {"RGBL",    "认购补录",         18, "RIViru_Info_RSGBL_XT", "认购补录",         {},    0},
        {"SG",      "申购",             1,  "",                     "申购",             {},    0},
        {"SGBL",    "申购补录",         22, "RIViru_Info_RSGBL_XT", "申购补录",         {},    0},
        {"SYQZR",   "收益权转让",       9,  "",                     "收益权转让",       {},    0},
        {"FEZZBGJ", "份额转资本公积",   34, "",                     "份额转资本公积",   {},    0},
        {"FHZT",    "分红再投资",       5,  "",                     "分红再投",         {},    0},
        {"DLSFF",   "支付代理收付费",   18, "", "支付代理收付费",   Plain, 0},
        {"RGKDZ",   "认购款到账",       0,  "", "认购款到账",       Fee,   0},
        {"SGKDZ",   "申购款到账",       1,  "", "申购款到账",       Fee,   0},
        {"RGTK",    "认购退款",         2,  "", "认购退款",         Plain, 0},
        {"SGTK",    "申购退款",         3,  "", "申购退款",         Plain, 0},
        {"RSGLXFH", "认申购期利息返还", 4,  "", "认申购期利息返还", Plain, 0},
        {"RSGLXDZ", "认申购利息到账",   5,  "", "认申购利息到账",   Plain, 0},
        {"QPLXJT",  "清盘期利息计提",   8,  "", "清盘期利息计提",   Plain, 0},
        {"QPLXFH",  "清盘期利息返还",   9,  "", "清盘期利息返还",   Plain, 0},
        {"SHKZF",   "赎回款支付",       10, "", "赎回款支付",       Flag,  120},
        {"SHFZF",   "赎回费支付",       11, "", "赎回费支付",       Plain, 0},
        {"FHKZF",   "分红款支付",       12, "", "分红款支付",       Flag,  100},
        {"RGFZF",   "认购费支付",       13, "", "认购费支付",       Plain, 0},
        {"SGFZF",   "申购费支付",       14, "", "申购费支付",       Plain, 0},
    };
    // clang-format on
    return types;
}

TEST(BusinessRegistry, StatesTheTwentyOneTypesInTreeOrder) {
    const QList<BusinessRegistryRow>& rows = BusinessRegistry();
    // Must stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(rows.size(), Expected().size());
    for (int i = 0; i < rows.size(); ++i) {
        const BusinessRegistryRow& row = rows[i];
        const TypeExpect& expect = Expected()[i];
        SCOPED_TRACE(expect.code);
        // Having a cash variant is what marks a row as cash; the expected group and family both
        // follow from it.
        const bool cash = expect.cashVariant.has_value();
        EXPECT_EQ(row.type.code, expect.code);
        EXPECT_EQ(row.group, cash ? kCashGroup : kTAGroup);
        EXPECT_EQ(row.type.displayName, QString::fromUtf8(expect.caption));
        EXPECT_EQ(row.type.lb, expect.lb);
        EXPECT_EQ(row.type.family, cash ? ServiceFamily::Cash : ServiceFamily::TA);
        EXPECT_EQ(row.type.listService, expect.listService);
        // Asserted rather than expected because the next lines call through the pointer.
        ASSERT_NE(row.declaration, nullptr);
        EXPECT_EQ(row.declaration().code, expect.code);
        EXPECT_EQ(row.declaration().dialog.displayName, QString::fromUtf8(expect.dialogName));
        if (cash) {
            EXPECT_EQ(row.cashVariant, *expect.cashVariant);
            EXPECT_EQ(row.flagColumnWidth, expect.flagColumnWidth);
        }
    }
    // Lookup is case-sensitive, and a hit is the address of the registry's own row, not a copy: SG
    // is third, at index 2.
    EXPECT_EQ(FindRegistryRow("sg"), nullptr);
    EXPECT_EQ(FindRegistryRow("SG"), &rows[2]);
}

// Each row's creation and entry functions make the type's own named classes.
class NamedClasses : public BusinessTest<BusinessRegistryRow> {};

TEST_P(NamedClasses, FrameAndDialogAreTheTypesOwn) {
    const QString code = Type().type.code;
    QWidget owner;
    TBaseListFrame* frame = Type().create(&owner, code, [](QString&) { return false; });
    ASSERT_NE(frame, nullptr);
    // className() names the nearest class that has its own Q_OBJECT, so a subclass without the
    // macro would report its base and fail here. For SG the name is TBaseTASGFrame.
    EXPECT_EQ(QString(frame->metaObject()->className()), "TBaseTA" + code + "Frame");
    EXPECT_NE(qobject_cast<TTAListFrame*>(frame), nullptr);
    QString dialogClass;
    // Must exist before showAdd, which runs the dialog modally. It notes the class and rejects the
    // dialog, and so showAdd returns false.
    const ModalDriver driver([&](QDialog* dialog) {
        dialogClass = dialog->metaObject()->className();
        return int(QDialog::Rejected);
    });
    QVariant id;
    EXPECT_FALSE(Type().entries.showAdd("1", id));
    EXPECT_EQ(dialogClass, "TTA" + code + "EditForm");
}

INSTANTIATE_TEST_SUITE_P(Registry, NamedClasses, ::testing::ValuesIn(BusinessRegistry()),
                         [](const auto& info) { return info.param.type.code.toStdString(); });

// The dialogs need the business host.
class NamedCasts : public ::testing::Test {
protected:
    NamedCasts() { SetUpBusinessHost(host, activeChild); }
    // activeChild is declared after host and so destroyed first; clearing the pointer keeps host
    // from holding a dead widget during its own destruction.
    ~NamedCasts() override { host.activeChild = nullptr; }

    TAHost host;
    QWidget activeChild;
};

TEST_F(NamedCasts, ReachEitherFamilysClasses) {
    TTASGEditForm ta;
    TTADLSFFEditForm cash;
    // Going through QObject pointers leaves the casts to be decided at run time by the
    // meta-object, as in code that knows only the base.
    QObject* taObject = &ta;
    QObject* cashObject = &cash;
    EXPECT_EQ(qobject_cast<TTASGEditForm*>(taObject), &ta);
    EXPECT_EQ(qobject_cast<TTADLSFFEditForm*>(taObject), nullptr);
    EXPECT_EQ(qobject_cast<TTADLSFFEditForm*>(cashObject), &cash);
    // Compares addresses: the dialog refers to the one shared declaration, not to a copy.
    EXPECT_EQ(&ta.Type(), &TASGType());
}

} // namespace
