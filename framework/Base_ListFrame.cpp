/*
 * Shows one data set in a grid and runs the list commands through handlers set from outside. A
 * command takes the id of the first selected or the current record, calls its handler and, if the
 * list changed, reloads; the reload then restores sort order, selection and cursor by that id. Ids
 * are built from the key fields, so LookField must be set before they mean anything; the first
 * reload that brings fields fills it in if need be. Rows are counted in two ways: physical rows
 * index the stored data, record numbers start at 1 and follow the shown order.
 */
#include "framework/Base_ListFrame.h"

#include "framework/ColumnVisibility.h"
#include "framework/CommandImages.h"
#include "framework/ListFrameFind.h"
#include "framework/ListFrameSort.h"
#include "framework/StatusText.h"
#include "framework/qnFindDialog.h"
#include "platform/toolkit/Action.h"
#include "platform/toolkit/ActionBinding.h"
#include "platform/toolkit/ActionList.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/DataGridFooter.h"
#include "platform/toolkit/ImageList.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/PopupMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString selectField = QStringLiteral("_Select");
const QString flagField = QStringLiteral("L_XGBZ");
const QString makerField = QStringLiteral("VC_MAKER");
const QString verifierField = QStringLiteral("VC_FHR");
const QString selectLayout = QStringLiteral("Width=30;Title=选择;Checkbox=true;Index=0");
// Ends in an open "Index=" on purpose: AddVerifyColumns appends the digit, which depends on
// whether the checkbox column stands first.
const QString flagLayout = QStringLiteral("Width=30;Title=状态;align=left;Index=");
const QString makerLayout = QStringLiteral("Width=60;Title=修改人");
const QString verifierLayout = QStringLiteral("Width=60;Title=复核人");
const QString userDictionary = QStringLiteral("用户列表");
// Decimal key fields with more places than this are read as text by ValueAt: a scale of 4 still
// goes through Value, a scale of 5 does not.
constexpr int precisePlaces = 4;

const QColor highlightColour(223, 232, 246);
const QColor evenRowColour(245, 255, 240);
const QColor plainRowColour(255, 255, 255);
const QColor textColour(0, 0, 0);
const QColor pendingColour(255, 0, 0);

// The grid neither repaints nor follows the cursor while a walk or a reload runs.
class GridUpdateLock {
public:
    // An inactive lock keeps a null grid, so the destructor makes no EndUpdate without a matching
    // BeginUpdate.
    explicit GridUpdateLock(DataGrid* grid, bool active = true) : grid(active ? grid : nullptr) {
        if (this->grid)
            this->grid->BeginUpdate();
    }
    ~GridUpdateLock() {
        if (grid)
            grid->EndUpdate();
    }
    // A copy would call EndUpdate a second time for a single BeginUpdate.
    GridUpdateLock(const GridUpdateLock&) = delete;
    GridUpdateLock& operator=(const GridUpdateLock&) = delete;

private:
    DataGrid* grid;
};

// Qt keeps override cursors on a stack, so nested instances are fine as long as each set is paired
// with one restore, which the destructor guarantees on early returns too.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Accepts a null column and answers false, so callers can pass the result of a column lookup
// unchecked. Field names match without regard to case.
bool IsField(const DataGridColumn* column, const QString& field) {
    return column && column->FieldName().compare(field, Qt::CaseInsensitive) == 0;
}

// Turns an id back into the one-value-per-key-field list that Locate and FindRow take, the reverse
// of KeyAt. With two key fields the id {7, "A"} passes through as it is; with one key field the id
// 7 becomes {7}.
QVariantList IdValues(const QVariant& nodeId, qsizetype keyCount) {
    if (keyCount > 1 && nodeId.typeId() == QMetaType::QVariantList)
        return nodeId.toList();
    return {nodeId};
}

