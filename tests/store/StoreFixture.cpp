/*
 * Gives each store test a database of its own and the helpers that drive it. SetUp gets a location
 * from NewTestDatabase, fills it with the same books and users on either engine, and leaves an
 * open store; TearDown closes the connections before it drops the database. Requests start as
 * attribute lists, are adjusted by With, turned into XML by Document and sent through Call, and
 * Rows and Cell turn the answers back into comparable text. Direct SQL takes two ways: Row and
 * Scalar read through the store's connection, while Exec, FailWrites and Downgrade go through the
 * owner's.
 */
#include "tests/store/StoreFixture.h"

#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/ValueText.h"

#include <QFile>
#include <QStandardPaths>

#include <stdexcept>

#include <unistd.h>

namespace {

// The ampersand must go first: "a<b" becomes "a&lt;b", and replacing "&" afterwards would spoil
// that to "a&amp;lt;b".
QString Escape(QString text) {
    text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
    return text;
}

// Holds the ids Fill receives from the store. The folder goes when the object is destroyed, so a
// template file must not outlive its Template.
struct Template {
    QTemporaryDir dir;
    QString path;
    int maker = 0, checker = 0, viewer = 0, admin = 0, group1 = 0;
};

// The rights are a sum of bits: 1 add, 2 edit, 4 delete, 8 verify. The maker thus gets 7 and the
// checker 10 on both books. The viewer's 0 on book 1 still records that book for the user, and the
// administrator gets no rights entries at all.
void Fill(Store& store, Template* t) {
    store.AddBook(1, "一号账套", BookType::Fund);
    store.AddBook(2, "二号账套", BookType::Management);
    store.AddFund(1, "F1", "一号基金");
    store.AddFund(1, "F1B", "一号乙基金");
    store.AddFund(2, "F2", "二号基金");
    t->group1 = store.AddTrustGroup(1, "一组");
    store.AddSalesAgent("001", "工商银行");
    store.AddCounterparty("P1", "张三", CounterpartyKind::Beneficiary);
    store.AddCounterparty("P2", "李四", CounterpartyKind::Beneficiary);
    t->maker = store.AddUser("maker", "张经办", "m-pass", false);
    t->checker = store.AddUser("checker", "李复核", "c-pass", false);
    t->viewer = store.AddUser("viewer", "赵查看", "v-pass", false);
    t->admin = store.AddUser("admin", "王管理", "a-pass", true);
    for (const int book : {1, 2}) {
        store.SetRights(t->maker, book, 1 | 2 | 4);
        store.SetRights(t->checker, book, 2 | 8);
    }
    store.SetRights(t->viewer, 1, 0);
}

// Users and reference data cost a key derivation each; build them once and copy the file.
const Template& BuiltTemplate() {
    // The lambda runs on the first call only. Its Store is a local, so the database is closed
    // before the path is handed out and the file copied.
    static Template* built = [] {
        auto* t = new Template;
        t->path = t->dir.filePath("template.db");
        Store store(StoreFixtureBase::Options(t->path));
        Fill(store, t);
        return t;
    }();
    return *built;
}

// The URI of the running test cluster's superuser: RIVIRU_TEST_PG names the state folder
// scripts/pg-test-cluster.sh wrote.
QString ServerBase() {
    const QString state = qEnvironmentVariable("RIVIRU_TEST_PG");
    QFile file(state + "/uri");
    // An unset variable leaves the file name "/uri", so the empty state is tested before anything
    // is opened.
    if (state.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the PostgreSQL test cluster is not running: no " +
                                 file.fileName().toStdString() +
                                 " (ctest starts it with scripts/pg-test-cluster.sh)");
    // Trimming drops a line end from the file, which would otherwise land in the middle of the
    // locations built from this text.
    return QString::fromUtf8(file.readAll()).trimmed();
}

// The cluster's URI for another of its roles (the script makes them).
QString AsRole(const QString& base, const char* role) {
    return "postgresql://" + QLatin1String(role) + base.mid(base.indexOf('@'));
}

// Connects to the "postgres" database, since PostgreSQL cannot drop the database a session is
// connected to. The base must therefore end without a database name.
std::unique_ptr<SqlDb> ServerAdmin(const QString& base) {
    return OpenSqlDb(base + "/postgres", 30000);
}

} // namespace

