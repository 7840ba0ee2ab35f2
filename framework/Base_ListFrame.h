#pragma once

#include "framework/ColumnLayout.h"
#include "framework/ListFrameSelection.h"
#include "platform/toolkit/DataGridModel.h"
#include "platform/toolkit/DataSet.h"

#include <QFrame>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class Action;
class ActionList;
class DataGrid;
class DataGridColumn;
class DataGridFooter;
class ImageList;
class PopupMenu;
class QAction;
class QKeyEvent;
class TColumnVisibility;
class TqnFindDialog;

// The handler sets ADataSet to the data set to show (it comes in holding the one shown).
using TRefreshEvent = std::function<void(DataSetPtr& ADataSet)>;
// True when a record was added; NodeID then holds its id.
using TAddNodeEvent = std::function<bool(QVariant& NodeID)>;
// True when the list changed and must be reloaded.
using TEditNodeEvent = std::function<bool(const QVariant& NodeID)>;
// CanSelect comes in true; the handler may refuse that the row joins the selection.
using TCanSelectEvent = std::function<void(const QVariant& NodeID, bool& CanSelect)>;
// Answers in ASelects the records a command ("edit", "delete", "verify", "undo") applies to.
using TMultiSelectAction =
    std::function<void(QObject* Sender, QVariant& ASelects, const QString& act)>;

// The list view every business type's list frame derives from: one data set in a read-only
// grid, and the commands view, add, edit, delete, verify, undo, cancel verification, refresh,
// find and close, each handing the chosen record's id to a handler the derived frame sets.
// The frame knows no business types: OnRefresh supplies the data, the On...Node handlers do
// the work and answer whether the list must be reloaded.
class TBaseListFrame : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString ID READ ID WRITE SetID)
    Q_PROPERTY(bool SortEnabled READ SortEnabled WRITE SetSortEnabled)
    Q_PROPERTY(bool FindEnabled READ FindEnabled WRITE SetFindEnabled)
    Q_PROPERTY(bool ColVisibility READ ColVisibility WRITE SetColVisibility)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
    Q_PROPERTY(bool MultiSelectEx READ MultiSelectEx WRITE SetMultiSelectEx)
    Q_PROPERTY(QString LookField READ LookField WRITE SetLookField)
    Q_PROPERTY(bool VerifyEnabled READ VerifyEnabled WRITE SetVerifyEnabled)
    Q_PROPERTY(TVerifyModes VerifyModes READ VerifyModes WRITE SetVerifyModes)

