/*
 * Checks how settings written as text become the state of grid columns: layout strings, code
 * lists, dictionary lists and display formats, and then a popup submenu that shows and hides
 * columns. The table-driven tests apply one layout string to the middle column of a five-column
 * grid, so a case that leaves a key out also pins the value the column started with. The code list
 * tests bind a column to a data set by field name and compare the texts the grid would show. The
 * submenu tests depend on an order: the feature is switched on, the menu's aboutToShow signal is
 * sent, and after that the added items can be looked up.
 */
#include "framework/ColumnLayout.h"
#include "framework/ColumnVisibility.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/PopupMenu.h"
#include "tests/support/ScriptedHost.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A grid of five columns, the one under test in the middle.
struct ColumnLayoutFixture : ::testing::Test {
    DataGrid grid;
    DataGridColumn* column;
    // Five columns make 0 to 4 the valid positions, and starting at 2 leaves room to move both
    // ways. No title is set, so the column shows its field name, "c"; that title and the width of
    // 64 are what a case expects when its layout changes neither.
    ColumnLayoutFixture() {
        for (const char* field : {"a", "b", "c", "d", "e"})
            grid.AddColumn(field);
        column = grid.Column(2);
        column->SetWidth(64);
    }
};

// The members after ppi are the expected state of the column. An empty alignment means the column
// has none of its own, which is also what an unknown alignment word leaves behind.
struct LayoutCase {
    const char* name;
    QString layout;
    // Layout widths count at 96 pixels per inch and are multiplied by ppi / 96 with the fraction
    // dropped: 33 at 120 is 41.25 and becomes 41.
    qreal ppi;
    int width;
    QString title;
    std::optional<Qt::Alignment> alignment;
    int index;
};

class Layout : public ColumnLayoutFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, SetsWidthTitleAlignmentAndPosition) {
    const LayoutCase& c = GetParam();
    ApplyColumnLayout(column, c.layout, c.ppi);
    EXPECT_EQ(column->Width(), c.width);
    EXPECT_EQ(column->Title(), c.title);
    EXPECT_EQ(column->Alignment(), c.alignment);
    EXPECT_EQ(column->Index(), c.index);
    EXPECT_EQ(column->TitleAlignment(), Qt::Alignment(Qt::AlignHCenter)) << "never changed";
}

