/*
 * Answers named XML services and typed store functions over a single database connection, each
 * service call in one transaction. Impl fills a table of services at construction; Call looks the
 * name up, parses the request, opens the transaction, runs the handler and commits. Typed
 * functions such as AddUser run their work through Guard, which reports failure as a StoreError,
 * where Call returns a status. Record services and adjustment runs leave audit rows, from which
 * they announce to other desks what was touched. Impl remembers the audit ranges it wrote itself,
 * so that ChangesElsewhere can leave them out when it has to read the audit table.
 */
#include "hostapp/store/Store.h"

#include "hostapp/store/AdjustmentRuns.h"
#include "hostapp/store/BookAccess.h"
#include "hostapp/store/ChangeScope.h"
#include "hostapp/store/LoginThrottle.h"
#include "hostapp/store/LookupService.h"
#include "hostapp/store/ParameterStore.h"
#include "hostapp/store/PasswordHash.h"
#include "hostapp/store/RecordHistory.h"
#include "hostapp/store/RecordService.h"
#include "hostapp/store/SeenVersions.h"
#include "hostapp/store/ServiceError.h"
#include "hostapp/store/ServiceRequest.h"
#include "hostapp/store/SqlDb.h"
#include "hostapp/store/StoreLog.h"
#include "hostapp/store/StoreSchema.h"

#include <QHash>

#include <openssl/rand.h>

#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Answer = HostServices::ServiceAnswer;

// Longest name accepted, in UTF-16 units; it also limits how much of a refused text RequireText
// quotes back.
constexpr int kMaxName = 64;

// Turns an engine error into the text shown to the user. Busy and stopped need no detail; a
// constraint and any other failure carry the engine's own message, read as UTF-8.
QString SqlText(const SqlError& error) {
    if (error.kind == SqlFailure::Busy)
        return QStringLiteral("数据库正忙，请稍后再试");
    if (error.kind == SqlFailure::Stopped)
        return QStringLiteral("查询已中止");
    if (error.kind == SqlFailure::Constraint)
        return QStringLiteral("数据约束冲突：%1").arg(QString::fromUtf8(error.what()));
    return QStringLiteral("数据库错误：%1").arg(QString::fromUtf8(error.what()));
}

// Shared by Call and Guard, so that both ways into the store refuse a write with the same words.
QString ReadOnlyText() {
    return QStringLiteral("数据库为只读，不能保存修改");
}

// Status 0 is plain success. Services that answer a number, such as a record's addition or an
// adjustment run, build their Answer themselves and put that number in the status.
Answer Ok(QByteArray result) {
    return {0, std::move(result), QString()};
}

// Throws through Refuse unless the text has something besides white space, fits maxLength and
// holds no control character. Callers run it inside Guard, which turns the refusal into a
// StoreError, and store the trimmed text.
void RequireText(const QString& text, const char* what, int maxLength) {
    const QString trimmed = text.trimmed();
    bool control = false;
    // Looks at the untrimmed text, so a tab or line break refuses the input even at its ends,
    // where trimming would have removed it.
    for (const QChar c : text)
        control = control || c.unicode() < 0x20;
    if (trimmed.isEmpty() || text.size() > maxLength || control)
        Refuse(ServiceStatus::BadRequest,
               QStringLiteral("%1无效：『%2』").arg(QString::fromUtf8(what), text.left(kMaxName)));
}

} // namespace

// Copies of the returned session share one memory of seen versions, so a desk should create it
// once and pass it on; calling this again starts with an empty memory.
Session DeskSession(int user) {
    return Session(user, std::make_shared<SeenVersions>());
}

// Keeps the text twice: as UTF-8 for what(), and as the QString that text() returns without
// converting back.
StoreError::StoreError(const QString& text)
    : std::runtime_error(text.toStdString()), message(text) {}

// Everything a Store owns. The service handlers hold pointers into this object, which is why it
// lives on the heap behind a unique_ptr and stays at one address.
struct Store::Impl {
    explicit Impl(const StoreOptions& options)
        : options(options),
          connection(OpenSqlDb(options.path, options.busyTimeoutMs, options.password)),
          db(*connection), ta(db, TaFamily()), cash(db, CashFamily()),
          params(db, options.installationKey), lookups(db), runs(db, ta) {
        // The schema comes first: the audit table read by LastAuditId below has to exist by then,
        // also in a database just created.
        UpgradeSchema(db);
        AddRecordServices(ta);
        AddRecordServices(cash);
        AddOtherServices();
        // Audit rows already present count as looked at, so the first ChangesElsewhere does not
        // report the whole past of the database.
        seenAudit = LastAuditId();
    }

    // Whether changes need a second person's verification. Read from the global parameters (book
    // 0) at each change, inside its transaction, so a new setting applies without reopening the
    // store; a missing value means off.
    bool VerificationOn() {
        return params.Value(0, QStringLiteral("FHSZ_RIVIRUSFFH"), QStringLiteral("0")).trimmed() ==
               QLatin1String("1");
    }

