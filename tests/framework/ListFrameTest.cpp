/*
 * Exercises a list frame from outside: its owner supplies the records in a refresh handler and
 * carries out commands in node handlers, while the frame finds the current record again after a
 * reload. A command hands over the current id, and for commands that change data an answer of true
 * triggers a reload. The fixture's handler reads from a source list that the tests edit and counts
 * its calls in refreshes, so a reload shows up as a higher count. Later groups cover the designed
 * commands and their enabling rules, the popup menu, copying, front order, closing and the status
 * bar message.
 */
#include "tests/framework/ListFrameFixture.h"

#include "platform/toolkit/ActionList.h"
#include "platform/toolkit/PopupMenu.h"
#include "tests/toolkit/KeyInput.h"

#include <QClipboard>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include <stdexcept>

using namespace listframe_test;

namespace {

using ListFrame = ListFrameFixture;

// Before the first refresh there is no data set, and the current id is an invalid value rather
// than an error. The load calls the handler exactly once and stands on the first record.
TEST_F(ListFrame, FirstRefreshShowsTheDataOfTheHandler) {
    EXPECT_EQ(frame->dsData(), nullptr);
    EXPECT_FALSE(frame->GetCurrentID().isValid());
    Load(NumberedRows(3));
    EXPECT_EQ(refreshes, 1);
    ASSERT_NE(Data(), nullptr);
    EXPECT_EQ(Data()->RecordCount(), 3);
    EXPECT_EQ(CurrentId(), 10);
}

// The add handler receives the id by reference, stores the new record's id in it and answers true.
// The frame then reloads and looks for that id, so 99 becomes current instead of 20.
TEST_F(ListFrame, AddedRecordBecomesCurrent) {
    Load(NumberedRows(5));
    GoTo(20);
    // A valid starting value makes the later check meaningful: seen can only turn invalid if the
    // handler ran and received an empty id.
    QVariant seen = 1;
    frame->SetOnAddNode([&](QVariant& nodeId) {
        seen = nodeId;
        source.insert(1, {99, "新记录", 1});
        nodeId = 99;
        return true;
    });
    EXPECT_TRUE(frame->acAdd->Execute());
    EXPECT_FALSE(seen.isValid()) << "the handler starts from Null";
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(CurrentId(), 99);
}

// The answer decides alone: the handler fills in an id, but false means nothing was saved, so the
// list is not read again.
TEST_F(ListFrame, AddAnsweringFalseDoesNotReload) {
    Load(NumberedRows(3));
    frame->SetOnAddNode([](QVariant& nodeId) {
        nodeId = 30;
        return false;
    });
    frame->acAddExecute();
    EXPECT_EQ(refreshes, 1);
}

struct DeleteCase {
    const char* name;
    int rows;
    int deleted;     // id of the current record, deleted at the source
    // The record number is kept, not the id: deleting 30 as record 3 of 5 makes 40 the new record
    // 3. Where that number no longer exists the last record is taken, so deleting 50 leads to 40.
    int currentThen; // id current after the reload
};

class DeleteCurrent : public ListFrameFixture, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteCurrent, RecordAtTheSameRowNumberBecomesCurrent) {
    const DeleteCase& c = GetParam();
    Load(NumberedRows(c.rows));
    GoTo(c.deleted);
    QVariant handed;
    // The handler removes the record at the source only; the shown data set changes when the
    // answer of true makes the frame reload.
    frame->SetOnDelNode([&](const QVariant& nodeId) {
        handed = nodeId;
        source.erase(std::remove_if(source.begin(), source.end(),
                                    [&](const SourceRow& r) { return r.id == nodeId.toInt(); }),
                     source.end());
        return true;
    });
    ASSERT_TRUE(frame->acDel->Execute());
    EXPECT_EQ(handed.toInt(), c.deleted);
    EXPECT_EQ(Data()->RecordCount(), c.rows - 1);
    EXPECT_EQ(CurrentId(), c.currentThen);
}

