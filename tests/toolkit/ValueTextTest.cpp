/*
 * Checks the conversions between stored values and text: doubles, OLE day numbers, scaled 64-bit
 * integers and ISO dates. An OLE day number counts days from 1899-12-30, and its fraction is the
 * time of day, running forward from the day's start even when the number is negative. A scaled
 * integer holds a decimal as a whole number and a count of places, so 1250 at scale 2 is 12.5. The
 * readers of text return false on bad input and must then leave their output as it was.
 */
#include "platform/toolkit/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FloatCase {
    double value;
    const char* text;
};

class FloatToStrTest : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatToStrTest, WritesShortestGeneralText) {
    EXPECT_EQ(FloatToStr(GetParam().value).toStdString(), GetParam().text);
}

// At most fifteen significant digits are written, so 0.1 + 0.2 comes out as 0.3. The choice of
// exponent form follows the rounded digits: 999999999999999.9 rounds up to 1E15, while
// 123456789012345 has just fifteen digits and stays plain. On the small side 0.0001 is still plain
// and 0.00001 becomes 1E-5. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatToStrTest,
    testing::Values(FloatCase{0, "0"}, FloatCase{-0.0, "0"}, FloatCase{0.1, "0.1"},
                    FloatCase{1000, "1000"}, FloatCase{12.5, "12.5"}, FloatCase{-12.5, "-12.5"},
                    FloatCase{0.1 + 0.2, "0.3"}, FloatCase{1.0 / 3, "0.333333333333333"},
                    FloatCase{2.0 / 3, "0.666666666666667"}, FloatCase{1e20, "1E20"},
                    FloatCase{1e15, "1E15"}, FloatCase{123456789012345, "123456789012345"},
                    FloatCase{123456789012345678.0, "1.23456789012346E17"},
                    FloatCase{999999999999999.9, "1E15"}, FloatCase{0.0001, "0.0001"},
                    FloatCase{0.00001, "1E-5"}, FloatCase{-1.5e-7, "-1.5E-7"},
                    FloatCase{1e-300, "1E-300"}, FloatCase{1234567.891, "1234567.891"},
                    FloatCase{100, "100"}, FloatCase{-0.5, "-0.5"}, FloatCase{1e-100, "1E-100"},
                    FloatCase{1.7976931348623157e308, "1.79769313486232E308"},
                    FloatCase{-5e-324, "-4.94065645841247E-324"},
                    FloatCase{std::numeric_limits<double>::infinity(), "INF"},
                    FloatCase{std::nan(""), "NAN"}));

TEST(DateText, IsEightDigits) {
    EXPECT_EQ(qnDateToStr(QDate(1899, 12, 30)), "18991230");
    EXPECT_EQ(qnDateToStr(QDate(2024, 1, 31)), "20240131");
    EXPECT_EQ(qnDateToStr(QDate(2024, 12, 5)), "20241205");
    EXPECT_EQ(qnDateToStr(0.0), "18991230");
    EXPECT_EQ(qnDateToStr(45322.75), "20240131");
    // The time is dropped toward day 0, not downward: -1.25 is 06:00 on 1899-12-29, and rounding
    // down to -2 would give the day before.
    EXPECT_EQ(qnDateToStr(-1.25), "18991229");
    EXPECT_EQ(qnDateToStr(QDate()), "");
}

struct OleCase {
    QDateTime dateTime;
    double ole;
};

class OleDaysTest : public testing::TestWithParam<OleCase> {};

TEST_P(OleDaysTest, ConvertBothWays) {
    EXPECT_DOUBLE_EQ(DateTimeToOle(GetParam().dateTime), GetParam().ole);
    EXPECT_EQ(OleToDateTime(GetParam().ole), GetParam().dateTime);
}