    // Reads the user again on each call, inside the caller's transaction. A user removed since the
    // login is therefore refused, and a changed administrator flag counts from the next call on.
    Caller CallerOf(const Session& who) {
        SqlStatement query = db.Prepare("SELECT l_admin FROM users WHERE l_id = ?1");
        query.Bind(1, who.userId);
        if (!query.Step())
            Refuse(ServiceStatus::NoRight,
                   QStringLiteral("当前用户%1不存在，请重新登录").arg(who.userId));
        return {who.userId, query.Int(0) == 1};
    }

    // A service: the root of its request document (none: it takes no document), whether it
    // writes, its work on the parsed request, and whether it answers a list of records.
    struct Service {
        const char* root;
        // Chooses between a write and a read transaction in Call, and whether a read-only database
        // refuses the service before anything is started.
        bool writes;
        std::function<Answer(const ServiceRequest& request, const Caller& caller)> run;
        bool list = false;
    };

    // Registers a handler under its name. Adding a name again replaces the earlier entry silently,
    // so names must differ across families and the other services.
    void Add(const QString& name, const char* root, bool writes,
             std::function<Answer(const ServiceRequest&, const Caller&)> run, bool list = false) {
        services.insert(name, Service{root, writes, std::move(run), list});
    }

    // Registers one family's services: a list service for each type, and one service each for
    // item, history, add, edit, delete, verify and undo. The handlers keep the pointer r and a
    // reference to family after this function returns, so both must live as long as the service
    // table; ta and cash do, as members of the same Impl.
    void AddRecordServices(RecordService& records) {
        const FamilyDecl& family = records.Family();
        RecordService* r = &records;
        for (const TypeDecl& type : family.types) {
            const QString list = QLatin1String(type.listService);
            // The types share RecordService::List, so the handler hands over its own service name
            // to say which list was asked for. The closing true is what AnswersList reports.
            Add(
                list, "param", false,
                [r, list](const ServiceRequest& q, const Caller& c) {
                    return Ok(r->List(list, q, c));
                },
                true);
        }
        Add(QLatin1String(family.itemService), "Params", false,
            [r](const ServiceRequest& q, const Caller& c) { return Ok(r->Item(q, c)); });
        Add(QLatin1String(family.historyService), "Params", false,
            [this, &family](const ServiceRequest& q, const Caller& c) {
                return Ok(RecordHistory(db, family, q, c));
            });
        Add(QLatin1String(family.addService), "Params", true,
            [this, r](const ServiceRequest& q, const Caller& c) {
                return Changing(*r, q, [&] {
                    // The number Add returns travels as the answer's status, not in the result
                    // bytes.
                    return Answer{int(r->Add(q, c, VerificationOn())), QByteArray(), QString()};
                });
            });
        Add(QLatin1String(family.editService), "Params", true,
            [this, r](const ServiceRequest& q, const Caller& c) {
                return Changing(*r, q, [&] {
                    r->Edit(q, c, VerificationOn());
                    return Ok(QByteArray());
                });
            });
        Add(QLatin1String(family.deleteService), "Params", true,
            [this, r](const ServiceRequest& q, const Caller& c) {
                return Changing(*r, q, [&] {
                    r->Delete(q, c, VerificationOn());
                    return Ok(QByteArray());
                });
            });
        Add(QLatin1String(family.verifyService), "Params", true,
            [this, r](const ServiceRequest& q, const Caller& c) {
                return Changing(*r, q, [&] {
                    // Unlike add, edit and delete, verifying and undoing do not take the
                    // VerificationOn setting.
                    r->Verify(q, c);
                    return Ok(QByteArray());
                });
            });
        Add(QLatin1String(family.undoService), "Params", true,
            [this, r](const ServiceRequest& q, const Caller& c) {
                return Changing(*r, q, [&] {
                    r->Undo(q, c);
                    return Ok(QByteArray());
                });
            });
    }

    // Runs a change of records and tells the other desks, at the commit, what it touched.
    template <class F>
    Answer Changing(const RecordService& records, const ServiceRequest& q, F&& change) {
        // Read before the change runs: once a record is gone, its type can no longer be looked up
        // by its id.
        const qint64 type = RequestedType(records, q);
        // Audit rows above this mark are taken as the work of this change. It must be read before
        // change() writes the first of them.
        const qint64 mark = LastAuditId();
        Answer answer = change();
        // Not reached when the change throws, so a refused request announces nothing and leaves no
        // pending range.
        AnnounceSince(records.Family().name, type, mark);
        return answer;
    }

