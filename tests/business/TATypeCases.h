#pragma once

#include "business/engine/TAEditForm.h"
#include "business/engine/TAListFrame.h"
#include "mainform/BusinessCatalogue.h"
#include "tests/business/BusinessTest.h"
#include "tests/business/TAHost.h"

#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

class QLabel;

// One TA type, as its registry row gives it, with everything a test reaches it by.
struct TATypeCase {
    QString code;
    int lb;
    QString name; // the captions' display name
    const TATypeDecl& (*type)();
    std::function<std::unique_ptr<TTAEditForm>()> dialog;
    TAEntryFunctions entries;
    CreateFrameFunc create;
    bool fee;        // has the POS transfer fee edtHKSXF
    bool completion; // has the completion date dtpBlwcrq
};
const QList<TATypeCase>& TATypeCases();
// The TA types told by their differences from subscription: FHZT, FEZZBGJ, SYQZR. Their
// dialogs lack fields the tests over TATypeCases use, so they stand in a list of their own.
const QList<TATypeCase>& OtherTATypeCases();
// The subscription-family case of that code.
const TATypeCase& TACase(const QString& code);
void PrintTo(const TATypeCase& c, std::ostream* os);
std::string CaseName(const ::testing::TestParamInfo<TATypeCase>& info);

// One subscription record as the item service answers it.
struct Subscription {
    int id = 41;
    int book = 1;
    QString fund = "F002";
    QDate sold = QDate(2024, 3, 1);
    QDate confirmed = QDate(2024, 3, 5);
    double quantity = 1000.5;
    double amount = 2000.25;
    double fee = 1.5;
    double raisingInterest = 3.25;
    double custodyInterest = 4.5;
    QString interestOwner = "2";
    QString institution = "X02";
    QString beneficiary = "C01";
    QString shareClass = "2";
    QString shareLevel = "A";
    QString period = "12";    // "": Null
    QString trustGroup = "8"; // "": Null
    QString way = "1";
    QVariant completed; // d_clrq: a QDate, or Null
    int flag = 0;
};
// The item answer holding these rows, with every column of the family.
QString ItemAnswer(const QList<Subscription>& rows);

// The add attributes after lb that a dialog holding the record sends, as the type's table
// gives them (fhzt from the verification flag).
Attributes ExpectedFields(const TATypeCase& type, const Subscription& record, bool verify);

// The business host (BusinessTest.h) with trust groups 7 and 8 in book 1, none in book 2 and
// 9 in book 3.
class TATest : public BusinessTest<TATypeCase> {
protected:
    TATest();

    // A dialog in new mode on book 1 with one of its parameters set, and with or without the
    // book's trust groups.
    std::unique_ptr<TTAEditForm> NewDialogOnBook1(const QString& parameter, const QString& value,
                                                  bool trustGroups);
    // Puts the record's values into a dialog in new or edit mode.
    static void Fill(TTAEditForm& dialog, const Subscription& record);
};
