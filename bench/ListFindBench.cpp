// The find command's worst case: a text that no record holds, searched in every searchable
// column of the subscription list, so every row is read: a name, digits and a date, which
// number and date cells may hold. The floor is a plain loop of substring searches over the
// very texts the find compares, made beforehand.
#include "bench/BenchRegistry.h"
#include "framework/ColumnLayout.h"
#include "framework/ListFrameFind.h"
#include "platform/toolkit/DataGrid.h"

#include <QCoreApplication>

#include <map>
#include <memory>
#include <vector>

namespace {

// Times a search that has to fail, once through FindNextRecord on a grid and once as a plain loop
// over the same texts, for each of three absent strings. ShownList makes one grid per size on
// first use, and both sides take it from there; ComparedTexts copies its texts out for the plain
// loop. A hit is reported as an error, because it would end the search early and make the timing
// meaningless.
const QString kAbsentName = QStringLiteral("不存在的受益人");
const QString kAbsentDigits = QStringLiteral("98765432109");
const QString kAbsentDate = QStringLiteral("2030-01-01");
const QString kEveryColumn = QStringLiteral("All");

// The subscription frame's columns, with the verification columns the base frame adds.
const QList<TColumnDecl> kColumns = {
    {"l_ztbh", "width=120;title=账套名称;align=left"},
    {"vc_jjdm", "width=80;title=基金代码;align=center"},
    {"d_rq", "width=80;title=销售日期;align=center"},
    {"d_qrrq", "width=80;title=确认日期;align=center"},
    {"l_sgsl", "width=150;title=申购数量;align=Right"},
    {"en_sgje", "width=150;title=申购金额;align=Right"},
    {"vc_jgmc", "width=80;title=机构;align=left"},
    {"vc_syr", "width=180;title=受益人;align=left"},
    {"en_hksxf", "width=120;title=POS机划款手续费;align=Right"},
    {"l_syrlb", "width=80;title=份额类别;align=center", "1,2,3", "普通,优先级,次级"},
    {"vc_fejb", "width=80;title=份额级别;align=center"},
    {"l_qc", "width=80;title=期次;align=center"},
    {"en_lxfy", "width=120;title=募集户认购期利息;align=Right"},
    {"en_sglx_bgh", "width=120;title=保管户认购期利息;align=Right"},
    {"en_lxczfs", "width=80;title=利息归属;align=center", "0,1,2,3",
     "归信托资产,转份额,返还投资者,不处理"},
    {"l_sjly", "width=80;title=信托分组;align=Right"},
    {"l_zclx", "width=80;title=申购方式;align=center", "0,1", "资金,实物"},
    {"L_XGBZ", "Width=30;Title=状态;align=left;Index=0", "1,2,3", "新增,修改,删除"},
    {"VC_MAKER", "Width=60;Title=修改人"},
    {"VC_FHR", "Width=60;Title=复核人"},
};

// The grid is declared after the data set, so it is destroyed first, while the data set is still
// held here.
struct Shown {
    DataSetPtr data;
    DataGrid grid;
};

std::map<int, std::unique_ptr<Shown>>& ShownLists() {
    static std::map<int, std::unique_ptr<Shown>> made;
    return made;
}

// Widgets must go before the application does.
void DropShownLists() {
    ShownLists().clear();
}

Shown& ShownList(int rows) {
    auto& made = ShownLists();
    // Tested before the lookup below inserts an entry, so the clean-up is registered on the first
    // call and not again for the next size.
    if (made.empty())
        qAddPostRoutine(DropShownLists);
    // The map holds pointers because a grid is a widget and cannot be copied or moved; the address
    // handed out also stays the same as sizes are added.
    auto& shown = made[rows];
    if (shown)
        return *shown;
    shown = std::make_unique<Shown>();
    // ListData builds this set once per size, so the display formats given below are set on the
    // shared object.
    shown->data = ListData::Loaded(rows);
    DeclareColumns(&shown->grid, kColumns, 96);
    // Display formats matter to the search: they shape a number's shown text, which may then
    // differ from its plain text, and both are compared.
    const QString shares = QStringLiteral("#,##0.00;-#,##0.00");
    SetFieldDisplayFormat(shown->data, "l_sgsl", shares);
    for (const char* amount : {"en_sgje", "en_hksxf", "en_lxfy", "en_sglx_bgh"})
        SetFieldDisplayFormat(shown->data, amount, QStringLiteral(",##0.00"));
    shown->grid.SetDataSet(shown->data);
    shown->data->First();
    return *shown;
}

void FindOurs(benchmark::State& state, const QString& absent) {
    Shown& shown = ShownList(int(state.range(0)));
    for (auto _ : state) {
        // 0 is the answer for no match; any other result stops the case with an error.
        if (FindNextRecord(shown.grid, kEveryColumn, absent) != 0)
            state.SkipWithError("the absent text was found");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// BENCHMARK_CAPTURE takes the constant twice, first as a label and then as the value passed on;
// Name then replaces the label in the output.
#define FIND_BENCH(function, text, name)                                                           \
    BENCHMARK_CAPTURE(function, text, text)                                                        \
        ->Name(name)                                                                               \
        ->Apply(ListSizes)                                                                         \
        ->Unit(benchmark::kMillisecond)
FIND_BENCH(FindOurs, kAbsentName, "find absent text/ours");
FIND_BENCH(FindOurs, kAbsentDigits, "find absent digits/ours");
FIND_BENCH(FindOurs, kAbsentDate, "find absent date/ours");

// Decides which fields contribute a second, plain text. Dates do not count as numbers here.
bool IsNumber(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Decimal;
}

// The texts the find compares, row by row: each searchable column's shown text, and for a
// number also its plain text.
struct Texts {
    // All texts lie end to end in one string: "ab" followed by "cde" gives the cells (0, 2) and
    // (2, 3). Offsets stay right when the string moves as it grows, which views into it would not.
    QString chars;
    std::vector<std::pair<qsizetype, qsizetype>> cells; // start, length
};

Texts ComparedTexts(const Shown& shown) {
    Texts texts;
    const DataSet& data = *shown.data;
    const DataGrid& grid = shown.grid;
    // Walks the shown positions and maps each to its stored row, so a sort or filter on the data
    // set would be followed.
    for (int position = 0; position < data.RecordCount(); ++position) {
        const int row = data.RowAt(position);
        for (int c = 0; c < grid.ColumnCount(); ++c) {
            const DataGridColumn* column = grid.Column(c);
            // Leaves out hidden columns and the status column, whose name is compared without
            // regard to case.
            if (!column->Visible() ||
                column->FieldName().compare(u"L_XGBZ", Qt::CaseInsensitive) == 0)
                continue;
            const auto add = [&texts](const QString& text) {
                // The start is the length before appending, so this line must come before the text
                // is added.
                texts.cells.emplace_back(texts.chars.size(), text.size());
                texts.chars += text;
            };
            add(grid.DisplayText(c, row));
            const int field = column->FieldIndex();
            // A column without a field has a negative index, so that test must come before the
            // field's type is read. A null number adds no plain text.
            if (field >= 0 && IsNumber(data.FieldTypeOf(field)) && !data.IsNull(row, field))
                add(data.TextValue(row, field));
        }
    }
    return texts;
}

void FindRaw(benchmark::State& state, const QString& absent) {
    // The texts are collected before the loop, so only the searching is timed.
    const Texts texts = ComparedTexts(ShownList(int(state.range(0))));
    const QStringView chars(texts.chars);
    for (auto _ : state) {
        bool found = false;
        // Each search is confined to one cell's slice, so a match cannot run across two
        // neighbouring texts. After a hit the remaining searches would be skipped; with an absent
        // text all of them run.
        for (const auto& [start, length] : texts.cells)
            found = found || chars.sliced(start, length).contains(absent, Qt::CaseSensitive);
        if (found)
            state.SkipWithError("the absent text was found");
    }
    state.counters["texts"] = double(texts.cells.size());
    // Counts rows, not texts, so the rate compares directly with FindOurs.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
FIND_BENCH(FindRaw, kAbsentName, "find absent text/loop over shown texts");
FIND_BENCH(FindRaw, kAbsentDigits, "find absent digits/loop over shown texts");
FIND_BENCH(FindRaw, kAbsentDate, "find absent date/loop over shown texts");

} // namespace
