#pragma once

#include "business/common/BusinessType.h"
#include "business/common/EditMode.h"
#include "business/common/RequestDocuments.h"
#include "business/engine/TABoundControls.h"
#include "business/engine/TATypeDecl.h"
#include "framework/Base_DlgForm.h"
#include "platform/toolkit/DataSet.h"

#include <optional>

class QPushButton;
class QRadioButton;

// The edit dialog of a TA-style business type, run from the type's declaration: the
// captions of the four modes, the book-dependent set-up, the record load with the
// verification view of a pending modification, the required-field check and the add, edit
// and verify requests. A type's own dialog class (TTASGEditForm, ...) only hands over its
// declaration and names its requests.
//
// The declaration is checked when the dialog is built. One with faults is told to the user
// and builds an empty dialog that is not Built(): it is not to be shown, and its operations
// do nothing.
class TTAEditForm : public TBaseDialogForm {
    Q_OBJECT
public:
    // InitControls flags: the book-dependent set-up and the sales date from the business
    // date offset.
    static constexpr int ifBook = 1;
    static constexpr int ifBusinessDate = 8;

    explicit TTAEditForm(const TATypeDecl& type, QWidget* parent = nullptr);

    // Whether the declaration was sound and the controls are there.
    bool Built() const { return bound.has_value(); }
    // Puts a field's value into the declared control of that name, by its kind; a name the
    // declaration does not hold is left alone.
    void WriteInput(const QString& name, const FieldValue& field);

    // The verification view, in the footer.
    QWidget* VerifyPanel = nullptr;
    QRadioButton* RadioButton1 = nullptr; // 查看原始数据
    QRadioButton* RadioButton2 = nullptr; // 查看修改数据
    // 历史, in view and verify mode while the host offers the record's history.
    QPushButton* BBtnHistory = nullptr;

    const TATypeDecl& Type() const { return type; }
    EditMode Mode() const { return mode; }
    // The main form's "VerifyEnabled", taken at creation.
    bool VerifyFlag() const { return verifyFlag; }
    bool Loading() const { return loading; }
    int RecordID() const { return id; }
    void SetRecordID(int value) { id = value; }

    void SetEditMode(EditMode value);
    void FormCreate() override;
    void cbZTChange();
    void dtpQRRQChange();
    void InitControls(int flags);
    // Fetches the record and fills the controls; false, with a message, when there is no
    // record to show.
    bool LoadItem();
    void RadioButton2Click();
    bool notNullValue();
    bool InsertItem();
    bool EditItem();
    bool VerifyItem();
    void BBtnHistoryClick();

protected:
    void BBtnOKClick() override;

private:
    void ReportFaults(const QStringList& faults);
    void ConnectControls();
    void CreateVerifyPanel();
    void CreateHistoryButton();
    void PlaceHistoryButton();
    void ResetLayout();
    bool Editable() const { return mode == EditMode::New || mode == EditMode::Edit; }
    QString BookValue() const;
    void SetUpForBook(int book, int& hidden);
    bool FillFundCodes(const QString& book);
    bool FillTrustGroups(const QString& book, int& hidden);
    bool TakeBusinessDate(const QString& book);
    void SetDateLabel(int book);
    void SetQuantityDecimals(int book);
    void SetShareFields(int book);
    void ShowOrHide(const TABoundRule& rule, bool show, int& hidden);
    void ApplyHeight(int hidden);
    void FillInstitutions();
    void LoadBook(const DataSet& record);
    void LoadPairs(const DataSet& record);
    bool FilterRows(DataSet& record, const QString& filter);
    void ShowVerifyView(const DataSetPtr& record);
    std::optional<RequestAttributes> Request();
    bool Save(const QString& service, const QString& params);

    const TATypeDecl& type;
    // Both set only when the declaration is sound.
    const BusinessType* business = nullptr;
    std::optional<TABoundControls> bound;
    EditMode mode = EditMode::View;
    bool verifyFlag = false;
    bool loading = false;
    DataSetPtr pendingPair;
    int id = 0;
};
