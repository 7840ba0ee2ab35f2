/*
 * Fills an empty store from constant tables of users, books, agents, parties and calendar days.
 * Reference data goes in first, because the record requests need the user and trust group ids the
 * store hands back. Records are then made for each type and book by sending XML requests through
 * the store's services instead of writing rows. A running serial varies funds, agents, parties and
 * amounts, while the dates follow the current day.
 */
#include "hostapp/store/DemoData.h"

#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/RecordsetWriter.h"
#include "hostapp/store/Store.h"

#include <QDate>
#include <QHash>

#include <string>

namespace {

// Row order matters: kMaker, kChecker and kAdmin are indexes into it. The bits are those of
// BookRight: 7 is Add, Edit and Delete (1+2+4) without Verify, and 10 is Edit and Verify (2+8). A
// 0 is still passed to SetRights, unlike -1; the administrator's 15s are not, because
// AddReferenceData skips him.
constexpr DemoUser kUsers[] = {
    {"maker", "张经办", "maker-2024", false, {7, 7, 7}},
    {"checker", "李复核", "checker-2024", false, {10, 10, 0}},
    {"admin", "王管理", "admin-2024", true, {15, 15, 15}},
};

struct DemoBook {
    int id;
    const char* name;
    int type;
    const char* period;    // JJZCFEKMSFFQ: "0" hides the period
    const char* dateLabel; // TAQS_SFAGZRQS: "2" labels the sales date 定价日期
    const char* decimals;  // JCSZ_ZCFEXSWS
    const char* shares;    // PTSZ_SFJGHFJ
    const char* funds[2];
    const char* groups[2];
};

// DemoUser::rights is matched to these rows by position, and AddRecords treats ids 1 and 3
// specially. A missing second fund falls back to the first. Groups come as two or none, because
// Fields picks one by serial % 2.
constexpr DemoBook kBooks[] = {
    {1,
     "信托一号",
     BookType::Fund,
     "0",
     "1",
     "2",
     "0",
     {"TR0001", "TR0002"},
     {"优先级组", "劣后级组"}},
    {2, "信托二号", BookType::Fund, "1", "1", "4", "5", {"TR1001", nullptr}, {nullptr, nullptr}},
    {3,
     "资管三号",
     BookType::Management,
     "1",
     "2",
     "0",
     "3",
     {"ZG3001", "ZG3002"},
     {"一期", "二期"}},
};

constexpr const char* kAgents[][2] = {
    {"001", "工商银行"}, {"002", "招商银行"}, {"003", "直销中心"}};

// Fields reads this at serial % 4 and (serial + 1) % 4, so a record's two parties differ; a new
// row count must be carried over there.
constexpr const char* kParties[][2] = {
    {"SYR0001", "张三"}, {"SYR0002", "李四"}, {"SYR0003", "华信投资有限公司"}, {"SYR0004", "王五"}};

// Days the weekday rule gets wrong: holidays off, make-up weekend days on.
constexpr struct {
    int year, month, day;
    bool working;
} kCalendar[] = {
    {2025, 1, 1, false},  {2025, 1, 26, true},  {2025, 1, 28, false}, {2025, 1, 29, false},
    {2025, 1, 30, false}, {2025, 1, 31, false}, {2025, 2, 3, false},  {2025, 2, 4, false},
    {2025, 2, 8, true},   {2025, 4, 4, false},  {2025, 4, 27, true},  {2025, 5, 1, false},
    {2025, 5, 2, false},  {2025, 5, 5, false},  {2025, 6, 2, false},  {2025, 9, 28, true},
    {2025, 10, 1, false}, {2025, 10, 2, false}, {2025, 10, 3, false}, {2025, 10, 6, false},
    {2025, 10, 7, false}, {2025, 10, 8, false}, {2025, 10, 11, true}, {2026, 1, 1, false},
};

constexpr int kConversionLb = 34; // 份额转资本公积: one date for sale and confirmation

// What each type's dialog sends for the fields it does not show, as "name=value" joined by
// ",". A demo record holds the same, so that one opened and saved unchanged goes back as it
// was made.
#define TA_TAIL                                                                                    \
    "en_jgshf=0,en_jjshf=0,en_hdsgf=0,en_yjtcje=0,en_zhfsr=0,en_bcf=0,l_qbbz=0,en_fxzbj=0,"        \
    "en_shsy=0,l_fhbjsyfp=0"
// Ends in a comma, unlike TA_TAIL, because adjacent string literals are joined as they stand:
// TA_TAIL must come last in an entry.
#define NO_INSTITUTION "jgdm=,jgmc=,lxfy=0,en_sglx_bgh=0,en_lxczfs=0,l_zclx=0,hksxf=0,"
constexpr struct {
    const char* code;
    const char* fixed;
} kDialogFixed[] = {
    {"SG", "shsl=0,shje=0," TA_TAIL},
    {"SGBL", "shsl=0,shje=0," TA_TAIL},
    {"RG", "hksxf=0,shsl=0,shje=0," TA_TAIL},
    {"RGBL", "hksxf=0,shsl=0,shje=0," TA_TAIL},
    {"FHZT", "lxfy=0,en_sglx_bgh=0,en_lxczfs=2,l_zclx=0,hksxf=0,shsl=0,shje=0," TA_TAIL},
    {"FEZZBGJ", "sgsl=0,sgje=0,l_qc=1," NO_INSTITUTION TA_TAIL},
    {"SYQZR", "sgje=0,syrlb=1,shsl=0,shje=0," NO_INSTITUTION TA_TAIL},
    // Cash types: the transfer fee only where the dialog has it, the return-principal flag
    // likewise.
    {"RGKDZ", "l_fhbjsyfp=0"},
    {"SGKDZ", "l_fhbjsyfp=0"},
    {"SHKZF", "en_hksxf=0"},
    {"FHKZF", "en_hksxf=0"},
};
#undef TA_TAIL
#undef NO_INSTITUTION
// Every other cash type shows neither.
constexpr const char* kPlainCashFixed = "en_hksxf=0,l_fhbjsyfp=0";

// An entry found by type code replaces the family's default text as a whole; the two are not
// merged. So RGKDZ fixes l_fhbjsyfp alone and leaves en_hksxf to the values chosen in Fields.
// "jgdm=" gives a key with an empty value, which still counts as fixed.
QHash<QString, QString> DialogFixed(const FamilyDecl& family, const TypeDecl& type) {
    const char* fixed = &family == &CashFamily() ? kPlainCashFixed : "";
    for (const auto& entry : kDialogFixed)
        if (QByteArray(entry.code) == type.code)
            fixed = entry.fixed;
    QHash<QString, QString> values;
    for (const QString& pair : QString::fromLatin1(fixed).split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        values.insert(pair.left(equals), pair.mid(equals + 1));
    }
    return values;
}
constexpr int kMaker = 0;
constexpr int kChecker = 1;
constexpr int kAdmin = 2;

QString Escaped(const QString& value) {
    // AppendEscaped works on bytes, so the text goes through UTF-8 and back, and the length is in
    // bytes.
    const QByteArray utf8 = value.toUtf8();
    QByteArray out;
    AppendEscaped(out, utf8.constData(), std::size_t(utf8.size()));
    return QString::fromUtf8(out);
}

QString Document(const QList<std::pair<QString, QString>>& attributes) {
    QString xml = QStringLiteral("<Params");
    // Both strings go into one arg call, so a "%1" inside a value is not taken for a placeholder.
    // Values are escaped, names are not.
    for (const auto& [name, value] : attributes)
        xml += QStringLiteral(" %1=\"%2\"").arg(name, Escaped(value));
    return xml + QStringLiteral("/>");
}

class DemoFiller {
public:
    explicit DemoFiller(Store& store) : store(store) {}