QString Document(const QString& root, const Attributes& attributes) {
    QString xml = "<" + root;
    // The two-argument arg() fills both places in one pass, so a "%2" inside a name or value stays
    // as it is. Names are written unescaped and must be valid XML names.
    for (const auto& [name, value] : attributes)
        xml += QString(" %1=\"%2\"").arg(name, Escape(value));
    return xml + "/>";
}

// Works on its own copy of the list. {a=1, b=2} with {b=3, c=4} gives {a=1, b=3, c=4}. Names are
// compared with case, and when a name comes twice in the changes the later value wins.
Attributes With(Attributes base, const Attributes& changes) {
    for (const auto& change : changes) {
        bool found = false;
        for (auto& attribute : base)
            if (attribute.first == change.first) {
                attribute.second = change.second;
                found = true;
            }
        if (!found)
            base.append(change);
    }
    return base;
}

// A group of 0 sends l_sjly empty, not as "0". The two dates differ, as do sgsl and sgje, so a
// test can tell when an answer swaps them.
Attributes TaFields(int lb, int book, const QString& fund, int group) {
    Attributes fields = {{"lb", QString::number(lb)},
                         {"ztbh", QString::number(book)},
                         {"jjdm", fund},
                         {"rq", "20250102"},
                         {"qrrq", "20250103"},
                         {"sgsl", "1000"},
                         {"sgje", "1000.5"},
                         {"jgdm", "001"},
                         {"jgmc", "工商银行"},
                         {"syr", "P1"},
                         {"l_clbz", "1"},
                         {"lxfy", "3.25"},
                         {"syrlb", "2"},
                         {"vc_fejb", "A"},
                         {"fhzt", "1"},
                         {"l_qc", "7"},
                         {"clrq", "20250103"},
                         {"en_sglx_bgh", "1.5"},
                         {"en_lxczfs", "2"},
                         {"l_sjly", group ? QString::number(group) : QString()},
                         {"hksxf", "12.5"}};
    for (const char* zero : {"shsl", "shje", "en_jgshf", "en_jjshf", "en_hdsgf", "en_yjtcje",
                             "en_zhfsr", "en_bcf", "l_qbbz", "en_fxzbj", "en_shsy", "l_fhbjsyfp"})
        fields.append(std::pair<QString, QString>(zero, "0"));
    fields.append(std::pair<QString, QString>("l_zclx", "1"));
    // Type 9 names a second beneficiary and class, which brings its request to 36 attributes.
    if (lb == 9)
        fields << std::pair<QString, QString>("syr2", "P2")
               << std::pair<QString, QString>("vc_fejb2", "B");
    return fields;
}

// Where names are shared with TaFields, syrlb and l_qc carry other values (3 and 2 against 2 and
// 7), so expected values depend on the kind of record.
Attributes CashFields(int lb, int book, const QString& fund) {
    return {{"lb", QString::number(lb)},
            {"ztbh", QString::number(book)},
            {"jjdm", fund},
            {"rq", "20250102"},
            {"qrrq", "20250103"},
            {"en_je", "2500.75"},
            {"syr", "P1"},
            {"syrlb", "3"},
            {"l_blbz", "1"},
            {"l_fktkbz", "0"},
            {"fhzt", "1"},
            {"l_qc", "2"},
            {"en_hksxf", "8.25"},
            {"l_fhbjsyfp", "1"},
            {"vc_zh", "0"}};
}

