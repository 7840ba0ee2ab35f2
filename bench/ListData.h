#pragma once

#include "platform/toolkit/DataSet.h"

#include <QString>

// A generated subscription list as the list service answers it: the id, the frame's 17
// columns, then the flag, maker and verifier fields. Values are drawn from a fixed seed, so
// every run measures the same list.
namespace ListData {

// The sizes every list workload runs at.
constexpr int kSizes[] = {10000, 100000, 1000000};

// The recordset text of `rows` records; built once per size.
const QString& Xml(int rows);
// Its UTF-8 bytes, the buffer a parser reads.
const QByteArray& Utf8(int rows);
// The list read into a data set; built once per size. Workloads that shape it (sort,
// filter) restore it before they return.
DataSetPtr Loaded(int rows);

// A field's index in the loaded list.
int Field(const DataSet& data, const char* name);

} // namespace ListData
