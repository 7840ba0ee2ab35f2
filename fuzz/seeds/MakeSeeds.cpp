// Writes the seed corpora of the fuzz targets: the demo store's answers and the requests its
// services take (every business type), the module's layout strings, display formats, filters
// and encrypted parameters, sheets to import, and hostile inputs for each. From the repository
// root:
//   cmake --build build-fuzz --target make_seeds && build-fuzz/make_seeds fuzz/corpus
#include "fuzz/DemoStore.h"
#include "fuzz/StoreServices.h"
#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/Sm4Text.h"
#include "hostapp/store/SqlDb.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Root of everything Write stores. main sets it from the command line before the first seed
// function runs; until then it stands for the current directory.
QDir corpus;

// Files are named by a short tag and their content's hash, so writing twice changes nothing.
void Write(const char* target, const char* tag, const QByteArray& content) {
    const QString folder = corpus.filePath(QLatin1String(target));
    // Creates the target's folder with any missing parents and succeeds when it is already there,
    // so no seed function has to prepare folders.
    QDir().mkpath(folder);
    // Twelve hex digits of the hash, 48 bits, tell apart the many seeds that share one tag, such
    // as the "hostile" ones. Changing a seed's text gives a new file and leaves the old one lying
    // in the corpus.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex().left(12));
    QFile file(QDir(folder).filePath(QStringLiteral("%1-%2").arg(QLatin1String(tag), hash)));
    // A failed open or a short write is only reported; the remaining seeds are still written.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

// Puts the selector bytes some targets read ahead of their text. The store_call target, for one,
// takes a byte for the service, a byte for the user and the rest as the request, so the order of
// the choices must follow the order in which the target reads them.
QByteArray Prefixed(std::initializer_list<int> choices, const QByteArray& rest) {
    QByteArray bytes;
    // Only the low eight bits survive: 255 becomes the byte 0xFF, and 256 would become 0. Indexes
    // and lengths passed here therefore have to stay below 256.
    for (const int choice : choices)
        bytes.append(char(choice));
    return bytes + rest;
}

// The local date in eight digits. It becomes part of the list and add requests, so a run on
// another day gives those seeds other hashes and adds them as new files.
QString Today() {
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

// One plausible value for each kind of field, already in the form AddRequest can paste between
// double quotes.
QString ValueOf(const FieldDecl& field) {
    switch (field.kind) {
    case FieldKind::Book:
        return QStringLiteral("1");
    case FieldKind::Fund:
        return QStringLiteral("TR0001");
    case FieldKind::Date:
        return Today();
    case FieldKind::Number:
        return QStringLiteral("10000.5");
    case FieldKind::Int:
        // The field's own min, so that the value follows the declaration when that changes.
        return QString::number(field.min);
    case FieldKind::Text:
        // Escaped here because AddRequest does no escaping of its own; a bare quote would end the
        // attribute. A parser reads the value as 演示 & "引号".
        return QStringLiteral("演示 &amp; &quot;引号&quot;");
    case FieldKind::Agent:
        return QStringLiteral("001");
    case FieldKind::Party:
        return QStringLiteral("SYR0001");
    case FieldKind::Letter:
    // These two kinds share the empty text below: their attribute is still written, as name="".
    // Without a default label, a compiler that checks enum switches can point out a kind added
    // later.
    case FieldKind::TrustGroup:
        break;
    }
    return QString();
}

// The add request of a type as the module writes it: "lb", every field the type sends in
// declaration order, then the verification switch.
QString AddRequest(const FamilyDecl& family, const TypeDecl& type, const QString& extra = {}) {
    // The extra text goes in after fhzt and must bring its own leading blank: with id 7 the
    // request ends in fhzt="1" id="7"/>.
    QString xml = QStringLiteral("<Params lb=\"%1\"").arg(type.lb);
    for (const FieldDecl& field : family.fields)
        if (family.Sends(type, field))
            xml += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(field.attribute), ValueOf(field));
    return xml + QStringLiteral(" fhzt=\"1\"") + extra + QStringLiteral("/>");
}

// A service by name and the XML to send it. StoreSeeds turns the name into a position, so it must
// be spelled as StoreServiceNames spells it.
struct Request {
    QString service;
    QString xml;
};

// The first demo record of a type, so that edits name a record of their own type.
qint64 RecordOf(Store& store, const FamilyDecl& family, const TypeDecl& type) {
    // The table name cannot be a bound parameter, so it is joined in from the family's
    // declaration; the type's value is bound.
    SqlStatement query = store.Database().Prepare(std::string("SELECT min(l_id) FROM ") +
                                                  family.recordTable + " WHERE l_lb = ?1");
    query.Bind(1, type.lb);
    // min() over no rows still yields one row, holding NULL. The IsNull test catches that case and
    // id 1 is used in its place.
    return query.Step() && !query.IsNull(0) ? query.Int(0) : 1;
}

// Builds the whole list before any request is called: list, add and edit for every type, then
// item, verify, undo and delete for every family, then the services that belong to no family. The
// record ids for the edits thus come from the demo data as it stands before the first call.
std::vector<Request> Requests(Store& store) {
    std::vector<Request> requests;
    const auto add = [&requests](const char* service, const QString& xml) {
        requests.push_back({QLatin1String(service), xml});
    };
    for (const FamilyDecl* family : Families()) {
        for (const TypeDecl& type : family->types) {
            // Lists take a lower-case "param" root while the add request uses "Params"; RootIndex
            // later tells the spellings apart. Chaining the two arg calls works because the date
            // put in first is digits only and brings no new place marker.
            add(type.listService,
                QStringLiteral("<param ztbh=\"1,2,3\" begindate=\"20200101\" enddate=\"%1\" "
                               "fhzt=\"1\" lb=\"%2\"/>")
                    .arg(Today())
                    .arg(type.lb));
            add(family->addService, AddRequest(*family, type));
            // An edit is the add request of the same type plus an id, so it sends the same fields
            // with the same values.
            const QString id = QString::number(RecordOf(store, *family, type));
            add(family->editService,
                AddRequest(*family, type, QStringLiteral(" id=\"%1\"").arg(id)));
        }
        // The ids 3 and 1 are fixed and not looked up, unlike those of the edits. Delete is asked
        // for with fhzt 1 on record 3 and with fhzt 0 on record 1, to seed both values of the
        // switch.
        for (const char* service :
             {family->itemService, family->verifyService, family->undoService})
            add(service, QStringLiteral("<Params id=\"3\"/>"));
        add(family->deleteService, QStringLiteral("<Params fhzt=\"1\" id=\"3\"/>"));
        add(family->itemService, QStringLiteral("<Params id=\"1\" Action=\"View\"/>"));
        add(family->deleteService, QStringLiteral("<Params fhzt=\"0\" id=\"1\"/>"));
    }
    for (const char* name : {"FHSZ_RIVIRUSFFH", "JCSZ_ZCFEXSWS", "PTSZ_SFJGHFJ", "QYGMSF"})
        add("Get_Account_SysParam",
            QStringLiteral("<Param FundID=\"1\" Param=\"%1\" Default=\"0\" Desc=\"\"/>")
                .arg(QLatin1String(name)));
    // A request without any text. RootIndex answers 0 for it, and its seeds consist of the
    // selector bytes alone.
    add("Get_SysParam_Encrypt", QString());
    add("RIViru_GetJJDM", QStringLiteral("<Params ztbh=\"1\"/>"));
    add("RIViru_GetXtfz", QStringLiteral("<Params ztbh=\"3\"/>"));
    add("Get_Fund_DateOffset",
        QStringLiteral("<Params FundID=\"1\" Date=\"45678\" Offset=\"-3\"/>"));
    for (const char* service : {"Cal_sgbltzCheck", "Cal_sgbltz", "Cal_rgbltzCheck", "Cal_rgbltz"})
        add(service,
            QStringLiteral("<Params ztbh=\"1,2\" begindate=\"45600\" enddate=\"46000\"/>"));
    return requests;
}

// Position of the root element's spelling, written as the first byte of a service_request seed: 1
// for "param", 2 for "Param", 0 for "Params" and for everything else. The blank in the compared
// text matters: without it "<Params id=..." would also match "<Param" and answer 2.
int RootIndex(const QString& xml) {
    if (xml.startsWith(u"<param "))
        return 1;
    if (xml.startsWith(u"<Param "))
        return 2;
    return 0;
}

// Requests for the request reader and the store; the store's answers for the reader of
// recordsets.
void StoreSeeds() {
    // Each request is used twice: as seed text for the two request targets, and as a real call
    // whose answer becomes a seed for the recordset reader.
    DemoStore demo;
    const std::vector<QString> services = StoreServiceNames();
    for (const Request& request : Requests(demo.Get())) {
        const auto found = std::find(services.begin(), services.end(), request.service);
        // The position in StoreServiceNames is what the store_call target decodes. A name missing
        // from that list would give the list's size, which the target's modulo turns into service
        // 0. Inserting a service in the middle of the list shifts the meaning of seeds already
        // written.
        const int service = int(found - services.begin());
        const QByteArray xml = request.xml.toUtf8();
        Write("service_request", "request", Prefixed({RootIndex(request.xml)}, xml));
        // The same request for three user positions; the target reduces the position modulo the
        // number of users.
        for (const int user : {0, 1, 2})
            Write("store_call", qPrintable(request.service), Prefixed({service, user}, xml));
        // Services with "Verify" in their name, in exactly this case, are called as the second
        // demo user and all others as the first, so the demo store must have at least two users.
        const bool checks = request.service.contains(u"Verify");
        const int user = demo.Users()[checks ? 1 : 0];
        // A negative status is a refusal. It is printed, gives no recordset seed and does not end
        // the run; a success with an empty result gives no seed either.
        const auto answer = demo.Get().Call(request.service, request.xml, Session{user});
        if (answer.status < 0)
            std::fprintf(stderr, "%s refused: %s\n", qPrintable(request.service),
                         qPrintable(answer.error));
        else if (!answer.result.isEmpty())
            Write("recordset", qPrintable(request.service), answer.result);
        // Adds, edits and deletes may change the store. Restoring after each call keeps one
        // request from deciding what the next one finds, for example record 3, which several
        // requests name.
        demo.Restore();
    }
}

// Schema of five columns, one each of int, string, number with scale 2, dateTime and boolean,
// ending with rs:data still open. Rows go directly behind it and kRecordsetTail closes it. The
// "scales" seed cuts this text at its "</s:ElementType>", so that tag must stay in it exactly
// once.
const QByteArray kRecordsetHead =
    "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00805FC79235' "
    "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
    "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
    "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>"
    "<s:AttributeType name='l_id'><s:datatype dt:type='int'/></s:AttributeType>"
    "<s:AttributeType name='vc_name'><s:datatype dt:type='string'/></s:AttributeType>"
    "<s:AttributeType name='en_je'><s:datatype dt:type='number' rs:scale='2'/></s:AttributeType>"
    "<s:AttributeType name='d_rq'><s:datatype dt:type='dateTime'/></s:AttributeType>"
    "<s:AttributeType name='b_ok'><s:datatype dt:type='boolean'/></s:AttributeType>"
    "</s:ElementType></s:Schema><rs:data>";
const QByteArray kRecordsetTail = "</rs:data></xml>";

QByteArray Rows(const QByteArray& rows) {
    return kRecordsetHead + rows + kRecordsetTail;
}

// Markup every parser of requests and answers must refuse or survive.
std::vector<QByteArray> HostileDocuments() {
    // Each entry strains one thing. The nested entities turn "&c;" into 10 * 8 * 8 = 640
    // characters; others hold bytes that are not UTF-8, a repeated attribute, two roots, 20000
    // nested elements or a document that breaks off. One has well-formed markup but impossible
    // values: 30 February, a number past 64 bits, and 1e309, which is past the range of a double.
    return {
        "<!DOCTYPE Params [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>"
        "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;'>]><Params id=\"&c;\"/>",
        "<!DOCTYPE Params SYSTEM \"file:///etc/passwd\"><Params id=\"1\"/>",
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Params id=\"1\"/>",
        "<Params id=\"1\" id=\"2\"/>",
        "<Params id=\"1\"/><Params id=\"2\"/>",
        "<Params id=\"1\">text<child/></Params>",
        "<Params id=\"\xff\xfe\xc0\xaf\xed\xa0\x80\"/>",
        QByteArray("<Params id=\"1\0\"/>", 16),
        "<Params id='" + QByteArray(200000, '9') + "'/>",
        "<Params lb=\"1\" ztbh=\"1,1,1,-1,99999999999999999999\" rq=\"20250230\" sgsl=\"1e309\"/>",
        "<Params " + QByteArray("a=\"1\" ").repeated(3000) + "/>",
        QByteArray("<a>").repeated(20000) + QByteArray("</a>").repeated(20000),
        "<Params id=\"1\"",
        "",
    };
}

void HostileSeeds() {
    for (const QByteArray& document : HostileDocuments()) {
        // The recordset reader takes the document as it is, the other two behind their selector
        // bytes: root spelling 0, and service 1 with user 0.
        Write("recordset", "hostile", document);
        Write("service_request", "hostile", Prefixed({0}, document));
        Write("store_call", "hostile", Prefixed({1, 0}, document));
    }
    // A value for every column, with three decimals against a scale of 2, then a row without
    // values, then an inserted row holding the smallest 64-bit integer in a column declared int.
    Write("recordset", "typed",
          Rows("<z:row l_id='1' vc_name='张三' en_je='12.345' "
               "d_rq='2025-01-02T10:20:30' b_ok='True'/>"
               "<z:row/><rs:insert><z:row l_id='-9223372036854775808'/>"
               "</rs:insert>"));
    Write("recordset", "undeclared", Rows("<z:row l_id='1' vc_other='x'/>"));
    Write("recordset", "duplicate", Rows("<z:row l_id='1' l_id='2'/>"));
    // Values out of range for their columns: an integer past 64 bits, a number past the range of a
    // double, a five-digit year with hour 25 and minute 61, and a very long string.
    Write("recordset", "huge",
          Rows("<z:row l_id='99999999999999999999' en_je='1e999' "
               "d_rq='99999-12-31T25:61:61' vc_name='" +
               QByteArray(100000, 'x') + "'/>"));
    Write("recordset", "nested",
          Rows(QByteArray("<rs:insert>").repeated(100) + "<z:row l_id='1'/>" +
               QByteArray("</rs:insert>").repeated(100)));
    // Cuts the head just before the element type closes, adds two columns that are both named x,
    // the first with scale 19 and the second of another type, then writes again the closing tags
    // and the opening rs:data that the cut removed. A change to the end of the head has to be
    // repeated here.
    Write("recordset", "scales",
          kRecordsetHead.left(kRecordsetHead.indexOf("</s:ElementType>")) +
              "<s:AttributeType name='x'><s:datatype dt:type='number' rs:scale='19'/>"
              "</s:AttributeType><s:AttributeType name='x'><s:datatype dt:type='i8'/>"
              "</s:AttributeType></s:ElementType></s:Schema><rs:data><z:row x='1'/>" +
              kRecordsetTail);
}

// Column layouts as the settings file keeps them per user and type, and damaged ones.
void SavedLayoutSeeds() {
    // The pattern is a sort entry, then name:number:flag entries split by semicolons. The later
    // texts bend it: the same name in two cases, a zero number, a blank before the number, empty
    // entries, no sort entry at all.
    const char* saved[] = {
        "sort=;L_ZTBH:120:1;VC_JJDM:80:1;EN_SGJE:150:0",
        "sort=VC_JJDM DESC;_Select:30:1;L_XGBZ:30:1;VC_JJDM:80:1",
        "sort=EN_SGJE ASC;EN_SGJE:9999:1;d_rq:1:0",
        "sort=;l_id:60:1;L_ID:70:1",
        "sort=;a:0:1",
        "sort=x asc;a:10:1",
        "sort=;a:10:0",
        "sort=;a: 10:1;;",
        "l_id:60:1",
        "sort=;\xe5\x90\x8d:60:1",
    };
    for (const char* text : saved)
        Write("saved_column_layout", "saved", QByteArray(text));
    // 600 columns, f0 to f599, each with a name of its own, so that the length of the list is
    // tested and not repeated names.
    QByteArray many = "sort=";
    for (int i = 0; i < 600; ++i)
        many += ";f" + QByteArray::number(i) + ":10:1";
    Write("saved_column_layout", "many", many);
}

void LayoutSeeds() {
    const char* layouts[] = {
        "width=120;title=账套名称;align=left",
        "width=80;title=基金代码;align=center",
        "width=150;title=申购数量;align=Right",
        "width=120;title=POS机划款手续费;align=Right",
        "Width=30;Title=选择;Checkbox=true;Index=0",
        "Width=30;Title=状态;align=left;Index=1",
        "Width=60;Title=修改人",
        "width=80;title=转让份额;align=right",
        "width=120,title=受让方份额级别,align=center",
        "title=\"a;b \"\"quoted\"\" c\";width=10",
        "WORDWRAP=1;AUTOWIDTH=false;CHECKBOXS=yes;ALIGNMENT=CENTER",
        "width=65535;index=-1",
        "width=-65535;index=4",
        "width=99999999999999999999",
        "index=99;width=abc;title=",
        "title=\"unclosed;width=5",
        "\t\n width = 5 ; title = a b",
        "width=1e3;wordwrap=0x1;checkbox=-0.0",
        "=;==;;;=x;x=",
    };
    // The first selector byte runs through 0 to 4 along the list, so layout 6 gets 1; the second
    // stays the same. Inserting a layout shifts the selector of all those after it and so renames
    // their seeds.
    for (int i = 0; i < int(std::size(layouts)); ++i)
        Write("column_layout", "layout", Prefixed({i % 5, 48}, QByteArray(layouts[i])));
    // 0xFF and 0xFE never occur in UTF-8, and ED A0 80 would encode half of a surrogate pair.
    Write("column_layout", "invalid-utf8",
          Prefixed({1, 255}, "title=\xff\xfe\xed\xa0\x80;width=9"));
    Write("column_layout", "long", Prefixed({2, 72}, "title=" + QByteArray(5000, 'a')));
    SavedLayoutSeeds();
}

// The eight bytes of the value in this machine's own order. A machine with the other byte order
// writes different seeds.
QByteArray DoubleBytes(double value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

void FormatSeeds() {
    const char* formats[] = {
        ",##0.00",
        "#,##0.00;-#,##0.00",
        "#,##0.0000;-#,##0.0000",
        ",0.00###;-,0.00###",
        "0.00E+00",
        "#,##0.00;-#,##0.00;'zero'",
        "0",
        "#",
        "0.",
        ".00",
        "\"元\"#,##0.00",
        "'a''b'0",
        ";;;",
        "E+",
        "0E-0",
        "\"unclosed",
        "0.0;",
        ",,,,",
        "##0.00%",
    };
    // The values are dealt out to the formats in turn: with seven of them, the eighth format, "#",
    // gets 12.5 again. They include zero, a half to round, 1.005, which binary cannot hold
    // exactly, and 1e-320, which is below the normal range of a double.
    const double values[] = {12.5, -0.5, 0.0, 1.005, 1234567.891, -1e300, 1e-320};
    int i = 0;
    for (const char* format : formats)
        Write("format_float", "format",
              DoubleBytes(values[i++ % std::size(values)]) + QByteArray(format));
    // A value close to the largest double meets 20000 digit places; the next seed asks for 400
    // decimals of a short number.
    Write("format_float", "long", DoubleBytes(1e308) + QByteArray(20000, '0'));
    Write("format_float", "decimals", DoubleBytes(2.5) + "#,##0." + QByteArray(400, '0'));
    Write("format_float", "invalid-utf8", DoubleBytes(-12.5) + "\xff\xfe#,##0.\xed\xa0\x80");
}

void FilterSeeds() {
    // The filter text is the whole input, without selector bytes. Comparisons joined by AND, OR
    // and brackets come first, with a quote doubled inside a string; after them come texts that
    // break off, name an unknown field or hold numbers too large for their type.
    const char* filters[] = {
        "l_xgbz>0",
        "l_xgbz=0",
        "l_id>=0 AND l_id<3",
        "en_rate=0.1",
        "vc_name='张三'",
        "vc_name<>'li ''si'''",
        "l_flag=True OR l_flag=False",
        "(l_id=1 OR l_id=2) AND en_je>0",
        "d_rq>45660",
        "en_je<=123.45",
        "",
        "l_id",
        "l_id=",
        "l_id='",
        "l_unknown=1",
        "l_id=1e400",
        "l_id=99999999999999999999",
        "vc_name='\xff\xfe'",
        "AND OR",
        "((l_id=1)",
    };
    for (const char* filter : filters)
        Write("filter", "filter", QByteArray(filter));
    // Balanced brackets, so the nesting depth alone is tested; the next seed is flat instead, with
    // 3001 comparisons in a row.
    Write("filter", "deep",
          QByteArray("(").repeated(100) + "l_id=1" + QByteArray(")").repeated(100));
    Write("filter", "long", QByteArray("l_id=1 OR ").repeated(3000) + "l_id=2");
}

void DecryptSeeds() {
    struct Stored {
        const char* key;
        const char* plain;
    };
    const Stored stored[] = {
        {"3", "2"},       {"FuzzInstallKey16", "5"},
        {"", "测试参数"}, {"a key longer than sixteen", "0123456789abcdef0123"},
        {"密钥", "N"},
    };
    for (const Stored& s : stored) {
        // The key's length is counted in UTF-8 bytes, not characters: 密钥 is written as length 6.
        // The length byte, the key and the encrypted value then follow one another without
        // separators.
        const QByteArray key = QByteArray(s.key);
        const QByteArray value =
            Sm4EncryptText(QString::fromUtf8(s.key), QString::fromUtf8(s.plain)).toLatin1();
        Write("decrypt", "value", Prefixed({int(key.size())}, key + value));
    }
    const QByteArray key = "FuzzInstallKey16";
    const QByteArray broken =
        Sm4EncryptText(QString::fromLatin1(key), QString(200, u'x')).toLatin1();
    QByteArray lines;
    // Broken into lines of 76 characters, which is 19 whole groups of four, so no group is split
    // by a line break. Base64Decode skips the breaks; the last line may be shorter.
    for (int at = 0; at < broken.size(); at += 76)
        lines += broken.mid(at, 76) + "\r\n";
    Write("decrypt", "lines", Prefixed({16}, key + lines));
    // By the rules of Base64Decode, "=AAA" and "A=AA" fail for the place of their "=", "AAA" fails
    // as an unfinished group, "AA==" gives a single byte, and "!!@@##" gives no bytes at all
    // because every character is skipped.
    for (const char* value :
         {"", "=AAA", "A=AA", "AA==", "AAA", "!!@@##", "QUJD\xff\xfe", "AAAAAAAAAAAAAAAAAAAAAA=="})
        Write("decrypt", "hostile", Prefixed({16}, key + QByteArray(value)));
    // 60000 characters decode to 45000 bytes, which is not a multiple of 16, so valid Base64 here
    // meets the block size check of the cipher.
    Write("decrypt", "long", Prefixed({1}, "k" + QByteArray(60000, 'A')));
}

} // namespace

void CsvSeeds() {
    // Three records on four lines: the last cell holds doubled quotes and a line break inside its
    // quotes and reads 李"四", then 同行 on a new line. The amounts come with a quoted comma and in
    // full-width digits, the dates in two spellings.
    const QString day = QStringLiteral("选择账套,基金代码,确认日期,申购金额,受益人\r\n"
                                       "1,JJ001,2026-12-31,\"1,000.00\",张三\r\n"
                                       "1,JJ002,20261231,１０００,\"李\"\"四\"\"\r\n同行\"\r\n");
    Write("csv", "utf8", day.toUtf8());
    Write("csv", "bom", "\xEF\xBB\xBF" + day.toUtf8());
    // Looked up by name and not among Qt's built-in encodings, so this seed needs a Qt build whose
    // converters know GB18030.
    QStringEncoder gb("GB18030");
    Write("csv", "gb18030", gb.encode(day));
    Write("csv", "open-quote", "a,\"b\n");
    // Wide enough to need growth, small enough not to set every input's length; the column
    // bound itself is a unit test's.
    Write("csv", "wide", QByteArray(300, ',') + "\n" + QByteArray("a,").repeated(50) + "\n");
}

void XlsxSeeds() {
    // libxlsxwriter writes to a path, so the workbook goes through a temporary folder, which is
    // removed with its content when the function ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seed.xlsx"));
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "导入");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    const char* titles[] = {"选择账套", "基金代码", "确认日期", "申购金额", "受益人"};
    for (int column = 0; column < 5; ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), titles[column], nullptr);
    lxw_datetime day = {2026, 12, 31, 0, 0, 0};
    worksheet_write_number(sheet, 1, 0, 1, nullptr);
    worksheet_write_string(sheet, 1, 1, "JJ001", nullptr);
    // A sheet stores a date as a plain number, 46387 for this day; only the cell's number format
    // marks it as a date. The seed thus leads a reader to the styles as well.
    worksheet_write_datetime(sheet, 1, 2, &day, date);
    worksheet_write_number(sheet, 1, 3, 1000.5, nullptr);
    // Rows and columns count from 0, so this is cell AB4: it leaves row 3 empty, needs a
    // two-letter column name and carries a formula with its stored result 2.
    worksheet_write_formula_num(sheet, 3, 27, "=1+1", nullptr, 2);
    // Closing writes the file and frees the book with its sheet and formats. The bytes can only be
    // read after this, and none of the three pointers may be used again.
    workbook_close(book);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        Write("xlsx", "workbook", file.readAll());
}

int main(int argc, char** argv) {
    // Exactly one argument, the corpus folder. Failed writes and refused requests later on show
    // only on stderr; the exit status is still 0.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds CORPUS_FOLDER\n");
        return 2;
    }
    corpus = QDir(QString::fromLocal8Bit(argv[1]));
    StoreSeeds();
    HostileSeeds();
    LayoutSeeds();
    FormatSeeds();
    FilterSeeds();
    DecryptSeeds();
    CsvSeeds();
    XlsxSeeds();
    return 0;
}
