#pragma once

#include "platform/toolkit/TComboBox.h"

// The host's pickers (account books, counterparties): a drop-down list whose value is a text
// the picker builds from its choice, and that takes its choice back from such a text.
class TqnCustomComboBox : public TComboBox {
    Q_OBJECT
    Q_PROPERTY(QString Value READ Value WRITE SetValue NOTIFY Change)
public:
    virtual QString Value() const = 0;
    virtual void SetValue(const QString& value) = 0;

protected:
    explicit TqnCustomComboBox(QWidget* parent) : TComboBox(parent) {}
};
