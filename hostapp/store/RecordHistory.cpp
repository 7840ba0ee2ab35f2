/*
 * Answers with a record's change history as a recordset, built from the audit table's before and
 * after snapshots. ReadChanges loads the audit entries of the family's five services, BooksOf
 * gathers the books involved, and each book is checked against the caller before any row is built.
 * AppendChange then turns each entry into rows, which RowsCursor presents to RecordsetWriter as if
 * they came from a query.
 */
#include "hostapp/store/RecordHistory.h"

#include "hostapp/store/BookAccess.h"
#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/RecordsetWriter.h"
#include "hostapp/store/ServiceError.h"
#include "hostapp/store/ServiceRequest.h"
#include "hostapp/store/SqlDb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// The order must match kColumns and the `head` row in AppendChange, since all three are matched by
// position.
enum Column { Seq, Time, User, UserName, Action, Book, Field, Old, New, kColumnTotal };

const std::vector<OutColumn> kColumns = {
    {QStringLiteral("L_SEQ"), ColumnType::Int},     {QStringLiteral("D_TIME"), ColumnType::Text},
    {QStringLiteral("L_USER"), ColumnType::Int},    {QStringLiteral("VC_USER"), ColumnType::Text},
    {QStringLiteral("L_ACTION"), ColumnType::Int},  {QStringLiteral("L_ZTBH"), ColumnType::Int},
    {QStringLiteral("VC_FIELD"), ColumnType::Text}, {QStringLiteral("VC_OLD"), ColumnType::Text},
    {QStringLiteral("VC_NEW"), ColumnType::Text},
};

using Row = std::vector<SqlValue>;

// Rows built in memory, read by the recordset writer as it reads a statement.
class RowsCursor : public SqlCursor {
public:
    explicit RowsCursor(const std::vector<Row>& rows) : rows(rows) {}

    void Bind(int, const SqlValue&) override {}
    bool Step() override {
        if (++current >= int(rows.size()))
            return false;
        // Utf8 returns views, so the current row's texts are converted once and kept here until
        // the next Step. Cells that hold no text leave an empty string.
        texts.assign(kColumnTotal, std::string());
        for (int column = 0; column < kColumnTotal; ++column)
            if (const auto* text = std::get_if<QString>(&rows[current][column]))
                texts[column] = text->toStdString();
        return true;
    }
    bool IsNull(int column) const override {
        return std::holds_alternative<std::monostate>(rows[current][column]);
    }
    qint64 Int(int column) const override {
        const auto* value = std::get_if<qint64>(&rows[current][column]);
        return value ? *value : 0;
    }
    double Float(int column) const override { return double(Int(column)); }
    std::string_view Utf8(int column) const override { return texts[column]; }
    SqlValue Value(int column) const override { return rows[current][column]; }
    int ColumnCount() const override { return kColumnTotal; }
    QString ColumnName(int column) const override { return kColumns[column].name; }
    // Nothing to free: RecordHistory keeps the cursor on its own stack, so deleting it as a heap
    // cursor would be wrong.
    void Release() override {}

private:
    const std::vector<Row>& rows;
    std::vector<std::string> texts;
    int current = -1;
};

struct Change {
    qint64 seq = 0;
    QString time;
    qint64 user = 0;
    QString userName;
    int action = 0;
    QJsonArray before;
    QJsonArray after;
};

// The names are compared in this order and the first match wins; 0 means that none of the five
// fits.
int ActionOf(const FamilyDecl& family, const QString& service) {
    const std::pair<const char*, int> actions[] = {
        {family.addService, HistoryAction::Add},
        {family.editService, HistoryAction::Edit},
        {family.deleteService, HistoryAction::Delete},
        {family.verifyService, HistoryAction::Verify},
        {family.undoService, HistoryAction::Undo},
    };
    for (const auto& [name, action] : actions)
        if (service == QLatin1String(name))
            return action;
    return 0;
}

// A snapshot's rows with their column names in lower case, whatever the engine reported.
QJsonArray Rows(const QString& snapshot) {
    QJsonArray rows;
    // Text that is empty or is not a JSON array gives no rows, as for an entry that lacks one of
    // its snapshots.
    for (const QJsonValue row : QJsonDocument::fromJson(snapshot.toUtf8()).array()) {
        QJsonObject lower;
        const QJsonObject object = row.toObject();
        for (auto cell = object.begin(); cell != object.end(); ++cell)
            lower.insert(cell.key().toLower(), cell.value());
        rows.append(lower);
    }
    return rows;
}

// The record as it stood: the pending modification over the base row.
QJsonObject Latest(const QJsonArray& rows) {
    QJsonObject latest;
    qint64 slot = -1;
    for (const QJsonValue row : rows) {
        const QJsonObject object = row.toObject();
        if (object.value(QLatin1String("l_slot")).toInteger() > slot) {
            slot = object.value(QLatin1String("l_slot")).toInteger();
            latest = object;
        }
    }
    return latest;
}

SqlValue StoredText(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    // Fixed notation with the shortest digits that read back the same, so 1000000 shows as
    // "1000000" and not "1e+06". Null, missing and boolean values fall through to an empty cell.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return {};
}