INSTANTIATE_TEST_SUITE_P(Table, DeleteCurrent,
                         ::testing::Values(DeleteCase{"Middle", 5, 30, 40},
                                           DeleteCase{"First", 5, 10, 20},
                                           DeleteCase{"Last", 5, 50, 40},
                                           DeleteCase{"OnlyTwoLast", 2, 20, 10}),
                         [](const auto& info) { return info.param.name; });

// After the reload a data set still exists but holds no record, so there is no current id and the
// delete command becomes disabled once the rules run again.
TEST_F(ListFrame, DeletingTheOnlyRecordLeavesAnEmptyList) {
    Load(NumberedRows(1));
    frame->SetOnDelNode([&](const QVariant&) {
        source.clear();
        return true;
    });
    frame->acDelExecute();
    EXPECT_TRUE(Data()->IsEmpty());
    EXPECT_FALSE(frame->GetCurrentID().isValid());
    frame->ActionList1->UpdateActions();
    EXPECT_FALSE(frame->acDel->Enabled());
}

TEST_F(ListFrame, RefreshAfterTheCurrentRecordVanishedStaysOnTheFirstRow) {
    Load(NumberedRows(5));
    GoTo(30);
    // Index 2 is id 30, the current record. A delete command would move on to the record with the
    // same number, 40, but a plain refresh goes to the first.
    source.removeAt(2);
    frame->acRefresh->Execute();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(CurrentId(), 10) << "a refresh has no fallback row";
}

TEST_F(ListFrame, RefreshReturnsToTheCurrentRecord) {
    Load(NumberedRows(5));
    GoTo(40);
    // The new first record pushes id 40 from record 4 to record 5. Record numbers count from 1,
    // and the frame follows the id, not the number.
    source.prepend({5, "前面", 1});
    frame->RefreshList();
    EXPECT_EQ(CurrentId(), 40);
    EXPECT_EQ(Data()->RecNo(), 5);
}

class OpenAnswer : public ListFrameFixture, public ::testing::WithParamInterface<bool> {};