    void Fill() {
        // Checked before the first write, so a store in use is left as it was.
        if (!store.Users().isEmpty())
            throw StoreError(QStringLiteral("演示数据只能填入空数据库"));
        AddReferenceData();
        AddParameters();
        // Rises by one per type and book, so neighbouring books of a type get different agents,
        // parties and amounts.
        int serial = 0;
        for (const FamilyDecl* family : Families())
            for (const TypeDecl& type : family->types)
                for (const DemoBook& book : kBooks)
                    AddRecords(*family, type, book, serial++);
    }

private:
    void AddReferenceData() {
        for (const DemoBook& book : kBooks) {
            store.AddBook(book.id, QString::fromUtf8(book.name), book.type);
            for (const char* fund : book.funds)
                if (fund)
                    store.AddFund(book.id, QLatin1String(fund),
                                  QString::fromUtf8(book.name) + QLatin1String(fund));
            for (const char* group : book.groups)
                if (group)
                    groups[book.id].append(store.AddTrustGroup(book.id, QString::fromUtf8(group)));
        }
        for (const DemoUser& user : kUsers) {
            users.append(store.AddUser(QLatin1String(user.login), QString::fromUtf8(user.name),
                                       QLatin1String(user.password), user.admin));
            for (int i = 0; i < 3; ++i)
                if (user.rights[i] >= 0 && !user.admin)
                    store.SetRights(users.last(), kBooks[i].id, user.rights[i]);
        }
        for (const auto& agent : kAgents)
            store.AddSalesAgent(QLatin1String(agent[0]), QString::fromUtf8(agent[1]));
        for (const auto& party : kParties)
            store.AddCounterparty(QLatin1String(party[0]), QString::fromUtf8(party[1]),
                                  CounterpartyKind::Beneficiary);
        for (const auto& day : kCalendar)
            store.SetCalendarDay(QDate(day.year, day.month, day.day), day.working);
    }

