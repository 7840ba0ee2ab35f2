#pragma once

#include "platform/toolkit/DataSet.h"

#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

// How a data set keeps one column: inside the data set and its loader only.

// The UTF-16 of UTF-8 bytes with non-ASCII ones into `out` (room for one unit a byte):
// exactly what Qt's stateless UTF-8 decoder gives, which reads what this does not.
size_t DecodeUtf8(char16_t* out, QByteArrayView utf8);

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

    // UTF-8 bytes decoded onto the end of the column's characters; the cell that reads them.
    DataSetTextCell AppendUtf8(QByteArrayView utf8) {
        const size_t start = chars.size();
        const size_t bytes = size_t(utf8.size());
        if (start + bytes > std::numeric_limits<quint32>::max())
            throw std::length_error("text column too large");
        const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
        size_t length = bytes;
        if (IsAscii(p, bytes)) {
            chars.insert(chars.end(), p, p + bytes); // each byte widened
        } else {
            chars.resize(start + bytes); // UTF-16 needs no more units than bytes
            length = DecodeUtf8(chars.data() + start, utf8);
            chars.resize(start + length);
        }
        return {quint32(start), quint32(length)};
    }

    // Eight bytes at a time: most cells are short ASCII codes and numbers.
    static bool IsAscii(const unsigned char* p, size_t n) {
        quint64 any = 0;
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            quint64 word = 0;
            std::memcpy(&word, p + i, sizeof word);
            any |= word;
        }
        for (; i < n; ++i)
            any |= p[i];
        return (any & 0x8080808080808080ULL) == 0;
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