// Viewing changes no data, so the handler's answer is ignored: the case runs with false and with
// true and expects the one refresh from loading both times.
TEST_P(OpenAnswer, ViewNeverReloads) {
    Load(NumberedRows(3));
    GoTo(20);
    QVariant handed;
    frame->SetOnOpenNode([&](const QVariant& nodeId) {
        handed = nodeId;
        return GetParam();
    });
    ASSERT_TRUE(frame->acOpen->Execute());
    EXPECT_EQ(handed.toInt(), 20);
    EXPECT_EQ(refreshes, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, OpenAnswer, ::testing::Bool());

// The record commands that hand the id to their handler and reload when it answers true.
struct NodeCommand {
    const char* name;
    // Setter and command are held as pointers to members, so one test body covers the commands in
    // the table; they are called on the frame with the ->* operator.
    void (TBaseListFrame::*set)(TEditNodeEvent);
    void (TBaseListFrame::*run)();
};

class ReloadingCommand : public ListFrameFixture,
                         public ::testing::WithParamInterface<NodeCommand> {};

// The handlers change nothing in the source, so even for the delete command the record is found
// again by its id and 30 stays current.
TEST_P(ReloadingCommand, HandsTheIdAndReloadsOnlyWhenTheHandlerAnswersTrue) {
    const NodeCommand& c = GetParam();
    Load(NumberedRows(4));
    GoTo(30);
    QList<int> handed;
    // The handler captures this by reference, so the same handler refuses the first run and
    // accepts the second.
    bool answer = false;
    (frame->*c.set)([&](const QVariant& nodeId) {
        handed.append(nodeId.toInt());
        return answer;
    });
    (frame->*c.run)();
    EXPECT_EQ(refreshes, 1);
    answer = true;
    (frame->*c.run)();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(handed, (QList<int>{30, 30}));
    EXPECT_EQ(CurrentId(), 30);
}

// The command runs once before any data set exists and once on an empty one. In neither case is
// there an id to hand over, so the handler must not be called.
TEST_P(ReloadingCommand, DoesNothingWithoutARecord) {
    const NodeCommand& c = GetParam();
    int calls = 0;
    (frame->*c.set)([&](const QVariant&) { return ++calls > 0; });
    (frame->*c.run)();
    Load({});
    (frame->*c.run)();
    EXPECT_EQ(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ReloadingCommand,
    ::testing::Values(
        NodeCommand{"Edit", &TBaseListFrame::SetOnEditNode, &TBaseListFrame::acEditExecute},
        NodeCommand{"Delete", &TBaseListFrame::SetOnDelNode, &TBaseListFrame::acDelExecute},
        NodeCommand{"Verify", &TBaseListFrame::SetOnVerifyNode, &TBaseListFrame::acVerifyExecute},
        NodeCommand{"Undo", &TBaseListFrame::SetOnUndoNode, &TBaseListFrame::acUndoExecute},
        NodeCommand{"UnVerify", &TBaseListFrame::SetOnUnVerifyNode,
                    &TBaseListFrame::acUnVerifyExecute}),
    [](const auto& info) { return info.param.name; });

TEST_F(ListFrame, CommandsWithoutHandlerDoNothing) {
    Load(NumberedRows(3));
    for (Action* action : {frame->acOpen, frame->acEdit, frame->acDel, frame->acAdd})
        action->Execute();
    // The actions of these three start hidden and disabled, as the design table further down
    // lists, so the methods are called directly.
    for (auto run : {&TBaseListFrame::acVerifyExecute, &TBaseListFrame::acUndoExecute,
                     &TBaseListFrame::acUnVerifyExecute})
        (frame->*run)();
    EXPECT_EQ(refreshes, 1);
}

// With no handler there is nothing to read from, so the frame keeps the very same data set object
// instead of clearing the list.
TEST_F(ListFrame, ReloadWithoutRefreshHandlerDoesNothing) {
    Load(NumberedRows(2));
    const DataSetPtr shown = Data();
    frame->SetOnRefresh(nullptr);
    frame->RefreshList();
    EXPECT_EQ(Data(), shown);
}

// The exception must reach the caller, but only after the wait cursor and the grid's update lock
// are undone. Otherwise the application would keep showing the busy cursor and the grid would stay
// in its updating state.
TEST_F(ListFrame, FailingRefreshRestoresCursorAndGridUpdates) {
    Load(NumberedRows(2));
    frame->SetOnRefresh([](DataSetPtr&) { throw std::runtime_error("source gone"); });
    EXPECT_THROW(frame->RefreshList(), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Grid()->Updating());
}

TEST_F(ListFrame, ReloadShowsTheWaitCursorWhileTheHandlerRuns) {
    Load(NumberedRows(2));
    Qt::CursorShape during = Qt::ArrowCursor;
    bool updating = false;
    frame->SetOnRefresh([&](DataSetPtr& dataSet) {
        // Both states exist only while the handler runs, so they are recorded inside it and
        // compared after the reload. Qt returns a null pointer when no override cursor is set,
        // hence the test before reading its shape.
        during = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                : Qt::ArrowCursor;
        updating = Grid()->Updating();
        dataSet = ReadRows(source);
    });
    frame->RefreshList();
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_TRUE(updating);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Grid()->Updating());
}

// An empty look field leaves no key until data arrives; the first data set then supplies its first
// field, l_id, and ids work from there on.
TEST_F(ListFrame, EmptyLookFieldTakesTheFirstFieldOfTheFirstDataSet) {
    frame->SetLookField("");
    EXPECT_TRUE(frame->KeyFields().isEmpty());
    Load(NumberedRows(3));
    EXPECT_EQ(frame->LookField(), "l_id");
    EXPECT_EQ(CurrentId(), 10);
}

struct LookFieldCase {
    QString text;
    // The text LookField returns afterwards: outer blanks are removed, but separators stay as they
    // were written.
    QString stored;
    QStringList keys;
};

class LookFieldText : public ListFrameFixture,
                      public ::testing::WithParamInterface<LookFieldCase> {};

// Semicolon, comma and vertical bar all separate fields and may be mixed. Separators at either end
// produce no empty key, so the text |l_ztbh|l_id| gives two keys, and blanks alone give none.
TEST_P(LookFieldText, SplitsIntoKeyFields) {
    frame->SetLookField(GetParam().text);
    EXPECT_EQ(frame->LookField(), GetParam().stored);
    EXPECT_EQ(frame->KeyFields(), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookFieldText,
    ::testing::Values(LookFieldCase{" l_ztbh;l_id ", "l_ztbh;l_id", {"l_ztbh", "l_id"}},
                      LookFieldCase{"|l_ztbh|l_id|", "|l_ztbh|l_id|", {"l_ztbh", "l_id"}},
                      LookFieldCase{",l_id,", ",l_id,", {"l_id"}},
                      LookFieldCase{"a,b;c", "a,b;c", {"a", "b", "c"}},
                      LookFieldCase{"   ", "", {}}));

// With two key fields the id is a list of values in the order the look field names them, here name
// and then number. The record moves from the third place to the first, and the reload finds it by
// the whole key.
TEST_F(ListFrame, SeveralKeyFieldsGiveAnArrayIdAndReloadReturnsToIt) {
    frame->SetLookField("vc_name;l_id");
    Load(NumberedRows(4));
    GoTo(30);
    const QVariant id = frame->GetCurrentID();
    ASSERT_EQ(id.typeId(), QMetaType::QVariantList);
    EXPECT_EQ(id.toList(), (QVariantList{"名称3", qlonglong(30)}));
    source.move(2, 0);
    frame->RefreshList();
    EXPECT_EQ(Data()->RecNo(), 1);
    EXPECT_EQ(frame->GetCurrentID().toList().value(1).toInt(), 30);
}

TEST_F(ListFrame, DecimalKeyKeepsItsFullPrecision) {
    // Nineteen significant digits are more than a double can hold, so a key that passed through
    // floating point would no longer match its record.
    const QString key = "1234567890123.123456";
    // One order is used up per refresh, so the handler can run exactly twice. The key is the
    // second record on the first load and the first on the next, which tells a match by value from
    // one by position.
    QList<QStringList> orders = {{"1.5", key, "7"}, {key, "7", "1.5"}};
    frame->SetLookField("en_key");
    frame->SetOnRefresh([&](DataSetPtr& dataSet) {
        Recordset recordset({{"en_key", "number", 6}, {"vc_name", "string"}});
        for (const QString& value : orders.takeFirst())
            recordset.Row({value, "名" + value});
        // A fatal assertion inside the lambda leaves only the lambda, not the test.
        ASSERT_TRUE(XmlToRecordSet(recordset.Xml(), dataSet));
    });
    frame->RefreshList();
    ASSERT_TRUE(Data()->SetRecNo(2));
    EXPECT_EQ(frame->GetCurrentID().toString(), key);
    frame->SetOnEditNode([](const QVariant&) { return true; });
    frame->acEditExecute();
    EXPECT_EQ(Data()->RecNo(), 1) << "found again by its exact value, not by row number";
    EXPECT_EQ(frame->GetCurrentID().toString(), key);
}

// A reload brings a new data set that knows nothing of the old sort, so the frame has to carry the
// order over. It does so only with sorting enabled; the next test covers the other case.
TEST_F(ListFrame, SortOrderOfTheListSurvivesAReload) {
    frame->SetSortEnabled(true);
    Load(NumberedRows(4));
    ASSERT_TRUE(Data()->SetSort("l_id DESC"));
    frame->RefreshList();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(Data()->Sort(), "l_id DESC");
    // RowAt turns a shown position into the row that IntValue reads from; under the descending
    // sort position 0 is the record with id 40.
    EXPECT_EQ(Data()->IntValue(Data()->RowAt(0), 0), 40);
}

TEST_F(ListFrame, WithoutSortingTheNewDataSetKeepsItsLoadOrder) {
    Load(NumberedRows(4));
    ASSERT_TRUE(Data()->SetSort("l_id DESC"));
    frame->RefreshList();
    EXPECT_EQ(Data()->Sort(), "");
}

// --- commands as designed -----------------------------------------------------------------

struct CommandDesign {
    const char* name;
    QString caption;
    int image;
    QKeySequence key;
    bool visible;
    // The flag as it stands before any rule has run. Editing is enabled here although the frame
    // has no records; the rules correct that on the next update.
    bool enabledFlag;
};

class Command : public ListFrameFixture, public ::testing::WithParamInterface<CommandDesign> {};

// No data is loaded and no update is requested, so the initial settings are read rather than the
// result of the rules. The hint repeats the caption, and the image index must lead to a real icon
// in the frame's image list.
TEST_P(Command, HasItsDesignState) {
    const CommandDesign& c = GetParam();
    Action* action = frame->ActionList1->FindAction(c.name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Caption(), c.caption);
    EXPECT_EQ(action->Hint(), c.caption);
    EXPECT_EQ(action->ImageIndex(), c.image);
    EXPECT_EQ(action->ShortCut(), c.key);
    EXPECT_EQ(action->Visible(), c.visible);
    EXPECT_EQ(action->Enabled(), c.enabledFlag);
    EXPECT_FALSE(frame->Images()->Icon(c.image).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Design, Command,
    ::testing::Values(
        CommandDesign{"acOpen", "查看", 19, QKeySequence(Qt::Key_Return), false, true},
        CommandDesign{"acVerify", "复核", 25, {}, false, false},
        CommandDesign{"acUnVerify", "取消复核", 29, {}, false, false},
        CommandDesign{"acAdd", "新建", 2, QKeySequence(Qt::Key_Insert), true, true},
        CommandDesign{"acEdit", "编辑", 3, {}, true, true},
        CommandDesign{"acDel", "删除", 4, QKeySequence(Qt::Key_Delete), true, true},
        CommandDesign{"acUndo", "撤销", 6, {}, false, false},
        CommandDesign{"acRefresh", "刷新", 11, QKeySequence(Qt::Key_F5), true, true},
        CommandDesign{"acFind", "查找", 21, QKeySequence(Qt::CTRL | Qt::Key_F), true, true},
        CommandDesign{"acClose", "关闭", 12, {}, true, true}),
    [](const auto& info) { return info.param.name; });

// The rules take effect when UpdateActions runs, so it is called after every change of state.
// Adding stays enabled on an empty list because it needs no current record.
TEST_F(ListFrame, SelectionRuleNeedsRecordsAndFindRuleNeedsFindEnabled) {
    frame->ActionList1->UpdateActions();
    for (Action* action : {frame->acOpen, frame->acEdit, frame->acDel, frame->acFind})
        EXPECT_FALSE(action->Enabled()) << action->objectName().toStdString();
    EXPECT_TRUE(frame->acAdd->Enabled());
    Load(NumberedRows(2));
    frame->ActionList1->UpdateActions();
    for (Action* action : {frame->acOpen, frame->acEdit, frame->acDel, frame->acFind})
        EXPECT_TRUE(action->Enabled()) << action->objectName().toStdString();
    // Finding needs both records and this switch: with two rows loaded, turning it off disables
    // the command and turning it on brings it back.
    frame->SetFindEnabled(false);
    frame->ActionList1->UpdateActions();
    EXPECT_FALSE(frame->FindEnabled());
    EXPECT_FALSE(frame->acFind->Enabled());
    frame->SetFindEnabled(true);
    frame->ActionList1->UpdateActions();
    EXPECT_TRUE(frame->acFind->Enabled());
}

// A rule set from outside takes the place of the frame's own. Editing would be enabled with two
// records but is switched off, and the verify command, disabled by design, can be executed after
// its new rule has enabled it.
TEST_F(ListFrame, MainFormRulesReplaceTheBaseRules) {
    Load(NumberedRows(2));
    frame->acEdit->SetOnUpdate([](Action& action) { action.SetEnabled(false); });
    frame->acVerify->SetOnUpdate([](Action& action) { action.SetEnabled(true); });
    frame->ActionList1->UpdateActions();
    EXPECT_FALSE(frame->acEdit->Enabled());
    EXPECT_TRUE(frame->acVerify->Enabled());
    int verified = 0;
    frame->SetOnVerifyNode([&](const QVariant&) { return ++verified > 0; });
    EXPECT_TRUE(frame->acVerify->Execute());
    EXPECT_EQ(verified, 1);
}

TEST_F(ListFrame, PopupMenuHoldsTheItemsInOrderWithEditAsDefault) {
    QStringList names;
    for (QAction* item : frame->PopupMenu1->actions())
        names.append(item->objectName());
    EXPECT_EQ(names,
              (QStringList{"NacOpen", "NacVerify", "NacUnVerify", "Nac_Sep1", "NacAdd", "NacEdit",
                           "NacDel", "NacUndo", "Nac_Sep2", "NacRefresh", "NacFind"}));
    EXPECT_EQ(frame->PopupMenu1->DefaultItem(), frame->NacEdit);
    // The items above this separator are all hidden at first, so it is hidden too and the menu
    // does not open with a line at the top.
    EXPECT_FALSE(frame->Nac_Sep1->isVisible());
    EXPECT_FALSE(frame->NacOpen->isVisible());
    EXPECT_TRUE(frame->Nac_Sep2->isVisible());
    // A menu text may carry its shortcut after a tab, so only the part before it is compared.
    EXPECT_EQ(frame->NacAdd->text().section('\t', 0, 0), "新建");
}

// Setting a view handler also shows the command and its menu item, brings back the separator below
// and moves the default from edit to view.
TEST_F(ListFrame, ViewHandlerShowsViewAndMakesItTheDefaultItem) {
    frame->SetOnOpenNode([](const QVariant&) { return false; });
    EXPECT_TRUE(frame->acOpen->Visible());
    EXPECT_TRUE(frame->NacOpen->isVisible());
    EXPECT_TRUE(frame->Nac_Sep1->isVisible());
    EXPECT_EQ(frame->PopupMenu1->DefaultItem(), frame->NacOpen);
    frame->SetOnOpenNode(nullptr);
    EXPECT_TRUE(frame->acOpen->Visible()) << "clearing the handler changes nothing else";
}

// A double click runs whatever the default item is at that moment, for the clicked row. Position 1
// is edited as id 20; once a view handler exists, position 2 is viewed as id 30.
TEST_F(ListFrame, DoubleClickOnARowRunsTheDefaultItem) {
    Load(NumberedRows(3));
    QList<QString> ran;
    frame->SetOnEditNode([&](const QVariant& nodeId) {
        ran.append("edit" + nodeId.toString());
        return false;
    });
    DoubleClick(Grid()->viewport(), Cell(1, "vc_name"));
    frame->SetOnOpenNode([&](const QVariant& nodeId) {
        ran.append("view" + nodeId.toString());
        return false;
    });
    DoubleClick(Grid()->viewport(), Cell(2, "en_je"));
    EXPECT_EQ(ran, (QList<QString>{"edit20", "view30"}));
}

TEST_F(ListFrame, DoubleClickOnTheTitleRowDoesNothing) {
    Load(NumberedRows(3));
    int edits = 0;
    frame->SetOnEditNode([&](const QVariant&) { return ++edits > 0; });
    QHeaderView* titles = Grid()->horizontalHeader();
    // The click lands five pixels inside the second title section, on the header's own viewport
    // rather than that of the cells.
    DoubleClick(titles->viewport(), QPoint(titles->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(edits, 0);
}

// The test requests no update after setting the rule, so the double click itself must respect it
// before running the command.
TEST_F(ListFrame, DoubleClickSkipsADisabledDefaultCommand) {
    Load(NumberedRows(3));
    int edits = 0;
    frame->SetOnEditNode([&](const QVariant&) { return ++edits > 0; });
    frame->acEdit->SetOnUpdate([](Action& action) { action.SetEnabled(false); });
    DoubleClick(Grid()->viewport(), Cell(0, "vc_name"));
    EXPECT_EQ(edits, 0);
}

TEST_F(ListFrame, ColumnVisibilitySubmenuListsTheGridColumns) {
    EXPECT_FALSE(frame->ColVisibility());
    frame->SetColVisibility(true);
    EXPECT_TRUE(frame->ColVisibility());
    // The column list is brought up to date when the menu is about to show; sending the signal by
    // hand does this without opening the menu.
    emit frame->PopupMenu1->aboutToShow();
    const QList<QAction*> items = frame->PopupMenu1->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[items.size() - 2]->isSeparator(), true);
    EXPECT_EQ(PopupMenu::PlainCaption(items.last()->text()), "显示");
    QAction* name = frame->PopupMenu1->FindPath("显示|名称", false);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isChecked());
    // The item is a tick mark for the column: triggering it removes the tick and hides the column
    // in the grid.
    name->trigger();
    EXPECT_FALSE(Grid()->FindColumn("vc_name")->Visible());
    frame->SetColVisibility(false);
    EXPECT_FALSE(items.last()->isVisible());
}

struct CopyCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    QString field;
    QString copied;
};

class CopyKey : public ListFrameFixture, public ::testing::WithParamInterface<CopyCase> {};

// Ctrl+C copies the field's text and Ctrl+Shift+C the text shown in the cell. For a coded column
// they differ: value 1 is copied as 1 or as 是. A display format belongs to the field, so the
// number comes out formatted either way.
TEST_P(CopyKey, PutsTheCellTextOnTheClipboard) {
    const CopyCase& c = GetParam();
    DataGridColumn* flag = frame->FindColumn("l_xgbz", true);
    SetColumnCodeList(flag, "0,1", "否,是");
    frame->SetOnRefresh([&](DataSetPtr& dataSet) {
        dataSet = ReadRows(source);
        // The format is set on the data set, and a refresh delivers a new one, so the handler has
        // to apply it each time.
        SetFieldDisplayFormat(dataSet, "en_je", ",##0.00");
    });
    Load({{10, "甲", 1234567.5, 1}});
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(0, ColumnOf(c.field)));
    // The known text ensures that a key press without effect cannot pass on leftovers from an
    // earlier case.
    QApplication::clipboard()->setText("before");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, c.modifiers);
    QApplication::sendEvent(Grid(), &press);
    EXPECT_EQ(QApplication::clipboard()->text(), c.copied);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CopyKey,
    ::testing::Values(
        CopyCase{"ShownTextOfCode", Qt::ControlModifier | Qt::ShiftModifier, "l_xgbz", "是"},
        CopyCase{"FieldTextOfCode", Qt::ControlModifier, "l_xgbz", "1"},
        CopyCase{"FormattedNumber", Qt::ControlModifier, "en_je", "1,234,567.50"},
        CopyCase{"ShownNumber", Qt::ControlModifier | Qt::ShiftModifier, "en_je", "1,234,567.50"}),
    [](const auto& info) { return info.param.name; });