    // The type code a change request concerns: its lb, or the type of the record it names;
    // 0 when the request does not say (the service then refuses it with its own message).
    qint64 RequestedType(const RecordService& records, const ServiceRequest& parsed) {
        try {
            // The upper limit is that of int because ScopesOf later narrows the type to int.
            if (parsed.Has("lb"))
                return parsed.Int("lb", 0, std::numeric_limits<int>::max());
            // The table name comes from the family's declaration and not from the request; the id
            // from the request is bound as a parameter.
            SqlStatement query = db.Prepare(std::string("SELECT l_lb FROM ") +
                                            records.Family().recordTable + " WHERE l_id = ?1");
            query.Bind(1, parsed.Int("id", 1, std::numeric_limits<qint64>::max()));
            // A record id that does not exist gives 0 as well, leaving the refusal to the service
            // itself.
            return query.Step() ? query.Int(0) : 0;
        } catch (const ServiceError&) {
            // Only refusals of the request end here. A database error passes through to Call,
            // which answers it as a failure.
            return 0;
        }
    }

    // Tells from the service name in an audit row whether it belongs to this family's record
    // changes. A new changing service must be listed here too, or ScanAudit reports its rows as a
    // change of the whole store.
    static bool ChangesRecordsOf(const FamilyDecl& family, const QString& service) {
        for (const char* own : {family.addService, family.editService, family.deleteService,
                                family.verifyService, family.undoService})
            if (service == QLatin1String(own))
                return true;
        return false;
    }

    // An empty audit table gives 0 and not null, so the result can be used as a lower bound
    // straight away.
    qint64 LastAuditId() {
        SqlStatement last = db.Prepare("SELECT COALESCE(MAX(l_id), 0) FROM audit");
        return last.Step() ? last.Int(0) : 0;
    }

    // The scope of an audit row: a record's change by the books and dates of its versions,
    // an adjustment run by its type, anything else the whole store.
    QList<ChangeScope> ScopesOf(const QString& family, qint64 type, const SqlStatement& audit,
                                int record, int before, int after) {
        // The arguments record, before and after are column positions in the caller's query: 1, 2,
        // 3 from AnnounceSince and 2, 3, 4 from ScanAudit. A row without a record gets book 0 and
        // no date.
        if (audit.IsNull(record))
            return {ChangeScope{family, int(type), 0, QString()}};
        return ScopesOfRecordChange(family, int(type), audit.Text(before), audit.Text(after));
    }

    // Other desks learn at the commit what this call's audit rows (those after `mark`) touched;
    // this desk keeps them as its own, so that it does not take them for another's.
    void AnnounceSince(const QString& family, qint64 type, qint64 mark) {
        SqlStatement rows = db.Prepare("SELECT l_id, l_record, vc_before, vc_after FROM audit"
                                       " WHERE l_id > ?1 ORDER BY l_id");
        rows.Bind(1, mark);
        QList<ChangeScope> scopes;
        while (rows.Step()) {
            // Widens the range row by row: with mark 40 and rows 41 to 43 it ends as {40, 43}.
            // Without any audit row ownPending stays empty.
            ownPending = {mark, rows.Int(0)};
            // One call can write several rows for the same book and date; each distinct scope is
            // announced once.
            for (const ChangeScope& scope : ScopesOf(family, type, rows, 1, 2, 3))
                if (!scopes.contains(scope))
                    scopes.append(scope);
        }
        for (const ChangeScope& scope : scopes)
            db.Announce(ScopeTopic(scope));
    }

    // Called once the call that wrote them has committed.
    void KeepOwnAuditRows() {
        // The range moves from pending to kept only now because a call that was rolled back left
        // no rows. Keeping its range could hide another desk's rows that later get the same ids.
        if (ownPending)
            ownAudit.push_back(*ownPending);
        ownPending.reset();
    }

    bool OwnAuditRow(qint64 id) const {
        for (const auto& [after, last] : ownAudit)
            if (id > after && id <= last)
                return true;
        return false;
    }

