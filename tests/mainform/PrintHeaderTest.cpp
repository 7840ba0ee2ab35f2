/*
 * Checks the header line printed above a list, built from the book caption, the period, the user's
 * name from the host's dictionary and the time of printing.
 */
#include "mainform/PrintHeader.h"
#include "platform/toolkit/ValueText.h"
#include "tests/support/ScriptedHost.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// A date the period pickers leave empty (day 0) prints as nothing, as the picker shows it,
// not as 1899-12-30.
TEST(PrintHeader, NamesBooksPeriodUserAndTime) {
    ScriptedHost host;
    // User 9 is left out of the dictionary, so the last case prints the bare number in place of a
    // name.
    host.dictionaries["用户列表"] = {{"1", "张经办"}, {"2", "李复核"}};
    const double first = DateToOle(QDate(2027, 1, 1));
    const double last = DateToOle(QDate(2027, 1, 31));
    // The time is handed in rather than read from the clock, which keeps the expected text fixed;
    // 9:05 also shows the hour padded to 09.
    const QDateTime printed(QDate(2027, 2, 1), QTime(9, 5));
    const struct {
        double begin, end;
        int user;
        const char* header;
    } cases[] = {
        {first, last, 1,
         "账套：1_信托一号    日期：2027-01-01 至 2027-01-31    用户：张经办    "
         "打印时间：2027-02-01 09:05"},
        {0, last, 2,
         "账套：1_信托一号    日期：至 2027-01-31    用户：李复核    打印时间：2027-02-01 09:05"},
        {first, 0, 1,
         "账套：1_信托一号    日期：2027-01-01 至    用户：张经办    打印时间：2027-02-01 09:05"},
        {first, first, 9,
         "账套：1_信托一号    日期：2027-01-01 至 2027-01-01    用户：9    打印时间：2027-02-01 "
         "09:05"},
    };
    // With begin 0 the period reads "至 2027-01-31", and with end 0 "2027-01-01 至": the separator
    // stays in both.
    for (const auto& c : cases)
        EXPECT_EQ(ListPrintHeader("1_信托一号", c.begin, c.end, c.user, printed),
                  QString::fromUtf8(c.header))
            << c.begin << " " << c.end;
}

} // namespace