// --- bringing to the front and closing ------------------------------------------------------

TEST_F(ListFrame, FrameBroughtToTheFrontTakesTheShortcuts) {
    // Both frames share one window and the same F5 shortcut, so only the order of their action
    // lists decides which one reloads. The window owns the second frame as its parent.
    auto* behind = new TBaseListFrame(&window);
    int behindRefreshes = 0;
    behind->SetOnRefresh([&](DataSetPtr& dataSet) {
        ++behindRefreshes;
        dataSet = ReadRows(source);
    });
    behind->show();
    Load(NumberedRows(2));
    // Focus and shortcuts need an active window, so the rest makes no sense unless this succeeds.
    ASSERT_TRUE(ShowActive(&window));

    // Bringing a frame to the front does more than raise the widget: its action list moves to the
    // head of the order and its grid takes the focus. F5 then refreshes this frame and leaves the
    // other's count at 1.
    behind->BringToFront();
    EXPECT_EQ(ActionList::Order().first(), behind->ActionList1);
    EXPECT_TRUE(behind->DBGridEh1->hasFocus());
    PressKey(&window, Qt::Key_F5);
    EXPECT_EQ(behindRefreshes, 1);
    EXPECT_EQ(refreshes, 1);

    frame->SetZOrder(true);
    EXPECT_EQ(ActionList::Order().first(), frame->ActionList1);
    PressKey(&window, Qt::Key_F5);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(behindRefreshes, 1);
}

