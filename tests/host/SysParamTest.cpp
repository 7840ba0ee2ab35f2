/*
 * Checks GetSysParam, which asks one service for a parameter's value and decrypts it when a second
 * service lists the name as encrypted. The list gives a method per name: 1 takes the user id as
 * key, 2 the installation key, and other methods mean plain text. The list is loaded once and kept
 * between calls, so the fixture resets it around each test. ScriptedHost plays both services and
 * records requests and message boxes. The last tests call DecryptSysParamValue directly and
 * compare it with OpenSSL.
 */
#include "host/SysParam.h"

#include "tests/host/CryptoTestUtil.h"
#include "tests/support/Recordset.h"
#include "tests/support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

#include <optional>

namespace {

const QString ParamService = "Get_Account_SysParam";
const QString ListService = "Get_SysParam_Encrypt";

Recordset OneColumn(const QString& name) {
    return Recordset(QList<Recordset::Column>{{name, "string"}});
}

// One row with one cell; an invalid QVariant makes that cell Null.
QString ParamAnswer(const QVariant& value) {
    return OneColumn("VC_CSZ").Row({value}).Xml();
}

// Builds the encrypted-parameter list with the two columns the module looks up by name: the
// parameter and its method.
QString ListAnswer(const QList<QPair<QString, int>>& entries) {
    Recordset list({{"VC_CSDM", "string"}, {"L_JMFS", "int"}});
    for (const auto& [name, method] : entries)
        list.Row({name, method});
    return list.Xml();
}

// Inserts the separator into the text before every position in `at` (ascending).
QString BreakAt(const QString& text, const QList<int>& at, const QString& separator) {
    // Positions count in the original text, not in the growing result: "ABCDE" with {1, 3} and "-"
    // gives "A-BC-DE".
    QString out;
    int from = 0;
    for (int position : at) {
        out += text.mid(from, position - from) + separator;
        from = position;
    }
    return out + text.mid(from);
}

QString BreakEvery(const QString& text, int width) {
    QList<int> at;
    // Stops before the end of the text, so 152 characters at width 76 get one break and no
    // trailing one.
    for (int i = width; i < text.size(); i += width)
        at.append(i);
    return BreakAt(text, at, "\r\n");
}

class SysParamTest : public ::testing::Test {
protected:
    // The loaded list outlives a test, so a list left by another test would otherwise decide what
    // is decrypted here.
    SysParamTest() {
        ResetEncryptedParamList();
        // UserKeyText is this id written as text; the two must change together.
        host.userId = 7;
    }
    ~SysParamTest() override { ResetEncryptedParamList(); }

    ScriptedHost host;
};

struct RequestCase {
    const char* name;
    int book;
    QString param;
    QString defaultValue;
    QString request;
};

class SysParamRequest : public SysParamTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SysParamRequest, SendsTheParameterRequest) {
    const RequestCase& c = GetParam();
    // The result is ignored because just the request that was sent matters here.
    GetSysParam(c.book, c.param, c.defaultValue);
    const auto calls = host.CallsOf(ParamService);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].params, c.request);
}