// A bad value leaves its own setting as it was while the other entries still apply: "8o" is no
// number, so the width stays 64 but the title changes. The range check has to cover the scaled
// width too: 1000504527 fits an int, yet at 303 pixels per inch it becomes about 3.16 billion,
// beyond a 32-bit int. Blanks end an unquoted entry, so "title=申购 金额" keeps the part before the
// blank; quotes around the whole entry keep blanks and semicolons, and a doubled quote inside
// stands for one.
INSTANTIATE_TEST_SUITE_P(
    Examples, Layout,
    ::testing::Values(
        LayoutCase{"BookColumn", "width=120;title=账套名称;align=left", 96, 120, "账套名称",
                   Qt::AlignLeft, 2},
        LayoutCase{"ScaledTo120", "width=80;title=期次;align=center", 120, 100, "期次",
                   Qt::AlignHCenter, 2},
        LayoutCase{"ScaledAndTruncated", "width=30", 144, 45, "c", std::nullopt, 2},
        LayoutCase{"ScaleTruncatesDown", "width=33", 120, 41, "c", std::nullopt, 2},
        LayoutCase{"SelectColumn", "Width=30;Title=选择;Checkbox=true;Index=0", 96, 30, "选择",
                   std::nullopt, 0},
        LayoutCase{"BadWidthKeepsTheWidth", "width=8o;title=x", 120, 64, "X", std::nullopt, 2},
        LayoutCase{"HugeWidthKeepsTheWidth", "width=2147483647", 120, 64, "c", std::nullopt, 2},
        LayoutCase{"WidthTooWideWhenScaledKeepsTheWidth", "width=1000504527", 303, 64, "c",
                   std::nullopt, 2},
        LayoutCase{"IndexOutsideKeepsThePosition", "Index=99", 96, 64, "c", std::nullopt, 2},
        LayoutCase{"NegativeIndexKeepsThePosition", "Index=-1", 96, 64, "c", std::nullopt, 2},
        LayoutCase{"LastIndex", "Index=4", 96, 64, "c", std::nullopt, 4},
        LayoutCase{"CommaSeparator", "width=90,title=名称", 96, 90, "名称", std::nullopt, 2},
        LayoutCase{"LowerCaseLatinShowsUpperCase", "title=pos机划款手续费", 96, 64,
                   "POS机划款手续费", std::nullopt, 2},
        LayoutCase{"RightInAnyCase", "align=Right", 96, 64, "c", Qt::AlignRight, 2},
        LayoutCase{"AlignmentKey", "alignment=taCenter", 96, 64, "c", Qt::AlignHCenter, 2},
        LayoutCase{"UnknownAlignmentUnchanged", "align=middle", 96, 64, "c", std::nullopt, 2},
        LayoutCase{"LaterEntryWins", "width=10;width=20", 96, 20, "c", std::nullopt, 2},
        LayoutCase{"EmptyValueSkipped", "title=;width=50", 96, 50, "c", std::nullopt, 2},
        LayoutCase{"EntryWithoutEqualsSkipped", "width;title=甲", 96, 64, "甲", std::nullopt, 2},
        LayoutCase{"UnknownKeyIgnored", "colour=red;width=70", 96, 70, "c", std::nullopt, 2},
        LayoutCase{"BlankEndsAnEntry", "title=申购 金额;width=70", 96, 70, "申购", std::nullopt, 2},
        LayoutCase{"QuotedEntryKeepsBlanks", "\"title=申购 金额;x\";width=70", 96, 70,
                   "申购 金额;X", std::nullopt, 2},
        LayoutCase{"DoubledQuote", "\"title=a\"\"b\"", 96, 64, "A\"B", std::nullopt, 2},
        LayoutCase{"ValueTrimmed", "\"title=  甲  \"", 96, 64, "甲", std::nullopt, 2},
        LayoutCase{"EmptyText", "", 96, 64, "c", std::nullopt, 2}),
    [](const auto& info) { return info.param.name; });

struct SwitchCase {
    const char* name;
    QString layout;
    bool checkBox;
    bool wordWrap;
    bool autoWidth;
};

class Switches : public ColumnLayoutFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, ReadBooleansAsWordsOrNumbers) {
    const SwitchCase& c = GetParam();
    column->SetWordWrap(true); // a value that is no Boolean leaves this one as it was
    ApplyColumnLayout(column, c.layout, 96);
    EXPECT_EQ(column->CheckBoxes(), c.checkBox);
    EXPECT_EQ(column->WordWrap(), c.wordWrap);
    EXPECT_EQ(column->AutoWidth(), c.autoWidth);
}

// True and false are read in either letter case, and a number counts as true unless it is 0, so 2
// and -1 both switch on. "checkbox" and "checkboxs" set the same switch. In the last case the
// expected values differ on purpose: word wrap was on before the call and the other two were off,
// so ignored words show as an unchanged mixture.
INSTANTIATE_TEST_SUITE_P(
    Values, Switches,
    ::testing::Values(
        SwitchCase{"Words", "checkbox=True;wordwrap=FALSE;autowidth=true", true, false, true},
        SwitchCase{"Numbers", "checkboxs=2;wordwrap=0;autowidth=-1", true, false, true},
        SwitchCase{"NotBooleans", "checkbox=yes;wordwrap=on;autowidth=x", false, true, false}),
    [](const auto& info) { return info.param.name; });

TEST(ColumnLayoutSplit, ChoosesTheSeparatorAndUpperCasesLatinLetters) {
    // Without a semicolon in the text the comma separates the entries.
    EXPECT_EQ(SplitColumnLayout("width=80,title=期次"), (QStringList{"WIDTH=80", "TITLE=期次"}));
    // One semicolon is enough to make it the separator, and the comma then stays part of the
    // title.
    EXPECT_EQ(SplitColumnLayout("width=80;title=a,b"), (QStringList{"WIDTH=80", "TITLE=A,B"}));
    // Blanks and tabs around an entry are dropped. Upper-casing covers a to z, so the accented
    // letter keeps its case.
    EXPECT_EQ(SplitColumnLayout("  width=1 ;\ttitle=é "), (QStringList{"WIDTH=1", "TITLE=é"}));
    // The outer quotes enclose the whole entry, and each doubled quote inside gives one, so the
    // result is TITLE="X". The closing semicolon adds no empty entry.
    EXPECT_EQ(SplitColumnLayout("\"title=\"\"x\"\"\";"), (QStringList{"TITLE=\"X\""}));
}