// Qt keeps sibling widgets in stacking order, the topmost last. Sending the frame to the back
// moves it to the start of the children but leaves the action lists alone, so the other frame's
// list stays first.
TEST_F(ListFrame, MovingToTheBackKeepsTheCommandOrder) {
    auto* other = new TBaseListFrame(&window);
    frame->BringToFront();
    EXPECT_EQ(window.children().last(), frame);
    other->ActionList1->BringToFront();
    frame->SetZOrder(false);
    EXPECT_EQ(window.children().first(), frame);
    EXPECT_EQ(ActionList::Order().first(), other->ActionList1);
}

TEST_F(ListFrame, CloseClosesTheWindowOfTheFrame) {
    ASSERT_TRUE(window.isVisible());
    frame->acClose->Execute();
    EXPECT_FALSE(window.isVisible());
}

// Inside an MDI area the top-level window is the main window, so closing that would end the whole
// application window. The frame has to find the subwindow around its form and close that instead.
TEST(ListFrameInMdi, CloseClosesTheSubWindowNotTheHost) {
    ScriptedHost host;
    QWidget mainWindow;
    auto* area = new QMdiArea(&mainWindow);
    auto* form = new QWidget;
    auto* frame = new TBaseListFrame(form);
    // Closing may delete the subwindow, so a guarded pointer is used; it turns null in that case,
    // and the check accepts a deleted or a hidden one.
    QPointer<QMdiSubWindow> child = area->addSubWindow(form);
    mainWindow.show();
    child->show();
    QApplication::processEvents();
    frame->acCloseExecute();
    QApplication::processEvents();
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(child.isNull() || !child->isVisible());
}

} // namespace