// Names are sent in upper case, and markup in the default is escaped so that it cannot end the
// attribute. "A%3" and "%2" would be altered if the request were built by chained QString::arg
// calls, which replace markers found in values inserted earlier.
INSTANTIATE_TEST_SUITE_P(
    Table, SysParamRequest,
    ::testing::Values(
        RequestCase{"global", 0, "FHSZ_RIVIRUSFFH", "0",
                    R"(<Param FundID="0" Param="FHSZ_RIVIRUSFFH" Default="0" Desc=""/>)"},
        RequestCase{"lower case sent upper", 12, "jcsz_zcfexsws", "2",
                    R"(<Param FundID="12" Param="JCSZ_ZCFEXSWS" Default="2" Desc=""/>)"},
        RequestCase{"negative book, empty default", -3, "TAQS_SFAGZRQS", "",
                    R"(<Param FundID="-3" Param="TAQS_SFAGZRQS" Default="" Desc=""/>)"},
        RequestCase{
            "hostile default escaped", 1, "PTSZ_SFJGHFJ", R"(0" Desc="x"/><a b="&)",
            R"(<Param FundID="1" Param="PTSZ_SFJGHFJ" Default="0&quot; Desc=&quot;x&quot;/&gt;&lt;a b=&quot;&amp;" Desc=""/>)"},
        RequestCase{"placeholders are not substituted", 5, "A%3", "%2",
                    R"(<Param FundID="5" Param="A%3" Default="%2" Desc=""/>)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SysParamTest, AnswersTheFirstRowsFirstColumn) {
    host.Answer(ParamService, 0,
                Recordset({{"VC_CSZ", "string"}, {"OTHER", "string"}})
                    .Row({"first", "x"})
                    .Row({"second", "y"})
                    .Xml());
    EXPECT_EQ(GetSysParam(0, "TAQS_SYLMXHSBZ", "0"), "first");
}

// A Null cell is still an answer, so the result is empty text and not the default "0".
TEST_F(SysParamTest, NullCellIsEmptyText) {
    host.Answer(ParamService, 0, ParamAnswer(QVariant()));
    EXPECT_EQ(GetSysParam(0, "TAQS_SYLMXHSBZ", "0"), "");
}

// An answer without rows is no error: the default is used and no message appears.
TEST_F(SysParamTest, NoRowsGivesTheDefault) {
    host.Answer(ParamService, 0, OneColumn("VC_CSZ").Xml());
    EXPECT_EQ(GetSysParam(0, "JJZCFEKMSFFQ", "0"), "0");
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(SysParamTest, FailureShowsItsTextAndGivesTheDefault) {
    // The answer holds a readable "1" next to the error code, so returning it would show that the
    // code was ignored.
    host.Answer(ParamService, -1, ParamAnswer("1"), "参数表不存在");
    EXPECT_EQ(GetSysParam(3, "FHSZ_RIVIRUSFFH", "0"), "0");
    EXPECT_EQ(host.messages,
              (QList<ScriptedHost::Message>{{"参数表不存在", "获取参数", MsgBox::IconWarning}}));
}

// Without a text from the service the failure stays silent, but the default is still returned.
TEST_F(SysParamTest, FailureWithoutTextShowsNothing) {
    host.Answer(ParamService, -2, ParamAnswer("1"), "");
    EXPECT_EQ(GetSysParam(3, "FHSZ_RIVIRUSFFH", "0"), "0");
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(SysParamTest, UnreadableAnswerIsReportedAndGivesTheDefault) {
    // The code reports success, so the failure arises while parsing. The wording of the message is
    // left open; it just must not be empty.
    host.Answer(ParamService, 0, "not a recordset");
    EXPECT_EQ(GetSysParam(3, "FHSZ_RIVIRUSFFH", "5"), "5");
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].title, "获取参数");
    EXPECT_EQ(host.messages[0].flags, MsgBox::IconWarning);
    EXPECT_FALSE(host.messages[0].text.isEmpty());
}

// A stored value, how the list names it, and what the module must read.
struct DecryptCase {
    const char* name;
    QString listed; // name in the encrypted-parameter list
    int method;
    QString stored;
    QString expected;
};

// Method 1 takes the user id as decimal text, here the id 7 set by the fixture.
const QString UserKeyText = "7";
// Exactly 16 bytes, so it is used as a key without cutting or padding.
const QString InstallKey = "RIviruInstallKey";
// 69 characters of three bytes each make 207 bytes and at least 276 Base64 characters, so breaks
// at 76, 152 and 228 all fall inside the text.
const QString LongText = QString::fromUtf8("演示信托账套的份额小数位数与销售商编码说明文字")
                             .repeated(3); // long enough for several Base64 lines

class SysParamDecrypt : public SysParamTest, public ::testing::WithParamInterface<DecryptCase> {};

TEST_P(SysParamDecrypt, ReadsTheValue) {
    const DecryptCase& c = GetParam();
    host.installationKey = InstallKey;
    // The wanted name comes second, so taking the first entry without comparing names would fail.
    host.Answer(ListService, 0, ListAnswer({{"OTHER_PARAM", 1}, {c.listed, c.method}}));
    host.Answer(ParamService, 0, ParamAnswer(c.stored));
    // The default "d" equals no expected value, so it cannot pass for a successful read.
    EXPECT_EQ(GetSysParam(1, "JCSZ_SECRET", "d"), c.expected);
    // A value that cannot be decrypted is returned as stored without bothering the user.
    EXPECT_TRUE(host.messages.isEmpty());
}

// Line breaks and spaces inside Base64 are skipped. "QUJDQ" has one character after a full group
// of four, six bits that make no byte, so it comes back as stored. The 16-byte value fills its
// block and has no zero byte to end it. With a wrong key the bytes do not read as text, so the
// stored form is returned. "QUJD" would decode, but method 0 leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    Table, SysParamDecrypt,
    ::testing::Values(
        DecryptCase{"method 1 user id key", "JCSZ_SECRET", 1,
                    crypto_test::HostEncrypt("2", UserKeyText), "2"},
        DecryptCase{"method 2 installation key", "JCSZ_SECRET", 2,
                    crypto_test::HostEncrypt(QString::fromUtf8("定价日期"), InstallKey),
                    QString::fromUtf8("定价日期")},
        DecryptCase{"exactly one block", "JCSZ_SECRET", 2,
                    crypto_test::HostEncrypt("0123456789abcdef", InstallKey), "0123456789abcdef"},
        DecryptCase{"listed in another case", "jcsz_Secret", 1,
                    crypto_test::HostEncrypt("N", UserKeyText), "N"},
        DecryptCase{"lines every 76", "JCSZ_SECRET", 2,
                    BreakEvery(crypto_test::HostEncrypt(LongText, InstallKey), 76), LongText},
        DecryptCase{
            "lines anywhere", "JCSZ_SECRET", 2,
            BreakAt(crypto_test::HostEncrypt(LongText, InstallKey), {1, 2, 30, 77, 130}, "\n  "),
            LongText},
        DecryptCase{"empty value", "JCSZ_SECRET", 1, "", ""},
        DecryptCase{"no Base64 character", "JCSZ_SECRET", 1, "!!** -", "!!** -"},
        DecryptCase{"incomplete Base64", "JCSZ_SECRET", 1, "QUJDQ", "QUJDQ"},
        DecryptCase{"method 3 is plain", "JCSZ_SECRET", 3,
                    crypto_test::HostEncrypt("2", UserKeyText),
                    crypto_test::HostEncrypt("2", UserKeyText)},
        DecryptCase{"method 0 is plain", "JCSZ_SECRET", 0, "QUJD", "QUJD"},
        DecryptCase{"not listed is plain", "JCSZ_OTHER", 1,
                    crypto_test::HostEncrypt("2", UserKeyText),
                    crypto_test::HostEncrypt("2", UserKeyText)},
        DecryptCase{"wrong key leaves it as stored", "JCSZ_SECRET", 1,
                    crypto_test::HostEncrypt(QString::fromUtf8("定价日期"), "8"),
                    crypto_test::HostEncrypt(QString::fromUtf8("定价日期"), "8")}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SysParamTest, MethodTextThatIsNotANumberIsPlain) {
    // The method column is text here; "x1" gives no number and so selects no key.
    host.Answer(
        ListService, 0,
        Recordset({{"VC_CSDM", "string"}, {"L_JMFS", "string"}}).Row({"JCSZ_SECRET", "x1"}).Xml());
    const QString stored = crypto_test::HostEncrypt("2", UserKeyText);
    host.Answer(ParamService, 0, ParamAnswer(stored));
    EXPECT_EQ(GetSysParam(1, "JCSZ_SECRET", "d"), stored);
}

TEST_F(SysParamTest, FirstListEntryOfANameCounts) {
    // Both names are the same without regard to case. If the later entry with method 3 won, the
    // stored cipher text would be returned instead of "2".
    host.Answer(ListService, 0, ListAnswer({{"JCSZ_SECRET", 1}, {"jcsz_secret", 3}}));
    host.Answer(ParamService, 0, ParamAnswer(crypto_test::HostEncrypt("2", UserKeyText)));
    EXPECT_EQ(GetSysParam(1, "JCSZ_SECRET", "d"), "2");
}

TEST_F(SysParamTest, ListIsLoadedOnceWithAnEmptyRequest) {
    host.Answer(ListService, 0, ListAnswer({{"JCSZ_SECRET", 1}}));
    host.Answer(ParamService, 0, ParamAnswer(crypto_test::HostEncrypt("2", UserKeyText)));
    EXPECT_EQ(GetSysParam(1, "JCSZ_SECRET", "d"), "2");
    EXPECT_EQ(GetSysParam(2, "JCSZ_SECRET", "d"), "2");
    // A name that is not listed gets the same stored text back undecrypted, so the kept list is
    // still consulted by name on later calls.
    EXPECT_EQ(GetSysParam(2, "TAQS_SFAGZRQS", "1"), crypto_test::HostEncrypt("2", UserKeyText));
    // Three reads over two books share one load of the list.
    const auto loads = host.CallsOf(ListService);
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(loads[0].params, "");
}

TEST_F(SysParamTest, FailingListLoadIsReportedOnceAndNothingIsDecrypted) {
    // The rows sent along with the error code would make the parameter encrypted, so getting the
    // stored text back shows that they were ignored.
    host.Answer(ListService, -1, ListAnswer({{"JCSZ_SECRET", 1}}), "");
    const QString stored = crypto_test::HostEncrypt("2", UserKeyText);
    host.Answer(ParamService, 0, ParamAnswer(stored));
    EXPECT_EQ(GetSysParam(1, "JCSZ_SECRET", "d"), stored);
    EXPECT_EQ(GetSysParam(1, "JCSZ_SECRET", "d"), stored);
    // A failed load counts as done: the second read neither asks again nor repeats the message.
    // Unlike a failed parameter read, it is reported even with an empty text.
    EXPECT_EQ(host.messages, (QList<ScriptedHost::Message>{{"", "", MsgBox::OK}}));
    EXPECT_EQ(host.CallsOf(ListService).size(), 1);
}

TEST_F(SysParamTest, FailingListLoadShowsItsText) {
    host.Answer(ListService, -1, QString(), "无权读取加密参数");
    GetSysParam(1, "JCSZ_SECRET", "d");
    EXPECT_EQ(host.messages, (QList<ScriptedHost::Message>{{"无权读取加密参数", "", MsgBox::OK}}));
}

TEST_F(SysParamTest, ListWithoutItsColumnsIsReportedAndStaysEmpty) {
    // A readable recordset without the expected columns is treated like a failed load: one
    // message, an empty list and no second attempt.
    host.Answer(ListService, 0, OneColumn("NAME").Row({"JCSZ_SECRET"}).Xml());
    const QString stored = crypto_test::HostEncrypt("2", UserKeyText);
    host.Answer(ParamService, 0, ParamAnswer(stored));
    EXPECT_EQ(GetSysParam(1, "JCSZ_SECRET", "d"), stored);
    EXPECT_EQ(GetSysParam(1, "JCSZ_SECRET", "d"), stored);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].title, "");
    EXPECT_EQ(host.messages[0].flags, MsgBox::OK);
}

