#pragma once

#include <QCalendarWidget>
#include <QDateTime>
#include <QVariant>

// The host's month calendar: one chosen day, never empty. Read-only keeps the user from
// choosing another day; code still can. Change is raised for every change of the day.
class TqnfMonthCalendar : public QCalendarWidget {
    Q_OBJECT
    Q_PROPERTY(QDateTime Value READ Value NOTIFY Change)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    explicit TqnfMonthCalendar(QWidget* parent = nullptr);

    QDateTime Value() const { return QDateTime(selectedDate(), QTime(0, 0)); }
    // Takes what a date field holds (see DateTimeOfValue). Null and day 0 leave the day as
    // it is; anything that is no date answers false and changes nothing.
    bool SetValue(const QVariant& value);
    double GetDate() const; // whole days

    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool value);

signals:
    void Change();

private:
    bool readOnly = false;
};