// Drops flags such as the keypad modifier, so that callers can compare the rest for equality with
// Ctrl or Ctrl+Shift.
Qt::KeyboardModifiers KeyModifiers(Qt::KeyboardModifiers modifiers) {
    return modifiers &
           (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

// The order of the calls matters: the popup menu binds its items to the actions, so CreateCommands
// must run first. The column visibility helper receives the grid and the popup menu, which are
// declared before it and therefore already exist.
TBaseListFrame::TBaseListFrame(QWidget* parent)
    : QFrame(parent), DBGridEh1(new DataGrid(this)), ActionList1(new ActionList(this)),
      PopupMenu1(new PopupMenu(this)), imageList(new ::ImageList(this)),
      colVisibility(new TColumnVisibility(DBGridEh1, PopupMenu1, this)) {
    FillCommandImages(imageList);
    ActionList1->SetImages(imageList);
    CreateCommands();
    CreatePopupMenu();
    SetUpGrid();
    setFocusProxy(DBGridEh1);
}

TBaseListFrame::~TBaseListFrame() {
    // The grid outlives this part of the frame: neither its signals nor its painting may
    // reach it any more.
    disconnect(DBGridEh1, nullptr, this, nullptr);
    // The hook reads members such as selection, and these are destroyed before the QObject base
    // deletes the child grid.
    DBGridEh1->SetCellParamsHook(nullptr);
}

void TBaseListFrame::CreateCommands() {
    const auto add = [this](const char* name, const QString& caption, int image,
                            const QKeySequence& key, void (TBaseListFrame::*run)()) {
        // The action's handler captures the frame and a member pointer, so executing the action
        // calls the matching method directly. Actions given an empty K() have no shortcut.
        Action* action = ActionList1->AddAction(QString::fromLatin1(name), caption, image, key);
        action->SetOnExecute([this, run] { (this->*run)(); });
        return action;
    };
    using K = QKeySequence;
    acOpen = add("acOpen", "查看", CommandImage::Open, K(Qt::Key_Return),
                 &TBaseListFrame::acOpenExecute);
    acVerify = add("acVerify", "复核", CommandImage::Verify, K(), &TBaseListFrame::acVerifyExecute);
    acUnVerify = add("acUnVerify", "取消复核", CommandImage::UnVerify, K(),
                     &TBaseListFrame::acUnVerifyExecute);
    acAdd =
        add("acAdd", "新建", CommandImage::Add, K(Qt::Key_Insert), &TBaseListFrame::acAddExecute);
    acEdit = add("acEdit", "编辑", CommandImage::Edit, K(), &TBaseListFrame::acEditExecute);
    acDel = add("acDel", "删除", CommandImage::Delete, K(Qt::Key_Delete),
                &TBaseListFrame::acDelExecute);
    acUndo = add("acUndo", "撤销", CommandImage::Undo, K(), &TBaseListFrame::acUndoExecute);
    acRefresh = add("acRefresh", "刷新", CommandImage::Refresh, K(Qt::Key_F5),
                    &TBaseListFrame::acRefreshExecute);
    acFind = add("acFind", "查找", CommandImage::Find, K(Qt::CTRL | Qt::Key_F),
                 &TBaseListFrame::acFindExecute);
    acClose = add("acClose", "关闭", CommandImage::Close, K(), &TBaseListFrame::acCloseExecute);

    // SetOnOpenNode shows the view command once it has a handler; ShowVerifyCommands shows the
    // other three according to the verify modes.
    for (Action* hidden : {acOpen, acVerify, acUnVerify, acUndo})
        hidden->SetVisible(false);
    // Being enabled is separate from being shown: ShowVerifyCommands changes visibility alone and
    // leaves these as they are.
    for (Action* disabled : {acVerify, acUnVerify, acUndo})
        disabled->SetEnabled(false);
    for (Action* selecting : {acOpen, acEdit, acDel})
        selecting->SetOnUpdate([this](Action& action) { acSelectUpdate(action); });
    acFind->SetOnUpdate([this](Action& action) { acFindUpdate(action); });
    for (Action* action : ActionList1->Actions())
        if (action->Hint().isEmpty())
            action->SetHint(action->Caption());
}

void TBaseListFrame::CreatePopupMenu() {
    const auto item = [this](const char* name, Action* action) {
        QAction* menuItem = PopupMenu1->AddItem(QString::fromLatin1(name));
        BindAction(menuItem, action);
        return menuItem;
    };
    // The commands above the first separator are all hidden at the start, so the separator is
    // hidden with them until SetOnOpenNode shows it.
    NacOpen = item("NacOpen", acOpen);
    NacVerify = item("NacVerify", acVerify);
    NacUnVerify = item("NacUnVerify", acUnVerify);
    Nac_Sep1 = PopupMenu1->AddSeparator(QStringLiteral("Nac_Sep1"));
    Nac_Sep1->setVisible(false);
    NacAdd = item("NacAdd", acAdd);
    NacEdit = item("NacEdit", acEdit);
    NacDel = item("NacDel", acDel);
    NacUndo = item("NacUndo", acUndo);
    Nac_Sep2 = PopupMenu1->AddSeparator(QStringLiteral("Nac_Sep2"));
    NacRefresh = item("NacRefresh", acRefresh);
    NacFind = item("NacFind", acFind);
    // The default item is also what a double click on a row runs. Edit holds that place until
    // SetOnOpenNode hands it to view.
    PopupMenu1->SetDefaultItem(NacEdit);
}

void TBaseListFrame::SetUpGrid() {
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGridEh1);
    GridFooter = new DataGridFooter(DBGridEh1, this);
    layout->addWidget(GridFooter);
    // Without this policy Qt does not emit customContextMenuRequested, and the popup menu would
    // not open.
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(at));
    });
    connect(DBGridEh1, &DataGrid::recordDoubleClicked, this, &TBaseListFrame::GridListDblClick);
    connect(DBGridEh1, &DataGrid::keyPressed, this, &TBaseListFrame::DBGridEh1KeyDown);
    DBGridEh1->SetCellParamsHook([this](const DataGridCell& cell, DataGridCellParams& params) {
        DBGridEh1GetCellParams(cell, params);
    });
}

DataSetPtr TBaseListFrame::dsData() const {
    return DBGridEh1->GetDataSet();
}

// --- properties -------------------------------------------------------------------------

