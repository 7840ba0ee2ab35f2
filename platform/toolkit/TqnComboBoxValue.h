#pragma once

#include "platform/toolkit/TComboBox.h"

// A value list: items shown to the user, each with a value kept beside it. Its value is the
// value of the chosen item ("" when none is chosen).
class TqnComboBoxValue : public TComboBox {
    Q_OBJECT
    Q_PROPERTY(QString Value READ Value WRITE SetValue NOTIFY Change)
public:
    explicit TqnComboBoxValue(QWidget* parent = nullptr);

    void AddItemValue(const QString& item, const QString& value);
    QStringList Values() const;

    QString Value() const;
    // Chooses the first item with that value; none when no item has it.
    void SetValue(const QString& value);
    // As SetValue, but a value no item has is kept as an extra item showing the value
    // (KeepText): a stored code the list no longer offers goes back as it came.
    void KeepValue(const QString& value);
};
