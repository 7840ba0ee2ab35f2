// The preview of an import: a day's file of 10,000 subscription rows in GB18030 read, every
// row resolved and checked, and compared with 10,000 stored records for duplicates; it must
// stay within a second. Beside it stands reading the CSV alone, the preview's floor.
#include "business/SG/TASGDecl.h"
#include "business/import/ImportLookups.h"
#include "business/import/ImportPreview.h"
#include "business/import/ImportPreviewForm.h"
#include "platform/hostlib/CsvReader.h"
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "tests/support/Recordset.h"

#include <QStringEncoder>

#include <benchmark/benchmark.h>

namespace {
// Generates a subscription CSV and a set of stored records in memory, then times the import
// preview and, separately, the CSV read alone. PreviewOurs installs BenchHost as the host, then
// each pass sends the bytes through ReadCsv, BuildImportPreview and MarkDuplicates into a form.
// These counts tie the generator to the host: fund and beneficiary numbers wrap at kFunds and
// kBeneficiaries, so each name in the file is one BenchHost lists.
constexpr int kRows = 10000;
constexpr int kFunds = 200;
constexpr int kBeneficiaries = 2000;

// Wraps at kFunds and pads to three digits: 7 gives F007, 200 gives F000 again.
QString Fund(int i) {
    return QStringLiteral("F%1").arg(i % kFunds, 3, 10, QLatin1Char('0'));
}

// The host the preview asks: books, beneficiaries, the book's funds.
class BenchHost : public HostServices {
public:
    // Both answers are prepared once here, so a service call during the timed loop does not build
    // the fund list again.
    BenchHost() {
        Recordset funds({{"jjdm"}});
        for (int i = 0; i < kFunds; ++i)
            funds.Row({Fund(i)});
        fundAnswer = funds.Xml();
        for (int i = 0; i < kBeneficiaries; ++i)
            parties.append({QStringLiteral("C%1").arg(i), QStringLiteral("受益人%1").arg(i)});
    }
    ServiceAnswer CallService(const QString& service, const QString&) override {
        // Only the fund service gets real rows; any other service gets a successful answer with
        // one column and no rows.
        if (service == QLatin1String("RIViru_GetJJDM"))
            return {0, fundAnswer.toUtf8(), {}};
        return {0, Recordset({{"x"}}).Xml().toUtf8(), {}};
    }
    QString CurrentAccountBook() override { return "1"; }
    int CurrentUserID() override { return 1; }
    int FormGrant(QWidget*, const QString&) override { return 0; }
    bool FormModuleInfo(QWidget*, QString&, QString&) override { return false; }
    // Answers OK at once, so no message box can hold up the run.
    int MessageBox(const QString&, const QString&, int) override { return MsgBox::IdOK; }
    int BookGrant(int) override { return 15; }
    QWidget* ActiveChildWindow() override { return nullptr; }
    // Whatever dictionary is asked for, the answer is the one book "1", the book that every row of
    // DayFile names.
    QList<CodeName> Dictionary(const QString&) override { return {{"1", "账套一"}}; }
    QList<CodeName> Counterparties(int) override { return parties; }
    double DatabaseDate() override { return 46000; }
    QString IniFilename() override { return {}; }
    QString InstallFolder() override { return "/nonexistent"; }
    QString ExecutablePath() override { return {}; }
    QString InstallationKey() override { return {}; }

private:
    QString fundAnswer;
    QList<CodeName> parties;
};

// Every row names its beneficiary by name, the slower of the two lookups.
const QByteArray& DayFile() {
    static const QByteArray bytes = [] {
        QString text =
            QStringLiteral("选择账套,基金代码,销售日期,确认日期,申购数量,申购金额,受益人,备注\r\n");
        // Row 5 becomes fund F005, quantity 1005.00, amount "1,005.50" and beneficiary 受益人5. The
        // amount is quoted because its thousands comma would otherwise split the field. The two
        // dates are written in different forms, so both have to be understood.
        for (int i = 0; i < kRows; ++i)
            text +=
                QStringLiteral("1,%1,2026-12-30,20261231,\"%2.00\",\"1,%3.50\",受益人%4,第%5笔\r\n")
                    .arg(Fund(i))
                    .arg(1000 + i)
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(i % kBeneficiaries)
                    .arg(i);
        QStringEncoder gb("GB18030");
        return QByteArray(gb.encode(text));
    }();
    return bytes;
}

const DataSet& Stored() {
    static const DataSetPtr stored = [] {
        Recordset records({{"l_ztbh", "int"},
                           {"VC_JJDM"},
                           {"D_QRRQ", "dateTime"},
                           {"EN_SGJE", "number", 2},
                           {"vc_syrbh"}});
        // The fund is shifted by one against the file. Record 0 and file row 0 share the date, the
        // amount 1000.50 and the beneficiary, but hold F001 and F000. No file row agrees with a
        // stored record on both fund and amount.
        for (int i = 0; i < kRows; ++i)
            records.Row({1, Fund(i + 1), QDate(2026, 12, 31), 1000.5 + i,
                         QStringLiteral("C%1").arg(i % kBeneficiaries)});
        DataSetPtr data;
        XmlToRecordSet(records.Xml(), data, nullptr);
        return data;
    }();
    return *stored;
}

void PreviewOurs(benchmark::State& state) {
    BenchHost host;
    InstallHostServices(&host);
    // Builds the stored records before the clock starts.
    Stored();
    for (auto _ : state) {
        SheetRows sheet;
        if (!ReadCsv(DayFile(), sheet, nullptr))
            state.SkipWithError("the file did not read");
        // New lookups for each pass, so no pass profits from names an earlier one resolved.
        ImportLookups lookups;
        ImportPreview preview = BuildImportPreview(TASGType(), sheet, QString(), lookups);
        MarkDuplicates(TASGType(), preview, Stored());
        // The count is tested first, so first() is reached only when the list has rows. Only the
        // first row is checked for being importable.
        if (preview.rows.size() != kRows || !preview.rows.first().Importable())
            state.SkipWithError("the rows did not read");
        TImportPreviewForm form(QStringLiteral("申购"), preview);
        benchmark::DoNotOptimize(form.Model()->rowCount());
    }
    // The host is a local object, so it is uninstalled before it goes out of scope.
    InstallHostServices(nullptr);
    state.SetItemsProcessed(state.iterations() * kRows);
}
// The argument only labels the result; the body works with kRows and does not read the range.
BENCHMARK(PreviewOurs)->Name("import preview/ours")->Arg(kRows)->Unit(benchmark::kMillisecond);

void PreviewCsvRead(benchmark::State& state) {
    for (auto _ : state) {
        SheetRows sheet;
        ReadCsv(DayFile(), sheet, nullptr);
        benchmark::DoNotOptimize(sheet.size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(PreviewCsvRead)
    ->Name("import preview/csv read alone")
    ->Arg(kRows)
    ->Unit(benchmark::kMillisecond);
} // namespace