void TBaseListFrame::SetSortEnabled(bool value) {
    // Returning on an unchanged value keeps titleClicked from being connected twice, which would
    // sort twice for one press on a title.
    if (value == sortEnabled)
        return;
    sortEnabled = value;
    DBGridEh1->SetTitleButtons(value);
    if (value)
        sortConnection = connect(DBGridEh1, &DataGrid::titleClicked, this,
                                 &TBaseListFrame::DBGridEh1TitleBtnClick);
    else
        disconnect(sortConnection);
}

// There is no flag of its own for this: find counts as enabled while its action has a handler, and
// SetFindEnabled installs or removes that handler.
bool TBaseListFrame::FindEnabled() const {
    return acFind->HasOnExecute();
}

void TBaseListFrame::SetFindEnabled(bool value) {
    acFind->SetOnExecute(value ? Action::Handler([this] { acFindExecute(); }) : nullptr);
}

bool TBaseListFrame::ColVisibility() const {
    return colVisibility->Enabled();
}

void TBaseListFrame::SetColVisibility(bool value) {
    colVisibility->SetEnabled(value);
}

// Splits the key field list, which may be separated by commas, semicolons or bars. For ";A;B|C"
// the separators become commas, giving ",A,B,C"; the leading comma is dropped and keyFields ends
// up as A, B, C. An empty value leaves no key fields, and the frame then has no ids until a reload
// adopts the first column.
void TBaseListFrame::SetLookField(const QString& value) {
    if (value == lookField)
        return;
    lookField = value.trimmed();
    keyFields.clear();
    if (lookField.isEmpty())
        return;
    QString list = lookField;
    list.replace(u';', u',').replace(u'|', u',');
    if (list.startsWith(u','))
        list.remove(0, 1);
    if (list.endsWith(u','))
        list.chop(1);
    for (const QString& piece : list.split(u','))
        keyFields.append(piece.trimmed());
}

void TBaseListFrame::SetOnOpenNode(TEditNodeEvent handler) {
    onOpenNode = std::move(handler);
    // The member is tested because the parameter has been moved from.
    if (!onOpenNode)
        return;
    acOpen->SetVisible(true);
    Nac_Sep1->setVisible(true);
    PopupMenu1->SetDefaultItem(NacOpen);
}

const TVariantList* TBaseListFrame::SelectList() const {
    return selection ? &selection->List() : nullptr;
}

// --- record ids ---------------------------------------------------------------------------

QVariant TBaseListFrame::ValueAt(const DataSet& dataSet, int row, int field) const {
    // A key field that the data set does not have gives a Null value instead of a read at a
    // negative index.
    if (field < 0)
        return {};
    // A decimal with more places than a double keeps is read as its exact text.
    if (precise && dataSet.FieldTypeOf(field) == FieldType::Decimal && !dataSet.IsNull(row, field))
        return dataSet.TextValue(row, field);
    return dataSet.Value(row, field);
}

// One key field gives the plain value, several give a list in the order of keyFields. IdValues
// depends on this shape, so both must change together.
QVariant TBaseListFrame::KeyAt(const DataSet& dataSet, int row) const {
    if (keyFields.isEmpty() || row < 0)
        return {};
    if (keyFields.size() == 1)
        return ValueAt(dataSet, row, dataSet.FieldIndex(keyFields.first()));
    QVariantList values;
    for (const QString& field : keyFields)
        values.append(ValueAt(dataSet, row, dataSet.FieldIndex(field)));
    return values;
}

QVariant TBaseListFrame::GetCurrentID() const {
    const DataSetPtr dataSet = dsData();
    if (!dataSet || dataSet->IsEmpty())
        return {};
    return KeyAt(*dataSet, dataSet->CurrentRow());
}

// A match also moves the cursor to the record; without key fields nothing is searched and the
// answer is false.
bool TBaseListFrame::LocateID(DataSet& dataSet, const QVariant& nodeId) const {
    return !keyFields.isEmpty() && dataSet.Locate(keyFields, IdValues(nodeId, keyFields.size()));
}

// Without key fields the first column is examined, because PositionAfterReload is about to make it
// the key. One decimal key field with more than four places sets the flag, and ValueAt then reads
// all non-null decimal key fields as text.
void TBaseListFrame::UpdatePrecision(const DataSet& dataSet) {
    const QStringList fields = keyFields.isEmpty() && dataSet.FieldCount() > 0
                                   ? QStringList{dataSet.FieldName(0)}
                                   : keyFields;
    precise = std::any_of(fields.begin(), fields.end(), [&dataSet](const QString& name) {
        const int field = dataSet.FieldIndex(name);
        return field >= 0 && dataSet.FieldTypeOf(field) == FieldType::Decimal &&
               dataSet.FieldScale(field) > precisePlaces;
    });
}

// --- reloading --------------------------------------------------------------------------

