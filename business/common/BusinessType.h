#pragma once

#include <QList>
#include <QString>

// The TA types and the cash types talk to two separate families of host services.
enum class ServiceFamily { TA, Cash };

// One of the 21 kinds of record. The rows differ in data only; the shared code runs the
// mechanics once for all of them.
struct BusinessType {
    QString code;        // "SG"
    int lb = 0;          // type code sent as attribute lb; numbered per family
    QString displayName; // "申购": builds the dialog captions
    ServiceFamily family = ServiceFamily::TA;
    QString listService; // a list service of its own; empty: the family's
};

// All 21 types in catalogue order: the seven TA types, then the fourteen cash types.
const QList<BusinessType>& BusinessTypes();
// The type with that code (exact), or null.
const BusinessType* FindBusinessType(const QString& code);
