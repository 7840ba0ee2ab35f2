/*
 * Runs the list of a business type from its declaration: columns, query, display formats and
 * commands. The constructor hooks the handlers into the base frame, which calls them for refresh,
 * add, delete, verify and undo; edit and view go straight to the type's entry functions. Refresh,
 * add and import first ask getParams for the list's parameter document and do nothing when it
 * gives none. Delete, undo and verify start from the ids the selection action offers, and
 * ADODataSet1 holds the records last loaded.
 */
#include "business/engine/TAListFrame.h"

#include "business/common/BatchActions.h"
#include "business/common/FailureReport.h"
#include "business/common/RecordFlags.h"
#include "business/common/RequestDocuments.h"
#include "business/common/ServiceCall.h"
#include "business/common/ServiceNames.h"
#include "business/engine/RecordIds.h"
#include "business/engine/ShareDecimals.h"
#include "business/engine/TAHistory.h"
#include "business/import/ImportCommand.h"
#include "framework/ColumnLayout.h"
#include "framework/CommandImages.h"
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/TXMLOperator.h"
#include "platform/toolkit/ActionBinding.h"
#include "platform/toolkit/ActionList.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/PopupMenu.h"
#include "platform/toolkit/WindowMessage.h"

#include <algorithm>

#include <QEvent>
#include <QLayout>

namespace {
const QString kBookAttribute = QStringLiteral("ztbh");

// Keeps a frame over the whole of its parent, as the parent's size changes.
class FillParent : public QObject {
public:
    // The frame must already have its parent, since the filter is installed on it here. As a child
    // of the frame, this object is deleted along with it.
    explicit FillParent(QWidget* frame) : QObject(frame), frame(frame) {
        frame->parentWidget()->installEventFilter(this);
        Fill();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == frame->parentWidget() && event->type() == QEvent::Resize)
            Fill();
        // False lets the parent go on to handle its own resize event.
        return false;
    }

private:
    void Fill() { frame->setGeometry(frame->parentWidget()->contentsRect()); }

    QWidget* frame;
};

// The list document's account books: one id, or several joined by ",".
QString BookSelection(const QString& xml) {
    return TXMLOperator(xml).GetElementAttr(QString(), kBookAttribute);
}
} // namespace

// Type and business are held by reference, so the declaration must outlive the frame. ADODataSet1
// starts as an empty set, so a first query that fails still has a recordset to hand back.
TTAListFrame::TTAListFrame(const TATypeDecl& type, const TAEntryFunctions& entries,
                           ListParamsCallback getParams, QWidget* parent)
    : TBaseListFrame(parent), ADODataSet1(std::make_shared<DataSet>()), type(type),
      business(type.Business()), entries(entries), getParams(std::move(getParams)) {
    SetLookField(kIdField);
    SetOnRefresh([this](DataSetPtr& dataSet) { RefreshData(dataSet); });
    SetOnAddNode([this](QVariant& nodeId) { return AddNode(nodeId); });
    SetOnEditNode(entries.showEdit);
    SetOnOpenNode(entries.showView);
    SetOnDelNode([this](const QVariant& nodeId) { return DelNode(nodeId); });
    SetOnVerifyNode([this](const QVariant& nodeId) { return VerifyNode(nodeId); });
    SetOnUndoNode([this](const QVariant& nodeId) { return UndoNode(nodeId); });
    DeclareColumns(type.list.columns);
    DBGridEh1->SetFrozenCols(type.list.frozen);
    CreateImportCommand();
    CreateHistoryCommand();
}

void TTAListFrame::CreateImportCommand() {
    acImport = ActionList1->AddAction(QStringLiteral("acImport"), QStringLiteral("导入"),
                                      CommandImage::Export, QKeySequence(Qt::CTRL | Qt::Key_I));
    acImport->SetHint(QStringLiteral("导入|从Excel或CSV文件导入"));
    acImport->SetOnExecute([this] { acImportExecute(); });
    // Every imported row is an add: the command follows 新建's rule, whatever sets it.
    acImport->SetOnUpdate([this](Action& self) {
        // Updating acAdd first makes the copied state the present one, not one left from an
        // earlier update.
        acAdd->Update();
        self.SetEnabled(acAdd->Enabled());
    });
    PopupMenu1->AddSeparator(QStringLiteral("Nac_Sep3"));
    NacImport = PopupMenu1->AddItem(QStringLiteral("NacImport"));
    BindAction(NacImport, acImport);
}

void TTAListFrame::CreateHistoryCommand() {
    acHistory = ActionList1->AddAction(QStringLiteral("acHistory"), QStringLiteral("历史"),
                                       CommandImage::Open, QKeySequence());
    acHistory->SetHint(QStringLiteral("历史|查看记录的变更历史"));
    acHistory->SetOnExecute([this] { acHistoryExecute(); });
    acHistory->SetOnUpdate([this](Action& self) {
        // This is asked at each update, so the command disappears after the first answer that the
        // service is unknown, without a rebuild of the menu.
        self.SetVisible(HistoryOffered(this));
        acSelectUpdate(self);
    });
    NacHistory = PopupMenu1->AddItem(QStringLiteral("NacHistory"));
    BindAction(NacHistory, acHistory);
}

void TTAListFrame::acHistoryExecute() {
    int id = 0;
    // The outcome is not needed here: ShowTAHistory tells the user about failures itself, and
    // viewing changes nothing in the list.
    if (RecordIdOf(GetCurrentID(), id))
        ShowTAHistory(type, id, this);
}

void TTAListFrame::acImportExecute() {
    QString xml;
    if (!getParams || !getParams(xml))
        return;
    if (ImportIntoList(this, type, xml))
        Reload(QVariant());
}

