/*
 * Exercises the host services as a form module sees them, through free functions such as
 * BussinessMethod and GetSysParam that reach the installed host. The host answers from the
 * fixture's store for the user logged in at that moment, so most results depend on the last LogIn
 * or SetCurrentBook. Service calls take and return XML, which XmlToRecordSet turns into rows. A
 * negative status is a refusal and comes with an error text.
 */
#include "tests/e2e/HostFixture.h"

#include "host/SysParam.h"
#include "hostapp/store/DemoData.h"
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/ValueText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>

namespace {

using HostServicesOverStore = HostFixture;

// Creating the host makes it the one Host() returns, and destroying it withdraws it, so nothing
// may call Host() after the reset.
TEST_F(HostServicesOverStore, InstallsItselfWhileItLives) {
    ASSERT_TRUE(HasHostServices());
    EXPECT_EQ(&Host(), host.get());
    host.reset();
    EXPECT_FALSE(HasHostServices());
}

TEST_F(HostServicesOverStore, ServiceCallsRunForTheLoggedInUser) {
    const QString request =
        "<Param FundID=\"0\" Param=\"FHSZ_RIVIRUSFFH\" Default=\"0\" Desc=\"\"/>";
    QString result, error;
    ASSERT_EQ(BussinessMethod("Get_Account_SysParam", request, result, error), 0)
        << error.toStdString();
    DataSetPtr rows;
    ASSERT_TRUE(XmlToRecordSet(result, rows));
    ASSERT_EQ(rows->PhysicalRowCount(), 1);
    EXPECT_EQ(rows->TextValue(0, 0), "1");

    // User 0 stands for nobody logged in: the request that has just succeeded must now be refused.
    host->SetUser(0);
    EXPECT_LT(BussinessMethod("Get_Account_SysParam", request, result, error), 0);
    EXPECT_FALSE(error.isEmpty());
}

// The store encrypts under the installation key the host hands the module, so the module's
// own decryption reads the demo values back.
TEST_F(HostServicesOverStore, ModuleReadsEncryptedDemoParametersInPlainText) {
    const struct {
        int book;
        const char* name;
        const char* value;
    } cases[] = {
        {2, "JCSZ_ZCFEXSWS", "4"},                              // installation key
        {3, "JCSZ_ZCFEXSWS", "0"}, {2, "PTSZ_SFJGHFJ", "5"},    // keyed by the asking user
        {3, "PTSZ_SFJGHFJ", "3"},  {0, "FHSZ_RIVIRUSFFH", "1"}, // plain
        {2, "JJZCFEKMSFFQ", "1"},
    };
    // Both users must read the same plain values, including those encrypted per user.
    for (const char* login : {"maker", "checker"}) {
        LogIn(login);
        ResetEncryptedParamList();
        for (const auto& c : cases)
            EXPECT_EQ(GetSysParam(c.book, c.name, "?"), c.value) << login << " " << c.name;
    }
}

// The host session is the desk: it acts only on records it was shown, and a user who logs in
// anew has been shown nothing yet.
TEST_F(HostServicesOverStore, DeskVerifiesOnlyWhatItListed) {
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    // arg() replaces every %1, so one call sets both ends of the range to today.
    const QString list = QString("<param ztbh=\"1\" begindate=\"%1\" enddate=\"%1\" fhzt=\"1\""
                                 " lb=\"1\"/>")
                             .arg(today);
    LogIn("checker");
    QString result, error;
    ASSERT_EQ(BussinessMethod("RIViru_INFO_XT", list, result, error), 0) << error.toStdString();
    DataSetPtr rows;
    ASSERT_TRUE(XmlToRecordSet(result, rows));
    QStringList pending;
    const int flag = rows->FieldIndex("L_XGBZ");
    for (int r = 0; r < rows->PhysicalRowCount(); ++r)
        if (rows->TextValue(r, flag) == "1")
            pending.append(rows->TextValue(r, rows->FieldIndex("l_id")));
    // The rest of the test needs exactly one record whose L_XGBZ is "1", since its id goes into
    // the verify request.
    ASSERT_EQ(pending.size(), 1);
    const QString verify = "<Params id=\"" + pending[0] + "\"/>";

    // A new login of the same user forgets the list above. The request is therefore refused with
    // -3 until the list is fetched again, and then the identical request succeeds.
    LogIn("checker");
    EXPECT_EQ(BussinessMethod("RIViru_Verify_XT", verify, result, error), -3);
    EXPECT_EQ(error, "记录已被其他用户修改，请刷新后再操作");
    ASSERT_EQ(BussinessMethod("RIViru_INFO_XT", list, result, error), 0);
    EXPECT_EQ(BussinessMethod("RIViru_Verify_XT", verify, result, error), 0) << error.toStdString();
}

// The narrow form hands over the store's UTF-8 as written; the wide form is its text.
TEST_F(HostServicesOverStore, NarrowAnswerIsTheStoresUtf8AndTheWideOneItsText) {
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    const QString list = QString("<param ztbh=\"1\" begindate=\"20000101\" enddate=\"%1\" "
                                 "fhzt=\"1\" lb=\"1\"/>")
                             .arg(today);
    QByteArray utf8;
    QString text, error;
    // The type of the result argument picks the form: QByteArray gets the bytes, QString the text.
    ASSERT_EQ(BussinessMethod("RIViru_INFO_XT", list, utf8, error), 0) << error.toStdString();
    ASSERT_EQ(BussinessMethod("RIViru_INFO_XT", list, text, error), 0) << error.toStdString();
    EXPECT_EQ(utf8, text.toUtf8());
    // Without a Chinese character in the answer, the comparison above would hold for plain ASCII
    // and prove little about the encoding.
    EXPECT_TRUE(text.contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]")))
        << "the demo list holds Chinese texts";
    // U+FFFD is what Qt puts in place of bytes it cannot decode.
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    DataSetPtr fromBytes, fromText;
    ASSERT_TRUE(XmlToRecordSet(utf8, fromBytes));
    ASSERT_TRUE(XmlToRecordSet(text, fromText));
    // An empty list would let the loops below pass without comparing anything.
    ASSERT_GT(fromBytes->PhysicalRowCount(), 0);
    ASSERT_EQ(fromBytes->PhysicalRowCount(), fromText->PhysicalRowCount());
    for (int row = 0; row < fromBytes->PhysicalRowCount(); ++row)
        for (int field = 0; field < fromBytes->FieldCount(); ++field)
            EXPECT_EQ(fromBytes->Value(row, field), fromText->Value(row, field)) << row;
}

TEST_F(HostServicesOverStore, UnknownServiceIsARefusalWithText) {
    // Even an unknown name gives an answer with a status and a text that repeats the name.
    const HostServices::ServiceAnswer answer = host->CallService("No_Such_Service", "<Params/>");
    EXPECT_LT(answer.status, 0);
    EXPECT_TRUE(answer.error.contains("No_Such_Service")) << answer.error.toStdString();
}

TEST_F(HostServicesOverStore, UserAndBookAreTheSessionsAndTheSelectors) {
    EXPECT_EQ(CurrentUserID(), UserId("maker"));
    host->SetCurrentBook(3);
    EXPECT_EQ(CurrentAccountBook(), "3");
    // Book 0 means none is chosen, and the module sees that as an empty string, not "0".
    host->SetCurrentBook(0);
    EXPECT_EQ(CurrentAccountBook(), "");
}

TEST_F(HostServicesOverStore, BookRightsAreTheStoresRightsOfTheUser) {
    struct Case {
        const char* login;
        int book;
        int rights;
    };
    // The rights add up from single bits: 7 is 1 + 2 + 4, 10 is 2 + 8, and 15 is all four. A book
    // the user has no rights in gives 0, and so do book 0 and the unknown book 99.
    for (const Case& c :
         {Case{"maker", 1, 7}, Case{"maker", 3, 7}, Case{"checker", 1, 10}, Case{"checker", 3, 0},
          Case{"admin", 2, 15}, Case{"maker", 0, 0}, Case{"maker", 99, 0}}) {
        LogIn(c.login);
        EXPECT_EQ(host->BookGrant(c.book), c.rights) << c.login << " book " << c.book;
    }
    LogIn("checker");
    host->SetCurrentBook(2);
    // Without a book argument the selected book 2 decides. A book passed in takes precedence: "3"
    // gives 0 although book 2 is still selected.
    EXPECT_EQ(GetFormGrantFunc(nullptr), 10);
    EXPECT_EQ(GetFormGrantFunc(nullptr, "1"), 10);
    EXPECT_EQ(GetFormGrantFunc(nullptr, "3"), 0);
}

TEST_F(HostServicesOverStore, FormModuleInfoNamesTheFormsSection) {
    QString info, section;
    EXPECT_TRUE(GetFormModuleInfo(nullptr, info, section));
    EXPECT_EQ(section, "RIviruForm");
    EXPECT_FALSE(info.isEmpty());
}

TEST_F(HostServicesOverStore, DictionariesAndCounterpartiesComeFromTheStore) {
    const QList<CodeName> books = host->Dictionary("用户账套");
    ASSERT_EQ(books.size(), 3);
    EXPECT_EQ(books[0], (CodeName{"1", "信托一号"}));
    EXPECT_EQ(host->Dictionary("管理账套"), (QList<CodeName>{{"3", "资管三号"}}));
    EXPECT_EQ(host->Dictionary("销售商编码").size(), 3);
    EXPECT_EQ(host->Dictionary("用户列表").size(), qsizetype(DemoUsers().size()));
    // An unknown dictionary name gives an empty list, not an error, and the same holds for the
    // unknown counterparty kind 42 below.
    EXPECT_TRUE(host->Dictionary("没有的字典").isEmpty());
    const QList<CodeName> parties = host->Counterparties(CounterpartyKind::Beneficiary);
    ASSERT_EQ(parties.size(), 4);
    EXPECT_EQ(parties[0], (CodeName{"SYR0001", "张三"}));
    EXPECT_TRUE(host->Counterparties(42).isEmpty());
}

TEST_F(HostServicesOverStore, DatabaseDateIsToday) {
    // The date arrives as an OLE day number, so it is converted before it is compared.
    EXPECT_EQ(OleToDate(host->DatabaseDate()), QDate::currentDate());
}

TEST_F(HostServicesOverStore, FilesAndKeyAreTheHosts) {
    EXPECT_EQ(IniFilename(), dir.filePath("tahost.ini"));
    EXPECT_EQ(host->InstallFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(host->ExecutablePath(), dir.filePath("tahost"));
    // The key the host hands out must be the one its store was opened with, or the module could
    // not decrypt the store's parameters.
    EXPECT_EQ(host->InstallationKey(), kKey);
}

TEST_F(HostServicesOverStore, UnattendedMessageBoxesAnswerTheirDefaultButton) {
    host->SetUnattended(true);
    // The default depends on the flags: Confirm falls to Cancel, so an unattended run does not
    // agree to such a question, while OKCancel falls to OK. With only an icon given, the answer is
    // OK.
    EXPECT_EQ(qnMsgBox("保存吗？", "确认", MsgBox::Confirm), MsgBox::IdCancel);
    EXPECT_EQ(qnMsgBox("保存吗？", "确认", MsgBox::OKCancel | MsgBox::IconQuestion), MsgBox::IdOK);
    EXPECT_EQ(qnMsgBox("失败", "", MsgBox::IconError), MsgBox::IdOK);
}

} // namespace