QDateTime At(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// Before day 0 the whole part and the fraction must be taken apart: -1.25 is day -1 plus six
// hours, so 06:00 on 1899-12-29, and -2.75 is 18:00 on 1899-12-28. Adding the number to the start
// date as it stands would give the wrong time for both.
INSTANTIATE_TEST_SUITE_P(
    Days, OleDaysTest,
    testing::Values(OleCase{At(1899, 12, 30), 0}, OleCase{At(1899, 12, 30, 6), 0.25},
                    OleCase{At(1899, 12, 29, 6), -1.25}, OleCase{At(1899, 12, 28, 18), -2.75},
                    OleCase{At(1899, 12, 29), -1}, OleCase{At(1900, 1, 1), 2},
                    OleCase{At(2024, 1, 1), 45292}, OleCase{At(2024, 1, 31, 12), 45322.5}));

// This cannot be a row of OleDaysTest, which converts both ways: 06:00 on day 0 is written as
// 0.25, so -0.25 can be read but never comes back.
TEST(OleDays, NegativeFractionBetweenMinusOneAndZeroIsDayZero) {
    // OLE counts the fraction from the day's start on both sides of day 0.
    EXPECT_EQ(OleToDateTime(-0.25), At(1899, 12, 30, 6));
}

TEST(OleDays, TimeThatRoundsToMidnightIsTheNextDay) {
    // The value is about nine microseconds short of midnight, finer than the milliseconds QTime
    // holds. Rounding therefore reaches 24:00, which must carry into the date, and OleToDate must
    // name the same day.
    EXPECT_EQ(OleToDateTime(45322.9999999999), At(2024, 2, 1));
    EXPECT_EQ(OleToDate(45322.9999999999), QDate(2024, 2, 1));
}

TEST(OleDays, DatesAndInvalidValues) {
    EXPECT_EQ(DateToOle(QDate(2024, 1, 31)), 45322);
    EXPECT_EQ(DateToOle(QDate(1899, 12, 1)), -29);
    EXPECT_EQ(OleToDate(-29.5), QDate(1899, 12, 1));
    // Not-a-number and a day far beyond the calendar give an invalid QDateTime, which callers can
    // test for.
    EXPECT_FALSE(OleToDateTime(std::nan("")).isValid());
    EXPECT_FALSE(OleToDateTime(1e300).isValid());
}

TEST(OleDays, TruncDropsTheTimeTowardDayZero) {
    // 1e12 does not fit an int, so the result is held at INT_MAX; a bare cast would be undefined
    // behaviour there.
    const std::pair<double, int> cases[] = {{45322.75, 45322}, {45322.0, 45322}, {-1.25, -1},
                                            {0.5, 0},          {-0.5, 0},        {1e12, INT_MAX}};
    for (const auto& [ole, day] : cases)
        EXPECT_EQ(Trunc(ole), day) << ole;
}

// A text, the decimal places to read it to, and the outcome. exact is false when rounding to the
// scale dropped a digit other than zero: at scale 2, 1.000 is exact and 1.004 is not. When ok is
// false, scaled and exact are not compared.
struct ScaledCase {
    const char* text;
    int scale;
    bool ok;
    qint64 scaled;
    bool exact;
};

class DecimalTextTest : public testing::TestWithParam<ScaledCase> {};

TEST_P(DecimalTextTest, ReadsToScale) {
    const ScaledCase& c = GetParam();
    // No row expects -777, so a failed read that still writes to its output is noticed.
    qint64 scaled = -777;
    bool exact = false;
    ASSERT_EQ(DecimalTextToScaled(QString::fromUtf8(c.text), c.scale, scaled, &exact), c.ok);
    if (c.ok) {
        EXPECT_EQ(scaled, c.scaled);
        EXPECT_EQ(exact, c.exact);
    } else {
        EXPECT_EQ(scaled, -777);
    }
}

constexpr qint64 Max = std::numeric_limits<qint64>::max();
constexpr qint64 Min = std::numeric_limits<qint64>::min();

// Digits past the scale round half away from zero, so 1.005 at scale 2 gives 101 and -1.005 gives
// -101. An exponent shifts the point first: 1.25E-1 at scale 3 is 125. The range is uneven, since
// Min has a magnitude one above Max: 9223372036854775808 is read only with a minus, and
// 922337203685477580.8 at scale 1 needs that same number and is refused. 1 at scale 19 would be
// ten to the nineteenth, which does not fit either.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalTextTest,
    testing::Values(ScaledCase{"12.5", 2, true, 1250, true},
                    ScaledCase{"1.005", 2, true, 101, false},
                    ScaledCase{"-1.005", 2, true, -101, false},
                    ScaledCase{"1.004", 2, true, 100, false},
                    ScaledCase{"1.000", 2, true, 100, true}, ScaledCase{"0.1e1", 0, true, 1, true},
                    ScaledCase{"1.25E-1", 3, true, 125, true},
                    ScaledCase{"12.339999999999999858", 2, true, 1234, false},
                    ScaledCase{"9223372036854775807", 0, true, Max, true},
                    ScaledCase{"9223372036854775808", 0, false, 0, false},
                    ScaledCase{"-9223372036854775808", 0, true, Min, true},
                    ScaledCase{"922337203685477580.8", 1, false, 0, false},
                    ScaledCase{"+7", 0, true, 7, true}, ScaledCase{".5", 0, true, 1, false},
                    ScaledCase{"-.5", 0, true, -1, false}, ScaledCase{"5.", 0, true, 5, true},
                    ScaledCase{"0.0000", 4, true, 0, true}, ScaledCase{"1e-30", 2, true, 0, false},
                    ScaledCase{"0e999", 2, true, 0, true}, ScaledCase{"abc", 0, false, 0, false},
                    ScaledCase{"", 0, false, 0, false}, ScaledCase{"-", 0, false, 0, false},
                    ScaledCase{"1.2.3", 0, false, 0, false}, ScaledCase{"1e", 0, false, 0, false},
                    ScaledCase{" 1", 0, false, 0, false}, ScaledCase{"1", 19, false, 0, false}));