QString ListDocument(const QString& books, const QString& begin, const QString& end, int lb) {
    return Document("param", {{"ztbh", books},
                              {"begindate", begin},
                              {"enddate", end},
                              {"fhzt", "1"},
                              {"lb", QString::number(lb)}});
}

// Uses EXPECT because gtest's ASSERT macros cannot leave a function that returns a value. After a
// failure the caller may still get an empty data set, never a null pointer, and can go on safely
// dereferencing it.
DataSetPtr Rows(const HostServices::ServiceAnswer& answer) {
    EXPECT_GE(answer.status, 0) << answer.error;
    DataSetPtr data;
    QString error;
    EXPECT_TRUE(XmlToRecordSet(answer.result, data, &error)) << error << "\n"
                                                             << answer.result.toStdString();
    return data ? data : std::make_shared<DataSet>();
}

QStringList Columns(const DataSet& data) {
    QStringList names;
    for (int i = 0; i < data.FieldCount(); ++i)
        names.append(data.FieldName(i));
    return names;
}

// The order of the checks matters: the column must exist before its cell is asked for Null, and a
// Null date must be caught before it is formatted as a number. A missing column gives a marker
// text, so the comparison fails with the column's name in the message.
QString Cell(const DataSet& data, int row, const QString& column) {
    const int field = data.FieldIndex(column);
    if (field < 0)
        return "<no column " + column + ">";
    if (data.IsNull(row, field))
        return "<null>";
    if (data.FieldTypeOf(field) == FieldType::DateTime)
        return qnDateToStr(data.FloatValue(row, field));
    return data.TextValue(row, field);
}

// The template and its copies are opened with the same installation key because both take their
// options from here.
StoreOptions StoreFixtureBase::Options(const QString& path) {
    StoreOptions options;
    options.path = path;
    options.installationKey = kKey;
    return options;
}

const std::vector<SqlEngine>& StoreEngines() {
    static const std::vector<SqlEngine> engines = {SqlEngine::Sqlite, SqlEngine::Postgres};
    return engines;
}

// Becomes part of a gtest name, which may hold only letters, digits and underscores.
std::string EngineName(SqlEngine engine) {
    return engine == SqlEngine::Sqlite ? "Sqlite" : "Postgres";
}

TestDatabase NewTestDatabase(SqlEngine engine, const QString& sqliteLocation) {
    // Nothing is created here for SQLite; the file appears when SetUp copies the template to this
    // place.
    if (engine == SqlEngine::Sqlite)
        return {sqliteLocation, sqliteLocation};
    const QString base = ServerBase();
    // The process id keeps test programs running side by side on one cluster apart, and the serial
    // keeps the tests of one program apart: t4711_1, t4711_2. Such names need no quoting in SQL.
    static int serial = 0;
    const QString name = QString("t%1_%2").arg(getpid()).arg(++serial);
    ServerAdmin(base)->Exec("CREATE DATABASE " + name.toStdString() + " OWNER ta_owner");
    return {AsRole(base, "ta_desk") + "/" + name, AsRole(base, "ta_owner") + "/" + name};
}

void DropTestDatabase(const QString& location) {
    if (!IsServerLocation(location))
        return;
    const QString base = ServerBase();
    // The desk's and the owner's locations end in the same database name, so either can be passed.
    const QString name = location.mid(location.lastIndexOf('/') + 1);
    // FORCE ends sessions still connected to the database, which would otherwise make PostgreSQL
    // refuse the drop.
    ServerAdmin(base)->Exec("DROP DATABASE IF EXISTS " + name.toStdString() + " WITH (FORCE)");
}

