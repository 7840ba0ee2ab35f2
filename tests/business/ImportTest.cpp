/*
 * Follows an import from the text of a cell to the stored record: parsing values, matching titles,
 * checking rows, marking duplicates, storing, and the whole command with its windows. The scripted
 * host answers the add service and records the calls, which the tests then inspect. For the suites
 * that run on every type, Sample supplies both a file cell and the matching control value, and
 * Enter puts the latter into the real dialog, so the two routes can be compared. Tests of the
 * whole command set the file choosers first and let a ModalDriver answer the preview.
 */
#include "business/common/ServiceNames.h"
#include "business/import/ImportColumns.h"
#include "business/import/ImportCommand.h"
#include "business/import/ImportLookups.h"
#include "business/import/ImportPreview.h"
#include "business/import/ImportPreviewForm.h"
#include "business/import/ImportRun.h"
#include "business/import/ImportValues.h"
#include "platform/hostlib/CsvReader.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/hostlib/TqnCounterparty.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/Action.h"
#include "platform/toolkit/LongWork.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "tests/business/CashTest.h"
#include "tests/business/TATypeCases.h"
#include "tests/support/Recordset.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

// ---- Value forms ----------------------------------------------------------------------------

TEST(ImportValues, NumbersInTheFormsFilesWriteThem) {
    // Commas are accepted only between groups of three digits, so "1,234,567.5" is read while
    // "1,00" and "1,0000" are refused. Full-width digits and signs count as their plain forms.
    // Refused text must give no value at all, not 0, and an exponent such as "1e3" is refused too.
    const QList<QPair<QString, std::optional<double>>> cases{
        {"1000", 1000},
        {"1,000.00", 1000},
        {" 1,234,567.5 ", 1234567.5},
        {"１，０００．５０", 1000.5},
        {"-2.5", -2.5},
        {".5", 0.5},
        {"1,00", std::nullopt},
        {"1,0000", std::nullopt},
        {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseImportNumber(text), expected) << text.toStdString();
}

TEST(ImportValues, DatesInTheFormsFilesWriteThem) {
    const QDate day(2026, 12, 31);
    // Both separators must be the same, the year needs four digits, and the day must exist, so
    // "2026-12/31", "26-12-31" and "2026-02-30" are refused. One-digit months and days need
    // separators: "2026-1-5" is read, "2026123" is not. An invalid QDate stands for refusal.
    const QList<QPair<QString, QDate>> cases{
        {"2026-12-31", day},     {"2026/12/31", day},           {"20261231", day},
        {"2026.12.31", day},     {"２０２６－１２－３１", day}, {"2026-1-5", QDate(2026, 1, 5)},
        {"2026-02-30", QDate()}, {"2026-13-01", QDate()},       {"26-12-31", QDate()},
        {"2026-12/31", QDate()}, {"2026123", QDate()},          {"", QDate()},
    };
    // An absent result becomes an invalid QDate, which lets one table column hold both accepted
    // and refused cases.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseImportDate(text).value_or(QDate()), expected) << text.toStdString();
}

// ---- Header matching ------------------------------------------------------------------------

class ImportHeaders : public testing::Test {
protected:
    const TATypeDecl& sg = TACase("SG").type();
};

TEST_F(ImportHeaders, LabelsAndListTitlesMatchWhateverTheirSpacingAndWidth) {
    // The titles mix inner spaces, a line break, full-width letters and a trailing star in either
    // width. Two of them name the fee, so the test also fixes which one wins when a field is
    // matched twice.
    const QStringList titles{" 基金 代码 ", "确认日期＊", "ＰＯＳ机划款手续费", "申购数量",
                             "申购金额*",   "备注",       "pos机划款\n手续费",  "账套名称"};
    const ImportColumns columns = MatchColumns(sg, titles, false);
    // The default of -1 keeps an unmatched field apart from column 0, which is a real match here.
    EXPECT_EQ(columns.fieldColumn.value("cbJJDM", -1), 0);
    EXPECT_EQ(columns.fieldColumn.value("dtpQRRQ", -1), 1);
    EXPECT_EQ(columns.fieldColumn.value("edtHKSXF", -1), 2); // the list column's title
    EXPECT_EQ(columns.fieldColumn.value("edtSGSL", -1), 3);
    EXPECT_EQ(columns.fieldColumn.value("edtSGJE", -1), 4);
    EXPECT_EQ(columns.fieldColumn.value("cbZT", -1), 7);
    // 备注 matches nothing, and the second fee column comes after the first.
    EXPECT_EQ(columns.unmatched, QList<int>({5, 6}));
    EXPECT_TRUE(columns.missing.isEmpty()) << columns.missing.join(",").toStdString();
}

TEST_F(ImportHeaders, RequiredFieldsWithoutAColumnAreNamed) {
    // The last argument tells whether the list supplies the book. With false the book is among the
    // missing columns; with true it drops out and the other three remain. Optional fields are not
    // named in either case.
    const ImportColumns withoutBook = MatchColumns(sg, {"申购金额"}, false);
    EXPECT_EQ(withoutBook.missing, QStringList({"选择账套", "基金代码", "确认日期", "申购数量"}));
    const ImportColumns listBook = MatchColumns(sg, {"申购金额"}, true);
    EXPECT_EQ(listBook.missing, QStringList({"基金代码", "确认日期", "申购数量"}));
}

// ---- Rows, checks and duplicates ------------------------------------------------------------

SheetRows Csv(const QString& text) {
    // Parses the text as a file's bytes would be, title row included. A parse error is reported as
    // a test failure, but the rows are still returned, so the caller carries on.
    SheetRows rows;
    QString error;
    EXPECT_TRUE(ReadCsv(text.toUtf8(), rows, &error)) << error.toStdString();
    return rows;
}

class ImportRows : public TATest {
protected:
    // sg is declared further down, yet it is ready here because member initializers run before the
    // constructor body. The answer 77 is the standing one, which tests may precede with single
    // answers.
    ImportRows() { host.Answer(ServiceName(sg.Business(), RecordService::Add), 77); }

    // Each call starts with new lookups, so entries found for one preview cannot serve the next
    // and a change a test makes to the host's lists beforehand takes effect.
    ImportPreview Preview(const QString& csv, const QString& listBook = QString()) {
        ImportLookups lookups;
        return BuildImportPreview(sg, Csv(csv), listBook, lookups);
    }

    const TATypeDecl& sg = TACase("SG").type();
    // The text ends in a newline so that a data row can be appended directly; its cells must
    // follow this column order.
    const QString titles = "选择账套,基金代码,确认日期,申购数量,申购金额,受益人,期次,份额级别\n";
};

TEST_P(ImportRows, ReadsEachFieldAsTheDialogHoldsIt) {
    // The cells mix accepted forms: a book as code and name, a date with slashes, a quoted number
    // with a comma, full-width digits, and a beneficiary given by name alone.
    const ImportPreview preview =
        Preview(titles + "1 账套一,F002,2024/03/05,\"1,000.50\",１２３４,受益人乙,12,B\n");
    ASSERT_TRUE(preview.error.isEmpty()) << preview.error.toStdString();
    ASSERT_EQ(preview.rows.size(), 1);
    const ImportRow& row = preview.rows.first();
    EXPECT_TRUE(row.Importable()) << row.reasons.join(";").toStdString();
    EXPECT_TRUE(row.ticked);
    EXPECT_EQ(row.line, 2);
    EXPECT_EQ(row.values.value("cbZT").text, "1");
    EXPECT_EQ(row.values.value("cbJJDM").text, "F002");
    EXPECT_EQ(row.values.value("dtpQRRQ").value.toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(row.values.value("edtSGSL").value.toDouble(), 1000.5);
    EXPECT_EQ(row.values.value("edtSGJE").value.toDouble(), 1234);
    EXPECT_EQ(row.values.value("cbbSYR").text, "C02");
    // The shown texts are not the stored values. The date is rewritten with dashes and the
    // beneficiary gains its code, while the quantity keeps the comma and zeros of the file
    // although its value is 1000.5.
    EXPECT_EQ(row.shown, QStringList({"1 账套一", "F002", "2024-03-05", "1,000.50", "1234",
                                      "C02 受益人乙", "12", "B"}));
}

TEST_P(ImportRows, EachRowErrorNamesTheColumn) {
    // Gives the name a second owner, so a row that uses only the name becomes ambiguous and has to
    // give the code.
    host.counterparties[1].append(CodeName{"C03", "受益人乙"});
    // Each row breaks one rule only, because the test expects exactly one reason. An amount of 0
    // counts as not entered, while -0.01 is refused as negative. "12345" is all digits but too
    // long, "1a" is short enough but not a number, and the last row pairs one entry's code with
    // another's name.
    const QList<QPair<QString, QString>> cases{
        {"1,F002,2024-03-05,,5,,1,A", "请输入『申购数量』"},
        {"1,F002,,10,5,,1,A", "请输入『确认日期』"},
        {"1,F002,2024-03-05,10,0,,1,A", "请输入『申购金额』"},
        {"1,F002,2024-03-05,10,abc,,1,A", "『申购金额』不是数字：abc"},
        {"1,F002,2024-03-05,10,\"1,5\",,1,A", "『申购金额』不是数字：1,5"},
        {"1,F002,2024-03-05,10,5.123,,1,A", "『申购金额』最多2位小数：5.123"},
        {"1,F002,2024-03-05,-10,5,,1,A", "『申购数量』不能为负数：-10"},
        {"1,F002,2024-03-05,10,-0.01,,1,A", "『申购金额』不能为负数：-0.01"},
        {"1,F002,2024-02-30,10,5,,1,A", "『确认日期』不是日期：2024-02-30"},
        {"1,F999,2024-03-05,10,5,,1,A", "『基金代码』没有代码或名称为“F999”的项"},
        {"1,F201,2024-03-05,10,5,,1,A", "『基金代码』没有代码或名称为“F201”的项"},
        {"9,F002,2024-03-05,10,5,,1,A", "『选择账套』没有代码或名称为“9”的项"},
        {"1,F002,2024-03-05,10,5,受益人乙,1,A", "『受益人』有多个名称为“受益人乙”的项，请填写代码"},
        {"1,F002,2024-03-05,10,5,,12345,A", "『期次』最多4位：12345"},
        {"1,F002,2024-03-05,10,5,,1a,A", "『期次』必须是数字：1a"},
        {"1,F002,2024-03-05,10,5,,1,7", "『份额级别』只能是字母：7"},
        {"1,F002,2024-03-05,10,5,C01 受益人乙,1,A", "『受益人』没有代码或名称为“C01 受益人乙”的项"},
    };
    for (const auto& [cells, reason] : cases) {
        const ImportPreview preview = Preview(titles + cells + "\n");
        ASSERT_EQ(preview.rows.size(), 1) << cells.toStdString();
        const ImportRow& row = preview.rows.first();
        EXPECT_EQ(row.reasons, QStringList({reason})) << cells.toStdString();
        EXPECT_FALSE(row.ticked) << cells.toStdString();
        // With a single reason, the state column shows that reason unchanged.
        EXPECT_EQ(TImportPreviewModel::StateText(row), reason);
    }
}

// A book as its picker, the list's book column and an exported list show it: "1_账套一".
TEST_P(ImportRows, TheBookIsTakenAsThePickerShowsIt) {
    const struct {
        const char* cell;
        const char* book; // empty: refused
        const char* reason;
    } cases[] = {
        {"1_账套一", "1", ""},
        {"1_账套二", "", "『选择账套』没有代码或名称为“1_账套二”的项"},
        {"_账套一", "", "『选择账套』没有代码或名称为“_账套一”的项"},
        {"1_", "", "『选择账套』没有代码或名称为“1_”的项"},
    };
    for (const auto& c : cases) {
        const ImportPreview preview = Preview(titles + c.cell + ",F002,2024-03-05,10,5,,1,A\n");
        ASSERT_EQ(preview.rows.size(), 1) << c.cell;
        const ImportRow& row = preview.rows.first();
        if (*c.book == '\0') {
            EXPECT_EQ(row.reasons, QStringList({QString::fromUtf8(c.reason)})) << c.cell;
            continue;
        }
        EXPECT_TRUE(row.reasons.isEmpty()) << c.cell << ": " << row.reasons.join(";").toStdString();
        // Only the code is kept as the value; the name in the cell serves to check it.
        EXPECT_EQ(row.values.value("cbZT").text, QString::fromUtf8(c.book)) << c.cell;
    }
}

TEST_P(ImportRows, MissingColumnStopsBeforeAnyRowAndBlankRowsAreLeftOut) {
    // A missing required column is an error of the whole file, so it is reported once, with every
    // missing title, and no row is built.
    const ImportPreview missing = Preview("基金代码,申购金额,备注\nF002,5,x\n");
    EXPECT_EQ(missing.error, "文件缺少必填的列：选择账套、确认日期、申购数量");
    EXPECT_TRUE(missing.rows.isEmpty());

    const ImportPreview listBook =
        Preview("基金代码,确认日期,申购数量,申购金额,备注\n,,,,\nF002,20240305,10,5,x\n", "2");
    ASSERT_TRUE(listBook.error.isEmpty());
    EXPECT_EQ(listBook.columns.unmatched, QList<int>({4}));
    ASSERT_EQ(listBook.rows.size(), 1);
    EXPECT_EQ(listBook.rows.first().line, 3);
    // The list's book 2 has no fund F002.
    EXPECT_EQ(listBook.rows.first().reasons,
              QStringList({"『基金代码』没有代码或名称为“F002”的项"}));
}

TEST_P(ImportRows, RowsLikeAStoredRecordAreFlaggedAndUnticked) {
    // The first row equals the stored record in every key. Each of the others differs in one: the
    // amount by 0.01, an empty beneficiary, another fund. None of these near matches may be
    // flagged.
    ImportPreview preview = Preview(titles + "1,F002,2024-03-05,10,2000.25,C01,1,A\n"
                                             "1,F002,2024-03-05,10,2000.26,C01,1,A\n"
                                             "1,F002,2024-03-05,10,2000.25,,1,A\n"
                                             "1,F001,2024-03-05,10,2000.25,C01,1,A\n");
    DataSetPtr stored;
    Subscription record; // book 1, F002, 2024-03-05, 2000.25, C01
    ASSERT_TRUE(XmlToRecordSet(ItemAnswer({record}), stored, nullptr));
    // Besides setting the flag, this clears the tick of a match, so a likely duplicate is imported
    // only if the user ticks it again.
    MarkDuplicates(sg, preview, *stored);
    QList<bool> duplicates;
    QList<bool> ticked;
    for (const ImportRow& row : preview.rows) {
        duplicates.append(row.duplicate);
        ticked.append(row.ticked);
    }
    EXPECT_EQ(duplicates, QList<bool>({true, false, false, false}));
    EXPECT_EQ(ticked, QList<bool>({false, true, true, true}));
    EXPECT_EQ(TImportPreviewModel::StateText(preview.rows.first()), "可能重复");
}

// ---- Storing rows ---------------------------------------------------------------------------

TEST_P(ImportRows, AFailedRowIsReportedAndTheOthersGoOn) {
    const QString add = ServiceName(sg.Business(), RecordService::Add);
    // Single answers are used up in call order, so the three rows get id 78, a refusal and id 80.
    host.AnswerOnce(add, 78);
    host.AnswerOnce(add, -1, QString(), "基金F002已清盘");
    host.AnswerOnce(add, 80);
    const ImportPreview preview = Preview(titles + "1,F002,2024-03-05,10,1,,1,A\n"
                                                   "1,F002,2024-03-05,10,2,,1,A\n"
                                                   "1,F002,2024-03-05,10,3,,1,A\n");
    // Drops the calls and messages recorded while the preview was built but keeps the prepared
    // answers, so the checks below see the import alone.
    host.ClearRecords();
    const ImportOutcome outcome = RunImport(sg, preview, nullptr);
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.ids, QList<int>({78, 80}));
    ASSERT_EQ(outcome.failures.size(), 1);
    EXPECT_EQ(outcome.failures.first().line, 3);
    EXPECT_EQ(outcome.failures.first().reason, "基金F002已清盘");
    EXPECT_EQ(host.CallsOf(add).size(), 3);
    EXPECT_TRUE(host.messages.isEmpty()); // the row's message went to its reason
}

TEST_P(ImportRows, CancelKeepsTheRowsStoredAndSkipsTheRest) {
    const QString add = ServiceName(sg.Business(), RecordService::Add);
    ImportPreview preview = Preview(titles + "1,F002,2024-03-05,10,1,,1,A\n"
                                             "1,F002,2024-03-05,10,2,,1,A\n"
                                             "1,F002,2024-03-05,10,3,,1,A\n"
                                             "1,F002,2024-03-05,10,4,,1,A\n");
    // An unticked row does not count towards the total, so the callback is told 3 although the
    // file has four rows.
    preview.rows[1].ticked = false;
    host.ClearRecords();
    QList<int> reported;
    // The callback runs before each row with the number already done, and false stops the import.
    // It is called with 0 and 1, each followed by a stored row, and then with 2, where it stops
    // before the last row.
    const ImportOutcome outcome = RunImport(sg, preview, [&](int done, int total) {
        reported.append(done);
        EXPECT_EQ(total, 3);
        return done < 2;
    });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(outcome.skipped, 2); // the unticked row and the one not reached
    EXPECT_EQ(reported, QList<int>({0, 1, 2}));
    EXPECT_EQ(host.CallsOf(add).size(), 2);
}

TEST_P(ImportRows, FailedRowsAreWrittenForCorrection) {
    const SheetRows sheet = Csv("基金代码,申购金额\nF002,\"1,000\"\nF001,5\n");
    ImportOutcome outcome;
    outcome.failures = {{3, "基金F001已清盘"}};
    QTemporaryDir dir;
    const QString path = dir.filePath("failed.csv");
    QString error;
    ASSERT_TRUE(WriteFailedRows(path, sheet, outcome, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares raw bytes, so the UTF-8 mark at the start and the CRLF line ends are part of the
    // expectation.
    EXPECT_EQ(file.readAll(), "\xEF\xBB\xBF" + QString("基金代码,申购金额,失败原因\r\n"
                                                       "F001,5,基金F001已清盘\r\n")
                                                   .toUtf8());
    // The folder does not exist, so the file cannot be opened; the failure has to come back as
    // false with a message.
    EXPECT_FALSE(WriteFailedRows(dir.filePath("no/such/folder/x.csv"), sheet, outcome, &error));
    EXPECT_TRUE(error.startsWith("无法写入文件")) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SG, ImportRows, testing::Values(TACase("SG")), CaseName);

// ---- The same add request as the dialog, on every type --------------------------------------

struct ImportTypeCase {
    // Also serves as the test's name, so it must be unique among the types and valid as a test
    // name.
    QString code;
    std::function<std::unique_ptr<TTAEditForm>()> dialog;
};

// Brings the TA and cash cases, which have different case types, into one list by keeping just the
// code and the function that builds the dialog.
QList<ImportTypeCase> AllTypes() {
    QList<ImportTypeCase> cases;
    for (const TATypeCase& c : TATypeCases() + OtherTATypeCases())
        cases.append({c.code, c.dialog});
    for (const CashTypeCase& c : CashTypeCases())
        cases.append({c.code, c.dialog});
    return cases;
}

// What a row says for a field, in the file's form, and the value the dialog gets for it.
struct SampleValue {
    QString cell;
    QString code; // the entry's code, the number, or the date text
};

SampleValue Sample(const TATypeDecl& type, const TAControlDecl& control) {
    // The kind of control decides the sample. Value lists leave the switch because their entries
    // may come from the host instead of the declaration, and that is settled by control name
    // below.
    switch (control.type.kind) {
    case ControlKind::BookPicker:
        return {"账套一", "1"};
    case ControlKind::DropDownList:
        return {"F002", "F002"};
    case ControlKind::DatePicker:
    case ControlKind::HostDatePicker:
        // The confirmation date differs from the other dates in both day and written form, so a
        // value that ends up in the wrong date field shows in the request.
        return control.name == kConfirmDateControl ? SampleValue{"2024/03/05", "20240305"}
                                                   : SampleValue{"20240301", "20240301"};
    case ControlKind::CurrencyEdit:
        return {"1,234.50", "1234.5"};
    case ControlKind::Counterparty:
        return {"受益人乙", "C02"};
    case ControlKind::TextEdit:
        // A field that takes only letters would refuse "12", so it gets a letter.
        if (control.type.keyFilter == TAKeyFilter::Letters)
            return {"B", "B"};
        return {"12", "12"};
    case ControlKind::ValueList:
        break;
    case ControlKind::HostComboBox:
    case ControlKind::HostMonthCalendar:
    case ControlKind::Other:
        // ADD_FAILURE is used because FAIL returns without a value and so cannot stand in a
        // function that returns one.
        ADD_FAILURE() << "no declaration holds " << control.name.toStdString();
        return {};
    }
    if (control.name == type.dialog.institutions)
        return {"代销银行", "X02"};
    // Group 8 exists only because the fixtures put it into the host before any dialog or preview
    // is built.
    if (type.dialog.setup.trustGroups && control.name == type.dialog.setup.trustGroups->control)
        return {"分组八", "8"};
    // An entry without text is written in the file by its value. The list must not be empty here,
    // as last() requires an element.
    const TAItem& last = control.type.items.last();
    return {last.text.isEmpty() ? last.value : last.text, last.value};
}

// Sets a control as a user would, through its own inputs.
void Enter(TTAEditForm& dialog, const TAControlDecl& control, const QString& code) {
    QWidget* widget = dialog.findChild<QWidget*>(control.name);
    // A fatal assertion leaves only this function; the calling test goes on to the next control.
    ASSERT_NE(widget, nullptr) << control.name.toStdString();
    // The static casts rely on the declared kind matching the widget class the dialog creates for
    // it. A new kind needs its case both here and in Sample.
    switch (control.type.kind) {
    case ControlKind::BookPicker:
        static_cast<TqnComboBook*>(widget)->SetValue(code);
        break;
    case ControlKind::DropDownList:
        static_cast<TComboBox*>(widget)->SetText(code);
        break;
    case ControlKind::DatePicker:
        static_cast<TDateTimePicker*>(widget)->SetDate(QDate::fromString(code, "yyyyMMdd"));
        break;
    case ControlKind::HostDatePicker:
        static_cast<TqnfDateTimePicker*>(widget)->SetValue(QDate::fromString(code, "yyyyMMdd"));
        break;
    case ControlKind::CurrencyEdit:
        static_cast<TCurrencyEdit*>(widget)->SetValue(code.toDouble());
        break;
    case ControlKind::ValueList:
        static_cast<TqnComboBoxValue*>(widget)->SetValue(code);
        break;
    case ControlKind::Counterparty:
        static_cast<TqnCounterparty*>(widget)->SetValue(code);
        break;
    case ControlKind::TextEdit:
        static_cast<QLineEdit*>(widget)->setText(code);
        break;
    case ControlKind::HostComboBox:
    case ControlKind::HostMonthCalendar:
    case ControlKind::Other:
        FAIL() << "no declaration holds " << control.name.toStdString();
    }
}

class ImportRequests : public BusinessTest<ImportTypeCase> {
protected:
    ImportRequests() {
        // The groups must be in the host first, since the types that offer trust groups look for
        // them there.
        host.trustGroups[1] = {{"7", "分组七"}, {"8", "分组八"}};
        // The dialog is a temporary that is gone after this statement, so the pointer is valid
        // only as long as the declaration lives independently of the form.
        type = &GetParam().dialog()->Type();
        add = ServiceName(type->Business(), RecordService::Add);
        host.Answer(add, 90);
    }

    // The controls in the order a user fills them: book, confirmation date, the rest.
    QList<const TAControlDecl*> FillOrder() const {
        // The choice of funds depends on the book, so the book has to be entered before the fund.
        // The second loop skips the two controls already taken, so each appears once and the rest
        // keep their declared order.
        QList<const TAControlDecl*> controls;
        for (const QString& first : {kBookControl, kConfirmDateControl})
            for (const TAControlDecl& control : type->dialog.controls)
                if (control.name == first)
                    controls.append(&control);
        for (const TAControlDecl& control : type->dialog.controls)
            if (control.name != kBookControl && control.name != kConfirmDateControl)
                controls.append(&control);
        return controls;
    }

    const TATypeDecl* type = nullptr;
    QString add;
};

TEST_P(ImportRequests, EachRowSendsTheAddRequestTheDialogSendsForTheSameValues) {
    QStringList titles;
    QStringList cells;
    for (const TAControlDecl* control : FillOrder()) {
        titles.append(FieldTitle(*control));
        // Every cell is quoted because the amount sample "1,234.50" contains a comma and would
        // otherwise split into two cells.
        cells.append(u'"' + Sample(*type, *control).cell + u'"');
    }
    ImportLookups lookups;
    const ImportPreview preview = BuildImportPreview(
        *type, Csv(titles.join(',') + '\n' + cells.join(',') + '\n'), {}, lookups);
    ASSERT_TRUE(preview.error.isEmpty()) << preview.error.toStdString();
    ASSERT_EQ(preview.rows.size(), 1);
    ASSERT_TRUE(preview.rows.first().Importable())
        << preview.rows.first().reasons.join(";").toStdString();

    host.ClearRecords();
    QString reason;
    // 90 is the id that the fixture's host answers for a stored record; a failure would leave its
    // explanation in reason.
    EXPECT_EQ(ImportOneRow(*type, preview.rows.first(), reason), 90) << reason.toStdString();
    const QList<ScriptedHost::Call> imported = host.CallsOf(add);

    // The import's calls were copied out above, so the records can be cleared and the dialog's
    // request counted on its own.
    host.ClearRecords();
    std::unique_ptr<TTAEditForm> dialog = GetParam().dialog();
    dialog->SetEditMode(EditMode::New);
    dialog->InitControls(TTAEditForm::ifBook);
    // Uses the same controls and samples as the file row, but enters the code where the file had
    // the cell text, for example "C02" for 受益人乙.
    for (const TAControlDecl* control : FillOrder())
        Enter(*dialog, *control, Sample(*type, *control).code);
    dialog->BBtnOK->click();
    const QList<ScriptedHost::Call> entered = host.CallsOf(add);

    ASSERT_EQ(imported.size(), 1);
    ASSERT_EQ(entered.size(), 1);
    // Compares the whole request text, so the order of the attributes and the way numbers are
    // written must agree as well as the values.
    EXPECT_EQ(imported.first().params, entered.first().params);
    // Two requests could agree and both be wrong, so a few attributes are also checked against
    // fixed values.
    const Attributes sent = AttributesOf(imported.first().params);
    EXPECT_TRUE(sent.contains(QPair<QString, QString>("jjdm", "F002")));
    EXPECT_TRUE(sent.contains(QPair<QString, QString>("qrrq", "20240305")));
    EXPECT_TRUE(sent.contains(QPair<QString, QString>("fhzt", "1")));
}

TEST_P(ImportRequests, ARowLikeAStoredRecordOfItsTypeIsFlagged) {
    QStringList titles;
    QStringList cells;
    for (const TAControlDecl* control : FillOrder()) {
        titles.append(FieldTitle(*control));
        cells.append(u'"' + Sample(*type, *control).cell + u'"');
    }
    ImportLookups lookups;
    ImportPreview preview = BuildImportPreview(
        *type, Csv(titles.join(',') + '\n' + cells.join(',') + '\n'), {}, lookups);
    ASSERT_EQ(preview.rows.size(), 1);
    // The stored record carries the key fields under the columns the dialog loads them from;
    // only the amount differs in the second.
    const QStringList keys = DuplicateKeyControls(*type);
    QList<const TAControlDecl*> controls;
    for (const QString& key : keys)
        for (const TAControlDecl& control : type->dialog.controls)
            if (control.name == key)
                controls.append(&control);
    // A key without a control would drop out of the stored record unnoticed, so the counts must
    // agree before the record is built.
    ASSERT_EQ(controls.size(), keys.size());
    // The second pass changes only the amount, so a type whose key had no amount could not tell
    // the two passes apart.
    ASSERT_TRUE(std::any_of(controls.cbegin(), controls.cend(), [](const TAControlDecl* c) {
        return c->type.kind == ControlKind::CurrencyEdit;
    })) << keys.join(",").toStdString();
    // The sample cell "1,234.50" is read as 1234.5, so the first record matches the row and the
    // second misses it by 0.01.
    for (const double amount : {1234.5, 1234.51}) {
        QList<Recordset::Column> columns;
        QVariantList values;
        for (const TAControlDecl* control : controls) {
            // Finds the column from which the dialog loads this control, and gives an empty name
            // if no pair mentions it.
            const QString column = [&] {
                for (const TAItemPair& pair : type->dialog.pairs)
                    if (pair.control == control->name)
                        return pair.column;
                return QString();
            }();
            const QString code = Sample(*type, *control).code;
            // Gives the column a type and the value a form to suit the control: a whole number for
            // the book, a date, an amount with two decimals, and otherwise the code as text.
            switch (control->type.kind) {
            case ControlKind::BookPicker:
                columns.append({column, "int"});
                values.append(code.toInt());
                break;
            case ControlKind::DatePicker:
                columns.append({column, "dateTime"});
                values.append(QDate::fromString(code, "yyyyMMdd"));
                break;
            case ControlKind::CurrencyEdit:
                columns.append({column, "number", 2});
                values.append(amount);
                break;
            default:
                columns.append({column});
                values.append(code);
            }
        }
        Recordset stored(columns);
        stored.Row(values);
        DataSetPtr records;
        ASSERT_TRUE(XmlToRecordSet(stored.Xml(), records, nullptr));
        MarkDuplicates(*type, preview, *records);
        // The same preview serves both passes, so the second one also shows that an earlier
        // duplicate mark is taken back when the record no longer matches.
        EXPECT_EQ(preview.rows.first().duplicate, amount == 1234.5) << amount;
        EXPECT_EQ(preview.rows.first().ticked, amount != 1234.5) << amount;
        // The first pass unticked the row. The tick is restored so that the second pass can show
        // that a row without a match keeps it.
        preview.rows.first().ticked = true;
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ImportRequests, testing::ValuesIn(AllTypes()),
                         [](const auto& info) { return info.param.code.toStdString(); });

// ---- From a file, on every type -------------------------------------------------------------

enum class FileForm { Gb18030, Utf8Bom, Xlsx };

struct FileCase {
    ImportTypeCase type;
    FileForm form;
};

QList<FileCase> FileCases() {
    // Pairs every type with each of the three file forms, so a type added to AllTypes gets its
    // file tests without further work.
    QList<FileCase> cases;
    for (const ImportTypeCase& type : AllTypes())
        for (const FileForm form : {FileForm::Gb18030, FileForm::Utf8Bom, FileForm::Xlsx})
            cases.append({type, form});
    return cases;
}

void WriteFile(const QString& path, FileForm form, const QStringList& titles,
               const QStringList& cells) {
    if (form == FileForm::Xlsx) {
        // The workbook is written to disk when it is closed, so the result of workbook_close is
        // where a bad path or a write error appears. All cells are written as text here, amounts
        // and dates included.
        lxw_workbook* book = workbook_new(path.toUtf8().constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        for (int column = 0; column < titles.size(); ++column) {
            worksheet_write_string(sheet, 0, lxw_col_t(column), titles[column].toUtf8().constData(),
                                   nullptr);
            worksheet_write_string(sheet, 1, lxw_col_t(column), cells[column].toUtf8().constData(),
                                   nullptr);
        }
        ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
        return;
    }
    // Quoting keeps the comma inside an amount from ending its cell. The titles are joined without
    // quotes, so they must not contain commas.
    QStringList quoted;
    for (const QString& cell : cells)
        quoted.append(u'"' + cell + u'"');
    const QString text = titles.join(',') + "\r\n" + quoted.join(',') + "\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This form has no mark at its start, so the reader has to tell the encoding from the bytes;
    // the other CSV form announces UTF-8 with its first three bytes.
    if (form == FileForm::Gb18030) {
        QStringEncoder gb("GB18030");
        file.write(gb.encode(text));
    } else {
        file.write("\xEF\xBB\xBF" + text.toUtf8());
    }
}

class ImportFiles : public BusinessTest<FileCase> {
protected:
    ImportFiles() {
        host.trustGroups[1] = {{"7", "分组七"}, {"8", "分组八"}};
        type = &GetParam().type.dialog()->Type();
        host.Answer(ServiceName(type->Business(), RecordService::Add), 92);
    }
    // The choosers are set through a free function and outlive the test, while the test's lambda
    // refers to its local path. Clearing them keeps a later test from calling it.
    ~ImportFiles() override { SetImportFileChoosers(nullptr, nullptr); }

    const TATypeDecl* type = nullptr;
    QTemporaryDir dir;
};

TEST_P(ImportFiles, OneRowOfEachFieldIsPreviewedAndStored) {
    QStringList titles;
    QStringList cells;
    // Takes the controls in declared order, not in the order of filling, so the import itself must
    // resolve the book before whatever depends on it.
    for (const TAControlDecl& control : type->dialog.controls) {
        titles.append(FieldTitle(control));
        cells.append(Sample(*type, control).cell);
    }
    const QString path =
        dir.filePath(GetParam().form == FileForm::Xlsx ? QString("day.xlsx") : QString("day.csv"));
    WriteFile(path, GetParam().form, titles, cells);
    // No row is expected to fail, so no chooser is given for the file of failed rows.
    SetImportFileChoosers([&](QWidget*) { return path; }, nullptr);
    QStringList states;
    // The driver is asked about modal dialogs while the import runs. Anything but the preview is
    // cancelled, and for the preview the click closes the form first, so result() then holds the
    // outcome.
    ModalDriver driver([&](QDialog* dialog) {
        auto* form = qobject_cast<TImportPreviewForm*>(dialog);
        if (!form)
            return mrCancel;
        const QModelIndex state = form->Model()->index(0, TImportPreviewModel::StateColumn);
        states.append(state.data().toString());
        form->BBtnOK->click();
        return dialog->result();
    });
    host.ClearRecords();
    EXPECT_TRUE(ImportIntoList(nullptr, *type, "<param ztbh=\"1\" fhzt=\"0\"/>"));
    // Checked outside the callback, so the test also fails if the preview never appeared or
    // appeared twice.
    EXPECT_EQ(states, QStringList({"可导入"}));
    const QList<ScriptedHost::Call> adds =
        host.CallsOf(ServiceName(type->Business(), RecordService::Add));
    ASSERT_EQ(adds.size(), 1);
    const Attributes sent = AttributesOf(adds.first().params);
    EXPECT_TRUE(sent.contains(QPair<QString, QString>("ztbh", "1")));
    EXPECT_TRUE(sent.contains(QPair<QString, QString>("jjdm", "F002")));
    EXPECT_TRUE(sent.contains(QPair<QString, QString>("qrrq", "20240305")));
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last().text, "导入完成：已导入1条，失败0条，跳过0条");
}

std::string FileCaseName(const testing::TestParamInfo<FileCase>& info) {
    // Indexed by the numeric value of FileForm, so the names must stay in the order of the
    // enumerators.
    const char* forms[] = {"Gb18030", "Utf8Bom", "Xlsx"};
    return info.param.type.code.toStdString() + "_" + forms[int(info.param.form)];
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ImportFiles, testing::ValuesIn(FileCases()), FileCaseName);

// ---- The command, from a file ---------------------------------------------------------------

class ImportCommand : public TATest {
protected:
    ImportCommand() {
        host.Answer(ServiceName(sg.Business(), RecordService::Add), 91);
        // The lambda reads the member when the file is asked for, so each test can set path after
        // construction.
        SetImportFileChoosers([this](QWidget*) { return path; },
                              [this](QWidget*) { return dir.filePath("failed.csv"); });
    }
    ~ImportCommand() override { SetImportFileChoosers(nullptr, nullptr); }

    const TATypeDecl& sg = TACase("SG").type();
    QTemporaryDir dir;
    QString path;
    // The list's book is 1, which is why the files in these tests carry no book column.
    const QString listXml =
        "<param ztbh=\"1\" begindate=\"20240301\" enddate=\"20240331\" fhzt=\"0\"/>";
};

TEST_P(ImportCommand, Gb18030FileIsPreviewedAndTheTickedRowsStored) {
    path = dir.filePath("day.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringEncoder gb("GB18030");
    // Two rows can be imported, F009 matches no fund, and 备注 belongs to no field. The summary and
    // the unmatched label in the preview are checked against exactly this mix.
    file.write(gb.encode(QString("基金代码,确认日期,申购数量,申购金额,受益人,备注\n"
                                 "F002,20240305,10,\"1,000.00\",受益人甲,甲\n"
                                 "F001,20240305,10,500,,乙\n"
                                 "F009,20240305,10,500,,丙\n")));
    // Closing flushes the buffered text, which has to be on disk before the import opens the file.
    file.close();
    int previews = 0;
    ModalDriver driver([&](QDialog* dialog) {
        auto* form = qobject_cast<TImportPreviewForm*>(dialog);
        EXPECT_NE(form, nullptr);
        if (!form)
            return mrCancel;
        ++previews;
        EXPECT_EQ(form->LabelSummary->text(),
                  "共3行：可导入2行，不能导入1行，可能重复0行；已勾选2行");
        EXPECT_EQ(form->LabelUnmatched->text(), "未匹配、不导入的列：备注");
        // Untick the second row.
        TImportPreviewModel* model = form->Model();
        // Unticking is allowed for a good row, whereas the row with an error refuses the tick.
        // That leaves one row to store and two that count as skipped.
        EXPECT_TRUE(model->setData(model->index(1, TImportPreviewModel::TickColumn), Qt::Unchecked,
                                   Qt::CheckStateRole));
        EXPECT_FALSE(model->setData(model->index(2, TImportPreviewModel::TickColumn), Qt::Checked,
                                    Qt::CheckStateRole));
        form->BBtnOK->click();
        return dialog->result();
    });
    host.ClearRecords();
    EXPECT_TRUE(ImportIntoList(nullptr, sg, listXml));
    EXPECT_EQ(previews, 1);
    const QList<ScriptedHost::Call> adds =
        host.CallsOf(ServiceName(sg.Business(), RecordService::Add));
    ASSERT_EQ(adds.size(), 1);
    const Attributes sent = AttributesOf(adds.first().params);
    // The request carries parsed values, not the cell text: "1,000.00" is sent as 1000 and the
    // beneficiary's name as its code C01.
    EXPECT_TRUE(sent.contains(QPair<QString, QString>("sgje", "1000")));
    EXPECT_TRUE(sent.contains(QPair<QString, QString>("syr", "C01")));
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last().text, "导入完成：已导入1条，失败0条，跳过2条");
}

TEST_P(ImportCommand, XlsxFileWithAFailedRowOffersItsExport) {
    path = dir.filePath("day.xlsx");
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    // A spreadsheet stores a date as a plain number, so the cell needs a date format for a reader
    // to recognise it as a date.
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    const char* titles[] = {"基金代码", "确认日期", "申购数量", "申购金额"};
    for (int column = 0; column < 4; ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), titles[column], nullptr);
    lxw_datetime day = {2024, 3, 5, 0, 0, 0};
    // The rows differ only in their amounts, 100 and 200, so the exported file shows which of them
    // failed.
    for (int row = 1; row <= 2; ++row) {
        worksheet_write_string(sheet, lxw_row_t(row), 0, "F002", nullptr);
        worksheet_write_datetime(sheet, lxw_row_t(row), 1, &day, date);
        worksheet_write_number(sheet, lxw_row_t(row), 2, 10, nullptr);
        worksheet_write_number(sheet, lxw_row_t(row), 3, 100 * row, nullptr);
    }
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    const QString add = ServiceName(sg.Business(), RecordService::Add);
    // Only the first add is refused; the second gets the fixture's standing answer.
    host.AnswerOnce(add, -1, QString(), "额度不足");
    ModalDriver driver([](QDialog* dialog) {
        dialog->findChild<QPushButton*>("BBtnOK")->click();
        return dialog->result();
    });
    // Answers the question at the end of the summary with OK, which leads to the second chooser
    // and writes failed.csv.
    host.ReplyToMessages({MsgBox::IdOK});
    host.ClearRecords();
    // One stored row is enough for a true result even though the other failed.
    EXPECT_TRUE(ImportIntoList(nullptr, sg, listXml));
    EXPECT_EQ(host.CallsOf(add).size(), 2);
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last().text,
              "导入完成：已导入1条，失败1条，跳过0条\n第2行：额度不足\n\n"
              "是否把失败的行导出到文件，改正后再导入？");
    QFile failed(dir.filePath("failed.csv"));
    ASSERT_TRUE(failed.open(QIODevice::ReadOnly));
    // The date and amount cells come back as the texts "2024-03-05" and "100", so the exported row
    // can be corrected and imported again.
    EXPECT_EQ(failed.readAll(),
              "\xEF\xBB\xBF" + QString("基金代码,确认日期,申购数量,申购金额,失败原因\r\n"
                                       "F002,2024-03-05,10,100,额度不足\r\n")
                                   .toUtf8());
}

TEST_P(ImportCommand, CancelInTheProgressWindowKeepsWhatIsStoredAndSaysSo) {
    path = dir.filePath("day.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString("基金代码,确认日期,申购数量,申购金额\n"
                       "F002,20240305,10,1\nF002,20240305,10,2\nF002,20240305,10,3\n")
                   .toUtf8());
    file.close();
    const QString add = ServiceName(sg.Business(), RecordService::Add);
    int adds = 0;
    // The progress window shows at once, so that 取消 can be pressed.
    struct ShowAtOnce {
        // Keeps the previous delay that the setter returns. The destructor puts it back even when
        // an assertion ends the test early, so other tests keep their delay.
        int delay = LongWork::SetShowDelay(0);
        ~ShowAtOnce() { LongWork::SetShowDelay(delay); }
    } showAtOnce;
    // The user presses 取消 while the second row is being stored.
    host.handlers[add] = [&](const QString&) {
        // The cancel arrives while the second add is being answered. That row still succeeds, and
        // the import stops before the third, which gives two stored and one skipped.
        if (++adds == 2)
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(window))
                    progress->cancel();
        // The status is the new record's id, so the rows get 101 and 102.
        return HostServices::ServiceAnswer{100 + adds, {}, {}};
    };
    ModalDriver driver([](QDialog* dialog) {
        dialog->findChild<QPushButton*>("BBtnOK")->click();
        return dialog->result();
    });
    host.ClearRecords();
    EXPECT_TRUE(ImportIntoList(nullptr, sg, listXml));
    EXPECT_EQ(adds, 2);
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last().text,
              "导入已取消，已导入的记录保留。已导入2条，失败0条，跳过1条");
}

