#pragma once

#include "platform/toolkit/DateTimeEditBase.h"

#include <QVariant>

// The host's date picker: a date or time whose value may be Null, shown as an empty field.
// Day 0 (30 December 1899) stands for Null both ways: GetDate answers 0 when Null and
// SetDateTime(0) makes it Null. Delete empties it; typing or stepping in an empty picker
// starts from today. Change is raised for every change of the value, by the user or by code.
class TqnfDateTimePicker : public DateTimeEditBase {
    Q_OBJECT
    Q_PROPERTY(QVariant Value READ Value NOTIFY Change)
    Q_PROPERTY(Kinds Kind READ Kind WRITE SetKind)
public:
    enum Kinds { dtkDate, dtkTime };
    Q_ENUM(Kinds)

    explicit TqnfDateTimePicker(QWidget* parent = nullptr);

    Kinds Kind() const { return kind; }
    void SetKind(Kinds value);

    bool IsNull() const { return null; }
    // Null (an invalid QVariant) or the date-time.
    QVariant Value() const;
    // Takes Null, a QDateTime or QDate, an OLE day number, or a date text (eight digits
    // YYYYMMDD, or yyyy-MM-dd with an optional " HH:mm:ss"); 0 and "" give Null. Answers
    // false, changing nothing, for anything else.
    bool SetValue(const QVariant& value);
    void Clear() { SetValue(QVariant()); }

    double GetDate() const;     // whole days, 0 when Null
    double GetDateTime() const; // days with the time as fraction, 0 when Null
    void SetDateTime(double oleDays);
    void SetDateTime(const QDateTime& value); // an invalid one gives Null

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetNull(bool value);

    Kinds kind = dtkDate;
    bool null = false;
};