    void AddParameters() {
        // In ParameterStore both methods encrypt the value at rest; they differ in what a request
        // gets back. Book 0, used below, supplies books that have no value of their own.
        store.RegisterEncryptedParameter(QStringLiteral("JCSZ_ZCFEXSWS"), 2);
        store.RegisterEncryptedParameter(QStringLiteral("PTSZ_SFJGHFJ"), 1);
        store.SetParameter(0, QStringLiteral("FHSZ_RIVIRUSFFH"), QStringLiteral("1"));
        store.SetParameter(0, QStringLiteral("TAQS_SYLMXHSBZ"), QStringLiteral("0"));
        for (const DemoBook& book : kBooks) {
            store.SetParameter(book.id, QStringLiteral("JJZCFEKMSFFQ"), QLatin1String(book.period));
            store.SetParameter(book.id, QStringLiteral("TAQS_SFAGZRQS"),
                               QLatin1String(book.dateLabel));
            store.SetParameter(book.id, QStringLiteral("JCSZ_ZCFEXSWS"),
                               QLatin1String(book.decimals));
            store.SetParameter(book.id, QStringLiteral("PTSZ_SFJGHFJ"), QLatin1String(book.shares));
        }
    }

    // A request with every field the type sends, in declaration order, from the demo tables.
    QList<std::pair<QString, QString>> Fields(const FamilyDecl& family, const TypeDecl& type,
                                              const DemoBook& book, int serial, const QDate& day) {
        const QString date = day.toString(QStringLiteral("yyyyMMdd"));
        // Book 1 has "0" here, so its records get syrlb 1 and empty share classes; the other books
        // get syrlb 1 to 3 with classes A and B.
        const bool freeShares = QByteArray(book.shares) != "0";
        const auto& agent = kAgents[serial % 3];
        // Runs from 10000 to 70000: serial 9 gives 9 % 7 + 1 = 3, so 30000, and en_je becomes
        // "30000.5".
        const QString amount = QString::number(10000 * (serial % 7 + 1));
        // Covers the fields of both families, whether or not the type at hand sends them. "rq" is
        // the day before the confirmation date, except for the conversion type of the TA family.
        const QHash<QString, QString> chosen = {
            {QStringLiteral("ztbh"), QString::number(book.id)},
            {QStringLiteral("jjdm"),
             QLatin1String(book.funds[serial % 2] ? book.funds[serial % 2] : book.funds[0])},
            {QStringLiteral("rq"), type.lb == kConversionLb && &family == &TaFamily()
                                       ? date
                                       : day.addDays(-1).toString(QStringLiteral("yyyyMMdd"))},
            {QStringLiteral("qrrq"), date},
            {QStringLiteral("clrq"), date},
            {QStringLiteral("sgsl"), amount},
            {QStringLiteral("sgje"), amount},
            {QStringLiteral("shsl"), amount},
            {QStringLiteral("shje"), amount},
            {QStringLiteral("en_je"), amount + QLatin1String(".5")},
            {QStringLiteral("hksxf"), QStringLiteral("12.5")},
            {QStringLiteral("en_hksxf"), QStringLiteral("8.25")},
            {QStringLiteral("lxfy"), QStringLiteral("3.2")},
            {QStringLiteral("jgdm"), QLatin1String(agent[0])},
            {QStringLiteral("jgmc"), QString::fromUtf8(agent[1])},
            {QStringLiteral("syr"), QLatin1String(kParties[serial % 4][0])},
            {QStringLiteral("syr2"), QLatin1String(kParties[(serial + 1) % 4][0])},
            {QStringLiteral("syrlb"),
             freeShares ? QString::number(serial % 3 + 1) : QStringLiteral("1")},
            {QStringLiteral("vc_fejb"), freeShares ? QStringLiteral("A") : QString()},
            {QStringLiteral("vc_fejb2"), freeShares ? QStringLiteral("B") : QString()},
            {QStringLiteral("l_clbz"), QStringLiteral("1")},
            {QStringLiteral("l_qc"), QStringLiteral("1")},
            {QStringLiteral("l_sjly"),
             groups[book.id].isEmpty() ? QString() : QString::number(groups[book.id][serial % 2])},
            {QStringLiteral("l_fhbjsyfp"), QString::number(serial % 2)},
            {QStringLiteral("vc_zh"), QStringLiteral("0")},
        };
        const QHash<QString, QString> fixed = DialogFixed(family, type);
        QList<std::pair<QString, QString>> attributes{
            {QStringLiteral("lb"), QString::number(type.lb)}};
        for (const FieldDecl& field : family.fields) {
            if (!family.Sends(type, field))
                continue;
            const QString name = QLatin1String(field.attribute);
            // The dialog's fixed value wins over the chosen one, and a field in neither table gets
            // its declared minimum. For FEZZBGJ, sgsl is thus 0 and not the amount.
            const QString value = fixed.contains(name)
                                      ? fixed.value(name)
                                      : chosen.value(name, QString::number(field.min));
            attributes.append({name, value});
        }
        attributes.append({QStringLiteral("fhzt"), QStringLiteral("1")});
        return attributes;
    }

