#pragma once

#include "platform/toolkit/DateTimeEditBase.h"

class QCheckBox;

// A date picker with an optional check box.
//
// Format: "" is the standard short date; a single apostrophe (EmptyFormat) shows an empty
// field; any other text is a display format (d, M, y, H, m, s as in Qt). The value is kept
// whatever the format shows. Checked is kept with or without the box (true at first); when the
// user changes the date of an unticked picker the box becomes ticked. Change is raised for
// every change of the date-time or of the tick, by the user or by code.
class TDateTimePicker : public DateTimeEditBase {
    Q_OBJECT
    Q_PROPERTY(QDateTime DateTime READ DateTime WRITE SetDateTime NOTIFY Change)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked NOTIFY Change)
    Q_PROPERTY(bool ShowCheckbox READ ShowCheckbox WRITE SetShowCheckbox)
    Q_PROPERTY(QString Format READ Format WRITE SetFormat)
public:
    static inline const QString EmptyFormat = QStringLiteral("'");

    explicit TDateTimePicker(QWidget* parent = nullptr);

    QDateTime DateTime() const { return dateTime(); }
    void SetDateTime(const QDateTime& value);
    QDate Date() const { return date(); }
    void SetDate(const QDate& value); // keeps the time of day

    bool ShowCheckbox() const { return box != nullptr; }
    void SetShowCheckbox(bool show);
    bool Checked() const { return checked; }
    void SetChecked(bool value);

    QString Format() const { return format; }
    void SetFormat(const QString& value);

    void SetReadOnly(bool value) override;

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceBox();

    QCheckBox* box = nullptr;
    bool checked = true;
    QString format;
};
