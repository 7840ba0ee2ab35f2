/*
 * Answers seven record services from one in-memory map, so a test can add, edit, verify or undo
 * and then read back the changed state. Requests are parsed into name and value pairs; the writing
 * services change a record's fields, pending change and flag, and the two reading services turn
 * these into rows. Refusals carry status -1 and a message. The rows depend on kItemColumns and
 * RowOf staying in step.
 */
#include "tests/business/FakeTAStore.h"

namespace {
using Answer = HostServices::ServiceAnswer;

// A name given twice keeps its last value, because insert replaces the earlier one.
FakeTAStore::Fields FieldsOf(const QString& params) {
    FakeTAStore::Fields fields;
    for (const auto& [name, value] : AttributesOf(params))
        fields.insert(name, value);
    return fields;
}

// A missing or non-numeric id becomes 0, which Add never hands out because nextId starts at 1.
int IdOf(const QString& params) {
    return FieldsOf(params).value("id").toInt();
}

// Text that is not a valid yyyyMMdd date gives a null variant, so an unset date stays empty in the
// row.
QVariant Day(const QString& text) {
    const QDate date = QDate::fromString(text, "yyyyMMdd");
    return date.isValid() ? QVariant(date) : QVariant();
}

// The status doubles as the result: Add returns the new record's id through it, the other writers
// 0.
Answer Ok(int status = 0) {
    return Answer{status, Rows({}, {}).toUtf8(), QString()};
}

Answer Refused(const QString& error) {
    return Answer{-1, QByteArray(), error};
}

// Item and list columns, from the attributes that made the record.
const QList<QPair<QString, QString>> kItemColumns{
    {"l_id", "int"},        {"l_ztbh", "int"},     {"VC_JJDM", "string"}, {"D_RQ", "dateTime"},
    {"D_QRRQ", "dateTime"}, {"L_SGSL", "r8"},      {"EN_SGJE", "r8"},     {"EN_HKSXF", "r8"},
    {"en_lxfy", "r8"},      {"en_sglx_bgh", "r8"}, {"en_lxczfs", "int"},  {"VC_JGdm", "string"},
    {"vc_syrbh", "string"}, {"L_SYRLB", "int"},    {"vc_fejb", "string"}, {"l_qc", "int"},
    {"l_sjly", "int"},      {"l_zclx", "int"},     {"l_xgbz", "int"},     {"VC_MAKER", "string"},
    {"VC_FHR", "string"}};

// The values must stand in the order of kItemColumns, since nothing but position ties a value to
// its column. Attributes the request did not carry come out as 0, an empty text or a null date.
QVariantList RowOf(int id, const FakeTAStore::Fields& f, int flag, const FakeTAStore::Record& r) {
    return {id,
            f.value("ztbh").toInt(),
            f.value("jjdm"),
            Day(f.value("rq")),
            Day(f.value("qrrq")),
            f.value("sgsl").toDouble(),
            f.value("sgje").toDouble(),
            f.value("hksxf").toDouble(),
            f.value("lxfy").toDouble(),
            f.value("en_sglx_bgh").toDouble(),
            f.value("en_lxczfs").toInt(),
            f.value("jgdm"),
            f.value("syr"),
            f.value("syrlb").toInt(),
            f.value("vc_fejb"),
            f.value("l_qc").toInt(),
            f.value("l_sjly").toInt(),
            f.value("l_zclx").toInt(),
            flag,
            r.maker,
            r.verifier};
}
} // namespace

// The handlers capture this and are not removed here, so the store must outlive the last service
// call made through the host.
FakeTAStore::FakeTAStore(TAHost& host) : host(host) {
    host.handlers["RIViru_INFO_XT"] = [this](const QString& p) { return List(p); };
    host.handlers["RIViru_Item_XT"] = [this](const QString& p) { return Item(p); };
    host.handlers["RIViru_Add_XT"] = [this](const QString& p) { return Add(p); };
    host.handlers["RIViru_Edit_XT"] = [this](const QString& p) { return Edit(p); };
    host.handlers["RIViru_Verify_XT"] = [this](const QString& p) { return Verify(p); };
    host.handlers["RIViru_Del_Info_XT"] = [this](const QString& p) { return Delete(p); };
    host.handlers["RIViru_Undo_XT"] = [this](const QString& p) { return Undo(p); };
}