public:
    enum TVerifyMode { vmUndo = 0x1, vmUnVerify = 0x2 };
    Q_DECLARE_FLAGS(TVerifyModes, TVerifyMode)
    Q_FLAG(TVerifyModes)

    explicit TBaseListFrame(QWidget* parent = nullptr);
    ~TBaseListFrame() override;

    // Components, by their component names.
    DataGrid* DBGridEh1;
    // Under the grid: the count and sums of the rows shown and, in multiple selection, of
    // the rows selected.
    DataGridFooter* GridFooter;
    ActionList* ActionList1;
    PopupMenu* PopupMenu1;
    Action* acOpen;
    Action* acVerify;
    Action* acUnVerify;
    Action* acAdd;
    Action* acEdit;
    Action* acDel;
    Action* acUndo;
    Action* acRefresh;
    Action* acFind;
    Action* acClose;
    QAction* NacOpen;
    QAction* NacVerify;
    QAction* NacUnVerify;
    QAction* Nac_Sep1;
    QAction* NacAdd;
    QAction* NacEdit;
    QAction* NacDel;
    QAction* NacUndo;
    QAction* Nac_Sep2;
    QAction* NacRefresh;
    QAction* NacFind;
    // The command pictures ("ImageList"); the main form's toolbar uses the same numbering.
    ::ImageList* Images() const { return imageList; }
    // The data set shown (the data source dsData's), or null.
    DataSetPtr dsData() const;

    QString ID() const { return id; }
    void SetID(const QString& value) { id = value; }
    bool SortEnabled() const { return sortEnabled; }
    void SetSortEnabled(bool value);
    bool FindEnabled() const;
    void SetFindEnabled(bool value);
    bool ColVisibility() const;
    void SetColVisibility(bool value);
    TColumnVisibility* ColumnVisibilityMenu() const { return colVisibility; }
    bool MultiSelect() const { return multiSelect; }
    virtual void SetMultiSelect(bool value);
    bool MultiSelectEx() const { return multiSelectEx; }
    void SetMultiSelectEx(bool value) { multiSelectEx = value; }
    QString LookField() const { return lookField; }
    void SetLookField(const QString& value);
    QStringList KeyFields() const { return keyFields; }
    bool VerifyEnabled() const { return verifyEnabled; }
    virtual void SetVerifyEnabled(bool value);
    TVerifyModes VerifyModes() const { return verifyModes; }
    virtual void SetVerifyModes(TVerifyModes value);

    const TRefreshEvent& OnRefresh() const { return onRefresh; }
    void SetOnRefresh(TRefreshEvent handler) { onRefresh = std::move(handler); }
    const TAddNodeEvent& OnAddNode() const { return onAddNode; }
    void SetOnAddNode(TAddNodeEvent handler) { onAddNode = std::move(handler); }
    const TEditNodeEvent& OnEditNode() const { return onEditNode; }
    void SetOnEditNode(TEditNodeEvent handler) { onEditNode = std::move(handler); }
    const TEditNodeEvent& OnDelNode() const { return onDelNode; }
    void SetOnDelNode(TEditNodeEvent handler) { onDelNode = std::move(handler); }
    const TEditNodeEvent& OnOpenNode() const { return onOpenNode; }
    void SetOnOpenNode(TEditNodeEvent handler);
    const TEditNodeEvent& OnVerifyNode() const { return onVerifyNode; }
    void SetOnVerifyNode(TEditNodeEvent handler) { onVerifyNode = std::move(handler); }
    const TEditNodeEvent& OnUndoNode() const { return onUndoNode; }
    void SetOnUndoNode(TEditNodeEvent handler) { onUndoNode = std::move(handler); }
    const TEditNodeEvent& OnUnVerifyNode() const { return onUnVerifyNode; }
    void SetOnUnVerifyNode(TEditNodeEvent handler) { onUnVerifyNode = std::move(handler); }
    const TCanSelectEvent& OnCanSelect() const { return onCanSelect; }
    void SetOnCanSelect(TCanSelectEvent handler) { onCanSelect = std::move(handler); }
    // Kept for the derived frames, which ask it for the records a command applies to.
    const TMultiSelectAction& MultiSelectAction() const { return multiSelectAction; }
    void SetMultiSelectAction(TMultiSelectAction handler) {
        multiSelectAction = std::move(handler);
    }

    // The selected ids in the order they were chosen; null unless MultiSelect is on.
    const TVariantList* SelectList() const;
    const TListSelection* Selection() const { return selection.get(); }
    // The shown row (physical, -1 when it is not in the current order) of the selection's
    // index-th id: the row the selection keeps for it, looked up only when it keeps none.
    int SelectedRow(const DataSet& dataSet, int index) const;

    // The current row's id: the key field's value, or a QVariantList of the key fields'
    // values; Null without a non-empty data set or without LookField.
    QVariant GetCurrentID() const;
    // Asks OnRefresh for the data and returns to the record NodeID (or, when Null, to the
    // current one); a record that is gone gives way to the one now at its row number.
    virtual void Reload(const QVariant& NodeID);
    void RefreshList();
    // Sorts the list by a field, ascending or not, with the title markers a press on its
    // title would leave (an empty field: the load order, no markers). Before a list is shown
    // the order waits for the next reload.
    void SetListOrder(const QString& field, bool descending);
    // The type code of the records listed and their family (TAOthersChange::Family); 0 when
    // the frame does not say.
    virtual int RecordType() const { return 0; }
    virtual int RecordFamily() const { return 0; }

    // Brings the frame to the front: it takes the focus and its command lists go first, so
    // its shortcuts act on it and not on the frames behind. Towards the back it only moves.
    virtual void SetZOrder(bool toFront);
    void BringToFront() { SetZOrder(true); }

    // Columns, as declared by the derived frames.
    DataGridColumn* FindColumn(const QString& fieldName, bool create);
    void ApplyColumnLayout(DataGridColumn* column, const QString& layout);
    void DeclareColumns(const QList<TColumnDecl>& columns);
    qreal PixelsPerInch() const;

    // The last choice in the find dialog.
    QString LastFindScope() const { return findScope; }
    QString LastFindText() const { return findText; }

    // Handlers of the frame's own components.
    void acAddExecute();
    void acOpenExecute();
    void acEditExecute();
    void acDelExecute();
    void acVerifyExecute();
    void acUndoExecute();
    void acUnVerifyExecute();
    void acRefreshExecute();
    void acCloseExecute();
    void acSelectUpdate(Action& action);
    void acFindExecute();
    void acFindUpdate(Action& action);
    void FindNext(TqnFindDialog& dialog);
    void GridListDblClick();
    void DBGridEh1KeyDown(QKeyEvent* event);
    void DBGridEh1GetCellParams(const DataGridCell& cell, DataGridCellParams& params);
    void DBGridEh1TitleBtnClick(int column);
    void SelectMousePress(int recNo, int column, Qt::MouseButton button,
                          Qt::KeyboardModifiers modifiers);
    void SelectTitleClick(int column);

