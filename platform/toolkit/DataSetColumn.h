#pragma once

#include "platform/toolkit/DataSet.h"

#include <QString>

#include <vector>

// How a data set keeps one column: inside the data set and its loader only.

struct DataSetColumn {
    QString name;
    FieldType type = FieldType::Text;
    int scale = 0;
    QString format;
    std::vector<qint64> ints;           // Integer, Decimal (scaled), Boolean
    std::vector<double> reals;          // Float, DateTime
    std::vector<DataSetTextCell> texts; // Text
    std::vector<char16_t> chars;
    std::vector<quint8> nulls;

    bool UsesInts() const {
        return type == FieldType::Integer || type == FieldType::Decimal ||
               type == FieldType::Boolean;
    }
    bool UsesReals() const { return type == FieldType::Float || type == FieldType::DateTime; }

    // Room for `rows` cells in every cell vector, nothing written yet.
    void Reserve(size_t rows) {
        if (UsesInts())
            ints.reserve(rows);
        else if (UsesReals())
            reals.reserve(rows);
        else
            texts.reserve(rows);
        nulls.reserve(rows);
    }

    // Every cell vector of the column to `rows` places; new cells are Null.
    void Resize(size_t rows) {
        if (UsesInts())
            ints.resize(rows);
        else if (UsesReals())
            reals.resize(rows);
        else
            texts.resize(rows);
        nulls.resize(rows, 1);
    }
};
