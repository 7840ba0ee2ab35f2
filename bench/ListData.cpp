/*
 * Generates a reproducible list of records and hands it out in three forms: recordset text, the
 * UTF-8 bytes of that text and a loaded data set. Each form is made from the one before it on
 * first request and kept in a static map by row count, so a workload should ask for it before its
 * timed loop. The callers share these objects, and a change to a loaded data set is seen by every
 * later user of that size.
 */
#include "bench/ListData.h"

#include "platform/hostlib/XmlToRecordSet.h"
#include "tests/support/Recordset.h"

#include <QDate>

#include <map>
#include <random>
#include <stdexcept>

namespace ListData {
namespace {

// Record lists its values by position, so its order and count must match these 21 columns. Entries
// without a type are the text columns.
const QList<Recordset::Column> kColumns = {
    {"l_id", "int"},
    {"l_ztbh", "int"},
    {"vc_jjdm"},
    {"d_rq", "dateTime"},
    {"d_qrrq", "dateTime"},
    {"l_sgsl", "r8"},
    {"en_sgje", "r8"},
    {"vc_jgmc"},
    {"vc_syr"},
    {"en_hksxf", "r8"},
    {"l_syrlb", "int"},
    {"vc_fejb"},
    {"l_qc", "int"},
    {"en_lxfy", "r8"},
    {"en_sglx_bgh", "r8"},
    {"en_lxczfs", "int"},
    {"l_sjly"},
    {"l_zclx", "int"},
    {"L_XGBZ", "int"},
    {"VC_MAKER"},
    {"VC_FHR"},
};

const QStringList kAgents = {"工商银行", "建设银行", "招商银行", "中信证券",
                             "平安银行", "兴业银行", "华泰证券", "交通银行"};
const QStringList kSurnames = {"张", "王", "李", "赵", "陈", "刘", "杨", "黄", "周", "吴"};
const QStringList kGroups = {"一组", "二组", "三组", "四组"};
const QStringList kLevels = {"A", "B", "C", ""};

// Draws whole cents, so the text has exactly two decimals: 12345 becomes "123.45".
QString Money(std::mt19937& random, int maxCents) {
    const int cents = std::uniform_int_distribution<int>(0, maxCents)(random);
    return QString::number(cents / 100.0, 'f', 2);
}

QVariantList Record(int serial, std::mt19937& random) {
    const auto pick = [&random](const QStringList& list) {
        return list[std::uniform_int_distribution<int>(0, int(list.size()) - 1)(random)];
    };
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const QDate sold = QDate(2024, 1, 1).addDays(between(0, 720));
    const int flag = between(0, 9) < 8 ? 0 : between(1, 3); // one in five awaits verification
    const int maker = between(1, 12);
    // A braced list is evaluated from left to right, so the draws happen in column order; moving
    // an entry changes the values of all that follow. A verified record (flag 0) gets a verifier
    // other than its maker: maker 3 gives 4, maker 12 wraps round to 1. The others get a null.
    return {
        serial,
        between(1, 20),
        QString("F%1").arg(between(1, 200), 4, 10, QChar('0')),
        sold,
        sold.addDays(between(0, 3)),
        QString::number(between(1000, 5000000)) + ".00",
        Money(random, 1000000000),
        pick(kAgents),
        pick(kSurnames) + QString::number(between(1, 99999)),
        Money(random, 5000),
        between(1, 3),
        pick(kLevels),
        between(1, 12),
        Money(random, 100000),
        Money(random, 100000),
        between(0, 3),
        pick(kGroups),
        between(0, 1),
        flag,
        QString::number(maker),
        flag == 0 ? QVariant(QString::number(maker % 12 + 1)) : QVariant(),
    };
}

QString Generate(int rows) {
    // One generator runs through all rows from a fixed seed, so a shorter list is the beginning of
    // a longer one.
    std::mt19937 random(20250101u);
    Recordset recordset(kColumns);
    for (int i = 0; i < rows; ++i)
        recordset.Row(Record(i + 1, random));
    return recordset.Xml();
}

} // namespace

const QString& Xml(int rows) {
    static std::map<int, QString> made;
    // References into a std::map stay valid when other sizes are added, so callers may keep the
    // result.
    QString& xml = made[rows];
    if (xml.isEmpty())
        xml = Generate(rows);
    return xml;
}

const QByteArray& Utf8(int rows) {
    static std::map<int, QByteArray> made;
    QByteArray& utf8 = made[rows];
    if (utf8.isEmpty())
        utf8 = Xml(rows).toUtf8();
    return utf8;
}

DataSetPtr Loaded(int rows) {
    static std::map<int, DataSetPtr> made;
    DataSetPtr& data = made[rows];
    if (!data) {
        QString error;
        // A list that doesn't load ends the run with the reader's message, instead of letting
        // cases measure nothing.
        if (!XmlToRecordSet(Xml(rows), data, &error))
            throw std::runtime_error(error.toStdString());
    }
    return data;
}

int Field(const DataSet& data, const char* name) {
    // A negative index becomes an exception here, so callers use the result without a check.
    const int field = data.FieldIndex(QString::fromLatin1(name));
    if (field < 0)
        throw std::logic_error(std::string("no field ") + name);
    return field;
}

} // namespace ListData
