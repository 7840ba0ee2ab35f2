#pragma once

#include "platform/toolkit/TqnCustomComboBox.h"

// The counterparty picker: the host's counterparties of one type, each shown as code and
// name, below a blank entry that stands for none. Its value is the chosen counterparty's code
// ("" for none).
//
// A code the list does not hold (a record naming a counterparty the host no longer lists)
// is kept as an entry of its own, so that saving the record unchanged does not lose it.
class TqnCounterparty : public TqnCustomComboBox {
    Q_OBJECT
    Q_PROPERTY(int CounterpartyType READ CounterpartyType WRITE SetCounterpartyType)
public:
    // Counterparty types, as the host numbers them.
    enum Type { ctBeneficiary = 1 }; // "受益人"

    explicit TqnCounterparty(QWidget* parent = nullptr);

    int CounterpartyType() const { return type; }
    void SetCounterpartyType(int value); // reloads the list
    // Reads the list again from the host, keeping the chosen code.
    void Reload();

    QString Value() const override;
    void SetValue(const QString& code) override;

private:
    int type = ctBeneficiary;
};