SqlValue BookOf(const QJsonObject& row) {
    const QJsonValue book = row.value(QLatin1String("l_ztbh"));
    return book.isDouble() ? SqlValue{book.toInteger()} : SqlValue{};
}

// The audit's ascending ids give the order of the answer. The left join keeps entries whose user
// is no longer in the users table; the user's number then stands in for the name.
std::vector<Change> ReadChanges(SqlDb& db, const FamilyDecl& family, qint64 id) {
    SqlStatement query = db.Prepare(
        "SELECT a.l_id, CAST(a.d_time AS TEXT), a.l_user, u.vc_name, a.vc_service, a.vc_before,"
        " a.vc_after FROM audit a LEFT JOIN users u ON u.l_id = a.l_user WHERE a.l_record = ?1"
        " AND a.vc_service IN (?2, ?3, ?4, ?5, ?6) ORDER BY a.l_id");
    query.Bind(1, id);
    // ?1 is the record, so the five services take ?2 to ?6; a further service needs a further mark
    // in the query.
    int parameter = 2;
    for (const char* service : {family.addService, family.editService, family.deleteService,
                                family.verifyService, family.undoService})
        query.Bind(parameter++, QString::fromLatin1(service));
    std::vector<Change> changes;
    while (query.Step()) {
        Change change;
        change.seq = query.Int(0);
        // Both engines begin the time's text with "YYYY-MM-DD HH:MM:SS".
        change.time = query.Text(1).left(19);
        change.user = query.Int(2);
        change.userName = query.IsNull(3) ? QString::number(change.user) : query.Text(3);
        change.action = ActionOf(family, query.Text(4));
        change.before = Rows(query.Text(5));
        change.after = Rows(query.Text(6));
        changes.push_back(std::move(change));
    }
    return changes;
}

// Every book the record was kept in, by the audit and by its rows now.
QSet<qint64> BooksOf(SqlDb& db, const FamilyDecl& family, qint64 id,
                     const std::vector<Change>& changes) {
    QSet<qint64> books;
    for (const Change& change : changes)
        for (const QJsonArray* rows : {&change.before, &change.after})
            for (const QJsonValue row : *rows)
                if (const SqlValue book = BookOf(row.toObject()); std::get_if<qint64>(&book))
                    books.insert(std::get<qint64>(book));
    // The rows as they are now are asked too, as a record may exist without any audit entry.
    SqlStatement current =
        db.Prepare(std::string("SELECT l_ztbh FROM ") + family.rowTable + " WHERE l_id = ?1");
    current.Bind(1, id);
    while (current.Step())
        books.insert(current.Int(0));
    return books;
}

// An edit gives one row for each declared field that differs, all with the same L_SEQ: changing
// two fields gives two rows. Other actions give a single row with the field, old and new cells
// empty.
void AppendChange(std::vector<Row>& rows, const FamilyDecl& family, const Change& change) {
    const QJsonObject before = Latest(change.before);
    const QJsonObject after = Latest(change.after);
    // After a deletion there may be no later state, so the book is taken from the state before.
    const SqlValue book = after.isEmpty() ? BookOf(before) : BookOf(after);
    const Row head = {change.seq, change.time, change.user, change.userName, qint64(change.action),
                      book,       SqlValue{},  SqlValue{},  SqlValue{}};
    const std::size_t first = rows.size();
    if (change.action == HistoryAction::Edit) {
        for (const FieldDecl& field : family.fields) {
            const QLatin1String column(field.column);
            const QJsonValue old = before.value(column);
            const QJsonValue now = after.value(column);
            if (old == now)
                continue;
            Row row = head;
            row[Field] = QString(column);
            row[Old] = StoredText(old);
            row[New] = StoredText(now);
            rows.push_back(std::move(row));
        }
    }
    // An edit in which no declared field differs still gets its one row, so no entry vanishes from
    // the history.
    if (rows.size() == first)
        rows.push_back(head);
}

} // namespace

QByteArray RecordHistory(SqlDb& db, const FamilyDecl& family, const ServiceRequest& request,
                         const Caller& caller) {
    const qint64 id = request.Int("id", 1, std::numeric_limits<qint64>::max());
    const std::vector<Change> changes = ReadChanges(db, family, id);
    const QSet<qint64> books = BooksOf(db, family, id, changes);
    // No book from either the audit or the table means that the record was never seen under this
    // id.
    if (books.isEmpty())
        Refuse(ServiceStatus::NotFound, QStringLiteral("记录%1不存在").arg(id));
    // A QSet has no fixed order; sorting makes the checks run the same way each time, so a caller
    // lacking several books meets the same refusal.
    QList<qint64> ordered(books.begin(), books.end());
    std::sort(ordered.begin(), ordered.end());
    // Snapshots can show values from a book the record has since left, so the check covers former
    // books as well as the present one.
    for (const qint64 book : ordered)
        RequireVisible(db, caller, book);
    std::vector<Row> rows;
    for (const Change& change : changes)
        AppendChange(rows, family, change);
    // `rows` is complete by now and is declared before the cursor and the statement, so it is
    // destroyed after them.
    RowsCursor cursor(rows);
    SqlStatement statement(&cursor);
    RecordsetWriter writer(kColumns);
    writer.WriteRows(statement);
    return writer.Finish();
}