    // For an engine that only knows that another connection committed: what the audit rows
    // written since the last look, other than this desk's own, touched.
    void ScanAudit(QList<ChangeScope>& scopes) {
        // Columns 0 to 4 come from the audit row itself; the loop below appends one l_lb column
        // for each family, in the order of Families().
        std::string sql = "SELECT a.l_id, a.vc_service, a.l_record, a.vc_before, a.vc_after";
        std::string joins;
        for (const FamilyDecl* family : Families()) {
            const std::string table = family->recordTable;
            sql.append(", ").append(table).append(".l_lb");
            // A left join keeps audit rows whose record no longer exists; their l_lb is null and
            // the type becomes 0. The same id may occur in more than one record table, so a filled
            // l_lb alone does not tell the family; the service name decides that further down.
            joins.append(" LEFT JOIN ")
                .append(table)
                .append(" ON ")
                .append(table)
                .append(".l_id = a.l_record");
        }
        SqlStatement rows =
            db.Prepare(sql + " FROM audit a" + joins + " WHERE a.l_id > ?1 ORDER BY a.l_id");
        rows.Bind(1, seenAudit);
        while (rows.Step()) {
            // Moved on before the own rows are skipped, so that those too count as looked at and
            // are not read again.
            seenAudit = rows.Int(0);
            if (OwnAuditRow(seenAudit))
                continue;
            const QString service = rows.Text(1);
            // The default scope stands for the whole store. It remains when the service is neither
            // a record change of a family nor an adjustment run.
            QList<ChangeScope> found = {ChangeScope{}};
            for (std::size_t f = 0; f < Families().size(); ++f) {
                const FamilyDecl& family = *Families()[f];
                if (!ChangesRecordsOf(family, service))
                    continue;
                // Follows the column order built above: the first family's type is in column 5,
                // the second's in column 6.
                const int lb = 5 + int(f);
                found = ScopesOf(family.name, rows.IsNull(lb) ? 0 : rows.Int(lb), rows, 2, 3, 4);
            }
            // An adjustment run is known by its service name, and its type comes from the table
            // AddRun filled: Cal_sgbltz gives 22, in the TA family.
            if (const auto run = runTypes.constFind(service); run != runTypes.constEnd())
                found = {ChangeScope{QLatin1String(TaFamily().name), *run, 0, QString()}};
            for (const ChangeScope& scope : found)
                if (!scopes.contains(scope))
                    scopes.append(scope);
        }
        // Ranges that end at or below the last row read cannot match again, since the scan only
        // moves upwards. After reading row 43, {40, 43} is dropped while {43, 47} would stay.
        std::erase_if(ownAudit, [this](const auto& range) { return range.second <= seenAudit; });
    }

    // Registers a pair of services for one type: a check that only reads, and the run that writes.
    // Both are given the same lb, so that they work on the same records.
    void AddRun(const char* check, const char* run, int lb) {
        Add(QLatin1String(check), "Params", false,
            [this, lb](const ServiceRequest& q, const Caller& c) {
                runs.Check(lb, q, c);
                return Ok(QByteArray());
            });
        const QString name = QLatin1String(run);
        // Lets ScanAudit recognise the run's audit rows by service name. The same name is passed
        // to Run below, and the two must stay equal.
        runTypes.insert(name, lb);
        Add(name, "Params", true, [this, lb, name](const ServiceRequest& q, const Caller& c) {
            // The same steps as Changing, written out because the type is fixed here and need not
            // be found from the request.
            const qint64 mark = LastAuditId();
            Answer answer{runs.Run(lb, q, c, name), QByteArray(), QString()};
            AnnounceSince(QLatin1String(TaFamily().name), lb, mark);
            return answer;
        });
    }

    void AddOtherServices() {
        Add(QStringLiteral("Get_Account_SysParam"), "Param", false,
            [this](const ServiceRequest& q, const Caller& c) { return Ok(params.Answer(q, c)); });
        // The null root makes Call skip parsing, so whatever request text comes with this service
        // is ignored.
        Add(QStringLiteral("Get_SysParam_Encrypt"), nullptr, false,
            [this](const ServiceRequest&, const Caller&) { return Ok(params.EncryptedList()); });
        Add(QStringLiteral("RIViru_GetJJDM"), "Params", false,
            [this](const ServiceRequest& q, const Caller& c) {
                return Ok(lookups.FundCodes(q, c));
            });
        Add(QStringLiteral("RIViru_GetXtfz"), "Params", false,
            [this](const ServiceRequest& q, const Caller& c) {
                return Ok(lookups.TrustGroups(q, c));
            });
        Add(QStringLiteral("Get_Fund_DateOffset"), "Params", false,
            [this](const ServiceRequest& q, const Caller& c) {
                return Ok(lookups.DateOffset(q, c));
            });
        AddRun("Cal_sgbltzCheck", "Cal_sgbltz", 22);
        AddRun("Cal_rgbltzCheck", "Cal_rgbltz", 18);
    }

    // Runs one typed operation in a write or a read transaction, turning every refusal into
    // a StoreError.
    template <class F> auto Guard(bool write, F&& operation) {
        try {
            // Checked before the transaction begins, so a read-only database gives this message
            // and not an engine error about writing.
            if (write && db.ReadOnly())
                Refuse(ServiceStatus::Refused, ReadOnlyText());
            SqlTransaction transaction(db, write ? SqlTransaction::Write : SqlTransaction::Read);
            // An operation that returns nothing leaves no result to hold across the commit, so the
            // two cases need separate code. In both the commit comes after the operation, and an
            // exception from the operation skips it.
            if constexpr (std::is_void_v<decltype(operation())>) {
                operation();
                transaction.Commit();
            } else {
                // The result is complete before the commit and returned after it: when the commit
                // fails, the caller gets a StoreError and never a value that was not stored.
                auto result = operation();
                transaction.Commit();
                return result;
            }
        } catch (const ServiceError& error) {
            throw StoreError(error.text);
        } catch (const SqlError& error) {
            throw StoreError(SqlText(error));
        } catch (const StoreError&) {
            // StoreError is itself a std::exception. Without this clause the handler below would
            // catch it and put a second prefix before its text.
            throw;
        } catch (const std::exception& error) {
            // A key derivation or a random source that fails must not escape a window's slot.
            throw StoreError(QStringLiteral("处理失败：%1").arg(QString::fromUtf8(error.what())));
        }
    }