void StoreFixtureBase::SetUp() {
    ASSERT_TRUE(dir.isValid());
    try {
        // The locations are stored before any store is opened, so TearDown can still drop the
        // database when a later step throws.
        const TestDatabase made = NewTestDatabase(TestEngine(), dir.filePath("store.db"));
        path = made.desk;
        ownerPath = made.owner;
        Template built;
        const Template* t = &built;
        if (TestEngine() == SqlEngine::Postgres) {
            Store(Options(ownerPath)); // the owner makes the schema
            store = std::make_unique<Store>(Options(path));
            // Runs through the desk's connection, so the reference data is written with a desk's
            // rights, not the owner's.
            Fill(*store, &built);
        } else {
            t = &BuiltTemplate();
            // The copy must be complete before the store opens the path. QFile::copy does not
            // overwrite, which suits the fresh folder of each test.
            ASSERT_TRUE(QFile::copy(t->path, path));
            store = std::make_unique<Store>(Options(path));
        }
        maker = t->maker;
        checker = t->checker;
        viewer = t->viewer;
        admin = t->admin;
        group1 = t->group1;
        store->SetParameter(0, "FHSZ_RIVIRUSFFH", "1");
    } catch (const std::exception& error) {
        FAIL() << error.what();
    }
}

// gtest calls this even after a fatal failure in SetUp, so either pointer may still be null here.
void StoreFixtureBase::TearDown() {
    owner.reset();
    store.reset();
    try {
        DropTestDatabase(path);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

// On the server the connection is opened at the first use and kept until TearDown. On SQLite the
// store must be open.
SqlDb& StoreFixtureBase::Owner() {
    if (TestEngine() == SqlEngine::Sqlite)
        return store->Database();
    if (!owner)
        owner = OpenSqlDb(ownerPath, 5000);
    return *owner;
}

HostServices::ServiceAnswer StoreFixtureBase::Call(const QString& service, const QString& xml,
                                                   int user) {
    return store->Call(service, xml, Session{user});
}

// The record goes to book 1 and fund F1 unless the changes say otherwise, as {{"ztbh", "2"},
// {"jjdm", "F2"}} does. A refusal is a non-fatal failure, and its status is still returned.
qint64 StoreFixtureBase::AddTa(int lb, int user, const Attributes& changes) {
    const auto answer =
        Call("RIViru_Add_XT", Document("Params", With(TaFields(lb, kBook1, "F1", group1), changes)),
             user);
    EXPECT_GT(answer.status, 0) << answer.error;
    return answer.status;
}

qint64 StoreFixtureBase::AddCash(int lb, int user, const Attributes& changes) {
    const auto answer = Call("TTAZJLS_Add_XT",
                             Document("Params", With(CashFields(lb, kBook1, "F1"), changes)), user);
    EXPECT_GT(answer.status, 0) << answer.error;
    return answer.status;
}

HostServices::ServiceAnswer StoreFixtureBase::ById(const QString& service, qint64 id, int user) {
    return Call(service, Document("Params", {{"id", QString::number(id)}}), user);
}

// User 0 stands for the administrator, because a default argument cannot name the member admin.
DataSetPtr StoreFixtureBase::TaItem(qint64 id, int user) {
    return Rows(ById("RIViru_Item_XT", id, user ? user : admin));
}

int StoreFixtureBase::AuditCount() {
    return Scalar("SELECT COUNT(*) FROM audit").toInt();
}

std::map<qint64, std::vector<StoreFixtureBase::AuditRow>> StoreFixtureBase::AuditByRecord() {
    std::map<qint64, std::vector<AuditRow>> audit;
    // Ordering by l_id puts each record's rows oldest first. The filter leaves out the cash
    // services, whose names begin with TTAZJLS.
    SqlStatement rows =
        store->Database().Prepare("SELECT l_record, vc_service, vc_before, vc_after FROM audit"
                                  " WHERE vc_service LIKE 'RIViru%' ORDER BY l_id");
    while (rows.Step())
        audit[rows.Int(0)].push_back({rows.Text(1), rows.Text(2), rows.Text(3)});
    return audit;
}

QStringList StoreFixtureBase::Row(const std::string& sql, const QList<SqlValue>& values) {
    SqlStatement query = store->Database().Prepare(sql);
    // Parameters count from 1, columns from 0. Further rows are ignored, so a query that can match
    // several needs an ORDER BY.
    for (int i = 0; i < values.size(); ++i)
        query.Bind(i + 1, values[i]);
    QStringList cells;
    if (query.Step())
        for (int column = 0; column < query.ColumnCount(); ++column)
            cells.append(query.IsNull(column) ? "<null>" : query.Text(column));
    return cells;
}

QString StoreFixtureBase::Scalar(const std::string& sql, const QList<SqlValue>& values) {
    const QStringList cells = Row(sql, values);
    return cells.isEmpty() ? "<absent>" : cells.first();
}

// The trigger's name depends on the operation alone, so a database can hold one broken INSERT, one
// UPDATE and one DELETE. It fires per row: a statement that touches no row meeting the condition
// still succeeds.
QString StoreFixtureBase::FailWrites(const std::string& operation, const std::string& table,
                                     const std::string& condition) {
    const std::string name = "broken_" + operation;
    if (TestEngine() == SqlEngine::Sqlite)
        return Exec("CREATE TRIGGER " + name + " BEFORE " + operation + " ON " + table + " WHEN " +
                    condition + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // PostgreSQL triggers call a function, so that is created first. FOR EACH ROW is needed for
    // the condition to see NEW and OLD.
    return Exec("CREATE FUNCTION " + name +
                "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'disk full';"
                " END $$; CREATE TRIGGER " +
                name + " BEFORE " + operation + " ON " + table + " FOR EACH ROW WHEN (" +
                condition + ") EXECUTE FUNCTION " + name + "()");
}

QString StoreFixtureBase::Exec(const std::string& sql) {
    try {
        Owner().Exec(sql);
        return "ok";
    } catch (const SqlError& error) {
        return QString::fromUtf8(error.what());
    }
}

std::vector<std::string> StoreFixtureBase::QueryPlan(const std::string& sql) {
    std::vector<std::string> lines;
    if (TestEngine() == SqlEngine::Sqlite) {
        // SQLite puts the readable step in the fourth column; PostgreSQL answers a single text
        // column.
        SqlStatement plan = store->Database().Prepare("EXPLAIN QUERY PLAN " + sql);
        while (plan.Step())
            lines.emplace_back(plan.Utf8(3));
        return lines;
    }
    // SET LOCAL lasts until its transaction ends, so the planner setting needs this transaction
    // and does not reach later queries.
    SqlTransaction planning(store->Database(), SqlTransaction::Read);
    store->Database().Exec("SET LOCAL enable_seqscan = off");
    SqlStatement plan = store->Database().Prepare("EXPLAIN " + sql);
    while (plan.Step())
        lines.emplace_back(plan.Utf8(0));
    return lines;
}

// Each block undoes what a later schema added, so they add up: version 4 loses just the audit
// index, while version 2 also loses the maker tables and the l_version columns but keeps
// install_key_check.
void StoreFixtureBase::Downgrade(int version) {
    std::string sql;
    if (version < 5)
        sql += "DROP INDEX audit_record;";
    if (version < 3)
        sql += "DROP TABLE ta_record_maker; DROP TABLE cash_record_maker;"
               " ALTER TABLE ta_record DROP COLUMN l_version;"
               " ALTER TABLE cash_record DROP COLUMN l_version;";
    if (version < 2)
        sql += "DROP TABLE install_key_check;";
    // Older builds gave the desks no rights of their own on the server.
    if (version < 4 && TestEngine() == SqlEngine::Postgres)
        sql += "REVOKE ALL ON ALL TABLES IN SCHEMA public FROM riviru_desk;";
    // The version number is set last, so a failed statement ends here with the old number in
    // place.
    ASSERT_EQ(Exec(sql), "ok");
    Owner().SetSchemaVersion(version);
}
