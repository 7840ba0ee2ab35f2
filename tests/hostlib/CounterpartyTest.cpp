/*
 * Checks a counterparty picker that lists the host's entries for one counterparty type below a
 * blank entry, and whose Value is the bare code while the row shows code and name. The fixture
 * fills two types before building the picker. Later edits to the host's lists are seen after
 * Reload or a change of type.
 */
#include "platform/hostlib/TqnCounterparty.h"

#include "tests/support/ScriptedHost.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
struct Beneficiaries : ::testing::Test {
    ScriptedHost host;
    std::unique_ptr<TqnCounterparty> picker;
    void SetUp() override {
        // The beneficiary type is the one a new picker starts with; type 2 gives
        // SetCounterpartyType another list to switch to.
        host.counterparties[TqnCounterparty::ctBeneficiary] = {{"S001", "张三"}, {"S002", "李四"}};
        host.counterparties[2] = {{"J01", "机构甲"}};
        picker = std::make_unique<TqnCounterparty>();
    }
};
} // namespace

TEST_F(Beneficiaries, ListsTheTypesCounterpartiesBelowABlankEntry) {
    EXPECT_EQ(picker->CounterpartyType(), TqnCounterparty::ctBeneficiary);
    EXPECT_EQ(picker->Items(), (QStringList{"", "S001 张三", "S002 李四"}));
    EXPECT_EQ(picker->Value(), "");
}

// The cases run in order on one picker, so the entry added for S999 is still there for the last
// case. The count ends at 4: the blank, two listed codes and S999.
TEST_F(Beneficiaries, ValuesRoundTrip) {
    struct Case {
        QString value, readBack, shown;
    } cases[] = {
        {"S002", "S002", "S002 李四"},   {"S001", "S001", "S001 张三"}, {"", "", ""},
        {"S999", "S999", "S999"}, // kept, so that saving does not lose it
        {" S002 ", "S002", "S002 李四"},
    };
    for (const Case& c : cases) {
        picker->SetValue(c.value);
        EXPECT_EQ(picker->Value(), c.readBack) << c.value.toStdString();
        EXPECT_EQ(picker->currentText(), c.shown) << c.value.toStdString();
    }
    EXPECT_EQ(picker->count(), 4); // the unknown code was added once
}

TEST_F(Beneficiaries, TypeChoosesTheList) {
    picker->SetCounterpartyType(2);
    EXPECT_EQ(picker->Items(), (QStringList{"", "J01 机构甲"}));
    // The host has no list for type 5, which leaves the blank entry alone.
    picker->SetCounterpartyType(5);
    EXPECT_EQ(picker->Items(), QStringList{""});
}

TEST_F(Beneficiaries, ReloadKeepsTheChoiceWithoutAChange) {
    picker->SetValue("S002");
    int changes = 0;
    // Connected after S002 was chosen, so the count shows what Reload does. S002 moves from row 2
    // to row 1 there, yet its value stays and no Change is sent.
    QObject::connect(picker.get(), &TqnCustomComboBox::Change, [&] { ++changes; });
    host.counterparties[TqnCounterparty::ctBeneficiary] = {{"S002", "李四"}, {"S003", "王五"}};
    picker->Reload();
    EXPECT_EQ(picker->Value(), "S002");
    EXPECT_EQ(picker->Items(), (QStringList{"", "S002 李四", "S003 王五"}));
    EXPECT_EQ(changes, 0);
    picker->SetValue("S003");
    EXPECT_EQ(changes, 1);
}

// A code is needed and must be new: the entry with an empty code goes, and of two S1 entries the
// first keeps its name.
TEST_F(Beneficiaries, EntriesWithoutCodesAreLeftOut) {
    host.counterparties[TqnCounterparty::ctBeneficiary] = {
        {"", "无码"}, {"S1", "甲"}, {"S1", "乙"}};
    picker->Reload();
    EXPECT_EQ(picker->Items(), (QStringList{"", "S1 甲"}));
}