    // Kept after opening because OpenAnother builds its store from the same options.
    StoreOptions options;
    // Must stay above db and the services that use it: members are built in this order and
    // destroyed in reverse, so the connection opens first and closes last.
    std::unique_ptr<SqlDb> connection;
    SqlDb& db;
    RecordService ta;
    RecordService cash;
    ParameterStore params;
    LookupService lookups;
    AdjustmentRuns runs;
    QHash<QString, Service> services;
    LoginThrottle logins;
    QHash<QString, int> runTypes; // the adjustment runs' services and the types they change
    // The last audit row looked at for other desks' changes; the ranges of rows (after,
    // last] this desk wrote since, and those of the call under way.
    qint64 seenAudit = 0;
    std::vector<std::pair<qint64, qint64>> ownAudit;
    std::optional<std::pair<qint64, qint64>> ownPending;
};

Store::Store(const StoreOptions& options) {
    try {
        d = std::make_unique<Impl>(options);
    } catch (const SqlError& error) {
        throw StoreError(QStringLiteral("无法打开数据库%1：%2").arg(options.path, SqlText(error)));
    }
}

// Defined here, where Impl is a complete type; the unique_ptr in the class needs that to delete
// it.
Store::~Store() = default;

// Runs a service by name and reports the outcome as a status. The read-only check precedes the
// transaction, so that a refused write takes no lock, and the caller is looked up inside it.
HostServices::ServiceAnswer Store::Call(const QString& service, const QString& requestXml,
                                        const Session& who) {
    try {
        const auto found = d->services.constFind(service);
        if (found == d->services.constEnd())
            Refuse(ServiceStatus::BadRequest, QStringLiteral("未知的服务『%1』").arg(service));
        // Read before any lock is taken: a large or hostile request costs only its caller.
        const ServiceRequest request =
            found->root ? ServiceRequest(requestXml, found->root) : ServiceRequest();
        if (found->writes && d->db.ReadOnly())
            Refuse(ServiceStatus::Refused, ReadOnlyText());
        // Collects what this call shows or changes, apart from the session's own memory. The
        // pointer is null for a session that keeps no such memory.
        VersionNotes versions(who.seen.get());
        SqlTransaction transaction(d->db,
                                   found->writes ? SqlTransaction::Write : SqlTransaction::Read);
        Caller caller = d->CallerOf(who);
        // Points to a local object, so a handler may use it during the call but must not keep it.
        caller.versions = &versions;
        // Drops a range left by an earlier call that failed after announcing; otherwise
        // KeepOwnAuditRows would keep it as if that call had committed.
        d->ownPending.reset();
        Answer answer = found->run(request, caller);
        transaction.Commit();
        // Comes after the commit: if the call fails, the desk must not remember versions that were
        // rolled back.
        versions.Apply();
        d->KeepOwnAuditRows();
        return answer;
    } catch (const ServiceError& error) {
        // A refusal is an ordinary answer to the user and is not logged, unlike the failures
        // below.
        return {error.status, QByteArray(), error.text};
    } catch (const SqlError& error) {
        // A stop was asked for: no fault of the database.
        if (error.kind != SqlFailure::Stopped)
            qCWarning(lcStore).noquote() << service << SqlText(error);
        return {ServiceStatus::Failure, QByteArray(), SqlText(error)};
    } catch (const std::exception& error) {
        qCWarning(lcStore).noquote() << service << error.what();
        return {ServiceStatus::Failure, QByteArray(),
                QStringLiteral("服务处理失败：%1").arg(QString::fromUtf8(error.what()))};
    }
}

// Reads the service table alone and does not touch the database. An unknown service counts as not
// being a list.
bool Store::AnswersList(const QString& service) const {
    const auto found = d->services.constFind(service);
    return found != d->services.constEnd() && found->list;
}

std::unique_ptr<Store> Store::OpenAnother() const {
    const QString& path = d->options.path;
    // A second connection to one of these in-memory paths would not find this store's data, so
    // none is offered.
    if (path.isEmpty() || path == QLatin1String(":memory:") ||
        path.contains(QLatin1String("mode=memory")) ||
        path.startsWith(QLatin1String("file::memory:")))
        return nullptr;
    // Goes through the full constructor: the schema is checked again, and the new store's view of
    // the audit starts at the last row present now.
    return std::make_unique<Store>(d->options);
}

void Store::Interrupt() {
    // Opens no transaction and uses no other member, because another thread may call it while this
    // store is busy. The call it stops ends with SqlFailure::Stopped, which Call answers without
    // logging.
    d->db.Interrupt();
}

