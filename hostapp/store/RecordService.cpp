/*
 * Serves the list, item and change requests of one record family by building SQL from the family's
 * declarations. Reads turn declared column names into a projection and pass through WriteShown,
 * which also notes the version the caller was shown. Edit, Delete, Verify and Undo share one path:
 * Load the state, check rights on its books, StartChange to claim the version, take a Snapshot,
 * write the rows, then update makers, audit and the caller's versions. Add has no earlier state,
 * so it begins at the rights check. Refusals are thrown, some after the version was already
 * raised, so the caller's transaction must roll back on any exception.
 */
#include "hostapp/store/RecordService.h"

#include "hostapp/store/AuditLog.h"
#include "hostapp/store/RecordsetWriter.h"
#include "hostapp/store/SeenVersions.h"
#include "hostapp/store/ServiceError.h"
#include "hostapp/store/ServiceRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <limits>
#include <stdexcept>

namespace {

constexpr qint64 kMaxId = std::numeric_limits<qint64>::max();
// A row awaiting deletion names the user who asked for the deletion, not the one who last wrote
// its values. The expression needs the row table under the alias v.
constexpr const char* kMaker = "CAST(CASE WHEN v.l_xgbz = 3 THEN v.l_deluser ELSE v.l_maker END "
                               "AS TEXT)";

// The columns an answer carries and the select list that yields them from record `r` and
// row `v`: the id, the type's declared columns, then the flag, maker and verifier.
struct Projection {
    std::string select;
    // Each join is stored with a leading space, so RowsOfPeriod can append the text straight after
    // its own join.
    std::string joins;
    std::vector<OutColumn> columns;
};

// Select list and column list grow together here, so the n-th expression always belongs to the
// n-th column of the answer.
void Add(Projection& projection, const QString& name, const std::string& sql, ColumnType type) {
    if (!projection.select.empty())
        projection.select += ", ";
    projection.select += sql;
    projection.columns.push_back({name, type});
}

// The order of the comma-separated names is the order of the answer: two names give six columns,
// l_id, the two, then flag, maker and verifier. Derived columns count only for lists; an item
// shows the stored field of that name, so its joins stay empty.
Projection Project(const FamilyDecl& family, const char* names, bool list) {
    Projection projection;
    Add(projection, QStringLiteral("l_id"), "r.l_id", ColumnType::Int);
    for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(','))) {
        const DerivedColumn* derived = nullptr;
        // The loop does not stop at a match, so of two derived columns with the same name the
        // later one is used.
        for (const DerivedColumn& column : family.derived)
            if (list && name.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0)
                derived = &column;
        if (derived) {
            Add(projection, name, derived->sql, derived->type);
            projection.joins += std::string(" ") + derived->join;
            continue;
        }
        const int field = family.FieldIndex(name);
        // A name that is neither derived nor a field is a mistake in the declarations, not in the
        // request, hence a logic_error instead of a refusal.
        if (field < 0)
            throw std::logic_error("undeclared column " + name.toStdString());
        Add(projection, name, std::string("v.") + family.fields[field].column,
            StoredType(family.fields[field].kind));
    }
    Add(projection, QLatin1String(list ? "L_XGBZ" : "l_xgbz"), "v.l_xgbz", ColumnType::Int);
    Add(projection, QStringLiteral("VC_MAKER"), kMaker, ColumnType::Text);
    Add(projection, QStringLiteral("VC_FHR"), "CAST(v.l_fhr AS TEXT)", ColumnType::Text);
    return projection;
}

[[noreturn]] void Bad(const QString& text) {
    Refuse(ServiceStatus::BadRequest, text);
}

// Empty text is stored as NULL, which CheckReferences then passes over as "no code given".
SqlValue TextOrNull(const QString& text) {
    return text.isEmpty() ? SqlValue{} : SqlValue{text};
}