void TBaseListFrame::Reload(const QVariant& NodeID) {
    if (!onRefresh)
        return;
    const DataSetPtr shown = dsData();
    // The grid is locked only when it already shows data. The lock lasts to the end of the method,
    // so the user does not see the cursor pass through intermediate rows.
    GridUpdateLock lock(DBGridEh1, shown != nullptr);
    WaitCursor wait;

    // The target id and row number are taken before the handler runs, since afterwards the data
    // set may be another one or hold other rows.
    QVariant nodeId = NodeID;
    int fallbackRow = 0;
    if (IsNullID(nodeId))
        nodeId = GetCurrentID();
    else if (shown)
        fallbackRow = shown->RecNo();

    // Saved before the refresh for the same reason. With no list shown yet, the order left waiting
    // by SetListOrder is used; with sorting disabled none is applied.
    const QString order = !sortEnabled ? QString() : shown ? shown->Sort() : pendingOrder;
    DataSetPtr handedBack = shown;
    // A copy is called, so the handler can assign a new OnRefresh without destroying the function
    // that is still running.
    const TRefreshEvent refresh = onRefresh;
    refresh(handedBack);
    // SetSort is called here for its effect and sits in the condition for its answer. When it
    // refuses a waiting order, the grid still has no data set, so SetListOrder simply empties
    // pendingOrder and clears the title markers.
    if (handedBack && !order.isEmpty() && !handedBack->SetSort(order) && !shown)
        SetListOrder(QString(), false); // the waiting order names no field of the list
    if (handedBack)
        pendingOrder.clear();
    // A handler that refilled the same data set in place leaves the pointer unchanged, and the
    // grid need not be given it again.
    if (handedBack != shown)
        DBGridEh1->SetDataSet(handedBack);
    // Must come before the selection and the cursor are restored, since it decides in which form
    // key values are read from the new data.
    if (handedBack)
        UpdatePrecision(*handedBack);
    // Works on the data set the grid holds, so it has to follow SetDataSet.
    PruneSelection();
    // A handler that hands back nothing counts as shown, which keeps ReportSavedOutsideList quiet;
    // the order of the test also avoids dereferencing a null data set.
    lastReloadShowed = !handedBack || PositionAfterReload(*handedBack, nodeId, fallbackRow);
}

bool TBaseListFrame::PositionAfterReload(DataSet& dataSet, const QVariant& nodeId,
                                         int fallbackRow) {
    // No key was declared, so the first column becomes the key. No id could have been formed
    // before that, hence there is nothing to look for and the answer is true.
    if (lookField.isEmpty()) {
        if (dataSet.FieldCount() > 0)
            SetLookField(dataSet.FieldName(0));
        return true;
    }
    // A Null id means no record was asked for, so the cursor stays where the refresh put it and
    // this is no failure.
    if (IsNullID(nodeId) || LocateID(dataSet, nodeId))
        return true;
    // Keeps the cursor near a record that has gone. After deleting row 5 of 9 it lands on the new
    // row 5; after deleting row 9 of 9 the minimum of 9 and 8 puts it on row 8, the last one.
    if (fallbackRow > 0 && !dataSet.IsEmpty())
        dataSet.SetRecNo(std::min(fallbackRow, dataSet.RecordCount()));
    return false;
}

void TBaseListFrame::ReportSavedOutsideList() {
    if (!lastReloadShowed)
        ShowStatusText(this, QStringLiteral("已保存；该记录不在当前日期范围内"));
}

void TBaseListFrame::RefreshList() {
    Reload(QVariant());
    // In multiple selection the commands read the selection and not the cursor, so when the reload
    // has emptied it the current record is chosen in its place.
    if (selection && selection->IsEmpty())
        selection->Add(GetCurrentID(), CurrentPhysicalRow());
    GridFooter->SelectionChanged();
}

// --- commands -----------------------------------------------------------------------------

bool TBaseListFrame::HasRecords() const {
    const DataSetPtr dataSet = dsData();
    return dataSet && !dataSet->IsEmpty();
}

// In multiple selection the command gets the first id of the selection, wherever the cursor
// stands. RunNodeCommand stops when the id is Null.
QVariant TBaseListFrame::CommandID() const {
    return selection ? selection->Get(0) : GetCurrentID();
}

// Answers false in four cases: no handler, no record, a handler that reports no change, or a
// caller that wants no reload. True therefore means lastReloadShowed belongs to this command,
// which acEditExecute relies on.
bool TBaseListFrame::RunNodeCommand(const TEditNodeEvent& handler, bool reload) {
    if (!handler)
        return false;
    // Held as a local value, because the handler and the reload may both change the selection and
    // the cursor it came from.
    const QVariant nodeId = CommandID();
    if (IsNullID(nodeId))
        return false;
    const TEditNodeEvent run = handler; // the handler may replace itself
    if (!run(nodeId) || !reload)
        return false;
    Reload(nodeId);
    return true;
}

// Viewing does not reload the list, whatever the handler answers.
void TBaseListFrame::acOpenExecute() {
    RunNodeCommand(onOpenNode, false);
}

void TBaseListFrame::acEditExecute() {
    // An edit can move a record out of the list, so its absence is reported. The delete command
    // makes no such report, since there the record is expected to be gone.
    if (RunNodeCommand(onEditNode, true))
        ReportSavedOutsideList();
}

void TBaseListFrame::acDelExecute() {
    RunNodeCommand(onDelNode, true);
}

void TBaseListFrame::acVerifyExecute() {
    RunNodeCommand(onVerifyNode, true);
}

void TBaseListFrame::acUndoExecute() {
    RunNodeCommand(onUndoNode, true);
}

