/*
 * Lists the host's counterparties of one type below a blank item, keeping each code as item data,
 * which Value and SetValue work on. Reload takes the current code, refills the items and hands the
 * code back to SetValue, which adds an item if none matches.
 */
#include "platform/hostlib/TqnCounterparty.h"

#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/ToolkitLog.h"

#include <QSignalBlocker>

TqnCounterparty::TqnCounterparty(QWidget* parent) : TqnCustomComboBox(parent) {
    Reload();
}

void TqnCounterparty::SetCounterpartyType(int value) {
    if (type == value)
        return;
    type = value;
    Reload();
}

void TqnCounterparty::Reload() {
    // The chosen code survives the reload (see SetValue), so the value does not change.
    const QString chosen = Value();
    const QSignalBlocker quiet(this);
    clear();
    addItem(QString(), QString());
    const QList<CodeName> entries =
        HasHostServices() ? Host().Counterparties(type) : QList<CodeName>();
    for (const CodeName& entry : entries) {
        const QString code = entry.code.trimmed();
        // Codes are compared trimmed against the items added so far, so the first of several equal
        // codes stays.
        if (code.isEmpty() || findData(code) >= 0) {
            qCWarning(lcToolkit,
                      "counterparty list: entry \"%s\" has no code or repeats one; left out",
                      qUtf8Printable(entry.name));
            continue;
        }
        addItem(code + QLatin1Char(' ') + entry.name, code);
    }
    SetValue(chosen);
}

QString TqnCounterparty::Value() const {
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void TqnCounterparty::SetValue(const QString& code) {
    const QString wanted = code.trimmed();
    int row = findData(wanted);
    if (row < 0) {
        // Such an entry shows the bare code and lasts until a Reload at which it is no longer
        // chosen.
        addItem(wanted, wanted);
        row = count() - 1;
    }
    setCurrentIndex(row);
}