TEST_F(SysParamTest, QygmsfIsNeverDecryptedAndLoadsNoList) {
    const QString stored = crypto_test::HostEncrypt("1", UserKeyText);
    // The list names QYGMSF with a method that would decrypt it, yet the stored text is returned
    // and the list is not even requested.
    host.Answer(ListService, 0, ListAnswer({{"QYGMSF", 1}}));
    host.Answer(ParamService, 0, ParamAnswer(stored));
    EXPECT_EQ(GetSysParam(1, "QYGMSF", "0"), stored);
    EXPECT_TRUE(host.CallsOf(ListService).isEmpty());
}

// The exception above holds for the exact upper-case spelling. In lower case the name takes the
// normal path: the list is loaded, matches without regard to case, and the value is decrypted.
TEST_F(SysParamTest, QygmsfInAnotherCaseIsAnOrdinaryName) {
    host.Answer(ListService, 0, ListAnswer({{"QYGMSF", 1}}));
    host.Answer(ParamService, 0, ParamAnswer(crypto_test::HostEncrypt("1", UserKeyText)));
    EXPECT_EQ(GetSysParam(1, "qygmsf", "0"), "1");
    EXPECT_EQ(host.CallsOf(ListService).size(), 1);
}

TEST_F(SysParamTest, FailedReadStillDecryptsNothingButTheDefault) {
    host.Answer(ListService, 0, ListAnswer({{"JCSZ_SECRET", 1}}));
    host.Answer(ParamService, -1, QString(), "");
    EXPECT_EQ(GetSysParam(1, "JCSZ_SECRET", "2"), "2");
    // There is no stored value to decrypt, so the default is returned as it is and the list is not
    // needed.
    EXPECT_TRUE(host.CallsOf(ListService).isEmpty());
}