void TBaseListFrame::acUnVerifyExecute() {
    RunNodeCommand(onUnVerifyNode, true);
}

void TBaseListFrame::acAddExecute() {
    if (!onAddNode)
        return;
    // Starts out Null; if the handler answers true without filling it in, Reload returns to the
    // current record.
    QVariant nodeId;
    const TAddNodeEvent run = onAddNode;
    if (!run(nodeId))
        return;
    Reload(nodeId);
    ReportSavedOutsideList();
}

void TBaseListFrame::acRefreshExecute() {
    RefreshList();
}

QWidget* TBaseListFrame::ContainingWindow() const {
    // Inside a host's MDI area the window of the frame is its sub-window, not the host.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget))
            return widget;
    return nullptr;
}

// The window is null only for a frame without a parent, as the topmost ancestor of any other frame
// is itself a window. Nothing is closed then.
void TBaseListFrame::acCloseExecute() {
    if (QWidget* window = ContainingWindow())
        window->close();
}

// Shared by view, edit and delete. The handler tested is the action's own, installed in
// CreateCommands, and not onEditNode or its siblings; in multiple selection at least one id must
// also be chosen.
void TBaseListFrame::acSelectUpdate(Action& action) {
    action.SetEnabled(HasRecords() && action.HasOnExecute() &&
                      (!selection || !selection->IsEmpty()));
}

void TBaseListFrame::acFindUpdate(Action& action) {
    action.SetEnabled(HasRecords() && FindEnabled());
}

// Runs the menu's default item. An item bound to an action goes through that action; the edit and
// view items reach their actions even when unbound, and any other item is triggered as a menu
// entry.
void TBaseListFrame::GridListDblClick() {
    QAction* item = PopupMenu1->DefaultItem();
    if (!item)
        return;
    if (Action* action = BoundAction(item))
        action->Execute();
    else if (item == NacEdit)
        acEdit->Execute();
    else if (item == NacOpen)
        acOpen->Execute();
    else
        item->trigger();
}

// --- find and sort ------------------------------------------------------------------------

void TBaseListFrame::acFindExecute() {
    if (!HasRecords() || DBGridEh1->ColumnCount() < 1)
        return;
    TqnFindDialog dialog(this, window()->font());
    const QList<TFindScope> scopes = FindScopes(*DBGridEh1);
    dialog.SetScopes(scopes);
    dialog.SetFindText(findText);
    // The remembered scope may no longer exist, for instance when its column is gone. The first
    // scope is then offered and the old text dropped, because it was typed for another scope.
    if (!dialog.SetScopeValue(findScope) && !scopes.isEmpty()) {
        dialog.SetScopeValue(scopes.first().value);
        dialog.SetFindText(QString());
    }
    // Each press of find in the dialog comes back here, so one dialog can step through several
    // matches. The dialog itself lives on the stack; findScope and findText carry the choice over
    // to the next time.
    dialog.SetOnFind([this](TqnFindDialog& shown) { FindNext(shown); });
    ShowModal(&dialog);
}

void TBaseListFrame::FindNext(TqnFindDialog& dialog) {
    // Stored before the checks, so the choice is remembered even when the text is empty or nothing
    // matches.
    findScope = dialog.ScopeValue();
    findText = dialog.FindText().trimmed();
    const DataSetPtr dataSet = dsData();
    if (findText.isEmpty() || !dataSet)
        return;
    // The search reads the rows without moving the cursor; only a match moves it.
    const int found = FindNextRecord(*DBGridEh1, findScope, findText);
    // Record numbers start at 1, so 0 or less means no match and the cursor stays put.
    if (found > 0)
        dataSet->SetRecNo(found);
}

// Builds the sort text from field and direction: "NAME" with descending true gives "NAME DESC",
// and an empty field gives an empty order.
void TBaseListFrame::SetListOrder(const QString& field, bool descending) {
    const QString order =
        field.isEmpty() ? QString()
                        : field + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    const DataSetPtr dataSet = dsData();
    // A refused order returns before the markers are touched, so the titles keep showing the order
    // still in force.
    if (dataSet && !dataSet->SetSort(order))
        return;
    // The order waits only while there is no data set; once it has been applied, nothing may be
    // left over for a later reload.
    pendingOrder = dataSet ? QString() : order;
    using Marker = DataGridColumn::SortMarker;
    const Marker marker = descending ? Marker::Down : Marker::Up;
    // Visits all columns, so the marker of the previously sorted column is cleared as the new one
    // is set.
    for (int c = 0; c < DBGridEh1->ColumnCount(); ++c) {
        DataGridColumn* column = DBGridEh1->Column(c);
        column->SetSortMarker(IsField(column, field) ? marker : Marker::None);
    }
}

void TBaseListFrame::DBGridEh1TitleBtnClick(int column) {
    const DataGridColumn* pressed = DBGridEh1->Column(column);
    // A column without a field in the data set cannot be sorted. A press on the checkbox title is
    // handled by SelectTitleClick, which listens to the same signal.
    if (!pressed || pressed->FieldIndex() < 0)
        return;
    // Sorting changes record positions, so the current record is remembered by id and found again
    // afterwards.
    const QVariant current = GetCurrentID();
    SortByColumn(DBGridEh1, pressed->FieldName());
    if (const DataSetPtr dataSet = dsData(); dataSet && !IsNullID(current))
        LocateID(*dataSet, current);
}