// A null column must be harmless for callers that pass on a failed lookup: the layout call simply
// returns, and the two setters report that nothing was set, with false and 0.
TEST(ColumnLayoutMissing, NullColumnIsIgnored) {
    ApplyColumnLayout(nullptr, "width=10", 96);
    EXPECT_FALSE(SetColumnCodeList(nullptr, "1", "a"));
    EXPECT_EQ(SetColumnDictionary(nullptr, "用户列表"), 0);
}

TEST(ColumnLookup, FindsWithoutRegardToCaseAndCreatesOnRequest) {
    DataGrid grid;
    DataGridColumn* book = grid.AddColumn("l_ztbh");
    book->SetTitleAlignment(Qt::AlignLeft);
    EXPECT_EQ(FindColumn(&grid, "L_ZTBH", false), book);
    EXPECT_EQ(FindColumn(&grid, "vc_jjdm", false), nullptr);
    // With the last argument true, a field without a column gets a new one at the end, with a
    // centred title. Asking again in other letter case must find that column, so the count stays
    // at 2.
    DataGridColumn* created = FindColumn(&grid, "vc_jjdm", true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Index(), 1);
    EXPECT_EQ(created->TitleAlignment(), Qt::Alignment(Qt::AlignHCenter));
    EXPECT_EQ(FindColumn(&grid, "VC_JJDM", true), created);
    EXPECT_EQ(grid.ColumnCount(), 2);
    // Even a request to create gives null when there is no grid to create in.
    EXPECT_EQ(FindColumn(nullptr, "x", true), nullptr);
}

// A grid over one coded field.
struct CodeListFixture : ::testing::Test {
    ScriptedHost host;
    DataGrid grid;
    DataSetPtr dataSet = std::make_shared<DataSet>();
    // Asks the grid for the shown text instead of reading the stored value, so the translation
    // from code to name is part of what is compared.
    QStringList Shown(int column = 0) const {
        QStringList texts;
        for (int row = 0; row < dataSet->PhysicalRowCount(); ++row)
            texts.append(grid.DisplayText(column, row));
        return texts;
    }
    // The field has to exist before the rows, because values are written to field 0. The grid gets
    // the data set last; columns made earlier pick up their values through the field name. An
    // invalid QVariant stands for a cell without a value.
    void Rows(FieldType type, const QVariantList& values) {
        dataSet->AddField("l_code", type);
        for (const QVariant& value : values)
            dataSet->SetValue(dataSet->AppendRow(), 0, value);
        grid.SetDataSet(dataSet);
    }
};

// Code 2 is missing from the list "0,1", so its cell stays blank instead of showing the raw code.
// A cell without a value is blank as well.
TEST_F(CodeListFixture, UnknownCodeShowsAnEmptyCell) {
    DataGridColumn* column = FindColumn(&grid, "l_code", true);
    ASSERT_TRUE(SetColumnCodeList(column, "0,1", "否,是"));
    Rows(FieldType::Integer, {1, 2, 0, QVariant()});
    EXPECT_EQ(Shown(), (QStringList{"是", "", "否", ""}));
}

// "03" equals 3 as a number but not as text, so in a text field it matches no code and its cell is
// blank.
TEST_F(CodeListFixture, TextCodesCompareAsText) {
    DataGridColumn* column = FindColumn(&grid, "l_code", true);
    ASSERT_TRUE(SetColumnCodeList(column, "1,2,3", "普通,优先级,次级"));
    Rows(FieldType::Text, {"3", "2", "03"});
    EXPECT_EQ(Shown(), (QStringList{"次级", "优先级", ""}));
}

TEST_F(CodeListFixture, ListsOfUnequalLengthAreRefused) {
    DataGridColumn* column = FindColumn(&grid, "l_code", true);
    ASSERT_TRUE(SetColumnCodeList(column, "0,1", "否,是"));
    // Three codes against two names cannot be paired. The refusal must come before anything is
    // stored, which the unchanged keys 0 and 1 confirm.
    EXPECT_FALSE(SetColumnCodeList(column, "0,1,2", "否,是"));
    EXPECT_EQ(column->KeyList(), (QStringList{"0", "1"}));
    // Two empty texts have equal length, so this is accepted and removes the list.
    EXPECT_TRUE(SetColumnCodeList(column, "", ""));
    EXPECT_FALSE(column->HasCodeList());
}