TEST(DecimalText, DoublesGoThroughTheirFifteenDigitText) {
    qint64 scaled = 0;
    bool exact = false;
    ASSERT_TRUE(DoubleToScaled(0.1, 2, scaled, &exact));
    EXPECT_EQ(scaled, 10);
    EXPECT_TRUE(exact);
    // The double nearest 1.005 lies slightly below it, so scaling the binary value would round to
    // 100. Its fifteen-digit text is 1.005 again, which rounds to 101. For the same reason 0.1
    // above counts as exact, although no double holds it exactly.
    ASSERT_TRUE(DoubleToScaled(1.005, 2, scaled, &exact));
    EXPECT_EQ(scaled, 101);
    EXPECT_FALSE(exact);
    EXPECT_FALSE(DoubleToScaled(std::nan(""), 2, scaled));
    // 1e30 is beyond 64 bits even with no decimal places.
    EXPECT_FALSE(DoubleToScaled(1e30, 0, scaled));
}

// -5 at scale 2 needs a zero filled in after the point, giving -0.05. Min has no positive
// counterpart in qint64, so code that negates it before writing the digits would overflow. At
// scale 18 only the first digit of Max stands before the point.
TEST(DecimalText, WritesWithoutTrailingZeros) {
    const std::tuple<qint64, int, const char*> cases[] = {{1250, 2, "12.5"},
                                                          {-5, 2, "-0.05"},
                                                          {0, 4, "0"},
                                                          {100, 2, "1"},
                                                          {7, 0, "7"},
                                                          {Min, 0, "-9223372036854775808"},
                                                          {Max, 18, "9.223372036854775807"}};
    for (const auto& [scaled, scale, text] : cases)
        EXPECT_EQ(ScaledToText(scaled, scale).toStdString(), text);
    EXPECT_DOUBLE_EQ(ScaledToDouble(1250, 2), 12.5);
}

