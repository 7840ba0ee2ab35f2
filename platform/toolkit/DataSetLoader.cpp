#include "platform/toolkit/DataSetLoader.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// Rows of a block: written at once, so the cells of a row never wait on a resize.
constexpr int blockRows = 4096;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Qt's decoder drops a leading byte order mark and may treat noncharacters its own way:
// those texts, like any malformed one, go through it.
bool ForQt(char32_t code) {
    return code == 0xFEFF || (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
}

// Decodes well-formed UTF-8; false at the first sequence it leaves to Qt.
bool DecodeWellFormed(char16_t* out, const unsigned char* p, size_t n, size_t& length) {
    size_t o = 0;
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            out[o++] = c;
            ++i;
            continue;
        }
        // Chinese text first: three bytes, above U+0800, below the surrogates or above them
        // and below the noncharacters.
        if (c >= 0xE1 && c <= 0xEC && n - i >= 3 && IsContinuation(p[i + 1]) &&
            IsContinuation(p[i + 2])) {
            out[o++] = char16_t(((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
            i += 3;
            continue;
        }
        char32_t code = 0;
        size_t size = 0;
        char32_t least = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            code = c & 0x1F;
            size = 2;
            least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            code = c & 0x0F;
            size = 3;
            least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            code = c & 0x07;
            size = 4;
            least = 0x10000;
        } else {
            return false;
        }
        if (n - i < size)
            return false;
        for (size_t k = 1; k < size; ++k) {
            if (!IsContinuation(p[i + k]))
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || ForQt(code))
            return false;
        if (code >= 0x10000) {
            out[o++] = char16_t(0xD800 + ((code - 0x10000) >> 10));
            out[o++] = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out[o++] = char16_t(code);
        }
        i += size;
    }
    length = o;
    return true;
}

} // namespace

DataSetLoader::DataSetLoader(DataSet& data, int expectedRows)
    : data(data), columns(data.Columns()), first(data.PhysicalRowCount()),
      reserved(std::max(expectedRows, 0)) {
    for (DataSetColumn& c : columns)
        c.Reserve(size_t(first) + size_t(reserved));
}

DataSetLoader::~DataSetLoader() {
    if (!finished)
        SizeColumns(size_t(first)); // a load given up adds no rows
}

size_t DecodeUtf8(char16_t* out, QByteArrayView utf8) {
    size_t length = 0;
    if (DecodeWellFormed(out, reinterpret_cast<const unsigned char*>(utf8.data()),
                         size_t(utf8.size()), length))
        return length;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QChar* begin = reinterpret_cast<QChar*>(out);
    return size_t(decoder.appendToBuffer(begin, utf8) - begin);
}

void DataSetLoader::Grow() {
    // Up to the room made and no further, else a vector would double its room.
    capacity =
        capacity < reserved ? std::min(capacity + blockRows, reserved) : capacity + blockRows;
    SizeColumns(size_t(first) + size_t(capacity));
}

void DataSetLoader::SizeColumns(size_t rows) {
    for (DataSetColumn& c : columns)
        c.Resize(rows);
}

void DataSetLoader::Finish() {
    if (finished)
        return;
    SizeColumns(size_t(first) + size_t(added));
    finished = true;
    data.RowsAdded(added);
}
