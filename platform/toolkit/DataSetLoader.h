#pragma once

#include "platform/toolkit/DataSetColumn.h"

#include <QByteArrayView>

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
        c.texts[size_t(row)] = c.AppendUtf8(utf8);
        c.nulls[size_t(row)] = 0;
    }

    // Trims the last block to the rows appended and hands them to the data set.
    void Finish();

private:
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
