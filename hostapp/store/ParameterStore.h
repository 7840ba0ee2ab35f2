#pragma once

#include "hostapp/store/BookAccess.h"

#include <QMap>
#include <QString>

#include <optional>

class ServiceRequest;
class SqlDb;

// System parameters: global ones under book 0, others per book, a book's own value before
// the global one. Names registered as encrypted are never kept in the clear: method 2
// values are stored as the host hands them out (SM4-ECB under the installation key, then
// Base64); method 1 values are handed out under the asking user's id, so they are kept
// under the installation key and re-keyed per answer. The first encrypted value written
// records a check value of the installation key, so that another key is refused with a
// clear message instead of yielding noise.
class ParameterStore {
public:
    ParameterStore(SqlDb& db, QString installationKey);

    // "Get_Account_SysParam": one row, one column, the value as handed out or the default.
    QByteArray Answer(const ServiceRequest& request, const Caller& caller);
    // "Get_SysParam_Encrypt": the registered names (VC_CSDM) and methods (L_JMFS).
    QByteArray EncryptedList();
    // The same registry, typed: name (upper case) to method.
    QMap<QString, int> Methods();

    QString Value(int book, const QString& name, const QString& fallback);
    // The value kept under this very book, none when it inherits.
    std::optional<QString> Own(int book, const QString& name);
    void Set(int book, const QString& name, const QString& value);
    void Clear(int book, const QString& name);
    // Registers (method 1 or 2) or unregisters (0) a name; stored values are re-encrypted.
    void Register(const QString& name, int method);
    // Refuses an installation key other than the one the encrypted values were written
    // under; a database without encrypted values, or a store without a key, passes.
    void VerifyKey();

private:
    // Refuses a name or book that cannot be stored.
    static void Check(int book, const QString& name);
    int Method(const QString& name);
    std::optional<QString> Stored(int book, const QString& name);
    QString Plain(const QString& stored, int method);
    QString AtRest(const QString& plain, int method);
    const QString& Key();
    // Records the key's check value with the first encrypted value written.
    void RecordKey();

    SqlDb& db;
    QString installationKey;
};