// Turns one request parameter into the value to be stored, by the kind of its field. A NULL result
// means the field was left blank.
SqlValue ReadField(const ServiceRequest& request, const FieldDecl& field) {
    // The question mark lets an empty value through, which ends up as NULL.
    static const QRegularExpression letter(QStringLiteral("^[A-Za-z]?$"));
    const char* name = field.attribute;
    switch (field.kind) {
    case FieldKind::Book:
        return request.Int(name, 1, std::numeric_limits<int>::max());
    case FieldKind::Date:
        return request.Date(name);
    case FieldKind::Number:
        return request.Number(name);
    case FieldKind::Int:
        return request.Int(name, field.min, field.max);
    case FieldKind::Text:
    case FieldKind::AgentName:
        return TextOrNull(request.Text(name, field.max));
    case FieldKind::Fund:
    case FieldKind::Agent:
        return TextOrNull(request.Text(name, 20));
    // The code "0" stands for no party and becomes NULL just as an empty one does; "00" would be
    // kept and looked up.
    case FieldKind::Party: {
        const QString code = request.Text(name, 30);
        return code == QLatin1String("0") ? SqlValue{} : TextOrNull(code);
    }
    case FieldKind::Letter: {
        const QString text = request.Text(name, 1);
        if (!letter.match(text).hasMatch())
            Bad(QStringLiteral("参数『%1』应为一个字母，收到『%2』")
                    .arg(QLatin1String(name), Shown(text)));
        return TextOrNull(text);
    }
    // The blank case is tested on the raw text first, because the integer read below asks for a
    // value of at least 1.
    case FieldKind::TrustGroup:
        if (request.Raw(name).isEmpty())
            return {};
        return request.Int(name, 1, std::numeric_limits<int>::max());
    }
    return {};
}

// The second value is bound only when it is not NULL, so the same helper serves statements with
// one parameter and with two.
bool Exists(SqlDb& db, const char* sql, const SqlValue& first, const SqlValue& second = {}) {
    SqlStatement query = db.Prepare(sql);
    query.Bind(1, first);
    if (!std::holds_alternative<std::monostate>(second))
        query.Bind(2, second);
    return query.Step();
}

// For messages only: NULL and floating-point values come out as empty text.
QString AsText(const SqlValue& value) {
    if (const auto* i = std::get_if<qint64>(&value))
        return QString::number(*i);
    if (const auto* s = std::get_if<QString>(&value))
        return *s;
    return {};
}

} // namespace

// Table and column names cannot be bound as parameters, so the statements are put together once
// here from the declarations, and only values are bound later.
RecordService::RecordService(SqlDb& db, const FamilyDecl& family)
    : db(db), family(family), record(family.recordTable), row(family.rowTable),
      makers(MakerTable(family)) {
    std::string placeholders;
    std::string assignments;
    // Parameters ?1 to ?4 are id, slot, flag and maker, so the first field gets ?5. Fields a and b
    // give ", ?5, ?6" for the insert and ", a = ?5, b = ?6" for the update; InsertRow and
    // UpdateRow bind with the same offset.
    int index = 4;
    for (const FieldDecl& field : family.fields) {
        const std::string number = std::to_string(++index);
        fieldList += std::string(", ") + field.column;
        placeholders += ", ?" + number;
        assignments += std::string(", ") + field.column + " = ?" + number;
    }
    insertRow = "INSERT INTO " + row + " (l_id, l_slot, l_xgbz, l_maker, d_make" + fieldList +
                ") VALUES (?1, ?2, ?3, ?4, " + db.Now() + placeholders + ")";
    // Rewriting a row clears its verifier and deleter along with the verification time, since
    // those belonged to the values being replaced.
    updateRow =
        "UPDATE " + row + " SET l_xgbz = ?3, l_maker = ?4, l_fhr = NULL, l_deluser = NULL," +
        " d_fh = NULL, d_make = " + db.Now() + assignments + " WHERE l_id = ?1 AND l_slot = ?2";
}

// FROM and WHERE for the rows `v` of records `r` of type ?1 in the books ?4 (a JSON list,
// or with `oneBook` the book itself) dated ?2 to ?3. The row table comes first, where its
// (book, date, id) index applies, and the join keeps it there: the planner would rather
// start from the record's type and read every record of it. Of one book the index yields
// the rows in date and id order, so a list needs no sort before its first row.
std::string RecordService::RowsOfPeriod(const std::string& joins, bool oneBook) const {
    // Parameters are numbered because ?4 stands before ?2 in the text. The caller must bind the
    // form chosen here: a plain book number for one book, a JSON list otherwise. Further
    // conditions are appended with AND.
    const std::string books = oneBook ? " = ?4" : " IN (" + db.IdsOfJsonList(4) + ")";
    return row + " v " + db.OrderedJoin() + " " + record + " r ON r.l_id = v.l_id" + joins +
           " WHERE v.l_ztbh" + books + " AND v.d_qrrq BETWEEN ?2 AND ?3 AND r.l_lb = ?1";
}