    // `user` is an index into `users`, not a store id. A negative status stops the filling with a
    // StoreError; any other is returned, and AddRecords uses an add's status as the new record's
    // id.
    qint64 Call(const char* service, const QList<std::pair<QString, QString>>& attributes,
                int user) {
        const HostServices::ServiceAnswer answer =
            store.Call(QLatin1String(service), Document(attributes), Session{users[user]});
        if (answer.status < 0)
            throw StoreError(QStringLiteral("演示数据写入失败（%1）：%2")
                                 .arg(QLatin1String(service), answer.error));
        return answer.status;
    }

    // Per type and book: one record verified, one with a pending modification, one pending
    // new; in book 1 also an older verified one and a pending deletion.
    void AddRecords(const FamilyDecl& family, const TypeDecl& type, const DemoBook& book,
                    int serial) {
        const QDate today = QDate::currentDate();
        // The checker has no Verify right on book 3, so the administrator verifies there.
        const int checker = book.id == 3 ? kAdmin : kChecker;
        const auto add = [&](int offset, const QDate& day) {
            return Call(family.addService, Fields(family, type, book, serial + offset, day),
                        kMaker);
        };
        const auto verify = [&](qint64 id) {
            Call(family.verifyService, {{QStringLiteral("id"), QString::number(id)}}, checker);
        };
        verify(add(0, today));
        const qint64 changed = add(1, today);
        verify(changed);
        // The edit takes its values from the next serial, so that it differs from the verified
        // record: with serial 0 the amount goes from 20000 to 30000 where the type does not fix
        // it. It is not verified and so stays pending.
        auto edit = Fields(family, type, book, serial + 2, today);
        edit.append({QStringLiteral("id"), QString::number(changed)});
        Call(family.editService, edit, kMaker);
        add(3, today);
        if (book.id != 1)
            return;
        verify(add(4, today.addDays(-10)));
        // Verified first, so that the deletion is requested on a record in force; the request
        // itself is left unverified.
        const qint64 deleted = add(5, today);
        verify(deleted);
        Call(family.deleteService,
             {{QStringLiteral("fhzt"), QStringLiteral("1")},
              {QStringLiteral("id"), QString::number(deleted)}},
             kMaker);
    }

    Store& store;
    // Store ids in the order of kUsers.
    QList<int> users;
    // Trust group ids by book id; book 2 has none.
    QHash<int, QList<int>> groups;
};

} // namespace

std::span<const DemoUser> DemoUsers() {
    return kUsers;
}

void FillDemoData(Store& store) {
    DemoFiller(store).Fill();
}
