#pragma once

#include "tests/business/TATypeCases.h"

#include <QDate>
#include <QStringList>

// What the tests expect of the TA types told by their differences from subscription
// (OtherTATypeCases), beyond what TATypeCase says.

// One record of such a type; each type uses the fields its dialog has.
struct OtherRecord {
    int id = 52;
    int book = 1;
    QString fund = "F002";
    QDate sold = QDate(2024, 3, 1);
    QDate confirmed = QDate(2024, 3, 5);
    double quantity = 1000;
    double amount = 2500.5;
    QString institution = "X02";
    QString party = "C01";
    QString party2 = "C02";
    QString shareClass = "2";
    QString level = "A";
    QString level2 = "B";
    QString period = "12";
    QString trustGroup = "8";
    int flag = 0;
};

// A required input and the label its refusal names.
struct RequiredInput {
    QString control;
    QString label;
};

struct OtherTypeExpect {
    QString quantity;        // the share quantity edit
    QStringList itemColumns; // the columns the item answer carries for the dialog's fields
    QStringList listFields;  // list columns, in grid order
    QStringList listTitles;
    QStringList listFormatted; // the list fields given a display format
    QString amountField;       // the one given ",##0.00"; empty: none
    QList<RequiredInput> required;
    // The add attributes after lb, for a dialog holding the record.
    Attributes (*request)(const OtherRecord& record, bool verify);
};
const OtherTypeExpect& ExpectOf(const TATypeCase& type);
// The case of one of these types.
const TATypeCase& OtherTypeCase(const QString& code);

// The item answer of these rows, with the type's columns, l_id and l_xgbz.
QString OtherItemAnswer(const TATypeCase& type, const QList<OtherRecord>& rows);
// Puts the record's values into whichever of its fields a dialog in new or edit mode has.
void FillOther(TTAEditForm& dialog, const OtherRecord& record);
QString Number(double value);
QString Day(const QDate& date);

// Where an input and its label stand: input left and top, label left and top; hidden as
// kHidden.
struct Place {
    int left, top, labelLeft, labelTop;
    bool operator==(const Place&) const = default;
};
inline constexpr Place kHidden{-1, -1, -1, -1};
void PrintTo(const Place& p, std::ostream* os);
Place PlaceOf(const TTAEditForm& dialog, const QString& control);
