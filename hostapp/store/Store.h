#pragma once

#include "hostapp/store/ChangeScope.h"
#include "platform/hostlib/HostServices.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

class SqlDb;

// Where the store keeps its data and the installation's settings it needs.
struct StoreOptions {
    QString path = QStringLiteral(":memory:");
    // The SM4 key text of method-2 parameters; the module must be given the same key.
    QString installationKey;
    // The server database's password when it does not come from libpq's own sources.
    QString password;
    int busyTimeoutMs = 5000;
};

class SeenVersions;

// The user a call runs for: the host knows who is logged in, the module sends no user.
// A desk also keeps what it was shown, so that it changes only records it saw as they are;
// a session without that memory (tools, maintenance) is not held to it.
struct Session {
    Session() = default;
    explicit Session(int userId, std::shared_ptr<SeenVersions> seen = nullptr)
        : userId(userId), seen(std::move(seen)) {}

    int userId = 0;
    std::shared_ptr<SeenVersions> seen;
};

// A session for a desk where `user` starts working: nothing seen yet.
Session DeskSession(int user);

struct UserInfo {
    int id = 0;
    QString login;
    QString name;
    bool admin = false;
};

// One value of the system-parameters window: book 0 is the global value. Without a value
// the book's own value is removed, so that the book inherits the global one again.
struct ParameterChange {
    int book = 0;
    QString name;
    std::optional<QString> value;
};

struct BookInfo {
    int id = 0;
    QString name;
    int type = 0;
};

namespace BookType {
constexpr int Fund = 1;       // listed in "基金账套"
constexpr int Management = 2; // listed in "管理账套"
} // namespace BookType

namespace CounterpartyKind {
constexpr int Beneficiary = 1; // 受益人
} // namespace CounterpartyKind

// A typed function of the store refused its input or the database failed.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& text);
    QString text() const { return message; }

private:
    QString message;
};

// The reference host's store: one SQLite file (or ":memory:") behind every service the
// module calls, with users, books and rights, system parameters, reference data and the
// maker-checker cycle of the business records. Every call runs in one transaction taken
// with BEGIN IMMEDIATE; a refused call changes nothing. Not shared between threads.
class Store {
public:
    // Opens or creates the database and brings its schema up to date; throws StoreError.
    explicit Store(const StoreOptions& options);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // One business service with its XML request. Never throws: a refusal is a negative
    // status with a text for the user.
    HostServices::ServiceAnswer Call(const QString& service, const QString& requestXml,
                                     const Session& who);

    // Users. CheckLogin answers the user id when login and password match; an unknown name
    // costs the same key derivation as a known one. After five failures in a row a name
    // waits before it may try again, and meanwhile CheckLogin throws StoreError saying how
    // long (LoginWaitText).
    std::optional<int> CheckLogin(const QString& login, const QString& password);
    // Seconds the name must wait before its next try; 0 = none.
    int LoginWait(const QString& login);
    int AddUser(const QString& login, const QString& name, const QString& password, bool admin);
    void SetPassword(int user, const QString& password);
    QList<UserInfo> Users();
    std::optional<UserInfo> FindUser(int user);

    // Books and the rights bits of a user on a book (1 add, 2 edit, 4 delete, 8 verify).
    void AddBook(int id, const QString& name, int type);
    QList<BookInfo> Books(const Session& who); // the books the user sees
    int Rights(const Session& who, int book);  // 0 when he does not see it
    void SetRights(int user, int book, int bits);

    // Reference data.
    void AddFund(int book, const QString& code, const QString& name);
    int AddTrustGroup(int book, const QString& name);
    void AddSalesAgent(const QString& code, const QString& name);
    void AddCounterparty(const QString& code, const QString& name, int kind);
    QList<CodeName> Counterparties(int kind);
    void SetCalendarDay(const QDate& day, bool working);

    // The dictionaries of the host's common library: "用户账套", "基金账套", "管理账套"
    // (books the user sees; code = id), "用户列表" (code = user id, name = display name),
    // "销售商编码" (sales agents). An unknown name gives an empty list.
    QList<CodeName> Dictionary(const QString& name, const Session& who);
    // The database's date and time as an OLE day number.
    double DatabaseDate();

    // System parameters (book 0 = global), plain text in and out; encryption of registered
    // names is the store's business.
    QString Parameter(int book, const QString& name, const QString& fallback = QString());
    // The value kept for this book itself (book 0: the global value), none when it inherits.
    std::optional<QString> OwnParameter(int book, const QString& name);
    // Removes the book's own value; removing none is no change.
    void ClearParameter(int book, const QString& name);
    void SetParameter(int book, const QString& name, const QString& value);
    // All of the changes or, when one is refused or the database fails, none of them.
    void SetParameters(const QList<ParameterChange>& changes);
    // Method 1 (keyed by the asking user's id) or 2 (installation key); 0 unregisters.
    void RegisterEncryptedParameter(const QString& name, int method);
    // Throws StoreError ("安装密钥与数据库不符…") when the encrypted parameters were written
    // under another installation key than the one this store was opened with.
    void VerifyInstallationKey();
    // The registered names (upper case) and their methods.
    QMap<QString, int> EncryptedParameters();

    // What the records other desks changed since the last look touched (family, type, book,
    // date), each once; never the desk's own changes. On the server the changes' notices say
    // it; the embedded engine only knows that another connection committed, so the audit rows
    // written since are read. Throws StoreError when the database is lost.
    QList<ChangeScope> ChangesElsewhere();

    // Whether the service answers a list of records: the call that grows with the store and
    // may run on a thread of its own (OpenAnother) while the window goes on.
    bool AnswersList(const QString& service) const;
    // Another store on the same database with a connection of its own, for one other thread;
    // none when the database lives only in this store's connection (in memory). Throws
    // StoreError.
    std::unique_ptr<Store> OpenAnother() const;
    // Stops the call running on this store's connection: it answers a failure and changes
    // nothing. May be called from any thread; between calls it does nothing.
    void Interrupt();

    // The connection, for tests and maintenance tools.
    SqlDb& Database();
    // Every call that would change the database is refused with a message; reads work.
    bool ReadOnly() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A fresh random installation key: 16 characters from letters and digits.
QString NewInstallationKey();
