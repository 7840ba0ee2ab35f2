#pragma once

#include "tests/business/TAHost.h"

#include <QMap>
#include <QString>

#include <optional>

// The TA record services over an in-memory table, with the maker-checker cycle a store
// keeps: with fhzt 1 an add is pending new (flag 1), an edit a pending modification
// (flag 2, the item service then answers the changed row and the base row), a delete a
// pending deletion (flag 3); verify applies the pending change unless its maker verifies;
// undo drops it. Records are kept as the request attributes that made them.
class FakeTAStore {
public:
    using Fields = QMap<QString, QString>;
    struct Record {
        Fields fields;
        std::optional<Fields> pending;
        int flag = 0;
        QString maker;
        QString verifier;
    };

    explicit FakeTAStore(TAHost& host);

    QMap<int, Record> records;

private:
    using Answer = HostServices::ServiceAnswer;
    Answer List(const QString& params) const;
    Answer Item(const QString& params) const;
    Answer Add(const QString& params);
    Answer Edit(const QString& params);
    Answer Verify(const QString& params);
    Answer Delete(const QString& params);
    Answer Undo(const QString& params);
    QString User() const { return QString::number(host.userId); }

    TAHost& host;
    int nextId = 1;
};
