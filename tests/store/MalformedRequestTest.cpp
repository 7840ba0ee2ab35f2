/*
 * Sends broken or hostile requests to the services through Call and checks that each is refused
 * with its own status and a readable message, with no result and no new record or audit row. The
 * requests start from a valid add document that TaAdd or TaAddWithout spoils in one place, so the
 * message can be traced to that defect. Two further tests cover the other side: awkward text that
 * must be accepted and kept exactly, and a list over books the user may not see, which is answered
 * empty instead of refused.
 */
#include "hostapp/store/ServiceError.h"
#include "tests/store/StoreFixture.h"

namespace {

class MalformedRequestTest : public StoreFixture {
protected:
    // The changes override the valid fields instead of being appended; a repeated attribute would
    // be refused as a duplicate before its value was looked at.
    QString TaAdd(const Attributes& changes) {
        return Document("Params", With(TaFields(1, kBook1, "F1", group1), changes));
    }
    // Filters the attribute list before the document is built. A name that matches no field leaves
    // the request complete, so a misspelt one would make the case fail with an accepted add.
    QString TaAddWithout(const QString& name) {
        Attributes fields = TaFields(1, kBook1, "F1", group1);
        fields.removeIf([&](const auto& attribute) { return attribute.first == name; });
        return Document("Params", fields);
    }
    // Adds up both row tables, so a refused request that wrote to either of them is noticed.
    int RecordCount() {
        return Scalar("SELECT (SELECT COUNT(*) FROM ta_row) + (SELECT COUNT(*) FROM cash_row)")
            .toInt();
    }
};

TEST_P(MalformedRequestTest, RefusedWithAClearTextAndNothingChanges) {
    // A real record, so that the cases using its id can fail only for their bad Action or their
    // absent fhzt, not because the record is unknown.
    const qint64 id = AddTa(1, maker);
    const QString item = "RIViru_Item_XT";
    const QString add = "RIViru_Add_XT";
    // Near misses matter most here: 20250230 has eight digits but is no calendar day, 1e400 does
    // not fit a double while 2e15 does and is refused for its size. Where a_b is replaced after
    // the document is built, the character reference itself enters the XML text, so it is the
    // parser that turns it into the forbidden character.
    struct Case {
        QString service;
        QString request;
        int status;
        // The start of the expected message, not all of it: the first case leaves out the error
        // position that a parse failure adds, while the empty request spells it out as character
        // 1.
        QString error;
    } cases[] = {
        {add, "not xml at all", ServiceStatus::BadRequest, "请求不是有效的XML文档"},
        {add, "", ServiceStatus::BadRequest, "请求不是有效的XML文档（第1个字符附近出错）"},
        {add, "<Params lb=\"1\"", ServiceStatus::BadRequest, "请求不是有效的XML文档"},
        {add, "<Params/><Params/>", ServiceStatus::BadRequest, "请求应只有一个根元素<Params>"},
        {add, "<Param lb=\"1\"/>", ServiceStatus::BadRequest, "请求的根元素应为<Params>"},
        {item, "<Params id=\"1\" id=\"2\"/>", ServiceStatus::BadRequest, "请求中参数『id』重复"},
        {add, TaAddWithout("sgje"), ServiceStatus::BadRequest, "请求缺少参数『sgje』"},
        {add, TaAddWithout("fhzt"), ServiceStatus::BadRequest, "请求缺少参数『fhzt』"},
        {add, TaAdd({{"ztbh", "1 OR 1=1"}}), ServiceStatus::BadRequest,
         "参数『ztbh』应为整数，收到『1 OR 1=1』"},
        {add, TaAdd({{"ztbh", "0"}}), ServiceStatus::BadRequest,
         "参数『ztbh』超出允许范围（1～2147483647），收到『0』"},
        {add, TaAdd({{"lb", "2"}}), ServiceStatus::BadRequest, "未知的业务类别2"},
        {add, TaAdd({{"qrrq", "2025-01-03"}}), ServiceStatus::BadRequest,
         "参数『qrrq』应为八位数字的日期（年月日），收到『2025-01-03』"},
        {add, TaAdd({{"rq", "20250230"}}), ServiceStatus::BadRequest,
         "参数『rq』应为八位数字的日期（年月日），收到『20250230』"},
        {add, TaAdd({{"sgsl", "1e400"}}), ServiceStatus::BadRequest,
         "参数『sgsl』应为数值，收到『1e400』"},
        {add, TaAdd({{"sgsl", "NaN"}}), ServiceStatus::BadRequest,
         "参数『sgsl』应为数值，收到『NaN』"},
        {add, TaAdd({{"sgje", "0x10"}}), ServiceStatus::BadRequest,
         "参数『sgje』应为数值，收到『0x10』"},
        {add, TaAdd({{"sgje", "2e15"}}), ServiceStatus::BadRequest,
         "参数『sgje』的数值过大，收到『2e15』"},
        {add, TaAdd({{"syrlb", "4"}}), ServiceStatus::BadRequest,
         "参数『syrlb』超出允许范围（1～3），收到『4』"},
        {add, TaAdd({{"fhzt", "2"}}), ServiceStatus::BadRequest,
         "参数『fhzt』超出允许范围（0～1），收到『2』"},
        {add, TaAdd({{"vc_fejb", "AB"}}), ServiceStatus::BadRequest,
         "参数『vc_fejb』过长（最多1个字符）"},
        {add, TaAdd({{"vc_fejb", "1"}}), ServiceStatus::BadRequest,
         "参数『vc_fejb』应为一个字母，收到『1』"},
        {add, TaAdd({{"jgmc", "a_b"}}).replace("a_b", "a&#9;b"), ServiceStatus::BadRequest,
         "参数『jgmc』含有非法字符"},
        {add, TaAdd({{"jgmc", QString("a") + QChar(0xD800) + "b"}}), ServiceStatus::BadRequest,
         "请求含有XML不允许的字符"},
        {add, TaAdd({{"jgmc", QString("a") + QChar(0xDC00)}}), ServiceStatus::BadRequest,
         "请求含有XML不允许的字符"},
        {add, TaAdd({{"jgmc", QString("a") + QChar(0xFFFE)}}), ServiceStatus::BadRequest,
         "请求含有XML不允许的字符"},
        {add, TaAdd({{"jgmc", "a_b"}}).replace("a_b", "a&#xFFFF;b"), ServiceStatus::BadRequest,
         "请求中参数『jgmc』含有XML不允许的字符"},
        {add, TaAdd({{"jgmc", "a_b"}}).replace("a_b", "a&#xD800;b"), ServiceStatus::BadRequest,
         "请求中参数『jgmc』含有XML不允许的字符"},
        {add, TaAdd({{"jgmc", QString(101, 'x')}}), ServiceStatus::BadRequest,
         "参数『jgmc』过长（最多100个字符）"},
        {add, TaAdd({{"l_sjly", "999"}}), ServiceStatus::BadRequest, "信托分组999不属于账套1"},
        {add, TaAdd({{"jjdm", "F2"}}), ServiceStatus::BadRequest, "基金代码『F2』不属于账套1"},
        {add, TaAdd({{"jgdm", "9'9"}}), ServiceStatus::BadRequest, "销售商『9'9』不存在"},
        {add, TaAdd({{"syr", "NOBODY"}}), ServiceStatus::BadRequest, "受益人『NOBODY』不存在"},
        {add, TaAdd({{"ztbh", "7"}}), ServiceStatus::NoRight, "您没有账套7的新增权限"},
        {item, "<Params id=\"abc\"/>", ServiceStatus::BadRequest,
         "参数『id』应为整数，收到『abc』"},
        {item, "<Params/>", ServiceStatus::BadRequest, "请求缺少参数『id』"},
        {item, QString("<Params id=\"%1\" Action=\"Delete\"/>").arg(id), ServiceStatus::BadRequest,
         "参数『Action』应为View或Edit，收到『Delete』"},
        {item, "<Params id=\"424242\"/>", ServiceStatus::NotFound, "记录424242不存在"},
        {"RIViru_Del_Info_XT", QString("<Params id=\"%1\"/>").arg(id), ServiceStatus::BadRequest,
         "请求缺少参数『fhzt』"},
        {"RIViru_INFO_XT", ListDocument("1;DROP TABLE ta_row", "20250101", "20250131", 1),
         ServiceStatus::BadRequest,
         "参数『ztbh』应为以逗号分隔的账套编号，收到『1;DROP TABLE ta_row』"},
        {"RIViru_INFO_XT", ListDocument("1,", "20250101", "20250131", 1), ServiceStatus::BadRequest,
         "参数『ztbh』应为以逗号分隔的账套编号，收到『1,』"},
        {"RIViru_INFO_XT", ListDocument("1", "45658", "20250131", 1), ServiceStatus::BadRequest,
         "参数『begindate』应为八位数字的日期（年月日），收到『45658』"},
        {"RIViru_INFO_XT", Document("param", {{"ztbh", "1"}, {"lb", "1"}}),
         ServiceStatus::BadRequest, "请求缺少参数『begindate』"},
        {"Get_Account_SysParam", "<Param FundID=\"1\" Param=\"X' OR '1'='1\" Default=\"\"/>",
         ServiceStatus::BadRequest, "参数『Param』不是有效的参数名：『X' OR '1'='1』"},
        {"Get_Account_SysParam", "<Param FundID=\"one\" Param=\"A\" Default=\"\"/>",
         ServiceStatus::BadRequest, "参数『FundID』应为整数，收到『one』"},
        {"Get_Fund_DateOffset", "<Params FundID=\"1\" Date=\"x\" Offset=\"-1\"/>",
         ServiceStatus::BadRequest, "参数『Date』应为整数，收到『x』"},
        {"Get_Fund_DateOffset", "<Params FundID=\"1\" Date=\"45000\" Offset=\"99999\"/>",
         ServiceStatus::BadRequest, "参数『Offset』超出允许范围（-3660～3660），收到『99999』"},
        {"Cal_sgbltz", "<Params ztbh=\"1\" begindate=\"20250101\" enddate=\"45000\"/>",
         ServiceStatus::BadRequest,
         "参数『begindate』超出允许范围（0～2958465），收到『20250101』"},
        {"RIViru_Drop_XT", "<Params/>", ServiceStatus::BadRequest, "未知的服务『RIViru_Drop_XT』"},
    };
    // Taken after AddTa, so the record added above belongs to the baseline.
    const int records = RecordCount();
    const int audits = AuditCount();
    for (const Case& c : cases) {
        const auto answer = Call(c.service, c.request, maker);
        EXPECT_EQ(answer.status, c.status) << c.service << " " << c.request;
        EXPECT_TRUE(answer.error.startsWith(c.error))
            << c.service << " " << c.request << "\n  got: " << answer.error;
        EXPECT_TRUE(answer.result.isEmpty());
    }
    // Compared once after all cases: a difference shows that some request wrote, but not which
    // one.
    EXPECT_EQ(RecordCount(), records);
    EXPECT_EQ(AuditCount(), audits);
}

TEST_P(MalformedRequestTest, SqlLookingAndMarkupValuesAreStoredLiterally) {
    // The quote and bracket would end an SQL string literal if the value were pasted into a
    // statement, and the angle brackets, ampersand and double quote would break the XML if they
    // were not escaped.
    const QString hostile = "x'); DROP TABLE ta_row; -- <b>&\"";
    const qint64 id = AddTa(1, maker, {{"jgdm", ""}, {"jgmc", hostile}});
    const DataSetPtr list =
        Rows(Call("RIViru_INFO_XT", ListDocument("1", "20250101", "20250131", 1), maker));
    // Stops the test before a cell of a missing row is read; it also shows that ta_row still
    // exists and can be listed.
    ASSERT_EQ(list->PhysicalRowCount(), 1);
    EXPECT_EQ(Cell(*list, 0, "l_id"), QString::number(id));
    EXPECT_EQ(Cell(*list, 0, "vc_jgmc"), hostile);
}

TEST_P(MalformedRequestTest, ListOfUnseenBooksIsEmptyNotAnError) {
    // Book 1 gets a record inside the requested period, so the empty list below comes from the
    // choice of books and not from an empty store.
    AddTa(1, maker);
    const DataSetPtr rows =
        Rows(Call("RIViru_INFO_XT", ListDocument("2,99", "20250101", "20250131", 1), viewer));
    EXPECT_EQ(rows->PhysicalRowCount(), 0);
    // Even without rows the answer carries its columns, with l_id first, so a caller can still
    // find its fields.
    EXPECT_EQ(rows->FieldIndex("l_id"), 0);
}

STORE_TEST_ON_EVERY_ENGINE(MalformedRequestTest);

} // namespace