// --- grid keys and cells ------------------------------------------------------------------

void TBaseListFrame::DBGridEh1KeyDown(QKeyEvent* event) {
    const DataSetPtr dataSet = dsData();
    const int column = DBGridEh1->CurrentColumn();
    if (event->key() != Qt::Key_C || !dataSet || dataSet->CurrentRow() < 0 || column < 0)
        return;
    const Qt::KeyboardModifiers modifiers = KeyModifiers(event->modifiers());
    const int row = dataSet->CurrentRow();
    // Ctrl+Shift+C copies the text the grid shows, Ctrl+C the text of the field itself. In the
    // state column a row with code 2 gives 修改 with the first and 2 with the second.
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        QApplication::clipboard()->setText(DBGridEh1->DisplayText(column, row));
    } else if (modifiers == Qt::ControlModifier) {
        const int field = DBGridEh1->Column(column)->FieldIndex();
        if (field < 0)
            return;
        QApplication::clipboard()->setText(dataSet->DisplayText(row, field));
        // The view's own copy would put the code list's text there instead.
        event->accept();
    }
}

void TBaseListFrame::DBGridEh1GetCellParams(const DataGridCell& cell, DataGridCellParams& params) {
    const DataSetPtr dataSet = dsData();
    if (!dataSet)
        return;
    // The id is needed only to look the row up in the selection, so single selection skips
    // building it for every painted cell.
    const QVariant rowId = selection ? KeyAt(*dataSet, cell.row) : QVariant();
    const bool chosen = selection && selection->Contains(rowId);
    const bool highlighted = selection ? chosen : cell.selected && !dataSet->IsEmpty();
    // Highlighting wins over the stripes. Positions start at 0, so position 0 gives 1 and stays
    // plain, while position 1 gives 2 and gets the even colour.
    params.background = highlighted                    ? highlightColour
                        : (cell.position + 1) % 2 == 0 ? evenRowColour
                                                       : plainRowColour;
    params.foreground = textColour;
    // Stays -1 when verification is off or the data set lacks the field, and the text then keeps
    // its normal colour. Any value other than 0 turns the whole row's text red, highlighted or
    // not.
    const int flag = verifyEnabled ? dataSet->FieldIndex(flagField) : -1;
    if (flag >= 0 && dataSet->IntValue(cell.row, flag) != 0)
        params.foreground = pendingColour;
    if (selection && IsField(DBGridEh1->Column(cell.column), selectField)) {
        const bool allowed = CanSelect(rowId);
        // A row that may not be selected has its checkbox disabled and unchecked, even if its id
        // is in the selection.
        params.checkEnabled = allowed;
        params.checkState = chosen && allowed ? Qt::Checked : Qt::Unchecked;
    }
}

// --- multiple selection -------------------------------------------------------------------

bool TBaseListFrame::CanSelect(const QVariant& nodeId) const {
    // Without a handler every row may be selected.
    bool allowed = true;
    if (onCanSelect)
        onCanSelect(nodeId, allowed);
    return allowed;
}

// Keeps the same columns frozen when one is added or removed at the front: with 2 frozen, adding
// the checkbox column makes it 3. A count of 0 means nothing is frozen and must stay so.
void TBaseListFrame::ShiftFrozen(int by) {
    if (DBGridEh1->FrozenCols() > 0)
        DBGridEh1->SetFrozenCols(DBGridEh1->FrozenCols() + by);
}

void TBaseListFrame::SetMultiSelect(bool value) {
    // Any call forgets the start of a Shift range, even one that does not change the mode.
    anchor = -1;
    if (value == multiSelect)
        return;
    multiSelect = value;
    if (value) {
        // The selection object exists exactly while the mode is on; the other methods test this
        // pointer instead of the flag.
        selection = std::make_unique<TListSelection>();
        ApplyColumnLayout(FindColumn(selectField, true), selectLayout);
        pressConnection =
            connect(DBGridEh1, &DataGrid::rowPressed, this, &TBaseListFrame::SelectMousePress);
        titleConnection =
            connect(DBGridEh1, &DataGrid::titleClicked, this, &TBaseListFrame::SelectTitleClick);
        ShiftFrozen(1);
        // The current record is chosen at once, so the commands have a target as soon as the mode
        // is on.
        selection->Add(GetCurrentID(), CurrentPhysicalRow());
    } else {
        selection.reset();
        disconnect(pressConnection);
        disconnect(titleConnection);
        if (const DataGridColumn* column = FindColumn(selectField, false))
            DBGridEh1->RemoveColumn(column->Index());
        ShiftFrozen(-1);
    }
    // The footer asks for the selected rows through this callback whenever it needs them; an empty
    // source ends that in single selection.
    GridFooter->SetSelectedRows(value
                                    ? DataGridFooter::RowsSource([this] { return SelectedRows(); })
                                    : DataGridFooter::RowsSource());
    DBGridEh1->Repaint();
    GridFooter->SelectionChanged();
}

