/*
 * Converts doubles, scaled integers and OLE day numbers to and from text and Qt dates, without
 * using the locale. FloatToStr and DoubleToScaled both start from the same 15-digit scientific
 * text, so they see the same rounded decimal. A scaled number counts units of 10^-scale in a
 * qint64. The date functions share one rule for negative days, held by OleFromParts in one
 * direction and OleParts in the other.
 */
#include "platform/toolkit/ValueText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr qint64 MsPerDay = 86400000;
// 10^18 is the largest power of ten a qint64 holds; the table in ScaledToDouble ends there too.
constexpr int MaxScale = 18;
const QDate OleEpoch(1899, 12, 30);

// The 15 significant digits of a non-zero finite value, trailing zeros dropped, and the
// power of ten of the first one.
struct Digits {
    bool negative = false;
    // 1234.5 gives "12345" with exponent 3, and 0.05 gives "5" with exponent -2.
    std::string digits;
    int exponent = 0;
};

// printf's "%.14e" ("-d.dddddddddddddde+XX") without the locale and the cost; the end.
char* ScientificText(char* buffer, char* last, double value) {
    // No terminator is written, so callers need the returned end. The longest text, with a sign
    // and a three-digit exponent, is 22 characters.
    return std::to_chars(buffer, last, value, std::chars_format::scientific, 14).ptr;
}

// Relies on the fixed layout after any minus: digit, point, 14 digits, 'e', exponent sign at
// p[17], exponent digits from p[18].
Digits SignificantDigits(double value) {
    char buffer[32];
    const char* end = ScientificText(buffer, buffer + sizeof buffer, value);
    Digits out;
    char* p = buffer;
    if (*p == '-') {
        out.negative = true;
        ++p;
    }
    p[1] = p[0]; // the first digit over the point: all 15 in a row
    out.digits.assign(p + 1, 15);
    // from_chars takes no leading plus, so the sign is skipped here and applied afterwards.
    std::from_chars(p + 18, end, out.exponent);
    if (p[17] == '-')
        out.exponent = -out.exponent;
    while (out.digits.size() > 1 && out.digits.back() == '0')
        out.digits.pop_back();
    return out;
}

// Appends a decimal digit, or answers false and leaves the value alone if the result would pass
// 2^63. That limit is one above the qint64 maximum because the most negative qint64 has this
// magnitude.
bool MultiplyAdd(quint64& value, int digit) {
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max()) + 1;
    if (value > (limit - digit) / 10)
        return false;
    value = value * 10 + digit;
    return true;
}

