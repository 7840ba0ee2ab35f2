/*
 * Keeps parameters per book, with book 0 as the fallback, and encrypts the registered ones at rest
 * under the installation key. Set and Register write through AtRest, while Value and Own read
 * through Plain; both take the key from Key(), which first compares it with the check stored in
 * the database. Answer serves a request and chooses the form of the value by the parameter's
 * method.
 */
#include "hostapp/store/ParameterStore.h"

#include "hostapp/store/KeyCheck.h"
#include "hostapp/store/RecordsetWriter.h"
#include "hostapp/store/ServiceError.h"
#include "hostapp/store/ServiceRequest.h"
#include "hostapp/store/Sm4Text.h"
#include "hostapp/store/SqlDb.h"

#include <QRegularExpression>

#include <limits>
#include <utility>
#include <vector>

namespace {

// Counts the UTF-16 units of the plain text; the encrypted text is not measured.
constexpr int kMaxValue = 4000;

// Any other number, even if registered, leaves the value plain at rest.
bool Encrypted(int method) {
    return method == 1 || method == 2;
}

// A parameter name: letters, digits and "_", as the host names its parameters.
bool IsParameterName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return pattern.match(name).hasMatch();
}

} // namespace

ParameterStore::ParameterStore(SqlDb& db, QString installationKey)
    : db(db), installationKey(std::move(installationKey)) {}

const QString& ParameterStore::Key() {
    if (installationKey.isEmpty())
        Refuse(ServiceStatus::Failure, QStringLiteral("未配置安装密钥，无法处理加密参数"));
    // Checked on each use, so a wrong key is refused before it decrypts or writes anything.
    VerifyKey();
    return installationKey;
}

void ParameterStore::VerifyKey() {
    if (installationKey.isEmpty())
        return;
    SqlStatement query = db.Prepare("SELECT vc_check FROM install_key_check WHERE l_id = 1");
    // A database without a check row passes, as nothing has been written under a key yet.
    if (query.Step() && query.Text(0) != InstallationKeyCheck(installationKey))
        Refuse(ServiceStatus::Failure,
               QStringLiteral("安装密钥与数据库不符：数据库中的加密参数是用另一个安装密钥写入的"
                              "（设置文件丢失或被替换后生成了新密钥）。请恢复原来的设置文件。"));
}

void ParameterStore::RecordKey() {
    // Only the first call writes the row. Key() has already refused a key that does not match an
    // existing row, so skipping the conflict loses nothing.
    SqlStatement insert = db.Prepare(
        "INSERT INTO install_key_check (l_id, vc_check) VALUES (1, ?1) ON CONFLICT DO NOTHING");
    insert.Bind(1, InstallationKeyCheck(Key())).Run();
}

int ParameterStore::Method(const QString& name) {
    SqlStatement query = db.Prepare("SELECT l_jmfs FROM sys_param_encrypt WHERE vc_csdm = ?1");
    query.Bind(1, name);
    // 0 stands for a name that is not registered.
    return query.Step() ? int(query.Int(0)) : 0;
}

std::optional<QString> ParameterStore::Stored(int book, const QString& name) {
    // The descending order puts the book's own row before the global one: with rows for books 0
    // and 3, book 3 gets its own value and book 2 the global one.
    SqlStatement query = db.Prepare("SELECT vc_value FROM sys_param WHERE vc_name = ?1"
                                    " AND l_book IN (?2, 0) ORDER BY l_book DESC LIMIT 1");
    query.Bind(1, name).Bind(2, book);
    if (!query.Step())
        return std::nullopt;
    return query.Text(0);
}

QString ParameterStore::Plain(const QString& stored, int method) {
    if (!Encrypted(method))
        return stored;
    const std::optional<QString> plain = Sm4DecryptText(Key(), stored);
    // An empty stored text reads as an empty value; any other text that fails to decrypt is
    // refused.
    if (!plain && !stored.isEmpty())
        Refuse(ServiceStatus::Failure, QStringLiteral("加密参数无法用安装密钥解密"));
    return plain.value_or(QString());
}

QString ParameterStore::AtRest(const QString& plain, int method) {
    if (!Encrypted(method))
        return plain;
    // Recorded before encrypting, so no encrypted value is stored without a check to compare later
    // keys with.
    RecordKey();
    return Sm4EncryptText(Key(), plain);
}

