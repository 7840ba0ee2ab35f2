/*
 * Stores each value as user data of its item, so the item list is the only store and values move
 * with their items.
 */
#include "platform/toolkit/TqnComboBoxValue.h"

TqnComboBoxValue::TqnComboBoxValue(QWidget* parent) : TComboBox(parent) {}

void TqnComboBoxValue::AddItemValue(const QString& item, const QString& value) {
    addItem(item, value);
}

QStringList TqnComboBoxValue::Values() const {
    QStringList values;
    values.reserve(count());
    for (int i = 0; i < count(); ++i)
        values.append(itemData(i).toString());
    return values;
}

QString TqnComboBoxValue::Value() const {
    return currentIndex() < 0 ? QString() : currentData().toString();
}

// A missing value gives index -1, which clears the choice.
void TqnComboBoxValue::SetValue(const QString& value) {
    setCurrentIndex(static_cast<int>(Values().indexOf(value)));
}

void TqnComboBoxValue::KeepValue(const QString& value) {
    // Qt::UserRole is where addItem puts its data.
    KeepItem(value, Qt::UserRole);
}
