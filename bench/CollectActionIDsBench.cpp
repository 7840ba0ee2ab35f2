// The update rules ask the batch handler at every idle moment, so one walk over a large
// multiple selection must stay well inside a frame (16 ms). Each case walks 100,000 selected
// rows; beside it stand the key lookups alone, the walk's natural floor.
#include "framework/Base_ListFrame.h"
#include "mainform/ActionRules.h"
#include "platform/hostlib/HostServices.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// The size of the list and, after the two title clicks in SelectedFrame, of the selection too.
constexpr int kRows = 100000;
// MakeList gives the makers "0", "1" and "2" in turn, so this user is the maker of every third
// row.
constexpr int kCurrentUser = 1;

// Row i gets the unique id 1000 + i, while book, flag and maker cycle with periods 5, 4 and 3.
// These periods share no factor, so every combination turns up once in 60 rows. Row 7, for
// example, has id 1007, book 3, flag 3 and maker "1".
DataSetPtr MakeList(int rows) {
    auto data = std::make_shared<DataSet>();
    const int id = data->AddField("l_id", FieldType::Integer);
    const int book = data->AddField("L_ZTBH", FieldType::Integer);
    const int flag = data->AddField("L_XGBZ", FieldType::Integer);
    const int maker = data->AddField("VC_MAKER", FieldType::Text);
    data->Reserve(rows);
    for (int i = 0; i < rows; ++i) {
        const int row = data->AppendRow();
        data->SetInt(row, id, 1000 + i);
        data->SetInt(row, book, 1 + i % 5);
        data->SetInt(row, flag, i % 4);
        data->SetText(row, maker, QString::number(i % 3));
    }
    return data;
}

// The host as the walk meets it: rights per book, the current user, no dictionaries.
class BenchHost : public HostServices {
public:
    ServiceAnswer CallService(const QString&, const QString&) override { return {}; }
    QString CurrentAccountBook() override { return "1"; }
    int CurrentUserID() override { return kCurrentUser; }
    int FormGrant(QWidget*, const QString&) override { return 0; }
    bool FormModuleInfo(QWidget*, QString&, QString&) override { return false; }
    int MessageBox(const QString&, const QString&, int) override { return MsgBox::IdOK; }
    // The answer is the same for every book, so differences between rows come from their flag and
    // maker alone.
    int BookGrant(int) override { return 15; }
    QWidget* ActiveChildWindow() override { return nullptr; }
    QList<CodeName> Dictionary(const QString&) override { return {}; }
    QList<CodeName> Counterparties(int) override { return {}; }
    double DatabaseDate() override { return 46000; }
    QString IniFilename() override { return {}; }
    QString InstallFolder() override { return "/nonexistent"; }
    QString ExecutablePath() override { return {}; }
    QString InstallationKey() override { return {}; }
};

// A frame showing the list with verification on and every row selected.
struct SelectedFrame {
    // The refresh hook captures this, so the struct must stay at the address where it was built.
    // Selected() holds it in a static for that reason.
    TBaseListFrame frame;
    DataSetPtr data = MakeList(kRows);

    SelectedFrame() {
        frame.SetLookField("l_id");
        // The hook hands over the ready-made list, so it has to be in place before RefreshList is
        // called.
        frame.SetOnRefresh([this](DataSetPtr& shown) { shown = data; });
        frame.RefreshList();
        frame.SetVerifyEnabled(true);
        frame.SetMultiSelect(true);
        // The selection column is looked up by name once multiple selection is on, and its pointer
        // is used unchecked, so the column must exist here.
        const int selectColumn = frame.FindColumn("_Select", false)->Index();
        frame.SelectTitleClick(selectColumn); // clears the current row's selection
        frame.SelectTitleClick(selectColumn); // selects every row
    }
};

SelectedFrame& Selected() {
    // Built on the first call, which comes from inside a running benchmark, when main has already
    // created the application and installed the host. All cases share the one frame, and each
    // fetches it before its timed loop.
    static SelectedFrame selected;
    return selected;
}

// Goes through the installed host rather than returning a constant, so a walk that asks for rights
// also pays for the virtual call.
int AllRights(int book) {
    return Host().BookGrant(book);
}

void CollectActionIDs(benchmark::State& state, const char* act) {
    SelectedFrame& s = Selected();
    for (auto _ : state) {
        QVariant selects = CollectFrameActionIDs(s.frame, act, kCurrentUser, AllRights);
        benchmark::DoNotOptimize(selects);
    }
    // Both counters are filled after the timed loop. The second repeats the walk once, to show how
    // many of the selected rows pass the rule for act.
    state.counters["selected"] = double(s.frame.SelectList()->Count());
    state.counters["qualifying"] =
        double(ActionIDCount(CollectFrameActionIDs(s.frame, act, kCurrentUser, AllRights)));
}

void KeyLookupsAlone(benchmark::State& state) {
    SelectedFrame& s = Selected();
    const QStringList keys = s.frame.KeyFields();
    // One list is reused for all lookups and only its value changes. It holds a single value, so
    // the frame must have a single key field.
    QVariantList key(1);
    for (auto _ : state) {
        int found = 0;
        for (const QVariant& id : s.frame.SelectList()->Items()) {
            key[0] = id;
            // Adds 1 for each id that has a row. The sum gives the loop a result that the compiler
            // can't discard.
            found += s.data->FindRow(keys, key) >= 0;
        }
        benchmark::DoNotOptimize(found);
    }
}

// What an idle pass asks for 删除: whether some selected record may be deleted.
void DeleteRuleQuestion(benchmark::State& state) {
    // The same selection as in the collecting cases, but the answer is a count, so no id list is
    // handed back.
    SelectedFrame& s = Selected();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CountFrameActionIDs(s.frame, "delete", kCurrentUser, AllRights, 1));
}
} // namespace

BENCHMARK(KeyLookupsAlone)
    ->Name("collect action ids 100k/key lookups alone")
    ->Unit(benchmark::kMillisecond);
// The macro turns the bare word delete into text, so a keyword does no harm there. The quoted
// string is what reaches act, and Name replaces the generated name.
BENCHMARK_CAPTURE(CollectActionIDs, delete, "delete")
    ->Name("collect action ids 100k/ours delete")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CollectActionIDs, verify, "verify")
    ->Name("collect action ids 100k/ours verify")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CollectActionIDs, edit, "edit")
    ->Name("collect action ids 100k/ours edit")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteRuleQuestion)->Name("delete rule at idle 100k/ours")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Qt reads the platform when the application is constructed, so the default must be set before
    // that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes the Qt options out of argc and argv first; what remains goes to the benchmark library,
    // which rejects what it doesn't know.
    QApplication app(argc, argv);
    BenchHost host;
    InstallHostServices(&host);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The host is a local of main, so the global pointer to it is cleared before it goes out of
    // scope.
    InstallHostServices(nullptr);
    return 0;
}
