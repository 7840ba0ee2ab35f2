/*
 * Compares two ways of reading a DataSet: the FieldCells view of one field, and the data set's own
 * accessors taking row and field. Twelve values are written into each of six field types, and null
 * state, integer and text must agree for the resulting 72 cells.
 */
#include "platform/toolkit/DataSet.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// A field's cells read inline answer as the data set does, for every kind of field, with
// Null cells, converted cells and texts of other scripts.
TEST(DataSetCells, AnswerAsTheDataSetDoes) {
    DataSet data;
    const FieldType types[] = {FieldType::Integer, FieldType::Float,    FieldType::Decimal,
                               FieldType::Text,    FieldType::DateTime, FieldType::Boolean};
    for (const FieldType type : types)
        data.AddField(QString("f%1").arg(int(type)), type, 2);
    const QVariant values[] = {7,    -3,   QVariant(),         "12", "工商银行", 2.75,
                               -1.5, true, QDate(2024, 1, 31), "",   " 42 ",     0};
    for (const QVariant& value : values) {
        // Each value goes into each field whatever its type, so conversions, and values that do
        // not fit a type, are compared as well.
        const int row = data.AppendRow();
        for (int field = 0; field < data.FieldCount(); ++field)
            data.SetValue(row, field, value);
    }
    for (int field = 0; field < data.FieldCount(); ++field) {
        const DataSet::FieldCells cells = data.Cells(field);
        for (int row = 0; row < data.PhysicalRowCount(); ++row) {
            EXPECT_EQ(cells.IsNull(row), data.IsNull(row, field)) << field << " " << row;
            EXPECT_EQ(cells.IntValue(row), data.IntValue(row, field)) << field << " " << row;
            EXPECT_EQ(cells.TextView(row).toString(), data.TextView(row, field).toString())
                << field << " " << row;
        }
    }
    // Two fixed answers, in case both ways agree on a wrong one: field 3 is the Text field, and
    // field 2 the Decimal one, where 2.75 in row 5 is rounded to 3.
    EXPECT_EQ(data.Cells(3).TextView(4), u"工商银行");
    EXPECT_EQ(data.Cells(2).IntValue(5), 3) << "a decimal is converted as IntValue converts it";
}

} // namespace