Answer FakeTAStore::List(const QString& params) const {
    const QString lb = FieldsOf(params).value("lb");
    QList<QVariantList> rows;
    // The map runs in ascending id order, so rows come in the order they were added. A pending
    // change is what the list shows, while the filter reads the base fields.
    for (auto r = records.cbegin(); r != records.cend(); ++r)
        if (r->fields.value("lb") == lb)
            rows.append(RowOf(r.key(), r->pending.value_or(r->fields), r->flag, *r));
    return Answer{0, Rows(kItemColumns, rows).toUtf8(), QString()};
}

Answer FakeTAStore::Item(const QString& params) const {
    const int id = IdOf(params);
    QList<QVariantList> rows;
    if (const auto r = records.constFind(id); r != records.cend()) {
        // After a checked edit this gives two rows, the changed one with flag 2 and then the base
        // one with flag 0. Without a pending change there is one row with the record's own flag,
        // and an unknown id gives an empty recordset with status 0.
        if (r->pending)
            rows.append(RowOf(id, *r->pending, r->flag, *r));
        rows.append(RowOf(id, r->fields, r->pending ? 0 : r->flag, *r));
    }
    return Answer{0, Rows(kItemColumns, rows).toUtf8(), QString()};
}

Answer FakeTAStore::Add(const QString& params) {
    Record record;
    record.fields = FieldsOf(params);
    record.flag = record.fields.value("fhzt") == "1" ? 1 : 0;
    record.maker = User();
    records.insert(nextId, record);
    // The postfix step returns the id just stored under and only then moves on, so the first
    // record gets 1.
    return Ok(nextId++);
}

Answer FakeTAStore::Edit(const QString& params) {
    const Fields fields = FieldsOf(params);
    const auto r = records.find(fields.value("id").toInt());
    if (r == records.end())
        return Refused("记录不存在");
    if (r->flag == 3)
        return Refused("记录待删除");
    // The id is the map key, so it is dropped to keep the fields in the form Add stores. The
    // request replaces the whole set instead of merging into it.
    Fields changed = fields;
    changed.remove("id");
    // A record still pending as new has no verified base to preserve, so its fields are
    // overwritten and it stays at flag 1.
    if (fields.value("fhzt") != "1" || r->flag == 1) {
        r->fields = changed;
    } else {
        r->pending = changed;
        r->flag = 2;
    }
    r->maker = User();
    return Ok();
}

Answer FakeTAStore::Verify(const QString& params) {
    const auto r = records.find(IdOf(params));
    if (r == records.end() || r->flag == 0)
        return Refused("没有待复核的修改");
    if (r->maker == User())
        return Refused("不能复核自己的修改");
    if (r->flag == 3) {
        records.erase(r);
        return Ok();
    }
    // A pending new record has no separate change; its fields already hold the data, so clearing
    // the flag is enough.
    if (r->pending)
        r->fields = *r->pending;
    r->pending.reset();
    r->flag = 0;
    r->verifier = User();
    return Ok();
}

Answer FakeTAStore::Delete(const QString& params) {
    const Fields fields = FieldsOf(params);
    const auto r = records.find(fields.value("id").toInt());
    if (r == records.end())
        return Refused("记录不存在");
    if (fields.value("fhzt") != "1") {
        records.erase(r);
        return Ok();
    }
    r->flag = 3;
    r->maker = User();
    return Ok();
}

Answer FakeTAStore::Undo(const QString& params) {
    const auto r = records.find(IdOf(params));
    if (r == records.end() || r->flag == 0)
        return Refused("没有待撤销的修改");
    // An unverified new record has no earlier state to return to, so undoing it removes it.
    if (r->flag == 1) {
        records.erase(r);
        return Ok();
    }
    r->pending.reset();
    r->flag = 0;
    return Ok();
}