private:
    void CreateCommands();
    void CreatePopupMenu();
    void SetUpGrid();
    // True when the handler changed the list and it was reloaded.
    bool RunNodeCommand(const TEditNodeEvent& handler, bool reload);
    // A record just saved that the reloaded list does not hold (its date lies outside the
    // period) would vanish without a word: the status bar says so.
    void ReportSavedOutsideList();
    QVariant CommandID() const;
    bool HasRecords() const;
    QVariant KeyAt(const DataSet& dataSet, int row) const;
    QVariant ValueAt(const DataSet& dataSet, int row, int field) const;
    bool LocateID(DataSet& dataSet, const QVariant& nodeId) const;
    bool CanSelect(const QVariant& nodeId) const;
    void UpdatePrecision(const DataSet& dataSet);
    // False when the record nodeId is not in the reloaded list.
    bool PositionAfterReload(DataSet& dataSet, const QVariant& nodeId, int fallbackRow);
    void PruneSelection();
    std::vector<int> SelectedRows() const; // physical rows of the selection that are shown
    int CurrentPhysicalRow() const;        // of the shown data set, -1 when none
    void SelectRange(int recNo);
    void SelectAll();
    void ShiftFrozen(int by);
    void AddVerifyColumns();
    void RemoveVerifyColumns();
    void ShowVerifyCommands();
    QWidget* ContainingWindow() const;

    ::ImageList* imageList;
    TColumnVisibility* colVisibility;
    QString id;
    bool sortEnabled = false;
    bool multiSelect = false;
    bool multiSelectEx = false;
    bool verifyEnabled = false;
    TVerifyModes verifyModes = vmUndo;
    QString lookField;
    QStringList keyFields;
    std::unique_ptr<TListSelection> selection;
    int anchor = -1;
    bool precise = false;
    bool lastReloadShowed = true;
    QString findScope;
    QString findText;
    QString pendingOrder;
    QMetaObject::Connection sortConnection;
    QMetaObject::Connection pressConnection;
    QMetaObject::Connection titleConnection;

    TRefreshEvent onRefresh;
    TAddNodeEvent onAddNode;
    TEditNodeEvent onEditNode;
    TEditNodeEvent onDelNode;
    TEditNodeEvent onOpenNode;
    TEditNodeEvent onVerifyNode;
    TEditNodeEvent onUndoNode;
    TEditNodeEvent onUnVerifyNode;
    TCanSelectEvent onCanSelect;
    TMultiSelectAction multiSelectAction;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TBaseListFrame::TVerifyModes)
