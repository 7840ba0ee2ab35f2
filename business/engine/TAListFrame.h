#pragma once

#include "business/common/ListParams.h"
#include "business/engine/TATypeDecl.h"
#include "framework/Base_ListFrame.h"

#include <QList>

// A type's four entry functions (ShowAddTASG, ShowEditTASG, ShowViewTASG, ShowVerifyTASG).
struct TAEntryFunctions {
    bool (*showAdd)(const QString& ztbh, QVariant& NodeID);
    bool (*showEdit)(const QVariant& NodeID);
    bool (*showView)(const QVariant& NodeID);
    bool (*showVerify)(const QVariant& NodeID);
};

// The list frame of a business type, run from the type's declaration: its columns, the list
// query with the type code and the display formats, and the handlers of 新建, 编辑, 查看,
// 删除, 复核 and 撤销. A type's own frame class (TBaseTASGFrame, ...) only hands over its
// declaration and its entry functions.
class TTAListFrame : public TBaseListFrame {
    Q_OBJECT
public:
    TTAListFrame(const TATypeDecl& type, const TAEntryFunctions& entries,
                 ListParamsCallback getParams, QWidget* parent = nullptr);

    // The list recordset; the last good answer stays after a failed query.
    DataSetPtr ADODataSet1;
    // 导入 (Ctrl+I): rows of a spreadsheet, each added as 新建 would; enabled where 新建 is.
    Action* acImport = nullptr;
    QAction* NacImport = nullptr;
    // 历史: the current record's changes; hidden once the host says it has no history.
    Action* acHistory = nullptr;
    QAction* NacHistory = nullptr;

    const TATypeDecl& Type() const { return type; }
    int RecordType() const override;
    int RecordFamily() const override;

    void RefreshData(DataSetPtr& ADataSet);
    bool AddNode(QVariant& NodeID);
    bool DelNode(const QVariant& NodeID);
    bool VerifyNode(const QVariant& NodeID);
    bool UndoNode(const QVariant& NodeID);
    void acImportExecute();
    void acHistoryExecute();

private:
    void CreateImportCommand();
    void CreateHistoryCommand();
    QList<int> OfferedIds(const QString& act);
    bool IsBatch() const;
    // Selected records the selection action did not offer.
    int Refused(const QList<int>& offered) const;
    bool NeedsShareDecimals() const;
    int ParameterBook(const QString& ztbh) const;
    void ApplyFormats(int decimals);

    const TATypeDecl& type;
    const BusinessType& business;
    TAEntryFunctions entries;
    ListParamsCallback getParams;
};

// What every creation function CreateTA<code>Frame does: the frame, owned by owner and
// without a component name, fills the owner; an owner with a layout places it itself.
void PlaceFrameInOwner(TBaseListFrame* frame, QWidget* owner);
