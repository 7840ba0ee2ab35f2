#pragma once

#include "platform/toolkit/DataSetColumn.h"

#include <QByteArrayView>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

// Fills rows of a data set in blocks, each cell written straight into its column, for a
// reader that appends many rows at once. A setter takes a cell of its field's own kind
// only and skips the per-cell work of the data set's own setters (conversion, dropped
// indexes, a dirty order); the data set reads as if its setters had been used once
// Finish() has run. Until then nothing else may touch the data set.
class DataSetLoader {
public:
    // Room is made for `expectedRows` at once, but only written a block at a time: an
    // estimate too high costs no more than a reserve.
    DataSetLoader(DataSet& data, int expectedRows);
    ~DataSetLoader();
    DataSetLoader(const DataSetLoader&) = delete;
    DataSetLoader& operator=(const DataSetLoader&) = delete;

    // A new row, every cell Null; its index counts from the data set's first row.
    int AppendRow() {
        if (added == capacity)
            Grow();
        return first + added++;
    }
    // Integer and Boolean cells (0 or 1), Decimal cells in units of 10^-scale.
    void SetInt(int row, int field, qint64 value) {
        DataSetColumn& c = columns[size_t(field)];
        c.ints[size_t(row)] = value;
        c.nulls[size_t(row)] = 0;
    }
    // Float cells and DateTime cells (OLE day numbers).
    void SetReal(int row, int field, double value) {
        DataSetColumn& c = columns[size_t(field)];
        c.reals[size_t(row)] = value;
        c.nulls[size_t(row)] = 0;
    }
    // Text cells, decoded as the data set's SetTextUtf8 decodes them.
    void SetTextUtf8(int row, int field, QByteArrayView utf8) {
        DataSetColumn& c = columns[size_t(field)];
        const size_t start = c.chars.size();
        const size_t bytes = size_t(utf8.size());
        if (start + bytes > std::numeric_limits<quint32>::max())
            throw std::length_error("text column too large");
        size_t length = bytes;
        const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
        if (IsAscii(p, bytes)) {
            c.chars.insert(c.chars.end(), p, p + bytes); // each byte widened
        } else {
            c.chars.resize(start + bytes); // UTF-16 needs no more units than bytes
            length = DecodeUtf8(c.chars.data() + start, utf8);
            c.chars.resize(start + length);
        }
        c.texts[size_t(row)] = {quint32(start), quint32(length)};
        c.nulls[size_t(row)] = 0;
    }

    // Trims the last block to the rows appended and hands them to the data set.
    void Finish();

    // The UTF-16 of a UTF-8 text with non-ASCII bytes into `out` (room for one unit a byte):
    // exactly what Qt's stateless UTF-8 decoder gives, which reads what this does not.
    static size_t DecodeUtf8(char16_t* out, QByteArrayView utf8);

private:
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

    void Grow();
    void SizeColumns(size_t rows);

    DataSet& data;
    std::vector<DataSetColumn>& columns;
    int first; // the data set's rows before loading
    int added = 0;
    int reserved;     // rows made room for
    int capacity = 0; // rows of the blocks written so far
    bool finished = false;
};