// Relies on the grid having moved the cursor to the pressed row: the id and the row come from the
// data set, and recNo serves only to reject presses outside the records.
void TBaseListFrame::SelectMousePress(int recNo, int column, Qt::MouseButton button,
                                      Qt::KeyboardModifiers modifiers) {
    const DataSetPtr dataSet = dsData();
    if (!selection || !dataSet || dataSet->IsEmpty() || recNo < 1)
        return;
    const int row = dataSet->RecNo();
    const bool onSelectColumn = IsField(DBGridEh1->Column(column), selectField);
    const Qt::KeyboardModifiers keys = KeyModifiers(modifiers);
    const bool left = button == Qt::LeftButton;
    // The checkbox column toggles its row with any button and any modifier keys; elsewhere
    // toggling takes a left press with Ctrl alone.
    if (onSelectColumn || (left && keys == Qt::ControlModifier)) {
        // A press on a checkbox leaves the start of a Shift range where it was.
        if (!onSelectColumn)
            anchor = row;
        if (const QVariant rowId = GetCurrentID(); CanSelect(rowId))
            selection->Toggle(rowId, CurrentPhysicalRow());
    } else if (left && keys.testFlag(Qt::ShiftModifier)) {
        // The first Shift press without a start only sets one. The next selects from there, and as
        // the start does not move, a further Shift press draws a new range from the same row.
        if (anchor < 0)
            anchor = row;
        else
            SelectRange(row);
    } else if (!left) {
        // Another button, such as the one that opens the popup menu, leaves the selection alone,
        // so the menu commands still apply to the rows chosen before.
        anchor = -1;
        return;
    } else {
        // The range start moves even if the row itself is refused below; the selection then stays
        // as it was.
        anchor = row;
        const QVariant rowId = GetCurrentID();
        if (!CanSelect(rowId))
            return;
        // With MultiSelectEx a plain press adds or removes the row; without it the pressed row
        // replaces the whole selection.
        if (multiSelectEx) {
            selection->Toggle(rowId, CurrentPhysicalRow());
        } else {
            selection->Clear();
            selection->Add(rowId, CurrentPhysicalRow());
        }
    }
    DBGridEh1->Repaint();
    GridFooter->SelectionChanged();
}

// Replaces the selection with the rows between the anchor and recNo, in shown order whichever way
// the range was drawn: anchor 7 and recNo 3 give 3 to 7. The caller has already checked that a
// selection and a data set exist.
void TBaseListFrame::SelectRange(int recNo) {
    const DataSetPtr dataSet = dsData();
    GridUpdateLock lock(DBGridEh1);
    WaitCursor wait;
    selection->Clear();
    // A reload does not reset the anchor, so it can lie beyond a list that has become shorter.
    // With anchor 12, recNo 3 and 8 records the range ends at 8.
    const int last = std::min(std::max(anchor, recNo), dataSet->RecordCount());
    for (int position = std::min(anchor, recNo); position <= last; ++position) {
        // Record numbers start at 1 and RowAt counts from 0. The row it returns is physical, the
        // form the selection keeps.
        const int row = dataSet->RowAt(position - 1);
        const QVariant rowId = KeyAt(*dataSet, row);
        if (CanSelect(rowId))
            selection->Add(rowId, row);
    }
}

void TBaseListFrame::SelectTitleClick(int column) {
    if (!selection || !IsField(DBGridEh1->Column(column), selectField))
        return;
    anchor = -1;
    // With anything selected a press on the title clears the selection; only from an empty one
    // does it select every allowed row.
    if (!selection->IsEmpty())
        selection->Clear();
    else
        SelectAll();
    DBGridEh1->Repaint();
    GridFooter->SelectionChanged();
}

void TBaseListFrame::SelectAll() {
    const DataSetPtr dataSet = dsData();
    if (!dataSet)
        return;
    GridUpdateLock lock(DBGridEh1);
    WaitCursor wait;
    // Positions count from 0 here, unlike in SelectRange. Nothing is cleared first, as the caller
    // comes here with an empty selection.
    for (int position = 0; position < dataSet->RecordCount(); ++position) {
        const int row = dataSet->RowAt(position);
        const QVariant rowId = KeyAt(*dataSet, row);
        if (CanSelect(rowId))
            selection->Add(rowId, row);
    }
}

// Gives the footer the rows to count and sum. Ids whose record is not shown are left out, so the
// result can be shorter than the selection.
std::vector<int> TBaseListFrame::SelectedRows() const {
    std::vector<int> rows;
    const DataSetPtr dataSet = dsData();
    if (!selection || !dataSet || keyFields.isEmpty())
        return rows;
    rows.reserve(size_t(selection->Count()));
    for (int i = 0; i < selection->Count(); ++i) {
        if (const int row = SelectedRow(*dataSet, i); row >= 0)
            rows.push_back(row);
    }
    return rows;
}

int TBaseListFrame::SelectedRow(const DataSet& dataSet, int index) const {
    if (!selection || keyFields.isEmpty())
        return -1;
    const int row = selection->Row(index);
    // A kept row within the data set settles the matter: it is returned if it has a place in the
    // current order, otherwise the answer is -1. The search by key fields is reached only when no
    // usable row is kept.
    if (row >= 0 && row < dataSet.PhysicalRowCount())
        return dataSet.PositionOf(row) >= 0 ? row : -1;
    return dataSet.FindRow(keyFields, IdValues(selection->Get(index), keyFields.size()));
}