TEST(IsoText, ReadsDatesAndTimes) {
    const std::pair<const char*, double> good[] = {
        {"2024-01-31T00:00:00", 45322},
        {"2024-01-31", 45322},
        {"2024-01-31T12:00:00", 45322.5},
        {"2024-01-31T12:00", 45322.5},
        {"2024-01-31T12:00:00.500", 45322 + 43200.5 / 86400},
        {"1899-12-29T06:00:00", -1.25}};
    for (const auto& [text, ole] : good) {
        double value = 0;
        ASSERT_TRUE(IsoTextToOle(QString::fromLatin1(text), value)) << text;
        // Most fractions of a day have no exact binary form, so a difference of up to 1e-9 days,
        // less than a tenth of a millisecond, is allowed.
        EXPECT_NEAR(value, ole, 1e-9) << text;
    }
    // A text is refused as a whole, even when its start could be read: 2024-02-30 has the right
    // shape but names no day, 24:00:00 is not taken as the next midnight, and a point after the
    // seconds needs digits behind it.
    const char* bad[] = {
        "2024-02-30",           "2024-01-31T24:00:00", "2024-01-31X",         "31.01.2024",
        "2024-01-31T10:20:30.", "2024-01-31T10",       "2024-01-31T10:60:00", ""};
    for (const char* text : bad) {
        double value = 99;
        EXPECT_FALSE(IsoTextToOle(QString::fromLatin1(text), value)) << text;
        EXPECT_EQ(value, 99);
    }
}

TEST(IsoText, DisplayTextShowsTimeOnlyWhenThere) {
    EXPECT_EQ(OleToDisplayText(45322), "2024-01-31");
    EXPECT_EQ(OleToDisplayText(45322.5), "2024-01-31 12:00:00");
    EXPECT_EQ(OleToDisplayText(std::nan("")), "");
}

// A stored wall-clock time shows as stored in every zone, even where the zone's clocks
// skipped it (New York, 2024-03-10 02:00 to 03:00).
TEST(IsoText, DisplayTextIgnoresTheLocalZone) {
    // TZ applies to the whole process, so it is saved here and put back before the checks. A null
    // value means the variable was not set, and it is then removed again instead of being set to
    // nothing.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    const double inTheGap = 45361 + 9000.0 / 86400; // 2024-03-10 02:30:00
    const QString shown = OleToDisplayText(inTheGap);
    const QDate day = OleToDate(inTheGap);
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    EXPECT_EQ(shown, "2024-03-10 02:30:00");
    EXPECT_EQ(day, QDate(2024, 3, 10));
}

struct DisplayCase {
    double oleDays;
    const char* text;
};

class OleDisplayTextTest : public testing::TestWithParam<DisplayCase> {};

// Years are padded to four digits and the other parts to two. In the row expecting 0001-01-01
// 01:02:03, the 3723 seconds are one hour, two minutes and three seconds; they are subtracted
// because the day number is negative, yet they count forward from midnight.
TEST_P(OleDisplayTextTest, PadsEveryPart) {
    EXPECT_EQ(OleToDisplayText(GetParam().oleDays).toStdString(), GetParam().text);
}

// Days before day 0 carry their time of day as a negative fraction.
INSTANTIATE_TEST_SUITE_P(
    Days, OleDisplayTextTest,
    testing::Values(DisplayCase{0, "1899-12-30"}, DisplayCase{0.25, "1899-12-30 06:00:00"},
                    DisplayCase{-1.5, "1899-12-29 12:00:00"},
                    DisplayCase{2 + 11045.0 / 86400, "1900-01-01 03:04:05"},
                    DisplayCase{-693593, "0001-01-01"},
                    DisplayCase{-693593 - 3723.0 / 86400, "0001-01-01 01:02:03"},
                    DisplayCase{-328683 - 14706.0 / 86400, "1000-02-03 04:05:06"},
                    DisplayCase{2958465 + 86399.0 / 86400, "9999-12-31 23:59:59"},
                    DisplayCase{4e6, ""}));

} // namespace
