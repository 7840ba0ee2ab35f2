#pragma once

#include "business/cash/CashTypeTable.h"
#include "business/engine/TAEditForm.h"
#include "business/engine/TAListFrame.h"
#include "mainform/BusinessCatalogue.h"
#include "tests/business/BusinessTest.h"
#include "tests/business/TAHost.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

class QLabel;

// One cash type with what the tests expect of it and what they reach it by.
struct CashTypeCase {
    QString code;
    QString name;
    int lb;
    CashVariant variant;
    std::function<std::unique_ptr<TTAEditForm>()> dialog;
    TAEntryFunctions entries;
    CreateFrameFunc create;
};
const QList<CashTypeCase>& CashTypeCases();
// The cases of one variant; the first case of each variant.
QList<CashTypeCase> CashCasesOf(CashVariant variant);
QList<CashTypeCase> OneCashCasePerVariant();
void PrintTo(const CashTypeCase& c, std::ostream* os);
std::string CashCaseName(const ::testing::TestParamInfo<CashTypeCase>& info);

// One cash journal record as the item service answers it.
struct CashRecord {
    int id = 41;
    int book = 1;
    QString fund = "F002";
    QDate sold = QDate(2024, 3, 1);
    QDate confirmed = QDate(2024, 3, 5);
    double amount = 2000.25;
    QString beneficiary = "C01";
    QString supplementary = "0"; // l_blbz
    QString refund = "0";        // l_fktkbz
    QString shareClass = "2";
    QString period = "12";
    double fee = 1.5;         // en_hksxf, fee variant
    QString returnFlag = "0"; // l_fhbjsyfp, flag variant
    QString ownAccount = "0"; // vc_zh
    int flag = 0;             // l_xgbz
};
// The item answer of these rows with the columns the variant's item service carries.
QString CashItemAnswer(CashVariant variant, const QList<CashRecord>& rows);

// The business host (BusinessTest.h) over the table of cash types.
class CashTest : public BusinessTest<CashTypeCase> {
protected:
    // Puts the record's values into a dialog in new or edit mode; the variant's own field
    // only where the dialog has it.
    static void Fill(TTAEditForm& dialog, const CashRecord& record);
};
