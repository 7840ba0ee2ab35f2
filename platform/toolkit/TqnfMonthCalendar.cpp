/*
 * Lets code set the calendar's day from loosely typed values and passes selectionChanged on as
 * Change. Read-only is carried by the selection mode, which SetValue lifts for a moment.
 */
#include "platform/toolkit/TqnfMonthCalendar.h"

#include "platform/toolkit/DateValue.h"
#include "platform/toolkit/ValueText.h"

TqnfMonthCalendar::TqnfMonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
    connect(this, &QCalendarWidget::selectionChanged, this, &TqnfMonthCalendar::Change);
}

bool TqnfMonthCalendar::SetValue(const QVariant& value) {
    bool ok = false;
    const QDateTime given = DateTimeOfValue(value, ok);
    if (!ok)
        return false;
    // Null is accepted but has no day to select, so it answers true without a change.
    if (given.isValid()) {
        // The calendar takes no choice while the user may not make one.
        setSelectionMode(SingleSelection);
        setSelectedDate(given.date());
        // Restores the mode from the flag.
        setSelectionMode(readOnly ? NoSelection : SingleSelection);
    }
    return true;
}

double TqnfMonthCalendar::GetDate() const {
    return DateToOle(selectedDate());
}

void TqnfMonthCalendar::SetReadOnly(bool value) {
    readOnly = value;
    setSelectionMode(readOnly ? NoSelection : SingleSelection);
}