int TTAListFrame::RecordType() const {
    return business.lb;
}

int TTAListFrame::RecordFamily() const {
    return business.family == ServiceFamily::Cash ? TAOthersChange::CashFamily
                                                  : TAOthersChange::TAFamily;
}

// Without parameters ADataSet is left as the caller passed it. With an unreadable document or a
// failed query it gets ADODataSet1, the last good answer, so the list keeps its rows.
void TTAListFrame::RefreshData(DataSetPtr& ADataSet) {
    QString xml;
    if (!getParams || !getParams(xml))
        return;
    const FailureReport report = FailureReportFor(FailureSite::List);
    TXMLOperator document(xml);
    if (!document.IsValid()) {
        ReportFailure(report, QStringLiteral("查询参数无法读取"));
        ADataSet = ADODataSet1;
        return;
    }
    document.SetElement(QString(), {QStringLiteral("lb")}, {IntValue(business.lb)});
    // The 2 is a placeholder for types without a share format, where ApplyFormats does not use it;
    // for the others the book's own setting replaces it.
    int decimals = 2;
    if (NeedsShareDecimals())
        decimals = ShareDecimals(ParameterBook(document.GetElementAttr(QString(), kBookAttribute)));
    const DataSetPtr records =
        CallForList(ServiceName(business, RecordService::List), document.Xml(), report);
    if (records) {
        // These lists deliver their numbers as floating point, not as exact decimals.
        records->DecimalsToFloat();
        ADODataSet1 = records;
        // Display formats belong to the recordset, so they are set again on each new one.
        ApplyFormats(decimals);
    }
    ADataSet = ADODataSet1;
}

bool TTAListFrame::NeedsShareDecimals() const {
    for (const TAListFormat& format : type.list.formats)
        if (format.shareDecimals)
            return true;
    return false;
}

// Gives the book number whose share decimals apply: "12" gives 12, while "3,5" falls back to the
// current book. Text that is not a number gives 0.
int TTAListFrame::ParameterBook(const QString& ztbh) const {
    // Several books have no parameters of their own: the host's current book lends its.
    const QString book = ztbh.contains(u',') ? CurrentAccountBook() : ztbh;
    return book.trimmed().toInt();
}

void TTAListFrame::ApplyFormats(int decimals) {
    for (const TAListFormat& format : type.list.formats)
        SetFieldDisplayFormat(ADODataSet1, format.field,
                              format.shareDecimals ? ShareDisplayFormat(decimals) : format.format);
}

bool TTAListFrame::AddNode(QVariant& NodeID) {
    QString xml;
    if (!getParams || !getParams(xml))
        return false;
    return entries.showAdd(BookSelection(xml), NodeID);
}

// Asks the selection action which records may take part in act. Without such an action the list is
// empty, and the handlers then stop before any question or service call.
QList<int> TTAListFrame::OfferedIds(const QString& act) {
    if (!MultiSelectAction())
        return {};
    QVariant selects;
    MultiSelectAction()(this, selects, act);
    return ParseActionSelects(selects);
}

// Goes by the number of selected records, not of offered ones: with 5 selected and 1 offered it is
// still a batch. In a multi-select list, no selection at all counts as a batch too.
bool TTAListFrame::IsBatch() const {
    return MultiSelect() && (!Selection() || Selection()->Count() != 1);
}

// With 5 selected and 3 offered this gives 2. The max keeps it at 0 when more ids are offered than
// are selected.
int TTAListFrame::Refused(const QList<int>& offered) const {
    return MultiSelect() && Selection() ? std::max(0, Selection()->Count() - int(offered.size()))
                                        : 0;
}

// The node id is ignored; the offered ids decide what is deleted. The user is asked after the
// empty check, so the question does not appear when nothing can be deleted. UndoNode works the
// same way.
bool TTAListFrame::DelNode(const QVariant&) {
    const QList<int> ids = OfferedIds(QStringLiteral("delete"));
    if (ids.isEmpty())
        return false;
    if (IsBatch() ? !ConfirmBatch(BatchAction::Delete, ids.size())
                  : !ConfirmSingle(BatchAction::Delete))
        return false;
    return RunBatch(business, BatchAction::Delete, ids, VerifyEnabled(), Refused(ids));
}

bool TTAListFrame::VerifyNode(const QVariant& NodeID) {
    const QList<int> ids = OfferedIds(QStringLiteral("verify"));
    if (ids.isEmpty())
        return false;
    // One record is verified in its dialog, where the user sees what he confirms.
    if (!IsBatch())
        return entries.showVerify(NodeID);
    if (!ConfirmBatch(BatchAction::Verify, ids.size()))
        return false;
    return RunBatch(business, BatchAction::Verify, ids, VerifyEnabled(), Refused(ids));
}

bool TTAListFrame::UndoNode(const QVariant&) {
    const QList<int> ids = OfferedIds(QStringLiteral("undo"));
    if (ids.isEmpty())
        return false;
    if (IsBatch() ? !ConfirmBatch(BatchAction::Undo, ids.size())
                  : !ConfirmSingle(BatchAction::Undo))
        return false;
    return RunBatch(business, BatchAction::Undo, ids, VerifyEnabled(), Refused(ids));
}

void PlaceFrameInOwner(TBaseListFrame* frame, QWidget* owner) {
    frame->setObjectName(QString());
    // The parent is set before FillParent is made, because that reads it at once. The FillParent
    // object needs no owner here: it becomes the frame's child.
    frame->setParent(owner);
    // An owner with a layout of its own (the TA operations form) places its frames itself.
    if (!owner->layout())
        new FillParent(frame);
}