// A record saved with a date outside the period is not in the reloaded list: the host's
// status bar says so instead of the record vanishing without a word.
TEST(ListFrameStatus, SavedRecordOutsideTheListIsToldInTheStatusBar) {
    using listframe_test::ReadRows;
    using listframe_test::SourceRow;
    ScriptedHost host;
    struct Case {
        bool add; // else edit
        // The id the command saves: for an add it is the new record's id, for an edit that of the
        // current record.
        int saved;
        bool listed;
    } cases[] = {{true, 30, true}, {true, 99, false}, {false, 20, true}, {false, 20, false}};
    for (const Case& c : cases) {
        // The window is new for each case, so no message from the previous one can remain in the
        // status bar.
        QMainWindow main;
        auto* frame = new TBaseListFrame(&main);
        main.setCentralWidget(frame);
        frame->SetLookField("l_id");
        QList<SourceRow> rows{{10, "甲"}, {20, "乙"}};
        frame->SetOnRefresh([&](DataSetPtr& dataSet) { dataSet = ReadRows(rows); });
        frame->SetOnAddNode([&](QVariant& id) {
            id = c.saved;
            if (c.listed)
                rows.append({c.saved, "丙"});
            return true;
        });
        // An edit always acts on id 20. When the case is not listed, the record leaves the source
        // before the reload, as if its new date fell outside the period.
        frame->SetOnEditNode([&](const QVariant&) {
            if (!c.listed)
                rows.removeIf([&](const SourceRow& row) { return row.id == c.saved; });
            return true;
        });
        frame->DeclareColumns({{"l_id", "width=60;title=编号"}});
        frame->RefreshList();
        // The edit cases need id 20 as the current record, since the refresh starts on the first
        // one.
        ASSERT_TRUE(frame->dsData()->Locate({"l_id"}, {20}));
        (c.add ? frame->acAdd : frame->acEdit)->Execute();
        // The message depends on whether the saved id is found after the reload: adding 99 without
        // listing it gives the message, adding 30 and listing it leaves the bar empty.
        EXPECT_EQ(main.statusBar()->currentMessage(),
                  c.listed ? QString() : QString("已保存；该记录不在当前日期范围内"))
            << c.add << " " << c.saved;
    }
}