// Books 3 and 7 give "[3,7]", bound as a single parameter, so the statement text does not depend
// on how many books there are. No books give "[]", a list without ids.
std::string RecordService::BooksJson(const QList<int>& books) const {
    std::string json = "[";
    for (const int book : books) {
        if (json.size() > 1)
            json += ',';
        json += std::to_string(book);
    }
    return json + "]";
}

QByteArray RecordService::List(const QString& service, const ServiceRequest& request,
                               const Caller& caller) {
    const QList<int> books = VisibleBooks(db, caller, request.IdList("ztbh"));
    const QString begin = request.Date("begindate");
    const QString end = request.Date("enddate");
    // The value is read and then dropped; it does not filter the list.
    request.Int("fhzt", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const qint64 lb = request.Int("lb", 0, std::numeric_limits<int>::max());
    // The type must name this very service as its list service; a known type asked for through
    // another service is refused.
    const TypeDecl* type = family.FindType(lb);
    if (!type || service != QLatin1String(type->listService))
        Bad(QStringLiteral("服务%1不提供业务类别%2的列表").arg(service).arg(lb));
    const Projection projection = Project(family, type->listColumns, true);
    const bool oneBook = books.size() == 1;
    // The NOT EXISTS keeps only the row with the highest slot, so a pending modification hides its
    // base row. With a base row dated in June and a changed row in July, the June list leaves the
    // record out and the July list shows the change. The version goes last, where WriteShown
    // expects it.
    SqlStatement query = db.Prepare(
        "SELECT " + projection.select + ", r.l_version FROM " +
        RowsOfPeriod(projection.joins, oneBook) + " AND NOT EXISTS (SELECT 1 FROM " + row +
        " w WHERE w.l_id = v.l_id AND w.l_slot > v.l_slot) ORDER BY v.d_qrrq, v.l_id");
    query.Bind(1, lb).Bind(2, begin).Bind(3, end);
    if (oneBook)
        query.Bind(4, books.front());
    else
        query.Bind(4, QString::fromStdString(BooksJson(books)));
    RecordsetWriter writer(projection.columns);
    WriteShown(query, writer, caller);
    return writer.Finish();
}

QByteArray RecordService::Item(const ServiceRequest& request, const Caller& caller) {
    const qint64 id = request.Int("id", 1, kMaxId);
    // Action may be absent; when present it is only checked and does not alter the answer.
    if (request.Has("Action")) {
        const QString action = request.Raw("Action");
        if (action != QLatin1String("View") && action != QLatin1String("Edit"))
            Bad(QStringLiteral("参数『Action』应为View或Edit，收到『%1』").arg(Shown(action)));
    }
    const RecordState state = Load(id);
    // A pending modification may move the record to another book, and both rows are answered, so
    // the caller must see both books.
    RequireVisible(db, caller, state.baseBook);
    RequireVisible(db, caller, state.currentBook);
    const TypeDecl* type = family.FindType(state.lb);
    if (!type)
        Refuse(ServiceStatus::Failure,
               QStringLiteral("记录%1的业务类别%2未知").arg(id).arg(state.lb));
    const Projection projection = Project(family, type->itemColumns, false);
    // Descending slots put the changed row before the base row it would replace.
    SqlStatement query =
        db.Prepare("SELECT " + projection.select + ", r.l_version FROM " + record + " r JOIN " +
                   row + " v ON v.l_id = r.l_id WHERE r.l_id = ?1 ORDER BY v.l_slot DESC");
    query.Bind(1, id);
    RecordsetWriter writer(projection.columns);
    WriteShown(query, writer, caller);
    return writer.Finish();
}

// Folds the one or two rows of a record into its state. Base row in book 3 with flag 0 and changed
// row in book 7 give PendingModified, baseBook 3 and currentBook 7. The slot order matters: read
// last, the base row would overwrite the state and the current book set by the change.
RecordService::RecordState RecordService::Load(qint64 id) {
    SqlStatement query =
        db.Prepare("SELECT r.l_lb, v.l_slot, v.l_xgbz, v.l_ztbh, r.l_version FROM " + record +
                   " r JOIN " + row + " v ON v.l_id = r.l_id WHERE r.l_id = ?1 ORDER BY v.l_slot");
    query.Bind(1, id);
    RecordState state;
    state.id = id;
    bool found = false;
    while (query.Step()) {
        found = true;
        state.lb = query.Int(0);
        state.version = query.Int(4);
        const int flag = int(query.Int(2));
        if (query.Int(1) == 0) {
            state.baseBook = state.currentBook = query.Int(3);
            // Any flag of the base row other than 1 and 3 counts as in force.
            state.state = flag == 1   ? State::PendingNew
                          : flag == 3 ? State::PendingDeletion
                                      : State::InForce;
        } else {
            state.state = State::PendingModified;
            state.currentBook = query.Int(3);
        }
    }
    // The inner join yields nothing for a record without rows either, so that is reported as not
    // found too.
    if (!found)
        Refuse(ServiceStatus::NotFound, QStringLiteral("记录%1不存在").arg(id));
    return state;
}

// Relies on the query's layout: l_id is the first column, placed there by Project, and l_version
// the last.
void RecordService::WriteShown(SqlStatement& rows, RecordsetWriter& writer, const Caller& caller) {
    // The version is the last column; a server engine knows the columns only once it has rows.
    while (rows.Step()) {
        writer.WriteRow(rows);
        if (caller.versions)
            caller.versions->Shown(record, rows.Int(0), rows.Int(rows.ColumnCount() - 1));
    }
}

void RecordService::StartChange(const Caller& caller, const RecordState& state) {
    if (caller.versions)
        caller.versions->RequireSeen(record, state.id, state.version);
    // The version is compared and raised in one statement. If version 4 was loaded and another
    // change has made it 5 meanwhile, no row matches and the change is refused. On success the
    // stored version is state.version + 1, the number callers later hand to Changed.
    SqlStatement bump = db.Prepare(
        "UPDATE " + record + " SET l_version = l_version + 1 WHERE l_id = ?1 AND l_version = ?2");
    bump.Bind(1, state.id).Bind(2, state.version).Run();
    if (db.Changes() != 1)
        Refuse(ServiceStatus::Refused, StaleRecordText());
}

// Notes the version the caller's own change produced, so a follow-up change is not measured
// against the older one.
void RecordService::Changed(const Caller& caller, qint64 id, qint64 version) {
    if (caller.versions)
        caller.versions->Shown(record, id, version);
}

void RecordService::Removed(const Caller& caller, qint64 id) {
    if (caller.versions)
        caller.versions->Removed(record, id);
}

// A user who edits the same pending change twice is already listed, and the conflict clause lets
// the second insert pass quietly.
void RecordService::AddMaker(qint64 id, int user) {
    SqlStatement insert = db.Prepare("INSERT INTO " + makers +
                                     " (l_id, l_user) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
    insert.Bind(1, id).Bind(2, user).Run();
}

void RecordService::ClearMakers(qint64 id) {
    SqlStatement remove = db.Prepare("DELETE FROM " + makers + " WHERE l_id = ?1");
    remove.Bind(1, id).Run();
}

bool RecordService::IsMaker(qint64 id, int user) {
    SqlStatement query = db.Prepare("SELECT 1 FROM " + makers + " WHERE l_id = ?1 AND l_user = ?2");
    query.Bind(1, id).Bind(2, user);
    return query.Step();
}

// The right is needed on the book in force and, when a pending modification moves the record, on
// the new book as well.
void RecordService::RequireOnBooks(const Caller& caller, const RecordState& state, int right) {
    RequireRight(db, caller, state.baseBook, right);
    if (state.currentBook != state.baseBook)
        RequireRight(db, caller, state.currentBook, right);
}

const TypeDecl& RecordService::RequestType(const ServiceRequest& request) {
    const qint64 lb = request.Int("lb", 0, std::numeric_limits<int>::max());
    const TypeDecl* type = family.FindType(lb);
    if (!type)
        Bad(QStringLiteral("未知的业务类别%1").arg(lb));
    return *type;
}

// Gives one value per declared field, NULL for those the type does not send. Positions therefore
// match family.fields, which FieldIndex lookups and parameter binding depend on; an edit writes
// those NULLs too.
SqlValueList RecordService::ReadFields(const ServiceRequest& request, const TypeDecl& type) {
    SqlValueList values;
    values.reserve(family.fields.size());
    for (const FieldDecl& field : family.fields)
        values.push_back(family.Sends(type, field) ? ReadField(request, field) : SqlValue{});
    return values;
}

SqlValueList RecordService::StoredFields(qint64 id) {
    // The field list starts with ", ", which substr(2) cuts off. Only the first row is read, which
    // by descending slot is the pending change if there is one.
    SqlStatement query = db.Prepare("SELECT " + fieldList.substr(2) + " FROM " + row +
                                    " WHERE l_id = ?1 ORDER BY l_slot DESC");
    query.Bind(1, id);
    SqlValueList values;
    if (!query.Step())
        return values;
    for (int column = 0; column < query.ColumnCount(); ++column)
        values.push_back(query.Value(column));
    return values;
}

// Tells whether an edit leaves a field as it was. Add passes no stored values, so the size test
// makes every field count as new. Fund code unchanged but book moved from 3 to 7 gives false, and
// the fund is looked up again in book 7.
bool RecordService::KeepsStored(const SqlValueList& values, const SqlValueList& stored,
                                std::size_t field) const {
    if (stored.size() != values.size() || values[field] != stored[field])
        return false;
    // A fund or trust group belongs to a book: it is the same only in the same book.
    const FieldKind kind = family.fields[field].kind;
    const std::size_t book = std::size_t(family.FieldIndex(u"l_ztbh"));
    return (kind != FieldKind::Fund && kind != FieldKind::TrustGroup) ||
           values[book] == stored[book];
}

// While the agent code is unchanged, names sent with the request are replaced by the stored ones.
// Two missing codes compare equal as well, so the name stays then too. This has to run before the
// row is written.
void RecordService::KeepStoredNames(SqlValueList& values, const SqlValueList& stored) const {
    const int agent = family.FieldIndex(u"vc_jgdm");
    if (agent < 0 || !KeepsStored(values, stored, std::size_t(agent)))
        return;
    // The item answer carries the code only; the name the record was made with stays.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (family.fields[i].kind == FieldKind::AgentName)
            values[i] = stored[i];
}

// The family must declare l_ztbh. The book itself is looked up on every call, even when an edit
// leaves it unchanged.
void RecordService::CheckReferences(const SqlValueList& values, const SqlValueList& stored) {
    const SqlValue& book = values[family.FieldIndex(u"l_ztbh")];
    if (!Exists(db, "SELECT 1 FROM books WHERE l_id = ?", book))
        Refuse(ServiceStatus::NotFound, QStringLiteral("账套%1不存在").arg(AsText(book)));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const SqlValue& value = values[i];
        // A code left as it was stored was valid when the record was made; the code may have
        // been retired since.
        if (std::holds_alternative<std::monostate>(value) || KeepsStored(values, stored, i))
            continue;
        const QString shown = Shown(AsText(value));
        // Funds and trust groups must exist within the record's book; agents and parties are
        // looked up by code alone.
        switch (family.fields[i].kind) {
        case FieldKind::Fund:
            if (!Exists(db, "SELECT 1 FROM fund WHERE vc_jjdm = ?1 AND l_book = ?2", value, book))
                Bad(QStringLiteral("基金代码『%1』不属于账套%2").arg(shown, AsText(book)));
            break;
        case FieldKind::Agent:
            if (!Exists(db, "SELECT 1 FROM sales_agent WHERE vc_code = ?", value))
                Bad(QStringLiteral("销售商『%1』不存在").arg(shown));
            break;
        case FieldKind::Party:
            if (!Exists(db, "SELECT 1 FROM counterparty WHERE vc_code = ?", value))
                Bad(QStringLiteral("受益人『%1』不存在").arg(shown));
            break;
        case FieldKind::TrustGroup:
            if (!Exists(db, "SELECT 1 FROM trust_group WHERE l_id = ?1 AND l_book = ?2", value,
                        book))
                Bad(QStringLiteral("信托分组%1不属于账套%2").arg(shown, AsText(book)));
            break;
        default:
            break;
        }
    }
}

void RecordService::InsertRow(qint64 id, int slot, int flag, int maker,
                              const SqlValueList& values) {
    SqlStatement insert = db.Prepare(insertRow);
    insert.Bind(1, id).Bind(2, slot).Bind(3, flag).Bind(4, maker);
    // Value 0 goes to ?5, following the numbering set in the constructor; values must hold one
    // entry per declared field.
    for (std::size_t i = 0; i < values.size(); ++i)
        insert.Bind(int(i) + 5, values[i]);
    insert.Run();
}

void RecordService::UpdateRow(qint64 id, int slot, int flag, int maker,
                              const SqlValueList& values) {
    SqlStatement update = db.Prepare(updateRow);
    update.Bind(1, id).Bind(2, slot).Bind(3, flag).Bind(4, maker);
    for (std::size_t i = 0; i < values.size(); ++i)
        update.Bind(int(i) + 5, values[i]);
    update.Run();
}

// Changes the base row only. The text in extra becomes part of the statement, so it must be SQL
// written in code that starts with a comma, never request data.
void RecordService::SetFlag(qint64 id, int flag, const char* extra, int user) {
    SqlStatement update = db.Prepare("UPDATE " + row + " SET l_xgbz = ?2" + extra +
                                     " WHERE l_id = ?1 AND l_slot = 0");
    update.Bind(1, id).Bind(2, flag);
    // The user is bound only if extra refers to ?3; Undo's text does not, and the statement then
    // has no such parameter.
    if (std::string_view(extra).find("?3") != std::string_view::npos)
        update.Bind(3, user);
    update.Run();
}

// Deletes from the record table alone, so callers take their Snapshot before calling it.
void RecordService::RemoveRecord(qint64 id) {
    SqlStatement remove = db.Prepare("DELETE FROM " + record + " WHERE l_id = ?1");
    remove.Bind(1, id).Run();
}

void RecordService::RemoveChangedRow(qint64 id) {
    SqlStatement remove = db.Prepare("DELETE FROM " + row + " WHERE l_id = ?1 AND l_slot = 1");
    remove.Bind(1, id).Run();
}

// Captures all rows of the record as a JSON array for the audit, base row first. NULL columns are
// left out of their object, and a record without rows gives a null string.
QString RecordService::Snapshot(qint64 id) {
    SqlStatement query = db.Prepare("SELECT * FROM " + row + " WHERE l_id = ?1 ORDER BY l_slot");
    query.Bind(1, id);
    QJsonArray rows;
    while (query.Step()) {
        QJsonObject object;
        for (int column = 0; column < query.ColumnCount(); ++column) {
            const SqlValue value = query.Value(column);
            if (const auto* i = std::get_if<qint64>(&value))
                object.insert(query.ColumnName(column), *i);
            else if (const auto* d = std::get_if<double>(&value))
                object.insert(query.ColumnName(column), *d);
            else if (const auto* s = std::get_if<QString>(&value))
                object.insert(query.ColumnName(column), *s);
        }
        rows.append(object);
    }
    return rows.isEmpty() ? QString()
                          : QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// The state after the change is read here, so this must follow the writes, while the caller must
// have taken before ahead of them.
void RecordService::Audit(const Caller& caller, const char* service, qint64 id,
                          const QString& before) {
    WriteAudit(db, caller.userId, QLatin1String(service), id, before, Snapshot(id));
}

qint64 RecordService::Add(const ServiceRequest& request, const Caller& caller,
                          bool verificationOn) {
    const TypeDecl& type = RequestType(request);
    // Either source is enough to make the change pending: fhzt 0 cannot switch off verification
    // that is on for the store. The parameter stands first so that it is read and checked in both
    // cases.
    const bool pending = request.Int("fhzt", 0, 1) == 1 || verificationOn;
    const SqlValueList values = ReadFields(request, type);
    RequireRight(db, caller, std::get<qint64>(values[family.FieldIndex(u"l_ztbh")]),
                 BookRight::Add);
    CheckReferences(values);
    SqlStatement insert =
        db.Prepare("INSERT INTO " + record + " (l_lb) VALUES (?1) RETURNING l_id");
    const qint64 id = insert.Bind(1, type.lb).RunReturningKey();
    // The add answer's status is the module's integer id; the insert is rolled back.
    if (id > std::numeric_limits<int>::max())
        Refuse(ServiceStatus::Refused,
               QStringLiteral("记录编号已用尽（最大%1），不能再新增%2记录，请联系系统管理员")
                   .arg(std::numeric_limits<int>::max())
                   .arg(QString::fromUtf8(type.name)));
    InsertRow(id, 0, pending ? 1 : 0, caller.userId, values);
    if (pending)
        AddMaker(id, caller.userId);
    Audit(caller, family.addService, id, QString());
    // The 1 must agree with the version a newly inserted record starts with.
    Changed(caller, id, 1);
    return id;
}

void RecordService::Edit(const ServiceRequest& request, const Caller& caller, bool verificationOn) {
    const TypeDecl& type = RequestType(request);
    const bool pending = request.Int("fhzt", 0, 1) == 1 || verificationOn;
    SqlValueList values = ReadFields(request, type);
    const qint64 id = request.Int("id", 1, kMaxId);
    const RecordState state = Load(id);
    // An edit cannot turn a record into another type.
    if (state.lb != type.lb)
        Bad(QStringLiteral("记录%1不是%2业务").arg(id).arg(QString::fromUtf8(type.name)));
    RequireOnBooks(caller, state, BookRight::Edit);
    // The book named in the request needs the right as well. A record in book 3 with a pending
    // move to 7, now edited to 9, requires Edit on all three.
    RequireRight(db, caller, std::get<qint64>(values[family.FieldIndex(u"l_ztbh")]),
                 BookRight::Edit);
    StartChange(caller, state);
    // Read before any row is written, since the comparison needs the old values; with a change
    // pending, these are the pending ones.
    const SqlValueList stored = StoredFields(id);
    KeepStoredNames(values, stored);
    CheckReferences(values, stored);
    if (state.state == State::PendingDeletion)
        Refuse(ServiceStatus::Refused,
               QStringLiteral("记录%1已提交删除，等待复核，不能修改").arg(id));
    const QString before = Snapshot(id);
    switch (state.state) {
    // A pending edit leaves the base row in force and puts the new values beside it in slot 1; a
    // direct edit overwrites the base row.
    case State::InForce:
        if (pending)
            InsertRow(id, 1, 2, caller.userId, values);
        else
            UpdateRow(id, 0, 0, caller.userId, values);
        break;
    // A record not yet in force has nothing to preserve, so its only row is rewritten in place; a
    // direct edit also puts it in force.
    case State::PendingNew:
        UpdateRow(id, 0, pending ? 1 : 0, caller.userId, values);
        break;
    case State::PendingModified:
        if (pending) {
            UpdateRow(id, 1, 2, caller.userId, values);
        } else {
            // The superseded change has to go, or Load would still report the record as modified
            // and lists would go on showing slot 1.
            RemoveChangedRow(id);
            UpdateRow(id, 0, 0, caller.userId, values);
        }
        break;
    case State::PendingDeletion:
        break;
    }
    // A direct edit leaves nothing to verify, so the makers of any earlier pending change are
    // dropped.
    if (pending)
        AddMaker(id, caller.userId);
    else
        ClearMakers(id);
    Audit(caller, family.editService, id, before);
    Changed(caller, id, state.version + 1);
}

void RecordService::Delete(const ServiceRequest& request, const Caller& caller,
                           bool verificationOn) {
    const bool pending = request.Int("fhzt", 0, 1) == 1 || verificationOn;
    const qint64 id = request.Int("id", 1, kMaxId);
    const RecordState state = Load(id);
    RequireOnBooks(caller, state, BookRight::Delete);
    StartChange(caller, state);
    // Only a record in force can be submitted for deletion, so a base row marked 3 never has a
    // changed row beside it. A direct delete is accepted in every state.
    if (pending && state.state != State::InForce)
        Refuse(ServiceStatus::Refused,
               QStringLiteral("记录%1有待复核的修改，请先复核或撤销后再删除").arg(id));
    const QString before = Snapshot(id);
    if (pending) {
        // The row keeps its values and its maker; only the flag and the deleter are set, which
        // lets Undo restore it.
        SetFlag(id, 3, ", l_deluser = ?3", caller.userId);
        AddMaker(id, caller.userId);
        Changed(caller, id, state.version + 1);
    } else {
        RemoveRecord(id);
        Removed(caller, id);
    }
    Audit(caller, family.deleteService, id, before);
}

void RecordService::Verify(const ServiceRequest& request, const Caller& caller) {
    const qint64 id = request.Int("id", 1, kMaxId);
    const RecordState state = Load(id);
    RequireOnBooks(caller, state, BookRight::Verify);
    StartChange(caller, state);
    if (state.state == State::InForce)
        Refuse(ServiceStatus::Refused, QStringLiteral("记录%1没有待复核的修改").arg(id));
    // Everyone who had a hand in the change is barred: if one user adds a record and a second
    // edits it while pending, a third must verify it.
    if (IsMaker(id, caller.userId))
        Refuse(ServiceStatus::Refused, QStringLiteral("不能复核自己提交的修改，请由其他用户复核"));
    const QString before = Snapshot(id);
    const std::string verified = ", l_fhr = ?3, d_fh = " + db.Now();
    switch (state.state) {
    case State::PendingNew:
        SetFlag(id, 0, verified.c_str(), caller.userId);
        break;
    case State::PendingModified: {
        // The base row must be deleted before the promotion. The update below selects by id alone
        // and would otherwise put both rows in slot 0.
        SqlStatement base = db.Prepare("DELETE FROM " + row + " WHERE l_id = ?1 AND l_slot = 0");
        base.Bind(1, id).Run();
        SqlStatement promote = db.Prepare("UPDATE " + row + " SET l_slot = 0, l_xgbz = 0," +
                                          " l_fhr = ?2, d_fh = " + db.Now() + " WHERE l_id = ?1");
        promote.Bind(1, id).Bind(2, caller.userId).Run();
        break;
    }
    case State::PendingDeletion:
        RemoveRecord(id);
        break;
    case State::InForce:
        break;
    }
    // The maker list covers one pending change only; left in place, it would bar these users from
    // verifying the next one.
    ClearMakers(id);
    Audit(caller, family.verifyService, id, before);
    if (state.state == State::PendingDeletion)
        Removed(caller, id);
    else
        Changed(caller, id, state.version + 1);
}

void RecordService::Undo(const ServiceRequest& request, const Caller& caller) {
    const qint64 id = request.Int("id", 1, kMaxId);
    const RecordState state = Load(id);
    RequireOnBooks(caller, state, BookRight::Edit);
    StartChange(caller, state);
    if (state.state == State::InForce)
        Refuse(ServiceStatus::Refused, QStringLiteral("记录%1没有待撤销的修改").arg(id));
    // Withdrawing one's own change is the maker's; dropping another's is the checker's.
    if (!IsMaker(id, caller.userId))
        RequireOnBooks(caller, state, BookRight::Verify);
    const QString before = Snapshot(id);
    switch (state.state) {
    case State::InForce:
        break;
    // A new record was never in force, so undoing it removes the whole record, including later
    // edits made while it was pending.
    case State::PendingNew:
        RemoveRecord(id);
        break;
    // The base row was not touched by the pending edit, so dropping slot 1 is enough to return to
    // the values in force.
    case State::PendingModified:
        RemoveChangedRow(id);
        break;
    case State::PendingDeletion:
        SetFlag(id, 0, ", l_deluser = NULL", caller.userId);
        break;
    }
    ClearMakers(id);
    Audit(caller, family.undoService, id, before);
    if (state.state == State::PendingNew)
        Removed(caller, id);
    else
        Changed(caller, id, state.version + 1);
}

int RecordService::CountPending(int lb, const QList<int>& books, const QString& begin,
                                const QString& end) {
    // Counts records, not rows. A pending modification is found by the book and date of its
    // changed row, which may differ from those in force.
    SqlStatement query =
        db.Prepare("SELECT COUNT(DISTINCT r.l_id) FROM " + RowsOfPeriod() + " AND v.l_xgbz > 0");
    // RowsOfPeriod was called without oneBook, so the books go in as a JSON list even if there is
    // just one.
    query.Bind(1, lb).Bind(2, begin).Bind(3, end).Bind(4, QString::fromStdString(BooksJson(books)));
    query.Step();
    return int(query.Int(0));
}

// Marks records whose base row is in force and has no modification waiting; pending additions and
// deletions are left out by their flags. The version is not raised, so a desk that has a record
// open can still save it. The result is the number of records marked.
int RecordService::MarkAdjusted(int lb, const QList<int>& books, const QString& begin,
                                const QString& end) {
    SqlStatement update =
        db.Prepare("UPDATE " + record + " SET l_tzbz = 1, d_tzsj = " + db.Now() +
                   " WHERE l_id IN (SELECT r.l_id FROM " + RowsOfPeriod() +
                   " AND v.l_slot = 0 AND v.l_xgbz = 0 AND NOT EXISTS (SELECT 1 FROM " + row +
                   " w WHERE w.l_id = v.l_id AND w.l_slot = 1))");
    update.Bind(1, lb).Bind(2, begin).Bind(3, end).Bind(4,
                                                        QString::fromStdString(BooksJson(books)));
    update.Run();
    return db.Changes();
}