TEST_F(CodeListFixture, DictionaryNamesShowAsTheDictionaryDecides) {
    // The common library is searched for below the install folder, so the folder must be set
    // before the dictionary is asked for.
    host.installFolder = QCoreApplication::applicationDirPath();
    host.dictionaries["用户账套"] = {{"3", "演示"}, {"5", "信托一号"}};
    DataGridColumn* column = FindColumn(&grid, "l_code", true);
    ASSERT_EQ(SetColumnDictionary(column, "用户账套"), 2)
        << "libqnCommon not found in " << host.installFolder.toStdString();
    Rows(FieldType::Integer, {5, 3, 4});
    EXPECT_EQ(Shown(), (QStringList{"5_信托一号", "3_演示", ""}));
    // The default puts the code before the name, as in "5_信托一号"; false leaves the name alone. The
    // new list shows at once, without setting the data set again. Code 4 is in neither list and
    // stays blank.
    ASSERT_EQ(SetColumnDictionary(column, "用户账套", false), 2);
    EXPECT_EQ(Shown(), (QStringList{"信托一号", "演示", ""}));
}

TEST_F(CodeListFixture, EmptyDictionaryLeavesTheColumnAlone) {
    DataGridColumn* column = FindColumn(&grid, "l_code", true);
    SetColumnCodeList(column, "1", "甲");
    // Answering 0 must not clear the column: the list set by hand just before has to survive.
    EXPECT_EQ(SetColumnDictionary(column, "用户列表"), 0); // no common library in this host
    EXPECT_EQ(column->PickList(), (QStringList{"甲"}));
}

TEST_F(CodeListFixture, DeclaredColumnsGetLayoutAndCodes) {
    // The grid starts empty, so both columns are created here, in the order given. The second
    // entry has no codes and names, so its column gets a layout but no code list.
    DeclareColumns(&grid,
                   {{"l_code", "width=80;title=份额类别;align=center", "1,2,3", "普通,优先级,次级"},
                    {"vc_jjdm", "width=80;title=基金代码"}},
                   96);
    ASSERT_EQ(grid.ColumnCount(), 2);
    EXPECT_EQ(grid.Column(0)->Title(), "份额类别");
    EXPECT_EQ(grid.Column(0)->PickList(), (QStringList{"普通", "优先级", "次级"}));
    EXPECT_EQ(grid.Column(1)->Title(), "基金代码");
    EXPECT_FALSE(grid.Column(1)->HasCodeList());
}

TEST(DisplayFormat, IsSetByFieldNameAndIgnoresMissingFields) {
    auto dataSet = std::make_shared<DataSet>();
    dataSet->AddField("en_sgje", FieldType::Float);
    dataSet->SetFloat(dataSet->AppendRow(), 0, 1234567.5);
    dataSet->SetFloat(dataSet->AppendRow(), 0, -0.5);
    // The format groups thousands and forces two decimals, and its 0 before the point keeps the
    // leading zero, so -0.5 shows as "-0.50". The field is found although the letter case differs.
    SetFieldDisplayFormat(dataSet, "EN_SGJE", ",##0.00");
    SetFieldDisplayFormat(dataSet, "en_missing", "0.00");
    SetFieldDisplayFormat(nullptr, "en_sgje", "0.00");
    EXPECT_EQ(dataSet->DisplayText(0, 0), "1,234,567.50");
    EXPECT_EQ(dataSet->DisplayText(1, 0), "-0.50");
}

// --- column visibility submenu ----------------------------------------------------------------