std::optional<int> Store::CheckLogin(const QString& login, const QString& password) {
    // A waiting name is turned away before the database is read or a key is derived, and the try
    // is not counted as another failure.
    if (const int wait = d->logins.WaitSeconds(login))
        throw StoreError(LoginWaitText(wait));
    const std::optional<int> user = d->Guard(false, [&]() -> std::optional<int> {
        SqlStatement query =
            d->db.Prepare("SELECT l_id, vc_password FROM users WHERE vc_login = ?1");
        // AddUser stores login names trimmed, so the lookup trims as well.
        query.Bind(1, login.trimmed());
        const bool known = query.Step();
        // An unknown name is checked against a hash no password matches, so that the time
        // taken does not tell which names exist.
        const bool matches = CheckPassword(password, known ? query.Text(1) : UnmatchableHash());
        // An unknown name and a wrong password give the same empty result, so the caller cannot
        // tell them apart.
        if (!known || !matches)
            return std::nullopt;
        return int(query.Int(0));
    });
    // Counted after Guard has returned. A database error leaves by exception before this point and
    // does not count against the name.
    if (user)
        d->logins.Succeeded(login);
    else
        d->logins.Failed(login);
    return user;
}

int Store::LoginWait(const QString& login) {
    return d->logins.WaitSeconds(login);
}

int Store::AddUser(const QString& login, const QString& name, const QString& password, bool admin) {
    return d->Guard(true, [&] {
        // These checks run inside Guard because Refuse throws a ServiceError, which Guard turns
        // into the StoreError callers expect.
        RequireText(login, "登录名", 32);
        RequireText(name, "用户名称", kMaxName);
        if (password.isEmpty())
            Refuse(ServiceStatus::BadRequest, QStringLiteral("密码不能为空"));
        SqlStatement insert = d->db.Prepare(
            "INSERT INTO users (vc_login, vc_name, vc_password, l_admin) VALUES (?1, ?2, ?3, ?4)"
            " RETURNING l_id");
        // The hash is stored, never the password itself. The password is not trimmed, so spaces at
        // its ends count.
        insert.Bind(1, login.trimmed()).Bind(2, name.trimmed()).Bind(3, HashPassword(password));
        return int(insert.Bind(4, admin ? 1 : 0).RunReturningKey());
    });
}

void Store::SetPassword(int user, const QString& password) {
    d->Guard(true, [&] {
        if (password.isEmpty())
            Refuse(ServiceStatus::BadRequest, QStringLiteral("密码不能为空"));
        SqlStatement update = d->db.Prepare("UPDATE users SET vc_password = ?2 WHERE l_id = ?1");
        update.Bind(1, user).Bind(2, HashPassword(password)).Run();
        // An update that matches no row is no error for the database, so the number of changed
        // rows is what shows that the user does not exist.
        if (d->db.Changes() != 1)
            Refuse(ServiceStatus::NotFound, QStringLiteral("用户%1不存在").arg(user));
    });
}

// Lists users by id. The password hash is left out of the query, so it does not reach the windows
// that show users.
QList<UserInfo> Store::Users() {
    return d->Guard(false, [&] {
        QList<UserInfo> users;
        SqlStatement query =
            d->db.Prepare("SELECT l_id, vc_login, vc_name, l_admin FROM users ORDER BY l_id");
        while (query.Step())
            users.append({int(query.Int(0)), query.Text(1), query.Text(2), query.Int(3) == 1});
        return users;
    });
}

// Reads the whole user list in its own transaction for each lookup; a loop over many ids does
// better with one call of Users.
std::optional<UserInfo> Store::FindUser(int user) {
    for (const UserInfo& info : Users())
        if (info.id == user)
            return info;
    return std::nullopt;
}

void Store::AddBook(int id, const QString& name, int type) {
    d->Guard(true, [&] {
        RequireText(name, "账套名称", kMaxName);
        // The caller chooses the id. Zero is refused because book 0 stands for the global values
        // in the system parameters.
        if (id <= 0 || (type != BookType::Fund && type != BookType::Management))
            Refuse(ServiceStatus::BadRequest, QStringLiteral("账套编号或类型无效"));
        SqlStatement insert =
            d->db.Prepare("INSERT INTO books (l_id, vc_name, l_type) VALUES (?1, ?2, ?3)");
        insert.Bind(1, id).Bind(2, name.trimmed()).Bind(3, type).Run();
    });
}

QList<BookInfo> Store::Books(const Session& who) {
    return d->Guard(false, [&] {
        const Caller caller = d->CallerOf(who);
        // An administrator sees every book. For others a row in book_rights is enough, whatever
        // its bits: after SetRights(7, 3, 0) user 7 still sees book 3 but holds no rights on it.
        SqlStatement query = d->db.Prepare(
            "SELECT b.l_id, b.vc_name, b.l_type FROM books b WHERE ?2 = 1 OR EXISTS (SELECT 1"
            " FROM book_rights g WHERE g.l_book = b.l_id AND g.l_user = ?1) ORDER BY b.l_id");
        query.Bind(1, caller.userId).Bind(2, caller.admin ? 1 : 0);
        QList<BookInfo> books;
        while (query.Step())
            books.append({int(query.Int(0)), query.Text(1), int(query.Int(2))});
        return books;
    });
}