// Reads up to maxDigits ASCII digits and leaves pos after them; -1 means there were none. Fewer
// digits are accepted, so a month may be "3" or "03".
int ReadNumber(QStringView text, int& pos, int maxDigits) {
    int value = 0;
    int digits = 0;
    while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128 &&
           digits < maxDigits) {
        value = value * 10 + (text[pos].unicode() - '0');
        ++pos;
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

bool Expect(QStringView text, int& pos, char16_t c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

// The time fraction points away from zero on negative days: 06:00 on day 1 is 1.25, and 06:00 on
// day -1 is -1.25.
double OleFromParts(qint64 days, qint64 msOfDay) {
    const double fraction = double(msOfDay) / double(MsPerDay);
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

} // namespace

QString FloatToStr(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    // Also catches negative zero, and keeps zero out of SignificantDigits.
    if (value == 0)
        return "0";
    const Digits d = SignificantDigits(value);
    const int count = int(d.digits.size());
    const int point = d.exponent + 1; // digits before the decimal point
    std::string text = d.negative ? "-" : "";
    // Plain notation covers 0.0001 up to 15 whole digits; outside it 1e15 becomes "1E15" and
    // 0.00001 becomes "1E-5".
    if (point > 15 || point < -3) {
        text += d.digits[0];
        if (count > 1)
            text.append(1, '.').append(d.digits, 1);
        text.append(1, 'E').append(std::to_string(d.exponent));
    } else if (point <= 0) {
        text.append("0.").append(size_t(-point), '0').append(d.digits);
    } else if (point >= count) {
        // Puts back the zeros that were trimmed: 100 has digits "1" and point 3, so two are added.
        text.append(d.digits).append(size_t(point - count), '0');
    } else {
        text.append(d.digits, 0, size_t(point)).append(1, '.').append(d.digits, size_t(point));
    }
    return QString::fromLatin1(text);
}

QString qnDateToStr(const QDate& date) {
    return date.isValid() ? date.toString("yyyyMMdd") : QString();
}

// Day 0 is a real date here and gives "18991230", not an empty text.
QString qnDateToStr(double oleDays) {
    return qnDateToStr(OleToDate(oleDays));
}

// An invalid date-time gives 0, the same number as midnight of day 0.
double DateTimeToOle(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return 0;
    return OleFromParts(OleEpoch.daysTo(dateTime.date()), dateTime.time().msecsSinceStartOfDay());
}

double DateToOle(const QDate& date) {
    return date.isValid() ? double(OleEpoch.daysTo(date)) : 0;
}

namespace {

// The day and the time of day an OLE number stands for, as they were stored: no time zone
// is consulted, which is also what makes a date's text cheap.
bool OleParts(double oleDays, QDate& date, QTime& time) {
    // Beyond the years 0..9999 no date is meant; keep out of QDate's overflow.
    if (!std::isfinite(oleDays) || std::fabs(oleDays) > 3.0e6)
        return false;
    const double whole = std::trunc(oleDays);
    qint64 days = qint64(whole);
    // The distance from the whole day is taken without sign, so -1.25 reads back as day -1 at
    // 06:00.
    qint64 ms = std::llround(std::fabs(oleDays - whole) * double(MsPerDay));
    // Rounding to milliseconds can fill the day: 1.9999999999 becomes midnight of day 2. Time runs
    // forward on negative days as well, so adding a day is right for both signs.
    if (ms >= MsPerDay) {
        ++days;
        ms -= MsPerDay;
    }
    date = OleEpoch.addDays(days);
    time = QTime::fromMSecsSinceStartOfDay(int(ms));
    return true;
}

} // namespace

QDateTime OleToDateTime(double oleDays) {
    QDate date;
    QTime time;
    return OleParts(oleDays, date, time) ? QDateTime(date, time) : QDateTime();
}

QDate OleToDate(double oleDays) {
    QDate date;
    QTime time;
    return OleParts(oleDays, date, time) ? date : QDate();
}

// Drops the fraction toward zero and clamps to the int range, since converting a double outside it
// is undefined. NaN and infinities give 0.
int Trunc(double oleDays) {
    if (!std::isfinite(oleDays))
        return 0;
    const double whole = std::trunc(oleDays);
    if (whole >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(whole);
}

// Works on decimal digits, so no binary rounding enters. "12.345" at scale 2 gives digits "12345"
// and shift -1; four digits are kept as 1234, and the dropped 5 rounds it to 1235. scaled is
// written only on success, but exact is set before the last range check, so it counts only when
// the answer is true.
bool DecimalTextToScaled(QStringView text, int scale, qint64& scaled, bool* exact) {
    if (scale < 0 || scale > MaxScale)
        return false;
    int pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+'))
        negative = text[pos++] == u'-';
    std::string digits; // significant digits, leading zeros dropped
    int fractionDigits = 0;
    // Counts zeros too, which tells "0" (valid, though digits stays empty) from "." or an empty
    // text.
    int digitCount = 0;
    bool inFraction = false;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        if (c == u'.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        ++digitCount;
        if (inFraction)
            ++fractionDigits;
        if (!digits.empty() || c != u'0')
            digits += char(c);
    }
    if (digitCount == 0)
        return false;
    int exponent = 0;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+'))
            negativeExponent = text[pos++] == u'-';
        // A fifth exponent digit stays unread and makes the end-of-text check refuse the number.
        const int value = ReadNumber(text, pos, 4);
        if (value < 0)
            return false;
        exponent = negativeExponent ? -value : value;
    }
    if (pos != text.size())
        return false;
    // value = digits * 10^shift units of 10^-scale
    const int shift = exponent - fractionDigits + scale;
    // How many digits lie above the rounding place. It is 0 for "0.005" at scale 2, where the 5
    // still rounds up to 1, and negative for "0.0005", which gives 0.
    const int kept = int(digits.size()) + std::min(shift, 0);
    quint64 magnitude = 0;
    for (int i = 0; i < kept; ++i) {
        if (!MultiplyAdd(magnitude, digits[i] - '0'))
            return false;
    }
    // Digits start with a non-zero one, so a huge exponent overflows and leaves the loop early;
    // zero skips it.
    for (int i = 0; i < shift && !digits.empty(); ++i) {
        if (!MultiplyAdd(magnitude, 0))
            return false;
    }
    if (exact) {
        const size_t from = size_t(std::max(kept, 0));
        *exact = from >= digits.size() || digits.find_first_not_of('0', from) == std::string::npos;
    }
    // Rounding the magnitude sends halves away from zero for both signs.
    if (kept >= 0 && kept < int(digits.size()) && digits[kept] >= '5')
        ++magnitude; // at most 2^63 before, so no wrap
    const quint64 limit = quint64(std::numeric_limits<qint64>::max());
    if (magnitude > limit + (negative ? 1 : 0))
        return false;
    // Negating as unsigned lets the most negative qint64 through without signed overflow.
    scaled = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return true;
}

// Rounds the 15-digit decimal, not the binary value: 1.005 is stored slightly low, yet at scale 2
// it gives 101. exact likewise speaks of those 15 digits.
bool DoubleToScaled(double value, int scale, qint64& scaled, bool* exact) {
    if (!std::isfinite(value))
        return false;
    char buffer[32];
    const char* end = ScientificText(buffer, buffer + sizeof buffer, value);
    return DecimalTextToScaled(QString::fromLatin1(buffer, end - buffer), scale, scaled, exact);
}

QString ScaledToText(qint64 scaled, int scale) {
    const bool negative = scaled < 0;
    const quint64 magnitude = negative ? 0 - quint64(scaled) : quint64(scaled);
    std::string digits = std::to_string(magnitude);
    // Pads so that at least one whole digit remains: 5 at scale 2 becomes "005", then "0.05".
    // scale must not be negative.
    if (int(digits.size()) <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - scale);
    std::string fraction = digits.substr(digits.size() - scale);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = (negative ? "-" : "") + whole;
    if (!fraction.empty())
        text += "." + fraction;
    return QString::fromLatin1(text);
}

double ScaledToDouble(qint64 scaled, int scale) {
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    // These powers are exact doubles, so dividing rounds only once for amounts below 2^53;
    // multiplying by 0.01 would add an error of its own.
    return double(scaled) / powers[std::clamp(scale, 0, MaxScale)];
}

// Takes a date alone or with hours and minutes, then optional seconds and a fraction: "2024-01-31
// 06:00" gives 45322.25. Any text left over, such as a zone suffix, is refused, and oleDays is
// written only on success.
bool IsoTextToOle(QStringView text, double& oleDays) {
    int pos = 0;
    const int year = ReadNumber(text, pos, 4);
    if (year < 0 || !Expect(text, pos, u'-'))
        return false;
    const int month = ReadNumber(text, pos, 2);
    if (month < 0 || !Expect(text, pos, u'-'))
        return false;
    const int day = ReadNumber(text, pos, 2);
    const QDate date(year, month, day);
    if (day < 0 || !date.isValid())
        return false;
    qint64 ms = 0;
    if (pos < text.size()) {
        // Expect moves pos only on a match, so the second try looks at the same character.
        if (!Expect(text, pos, u'T') && !Expect(text, pos, u' '))
            return false;
        const int hour = ReadNumber(text, pos, 2);
        if (hour < 0 || hour > 23 || !Expect(text, pos, u':'))
            return false;
        const int minute = ReadNumber(text, pos, 2);
        if (minute < 0 || minute > 59)
            return false;
        int second = 0;
        double fraction = 0;
        if (Expect(text, pos, u':')) {
            second = ReadNumber(text, pos, 2);
            if (second < 0 || second > 59)
                return false;
            if (Expect(text, pos, u'.')) {
                const int start = pos;
                double unit = 0.1;
                for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
                    fraction += (text[pos].unicode() - u'0') * unit;
                    unit /= 10;
                }
                if (pos == start)
                    return false;
            }
        }
        if (pos != text.size())
            return false;
        ms = (qint64(hour) * 3600 + qint64(minute) * 60 + second) * 1000 +
             std::llround(fraction * 1000);
        // 23:59:59.9999 rounds to a full day; the cap keeps it on its own date.
        ms = std::min(ms, MsPerDay - 1);
    }
    oleDays = OleFromParts(OleEpoch.daysTo(date), ms);
    return true;
}

namespace {

// Zero-padded decimal digits of a non-negative value.
char* WriteDigits(char* out, int value, int width) {
    // Fills from the right, so 5 at width 2 becomes "05"; digits beyond the width are lost.
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = char('0' + value % 10);
    return out + width;
}

} // namespace

// Midnight shows the date alone, and milliseconds are dropped: 45322.25 gives "2024-01-31
// 06:00:00". A number with no date gives an empty text.
QString OleToDisplayText(double oleDays) {
    QDate date;
    QTime time;
    if (!OleParts(oleDays, date, time) || !date.isValid())
        return QString();
    const bool wholeDay = time.msecsSinceStartOfDay() == 0;
    if (date.year() < 1 || date.year() > 9999)
        return wholeDay ? date.toString("yyyy-MM-dd")
                        : QDateTime(date, time).toString("yyyy-MM-dd HH:mm:ss");
    // Written directly: reading Qt's format text costs more than the date itself.
    char text[19];
    // The buffer holds exactly the 19 characters of the long form with no terminator, so the final
    // length comes from p.
    char* p = WriteDigits(text, date.year(), 4);
    *p++ = '-';
    p = WriteDigits(p, date.month(), 2);
    *p++ = '-';
    p = WriteDigits(p, date.day(), 2);
    if (!wholeDay) {
        *p++ = ' ';
        p = WriteDigits(p, time.hour(), 2);
        *p++ = ':';
        p = WriteDigits(p, time.minute(), 2);
        *p++ = ':';
        p = WriteDigits(p, time.second(), 2);
    }
    return QString::fromLatin1(text, p - text);
}
