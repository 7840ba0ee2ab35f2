#pragma once

#include "mainform/BusinessCatalogue.h"
#include "mainform/INavigatorForm.h"
#include "platform/toolkit/WindowMessage.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

class ActionList;
class ImageList;
class PopupMenu;
class QAction;
class QStackedLayout;
class QToolBar;
class QToolButton;
class TBaseListFrame;
class TRepExportExcel;
class TRepPrintAction;
class TYwlbNode;
class TYwlbTree;
class TqnComboBook;
class TqnfDateTimePicker;
struct TFrameRuleHost;

// The TA operations form: the one window the host receives from FormTAOperationXT. A toolbar
// bound to the list frame in front, the account-book and period filters, the business-type
// tree, and one list frame per type, created when the type is first selected and kept.
class TRIviruForm : public QWidget, public INavigatorForm {
    Q_OBJECT
    Q_INTERFACES(INavigatorForm)
    Q_PROPERTY(bool VerifyEnabled READ VerifyEnabled)

public:
    static inline const QString Caption = QStringLiteral("TA业务操作");

    explicit TRIviruForm(QWidget* parent = nullptr);
    ~TRIviruForm() override;

    // Maker-checker verification is on: FHSZ_RIVIRUSFFH is 1.
    bool VerifyEnabled() const { return verifyEnabled; }
    // FHSZ_RIVIRUSFFH as a number, sent as fhzt with every list query.
    int VerifyState() const { return verifyState; }

    int32_t QueryInterface(const QUuid& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    QWidget* GetNavigatorPanel() override;
    // Builds the tree from the business-type catalogue and selects the first type.
    void BuildTree() override;
    void BuildTree(const BusinessCatalogue& catalogue);

    // The parameter callback of every list frame: the list document
    // <param ztbh="..." begindate="..." enddate="..." fhzt="..."/> (dates as eight-digit
    // texts); false, leaving xml alone, while no account book is chosen.
    bool GetListParams(QString& xml) const;
    // The batch handler of every list frame (its MultiSelectAction): ASelects as
    // CollectFrameActionIDs answers it, for the frame in front only; Null for any other.
    void CollectActionIDs(QObject* Sender, QVariant& ASelects, const QString& act) const;
    // The selected type's frame, or null.
    TBaseListFrame* FrontFrame() const;

    // Handlers of the form's components.
    void cb_ztbhChange();
    void ParamEdtChange();
    bool tvYwlbChanging(TYwlbNode* node);
    void tvYwlbChange(TYwlbNode* node);
    void N_SelectOptionClick(QObject* sender);
    void BtnSgblClick();
    void BtnRgblClick();

    // Components, by their component names.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* BtnOpen = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnEdit = nullptr;
    QToolButton* btnDel = nullptr;
    QToolButton* btnUndo = nullptr;
    QToolButton* btnVerify = nullptr;
    QToolButton* btnRefresh = nullptr;
    QToolButton* btnFind = nullptr;
    QToolButton* btnSelectOption = nullptr;
    QToolButton* btnExcel = nullptr;
    QToolButton* btnImport = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnClose = nullptr;
    QToolButton* BtnSgbl = nullptr;
    QToolButton* BtnRgbl = nullptr;
    TqnComboBook* cb_ztbh = nullptr;
    TqnfDateTimePicker* begindate = nullptr;
    TqnfDateTimePicker* enddate = nullptr;
    TYwlbTree* tvYwlb = nullptr;
    PopupMenu* PopupMenu1 = nullptr;
    QAction* N_SingleSelect = nullptr;
    QAction* N_MultiSelect = nullptr;
    TRepPrintAction* actReportPrint = nullptr;
    TRepExportExcel* actExportExcel = nullptr;

protected:
    bool event(QEvent* event) override;
    void FollowHostBook();

private:
    void CreateToolBar();
    QToolButton* AddButton(const QString& name, const QString& caption, int image);
    void CreateSelectionMenu();
    QWidget* CreateFilterBar();
    void CreateNavigatorPanel();
    void FormCreate();
    void FormDestroy();
    void ReadSelectOption();
    void ReadVerifySwitch();
    void SetSingleSelect(bool single);
    void SetButtonVisible(QToolButton* button, bool visible);
    TBaseListFrame* CreateFrame(TYwlbNode& node);
    void SetUpFrame(TBaseListFrame& frame);
    void ShowFrame(TBaseListFrame& frame);
    void BindToolBar(TBaseListFrame& frame);
    void DropFrames();
    void RefreshFrontFrame();
    // Refreshes the front list once when other users' changes may concern it; true when it
    // did.
    bool RefreshForOthers(const TAOthersChanges& changes);
    TFrameRuleHost RuleHost() const;

    bool verifyEnabled = false;
    int verifyState = 0;
    int rightsWord = 0;
    bool destroying = false;
    uint32_t references = 0;
    ImageList* images = nullptr;
    ActionList* actions = nullptr;
    QStackedLayout* frameStack = nullptr;
    // The host may dock the panel elsewhere; the form frees it all the same.
    QPointer<QWidget> Panel1;
};
