/*
 * Adds a tick, an own format and a Change signal to the date-time edit. The tick lives in checked,
 * which outlasts the box; the box only mirrors it and feeds clicks back through toggled. The box
 * is a child laid over the edit, so PlaceBox must run whenever it appears, disappears or the edit
 * is resized.
 */
#include "platform/toolkit/TDateTimePicker.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {
constexpr int boxMargin = 3;
}

TDateTimePicker::TDateTimePicker(QWidget* parent) : DateTimeEditBase(parent) {
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!SettingByCode() && box && !checked)
            SetChecked(true);
        emit Change();
    });
}

void TDateTimePicker::SetDateTime(const QDateTime& value) {
    SetByCode(value);
}

void TDateTimePicker::SetDate(const QDate& value) {
    SetByCode(QDateTime(value, time()));
}

void TDateTimePicker::SetShowCheckbox(bool show) {
    if (show == ShowCheckbox())
        return;
    if (show) {
        box = new QCheckBox(this);
        box->setObjectName(objectName() + QStringLiteral("Check"));
        box->setFocusPolicy(Qt::NoFocus);
        // Set before the connection is made, so that showing the box raises no Change.
        box->setChecked(checked);
        box->setEnabled(!isReadOnly());
        connect(box, &QCheckBox::toggled, this, &TDateTimePicker::SetChecked);
        box->show();
    } else {
        delete box;
        box = nullptr;
    }
    PlaceBox();
}

void TDateTimePicker::SetChecked(bool value) {
    // With a box, its toggled signal calls this method again; that inner call stores the tick and
    // raises Change, and the outer one then returns at the next test, so Change comes once.
    if (box && box->isChecked() != value)
        box->setChecked(value);
    if (checked == value)
        return;
    checked = value;
    emit Change();
}

void TDateTimePicker::SetFormat(const QString& value) {
    if (format == value)
        return;
    format = value;
    const bool empty = format == EmptyFormat;
    if (!empty)
        SetFormatKeepingValue(format.isEmpty() ? StandardDateFormat : format);
    // The empty format only blanks the field and leaves the previous display format in place.
    SetBlank(empty);
}

void TDateTimePicker::resizeEvent(QResizeEvent* event) {
    DateTimeEditBase::resizeEvent(event);
    PlaceBox();
}

void TDateTimePicker::SetReadOnly(bool value) {
    DateTimeEditBase::SetReadOnly(value);
    if (box)
        box->setEnabled(!value);
}

void TDateTimePicker::PlaceBox() {
    if (!box) {
        lineEdit()->setTextMargins(0, 0, 0, 0);
        return;
    }
    const QSize size = box->sizeHint();
    box->setGeometry(boxMargin, (height() - size.height()) / 2, size.width(), size.height());
    lineEdit()->setTextMargins(size.width() + boxMargin, 0, 0, 0);
}