TEST_P(ImportCommand, SummaryNamesTwentyFailedRowsAndCountsTheRest) {
    path = dir.filePath("day.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QString text = "基金代码,确认日期,申购数量,申购金额\n";
    for (int i = 1; i <= 25; ++i)
        text += QString("F002,20240305,10,%1\n").arg(i);
    file.write(text.toUtf8());
    file.close();
    // A standing answer, not a single one, so that all 25 adds are refused.
    host.Answer(ServiceName(sg.Business(), RecordService::Add), -1, QString(), "拒绝");
    ModalDriver driver([](QDialog* dialog) {
        dialog->findChild<QPushButton*>("BBtnOK")->click();
        return dialog->result();
    });
    host.ReplyToMessages({MsgBox::IdCancel});
    // Nothing was stored, so the result is false, unlike the run in which one of two rows went
    // through.
    EXPECT_FALSE(ImportIntoList(nullptr, sg, listXml));
    ASSERT_FALSE(host.messages.isEmpty());
    QString expected = "导入完成：已导入0条，失败25条，跳过0条";
    // Twenty failures are listed by line, 2 to 21, and the remaining five are only counted.
    for (int line = 2; line <= 21; ++line)
        expected += QString("\n第%1行：拒绝").arg(line);
    expected += "\n……另有5行失败\n\n是否把失败的行导出到文件，改正后再导入？";
    EXPECT_EQ(host.messages.last().text, expected);
    EXPECT_FALSE(QFile::exists(dir.filePath("failed.csv"))); // the user said no
}

TEST_P(ImportCommand, FrameOffersImportWhereItOffersAdd) {
    QWidget owner;
    // The callback stands in for the list's query: it fills in the request and returns true to
    // accept it. The frame gets owner as its parent, so it is not deleted here.
    auto* frame = qobject_cast<TTAListFrame*>(GetParam().create(&owner, "SG", [this](QString& xml) {
        xml = listXml;
        return true;
    }));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->acImport, nullptr);
    EXPECT_EQ(frame->acImport->Caption(), "导入");
    EXPECT_EQ(frame->acImport->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    // Going back to true shows that the import action follows the add action both ways and does
    // not stay disabled once switched off.
    for (const bool allowed : {true, false, true}) {
        // Only the add action gets a new rule, yet only the import action is updated, so its state
        // must be derived from the add action's rule at that moment.
        frame->acAdd->SetOnUpdate([allowed](Action& self) { self.SetEnabled(allowed); });
        frame->acImport->Update();
        EXPECT_EQ(frame->acImport->Enabled(), allowed);
    }
}

INSTANTIATE_TEST_SUITE_P(SG, ImportCommand, testing::Values(TACase("SG")), CaseName);

} // namespace