struct ColumnVisibilityFixture : ::testing::Test {
    DataGrid grid;
    PopupMenu menu;
    // Declared after the grid and the menu because it holds pointers to them; members are
    // destroyed in reverse order, so it goes first.
    TColumnVisibility visibility{&grid, &menu, nullptr};
    int ownOpenings = 0;
    ColumnVisibilityFixture() {
        for (const char* title : {"账套", "基金代码", "金额"})
            grid.AddColumn(title)->SetTitle(title);
        menu.AddItem("NacEdit", "编辑");
        // Installed before the feature is switched on, so this is the handler that gets saved and
        // must still run at each opening.
        menu.SetOnPopup([this] { ++ownOpenings; });
    }
    // Sends the signal Qt emits before a menu appears, so no window has to be shown.
    void Open() { emit menu.aboutToShow(); }
    QAction* ShowItem() { return menu.FindPath("显示", false); }
    QAction* Item(const QString& title) { return menu.FindPath("显示|" + title, false); }
};

TEST_F(ColumnVisibilityFixture, OpeningAddsTheSubmenuAfterASeparator) {
    visibility.SetEnabled(true);
    Open();
    EXPECT_EQ(ownOpenings, 1) << "the menu's own handler runs first";
    QAction* show = ShowItem();
    ASSERT_NE(show, nullptr);
    const QList<QAction*> items = menu.actions();
    // The three entries are the edit item, the separator and the submenu.
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2], show);
    for (const char* title : {"账套", "基金代码", "金额"}) {
        QAction* item = Item(title);
        ASSERT_NE(item, nullptr) << title;
        EXPECT_TRUE(item->isChecked());
    }
    // The item carries the index of its column, so the column is not looked up by a title that
    // could occur twice.
    EXPECT_EQ(Item("基金代码")->data().toInt(), 1);
    Open();
    EXPECT_EQ(menu.actions().size(), 3) << "a second opening adds nothing";
    EXPECT_EQ(show->menu()->actions().size(), 3);
}

// The first two clicks hide columns 0 and 2. The third is refused because column 1 is the last one
// visible; without that rule the grid could end up with no columns.
TEST_F(ColumnVisibilityFixture, HidingStopsAtTheLastVisibleColumn) {
    visibility.SetEnabled(true);
    Open();
    Item("账套")->trigger();
    Item("金额")->trigger();
    Item("基金代码")->trigger();
    EXPECT_FALSE(grid.Column(0)->Visible());
    EXPECT_TRUE(grid.Column(1)->Visible());
    EXPECT_FALSE(grid.Column(2)->Visible());
    // Triggering a checkable action flips its tick even when the hiding is refused. The next
    // opening sets the ticks from the columns again, so they are compared after it.
    Open();
    EXPECT_FALSE(Item("账套")->isChecked());
    EXPECT_TRUE(Item("基金代码")->isChecked());
    Item("账套")->trigger();
    EXPECT_TRUE(grid.Column(0)->Visible());
}

// Switching off hides the items and keeps them in the menu, so switching on again can show the
// same ones. The counter rises by one per opening, up to 3, although the feature was enabled
// twice.
TEST_F(ColumnVisibilityFixture, SwitchingOffHidesTheSubmenuAndItsSeparator) {
    visibility.SetEnabled(true);
    Open();
    visibility.SetEnabled(false);
    EXPECT_FALSE(ShowItem()->isVisible());
    EXPECT_FALSE(menu.actions()[1]->isVisible());
    Open();
    EXPECT_EQ(ownOpenings, 2) << "the saved handler keeps running";
    EXPECT_FALSE(ShowItem()->isVisible());
    visibility.SetEnabled(true);
    Open();
    EXPECT_EQ(ownOpenings, 3) << "the handler is taken over once";
    EXPECT_TRUE(ShowItem()->isVisible());
    EXPECT_TRUE(menu.actions()[1]->isVisible());
}

TEST_F(ColumnVisibilityFixture, AnExistingSeparatorIsReused) {
    // Replaces the fixture's menu with one that already holds a separator and a submenu item,
    // whose caption has a shortcut mark. The lookup by "显示" has to match despite that mark, or a
    // second item would be added.
    menu.clear();
    menu.AddItem("NacEdit", "编辑");
    QAction* separator = menu.AddSeparator("Nac_Sep");
    // Hidden first, so that being visible after the opening can only come from the code under
    // test.
    separator->setVisible(false);
    menu.AddItem("NacShow", "&显示");
    visibility.SetEnabled(true);
    Open();
    EXPECT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(separator->isVisible());
    EXPECT_EQ(ShowItem()->objectName(), "NacShow");
}

} // namespace