// Two key texts that must lead to the same 16 key bytes.
struct KeyCase {
    const char* name;
    QString encryptKey;
    QString decryptKey;
};

class DecryptKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DecryptKey, KeyTextIsCutOrPaddedToSixteenBytes) {
    const KeyCase& c = GetParam();
    const QString plain = QString::fromUtf8("份额小数位数");
    QString out = "untouched";
    ASSERT_TRUE(
        DecryptSysParamValue(crypto_test::HostEncrypt(plain, c.encryptKey), c.decryptKey, out));
    EXPECT_EQ(out, plain);
}

// Keys are cut by bytes, not characters. Five characters of three bytes fill 15 bytes, so byte 16
// is the first of the sixth character, and whatever follows, such as "cd", has no effect. The
// empty key must work too.
INSTANTIATE_TEST_SUITE_P(Table, DecryptKey,
                         ::testing::Values(KeyCase{"same short", "42", "42"},
                                           KeyCase{"long key cut", "0123456789abcdef",
                                                   "0123456789abcdefXYZ"},
                                           KeyCase{"empty key", "", ""},
                                           KeyCase{"multi-byte key cut mid-character",
                                                   QString::fromUtf8("密钥密钥密钥ab"),
                                                   QString::fromUtf8("密钥密钥密钥ab") + "cd"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DecryptSysParamValue, TextEndsAtTheFirstZeroByte) {
    // Two blocks: "12" with 14 zero bytes, then 16 bytes of text. The explicit length is needed
    // because the literal would otherwise end at its first zero.
    QByteArray data("12\0\0\0\0\0\0\0\0\0\0\0\0\0\0tail after zero!", 32);
    QByteArray key = UserKeyText.toUtf8();
    // The OpenSSL helper gets a full key, so the padding that the module applies to "7" is
    // repeated here.
    key.append(16 - key.size(), '\0');
    const QString stored = crypto_test::OpenSslBase64(crypto_test::OpenSslSm4Ecb(key, data, true));
    QString out;
    ASSERT_TRUE(DecryptSysParamValue(stored, UserKeyText, out));
    EXPECT_EQ(out, "12");
}

// Text of the bytes up to the first zero, when that is UTF-8.
std::optional<QString> Utf8UpToZero(QByteArray bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // Stateless makes a character cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

TEST(DecryptSysParamValue, ShortBytesArePaddedWithZerosToABlock) {
    // Look for ten bytes that, zero-padded to a block, OpenSSL decrypts to UTF-8 text.
    QByteArray key = UserKeyText.toUtf8();
    key.append(16 - key.size(), '\0');
    // The fixed seed lets each run try the same candidates and stop at the same one.
    std::mt19937 rng(10);
    for (int attempt = 0; attempt < (1 << 20); ++attempt) {
        const QByteArray bytes = crypto_test::RandomBytes(rng, 10);
        // OpenSSL decrypts the bytes with six zeros appended, 16 in all, which gives the text the
        // module has to produce from the ten bytes alone.
        const std::optional<QString> expected =
            Utf8UpToZero(crypto_test::OpenSslSm4Ecb(key, bytes + QByteArray(6, '\0'), false));
        // Empty text, from a zero in the first byte, would say little about the other bytes, so
        // the search goes on.
        if (!expected || expected->isEmpty())
            continue;
        QString out;
        ASSERT_TRUE(DecryptSysParamValue(crypto_test::OpenSslBase64(bytes), UserKeyText, out));
        EXPECT_EQ(out, *expected);
        // One usable candidate is enough; reaching the end of the loop fails, so the test cannot
        // pass without a comparison.
        return;
    }
    FAIL() << "no ten bytes decrypt to text";
}

} // namespace