int Store::Rights(const Session& who, int book) {
    // A negative answer is raised to 0 because callers test bits: -1 has every bit set and would
    // read as holding all rights. So 0 covers both a book not seen and one seen without rights.
    return d->Guard(false, [&] { return std::max(0, BookRights(d->db, d->CallerOf(who), book)); });
}

void Store::SetRights(int user, int book, int bits) {
    d->Guard(true, [&] {
        if (bits < 0 || bits > BookRight::All)
            Refuse(ServiceStatus::BadRequest, QStringLiteral("权限值无效：%1").arg(bits));
        // The new bits replace the old ones and are not added to them: setting 1 and then 2 leaves
        // 2, and keeping both takes 3.
        SqlStatement upsert = d->db.Prepare(
            "INSERT INTO book_rights (l_user, l_book, l_rights) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (l_user, l_book) DO UPDATE SET l_rights = excluded.l_rights");
        upsert.Bind(1, user).Bind(2, book).Bind(3, bits).Run();
    });
}

void Store::AddFund(int book, const QString& code, const QString& name) {
    d->Guard(true, [&] {
        RequireText(code, "基金代码", 20);
        RequireText(name, "基金名称", kMaxName);
        SqlStatement insert =
            d->db.Prepare("INSERT INTO fund (l_book, vc_jjdm, vc_name) VALUES (?1, ?2, ?3)");
        insert.Bind(1, book).Bind(2, code.trimmed()).Bind(3, name.trimmed()).Run();
    });
}

int Store::AddTrustGroup(int book, const QString& name) {
    return d->Guard(true, [&] {
        RequireText(name, "信托分组名称", kMaxName);
        SqlStatement insert = d->db.Prepare(
            "INSERT INTO trust_group (l_book, vc_name) VALUES (?1, ?2) RETURNING l_id");
        return int(insert.Bind(1, book).Bind(2, name.trimmed()).RunReturningKey());
    });
}

void Store::AddSalesAgent(const QString& code, const QString& name) {
    d->Guard(true, [&] {
        RequireText(code, "销售商编码", 20);
        RequireText(name, "销售商名称", kMaxName);
        SqlStatement insert =
            d->db.Prepare("INSERT INTO sales_agent (vc_code, vc_name) VALUES (?1, ?2)");
        insert.Bind(1, code.trimmed()).Bind(2, name.trimmed()).Run();
    });
}

void Store::AddCounterparty(const QString& code, const QString& name, int kind) {
    d->Guard(true, [&] {
        RequireText(code, "交易对手编码", 30);
        RequireText(name, "交易对手名称", kMaxName);
        // Compared after trimming because the trimmed code is what gets stored; \" 0 \" would
        // otherwise pass and become 0.
        if (code.trimmed() == QLatin1String("0"))
            Refuse(ServiceStatus::BadRequest, QStringLiteral("交易对手编码0表示未选择，不能使用"));
        SqlStatement insert = d->db.Prepare(
            "INSERT INTO counterparty (vc_code, vc_name, l_kind) VALUES (?1, ?2, ?3)");
        insert.Bind(1, code.trimmed()).Bind(2, name.trimmed()).Bind(3, kind).Run();
    });
}

QList<CodeName> Store::Counterparties(int kind) {
    return d->Guard(false, [&] {
        SqlStatement query = d->db.Prepare(
            "SELECT vc_code, vc_name FROM counterparty WHERE l_kind = ?1 ORDER BY vc_code");
        query.Bind(1, kind);
        QList<CodeName> list;
        while (query.Step())
            list.append({query.Text(0), query.Text(1)});
        return list;
    });
}

void Store::SetCalendarDay(const QDate& day, bool working) {
    d->Guard(true, [&] {
        if (!day.isValid())
            Refuse(ServiceStatus::BadRequest, QStringLiteral("日期无效"));
        // Setting a day again overwrites its earlier mark, so a calendar can be loaded repeatedly.
        SqlStatement upsert =
            d->db.Prepare("INSERT INTO calendar_day (d_date, l_working) VALUES (?1, ?2)"
                          " ON CONFLICT (d_date) DO UPDATE SET l_working = excluded.l_working");
        // Dates are stored as eight digits, 5 March 2024 as 20240305, so that their text order is
        // also their date order.
        upsert.Bind(1, day.toString(QStringLiteral("yyyyMMdd"))).Bind(2, working ? 1 : 0).Run();
    });
}