QByteArray ParameterStore::Answer(const ServiceRequest& request, const Caller& caller) {
    const int book = int(
        request.Int("FundID", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    const QString name = request.Raw("Param");
    if (!IsParameterName(name))
        Refuse(ServiceStatus::BadRequest,
               QStringLiteral("参数『Param』不是有效的参数名：『%1』").arg(Shown(name)));
    // Stands as the answer when neither the book nor book 0 has a value.
    QString value = request.Has("Default") ? request.Text("Default", kMaxValue) : QString();
    // A book's parameters are part of the book; the global ones (book 0) are everyone's.
    if (book != 0)
        RequireVisible(db, caller, book);
    if (const std::optional<QString> stored = Stored(book, name)) {
        const int method = Method(name);
        if (Encrypted(method))
            VerifyKey(); // a value under another key would reach the module as noise
        // Method 1 is decrypted and encrypted again with the caller's user id as the key text, so
        // the answer differs between users. Method 2 goes out as stored, still under the
        // installation key.
        value = method == 1 ? Sm4EncryptText(QString::number(caller.userId), Plain(*stored, 1))
                            : *stored;
    }
    SqlStatement row = db.Prepare("SELECT ?1");
    row.Bind(1, value);
    RecordsetWriter writer({{QStringLiteral("VC_CSZ"), ColumnType::Text}});
    writer.WriteRows(row);
    return writer.Finish();
}

QByteArray ParameterStore::EncryptedList() {
    SqlStatement rows =
        db.Prepare("SELECT vc_csdm, l_jmfs FROM sys_param_encrypt ORDER BY vc_csdm");
    RecordsetWriter writer({{QStringLiteral("VC_CSDM"), ColumnType::Text},
                            {QStringLiteral("L_JMFS"), ColumnType::Int}});
    writer.WriteRows(rows);
    return writer.Finish();
}

QMap<QString, int> ParameterStore::Methods() {
    SqlStatement rows = db.Prepare("SELECT vc_csdm, l_jmfs FROM sys_param_encrypt");
    QMap<QString, int> methods;
    // Keys are upper case, so look-ups in the map must use upper-case names.
    while (rows.Step())
        methods.insert(rows.Text(0).toUpper(), int(rows.Int(1)));
    return methods;
}

// The fallback is returned as given, and only when neither the book nor book 0 has a row.
QString ParameterStore::Value(int book, const QString& name, const QString& fallback) {
    const std::optional<QString> stored = Stored(book, name);
    return stored ? Plain(*stored, Method(name)) : fallback;
}

void ParameterStore::Check(int book, const QString& name) {
    if (!IsParameterName(name))
        Refuse(ServiceStatus::BadRequest,
               QStringLiteral("不是有效的参数名：『%1』").arg(Shown(name)));
    if (book < 0)
        Refuse(ServiceStatus::BadRequest,
               QStringLiteral("参数%1的账套无效：%2").arg(name).arg(book));
}

// Unlike Value, does not fall back to book 0: nothing means that the book itself has no row.
std::optional<QString> ParameterStore::Own(int book, const QString& name) {
    Check(book, name);
    SqlStatement query =
        db.Prepare("SELECT vc_value FROM sys_param WHERE vc_name = ?1 AND l_book = ?2");
    query.Bind(1, name).Bind(2, book);
    if (!query.Step())
        return std::nullopt;
    return Plain(query.Text(0), Method(name));
}

void ParameterStore::Clear(int book, const QString& name) {
    Check(book, name);
    // Afterwards the book takes the global value again, if there is one.
    SqlStatement remove = db.Prepare("DELETE FROM sys_param WHERE vc_name = ?1 AND l_book = ?2");
    remove.Bind(1, name).Bind(2, book).Run();
}

void ParameterStore::Set(int book, const QString& name, const QString& value) {
    Check(book, name);
    if (value.size() > kMaxValue)
        Refuse(ServiceStatus::BadRequest, QStringLiteral("参数%1的取值过长").arg(name));
    SqlStatement upsert = db.Prepare("INSERT INTO sys_param (l_book, vc_name, vc_value)"
                                     " VALUES (?1, ?2, ?3) ON CONFLICT (l_book, vc_name)"
                                     " DO UPDATE SET vc_value = excluded.vc_value");
    // The method is looked up at the time of writing, so a value is stored in the form its current
    // registration asks for.
    upsert.Bind(1, book).Bind(2, name.toUpper()).Bind(3, AtRest(value, Method(name))).Run();
}

void ParameterStore::Register(const QString& name, int method) {
    if (!IsParameterName(name) || method < 0)
        Refuse(ServiceStatus::BadRequest,
               QStringLiteral("加密参数登记无效：『%1』=%2").arg(Shown(name)).arg(method));
    // The old method is needed to read the stored values, so it is fetched before the registration
    // changes.
    const int old = Method(name);
    std::vector<std::pair<int, QString>> values;
    SqlStatement query = db.Prepare("SELECT l_book, vc_value FROM sys_param WHERE vc_name = ?1");
    query.Bind(1, name);
    // All values are decrypted before anything is written; one that cannot be read refuses the
    // call with the registration unchanged.
    while (query.Step())
        values.emplace_back(int(query.Int(0)), Plain(query.Text(1), old));
    SqlStatement upsert =
        db.Prepare(method == 0 ? "DELETE FROM sys_param_encrypt WHERE vc_csdm = ?1"
                               : "INSERT INTO sys_param_encrypt (vc_csdm, l_jmfs) VALUES (?1, ?2)"
                                 " ON CONFLICT (vc_csdm) DO UPDATE SET l_jmfs = excluded.l_jmfs");
    upsert.Bind(1, name.toUpper());
    // The DELETE used for method 0 has a single placeholder.
    if (method != 0)
        upsert.Bind(2, method);
    upsert.Run();
    // Set now finds the new method. Going from 0 to 1 encrypts each book's value, and going back
    // to 0 stores it plain again.
    for (const auto& [book, plain] : values)
        Set(book, name, plain);
}
