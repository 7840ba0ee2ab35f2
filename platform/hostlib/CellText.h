#pragma once

#include <QtGlobal>

#include <limits>
#include <string_view>

// The cell texts of a recordset as the host writes them, read straight from their bytes.
// Each reader answers false for a text it does not read, so that a slower general reader
// can decide.
namespace CellText {

// A plain decimal integer as std::from_chars reads it: an optional minus, digits, the 64-bit
// range.
inline bool ReadInteger(std::string_view text, qint64& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    if (p == end)
        return false;
    if (end - p <= 18) { // too few digits to leave the range
        quint64 magnitude = 0;
        for (; p < end; ++p) {
            const unsigned digit = unsigned(*p - '0');
            if (digit > 9)
                return false;
            magnitude = magnitude * 10 + digit;
        }
        value = negative ? -qint64(magnitude) : qint64(magnitude);
        return true;
    }
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    quint64 magnitude = 0;
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        const unsigned digit = unsigned(*p - '0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return true;
}

// The common cell of a float column, "-123.45" with at most 15 digits: its digits and
// 10^decimals are exact doubles, so one division rounds as std::from_chars does.
inline bool ReadShortDecimal(std::string_view text, double& value) {
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = !text.empty() && text[0] == '-';
    const char* const p = text.data() + (negative ? 1 : 0);
    const size_t n = text.size() - (negative ? 1 : 0);
    if (n == 0 || n > 16) // fifteen digits and a point at most
        return false;
    quint64 digits = 0;
    size_t point = n; // none
    for (size_t i = 0; i < n; ++i) {
        const unsigned digit = unsigned(static_cast<unsigned char>(p[i])) - '0';
        if (digit <= 9)
            digits = digits * 10 + digit;
        else if (p[i] == '.' && point == n)
            point = i;
        else
            return false;
    }
    const size_t decimals = point == n ? 0 : n - point - 1;
    if (point == 0 || (point < n && decimals == 0) || (point == n ? n : n - 1) > 15)
        return false;
    const double magnitude = double(digits) / powers[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

// Days from 1899-12-30 (OLE day 0) to a valid proleptic Gregorian date of year 1 or later.
inline qint64 OleDay(int year, int month, int day) {
    // Counted in years that start on 1 March, so the leap day ends a year.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr qint64 oleEpoch = 693899; // 1899-12-30 counted the same way
    return qint64(era) * 146097 + dayOfEra - oleEpoch;
}

// The host's date-time cell, "2024-01-31T10:20:30" or "2024-01-31", as an OLE day number
// the way IsoTextToOle reads it.
inline bool ReadIsoDateTime(std::string_view text, double& oleDays) {
    const auto digit = [&text](size_t i) { return unsigned(text[i] - '0'); };
    const auto digits = [&text, &digit](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (digit(i) > 9)
                return -1;
            value = value * 10 + int(digit(i));
        }
        return value;
    };
    if ((text.size() != 10 && text.size() != 19) || text[4] != '-' || text[7] != '-')
        return false;
    const int year = digits(0, 4);
    const int month = digits(5, 2);
    const int day = digits(8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (day > lengths[month - 1] + (month == 2 && leap ? 1 : 0))
        return false;
    qint64 ms = 0;
    if (text.size() == 19) {
        if ((text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':')
            return false;
        const int hour = digits(11, 2);
        const int minute = digits(14, 2);
        const int second = digits(17, 2);
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
            return false;
        ms = (qint64(hour) * 3600 + qint64(minute) * 60 + second) * 1000;
    }
    const qint64 days = OleDay(year, month, day);
    const double fraction = ms == 0 ? 0.0 : double(ms) / 86400000.0; // most cells are days
    oleDays = days >= 0 ? double(days) + fraction : double(days) - fraction;
    return true;
}

} // namespace CellText