// Builds code and name pairs from other queries. Books and Users open their own transactions and
// are therefore called outside Guard; the sales agents are read directly within one.
QList<CodeName> Store::Dictionary(const QString& name, const Session& who) {
    QList<CodeName> list;
    const bool allBooks = name == QStringLiteral("用户账套");
    const bool fundBooks = name == QStringLiteral("基金账套");
    if (allBooks || fundBooks || name == QStringLiteral("管理账套")) {
        // Matters only when one kind of book was asked for; with allBooks set, the test in the
        // loop passes before the type is compared.
        const int type = fundBooks ? BookType::Fund : BookType::Management;
        for (const BookInfo& book : Books(who))
            if (allBooks || book.type == type)
                list.append({QString::number(book.id), book.name});
        return list;
    }
    if (name == QStringLiteral("用户列表")) {
        for (const UserInfo& user : Users())
            list.append({QString::number(user.id), user.name});
        return list;
    }
    if (name == QStringLiteral("销售商编码")) {
        return d->Guard(false, [&] {
            SqlStatement query =
                d->db.Prepare("SELECT vc_code, vc_name FROM sales_agent ORDER BY vc_code");
            while (query.Step())
                list.append({query.Text(0), query.Text(1)});
            return list;
        });
    }
    return list;
}

double Store::DatabaseDate() {
    return d->Guard(false, [&] {
        // The connection supplies the expression for its own engine, so the time is the
        // database's. The whole part counts days and the fraction is the time of day: .25 is six
        // in the morning.
        SqlStatement query = d->db.Prepare("SELECT " + d->db.OleNow());
        query.Step();
        return query.Float(0);
    });
}

QString Store::Parameter(int book, const QString& name, const QString& fallback) {
    return d->Guard(false, [&] { return d->params.Value(book, name, fallback); });
}

std::optional<QString> Store::OwnParameter(int book, const QString& name) {
    return d->Guard(false, [&] { return d->params.Own(book, name); });
}

void Store::ClearParameter(int book, const QString& name) {
    d->Guard(true, [&] { d->params.Clear(book, name); });
}

void Store::SetParameter(int book, const QString& name, const QString& value) {
    d->Guard(true, [&] { d->params.Set(book, name, value); });
}

// One Guard spans the whole list, and it uses params directly: calling SetParameter for each
// change would commit them one by one. They are applied in order, so the last one wins when a name
// appears twice for a book.
void Store::SetParameters(const QList<ParameterChange>& changes) {
    d->Guard(true, [&] {
        for (const ParameterChange& change : changes) {
            if (change.value)
                d->params.Set(change.book, change.name, *change.value);
            else
                d->params.Clear(change.book, change.name);
        }
    });
}

void Store::RegisterEncryptedParameter(const QString& name, int method) {
    d->Guard(true, [&] { d->params.Register(name, method); });
}

void Store::VerifyInstallationKey() {
    // A read transaction is enough for the comparison, so the key can also be checked on a
    // read-only database.
    d->Guard(false, [&] { d->params.VerifyKey(); });
}

QMap<QString, int> Store::EncryptedParameters() {
    return d->Guard(false, [&] { return d->params.Methods(); });
}

QList<ChangeScope> Store::ChangesElsewhere() {
    try {
        QList<ChangeScope> scopes;
        // An empty topic means the engine knows only that someone else committed, and the audit
        // rows have to tell what changed. Any other topic names its scope itself.
        for (const std::string& topic : d->db.OthersAnnounced()) {
            if (topic.empty()) {
                d->ScanAudit(scopes);
                continue;
            }
            // A notice this build did not write could concern anything.
            const ChangeScope scope = ParseScopeTopic(topic).value_or(ChangeScope{});
            // Checked against the scopes ScanAudit added too, so that each appears once whichever
            // way it was learned.
            if (!scopes.contains(scope))
                scopes.append(scope);
        }
        return scopes;
    } catch (const SqlError& error) {
        throw StoreError(SqlText(error));
    }
}

// Statements run directly on this connection bypass Guard: the caller handles transactions and
// SqlError himself. The reference is valid as long as the store lives.
SqlDb& Store::Database() {
    return d->db;
}

bool Store::ReadOnly() const {
    return d->db.ReadOnly();
}

QString NewInstallationKey() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kLength = 16;
    // The array also holds the closing zero byte, which must not be drawn; 62 characters remain.
    constexpr int kSize = sizeof alphabet - 1;
    QString key;
    while (key.size() < kLength) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1)
            throw StoreError(QStringLiteral("无法生成随机密钥"));
        // Takes only bytes below 256 / 62 * 62 = 248, so that each character belongs to exactly
        // four byte values; byte 130 gives index 6, a G. Bytes 248 to 255 are drawn again, since
        // the remainder would otherwise favour the first eight letters. The loop therefore may
        // need more than 16 draws.
        if (byte < 256 / kSize * kSize)
            key.append(QLatin1Char(alphabet[byte % kSize]));
    }
    return key;
}