int TBaseListFrame::CurrentPhysicalRow() const {
    const DataSetPtr dataSet = dsData();
    return dataSet ? dataSet->CurrentRow() : -1;
}

void TBaseListFrame::PruneSelection() {
    if (!selection)
        return;
    const DataSetPtr dataSet = dsData();
    // Without data or key fields no id can be checked against the list, so none is kept.
    if (!dataSet || keyFields.isEmpty()) {
        selection->Clear();
        return;
    }
    // The rows are found anew: a reload may have put the records anywhere.
    selection->Resolve([this, &dataSet](const QVariant& nodeId) {
        const int row = dataSet->FindRow(keyFields, IdValues(nodeId, keyFields.size()));
        // Answers -1 for a record that is gone and also for one that OnCanSelect now refuses,
        // since the reload may have changed what it depends on.
        return row >= 0 && CanSelect(nodeId) ? row : -1;
    });
}

// --- verification -------------------------------------------------------------------------

void TBaseListFrame::SetVerifyEnabled(bool value) {
    if (value == verifyEnabled)
        return;
    // Verification needs at least one of the two modes. With none set, switching it on leaves it
    // off, and no columns are added.
    const bool on = value && verifyModes.testAnyFlags(vmUndo | vmUnVerify);
    // Columns are added or removed only on a real change, which keeps the frozen column count in
    // step with them.
    if (on != verifyEnabled) {
        verifyEnabled = on;
        if (on)
            AddVerifyColumns();
        else
            RemoveVerifyColumns();
    }
    ShowVerifyCommands();
}

void TBaseListFrame::AddVerifyColumns() {
    DataGridColumn* flag = FindColumn(flagField, true);
    // The state column comes first, or second when the checkbox column already holds index 0.
    ApplyColumnLayout(flag, flagLayout + (multiSelect ? u'1' : u'0'));
    // Codes and texts pair up by position: 1 is 新增, 2 is 修改, 3 is 删除.
    SetColumnCodeList(flag, QStringLiteral("1,2,3"), QStringLiteral("新增,修改,删除"));
    for (const auto& [field, layout] :
         {std::pair{makerField, makerLayout}, std::pair{verifierField, verifierLayout}}) {
        DataGridColumn* column = FindColumn(field, true);
        ApplyColumnLayout(column, layout);
        SetColumnDictionary(column, userDictionary, false);
    }
    // Three columns are added, but only the state column is placed at the front, so the frozen
    // part grows by one.
    ShiftFrozen(1);
}

void TBaseListFrame::RemoveVerifyColumns() {
    // Each column is looked up just before its removal, because removing one can shift the index
    // of the next.
    for (const QString& field : {flagField, makerField, verifierField})
        if (const DataGridColumn* column = FindColumn(field, false))
            DBGridEh1->RemoveColumn(column->Index());
    ShiftFrozen(-1);
}

void TBaseListFrame::ShowVerifyCommands() {
    // Verify shows with either mode; undo and cancel verification each need their own flag as
    // well.
    acVerify->SetVisible(verifyEnabled);
    acUndo->SetVisible(verifyEnabled && verifyModes.testFlag(vmUndo));
    acUnVerify->SetVisible(verifyEnabled && verifyModes.testFlag(vmUnVerify));
}

void TBaseListFrame::SetVerifyModes(TVerifyModes value) {
    if (value == verifyModes)
        return;
    verifyModes = value;
    // While verification is off the modes are only stored, and SetVerifyEnabled reads them when it
    // is switched on.
    if (!verifyEnabled)
        return;
    // Losing both modes switches verification off and removes its columns. Setting a mode again
    // later does not switch it back on.
    if (!value.testAnyFlags(vmUndo | vmUnVerify))
        SetVerifyEnabled(false);
    else
        ShowVerifyCommands();
}

// --- columns and front --------------------------------------------------------------------

qreal TBaseListFrame::PixelsPerInch() const {
    return DBGridEh1->logicalDpiX();
}

DataGridColumn* TBaseListFrame::FindColumn(const QString& fieldName, bool create) {
    // The leading :: picks the free function; without it the method would call itself.
    return ::FindColumn(DBGridEh1, fieldName, create);
}

void TBaseListFrame::ApplyColumnLayout(DataGridColumn* column, const QString& layout) {
    ::ApplyColumnLayout(column, layout, PixelsPerInch());
}

void TBaseListFrame::DeclareColumns(const QList<TColumnDecl>& columns) {
    ::DeclareColumns(DBGridEh1, columns, PixelsPerInch());
}

void TBaseListFrame::SetZOrder(bool toFront) {
    if (!toFront) {
        lower();
        return;
    }
    raise();
    // The focus passes on to the grid, which is the frame's focus proxy. A hidden or disabled
    // frame does not ask for it.
    if (isVisible() && isEnabled())
        setFocus();
    ActionList::BringToFront(this);
}
