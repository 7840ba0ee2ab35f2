/*
 * Runs the edit dialog of a business type from its declaration. The constructor binds the declared
 * controls; a caller then sets the record id and the mode, loads the record or sets up for a book,
 * and shows the dialog. InitControls does the book-dependent work for the change handlers and for
 * loading alike, and the loading flag keeps those handlers from starting it again while a record
 * fills the controls. If binding fails, bound stays empty and the operations return early.
 */
#include "business/engine/TAEditForm.h"

#include "business/common/FailureReport.h"
#include "business/common/RecordFlags.h"
#include "business/common/ServiceCall.h"
#include "business/common/ServiceNames.h"
#include "business/engine/ShareDecimals.h"
#include "business/engine/TAControls.h"
#include "business/engine/TAHistory.h"
#include "business/engine/TARequest.h"
#include "host/Dictionary.h"
#include "host/SysParam.h"
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/ValueText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kItemCaption = QStringLiteral("获取TA申购数据");

// Sets a flag for the life of a scope, also when it is left early.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag(flag), was(flag) { flag = true; }
    // Puts back the earlier value rather than false, so a nested scope leaves the flag set for the
    // outer one.
    ~FlagScope() { flag = was; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag;
    bool was;
};

// Trimmed because callers compare the result with exact literals, which a padded setting would
// miss.
QString Param(int book, const char* name, const char* defaultValue) {
    return GetSysParam(book, QLatin1String(name), QLatin1String(defaultValue)).trimmed();
}

// The texts of one column in row order; nullopt, with a message under the call's caption,
// when the answer lacks the column.
std::optional<QStringList> ColumnTexts(const DataSet& records, const QString& column,
                                       const FailureReport& report) {
    const int field = records.FieldIndex(column);
    if (field < 0) {
        qnMsgBox(QStringLiteral("返回的数据缺少列『%1』").arg(column), report.caption,
                 MsgBox::IconWarning);
        return std::nullopt;
    }
    // An answer that has the column but no rows gives an empty list, which is different from
    // nullopt.
    QStringList texts;
    for (int position = 0; position < records.RecordCount(); ++position)
        texts.append(records.TextValue(records.RowAt(position), field));
    return texts;
}

// No active child window, or one without the property, counts as verification being off.
bool VerifyEnabledOfActiveChild() {
    const QWidget* child = Host().ActiveChildWindow();
    if (!child)
        return false;
    const QVariant value = child->property("VerifyEnabled");
    return value.isValid() && value.toBool();
}
} // namespace

// The form keeps a reference to the declaration, so that must live at least as long as the dialog.
TTAEditForm::TTAEditForm(const TATypeDecl& type, QWidget* parent)
    : TBaseDialogForm(parent), type(type) {
    setObjectName(QStringLiteral("TA%1EditForm").arg(type.code));
    const TADialogLayout& layout = type.dialog.layout;
    SetDialogSize(layout.width, layout.height);
    // Names count from 3: the first separator is Bevel3, the second Bevel4.
    for (int i = 0; i < layout.separators.size(); ++i)
        AddSeparator(QStringLiteral("Bevel%1").arg(i + 3), layout.separators[i]);
    QStringList faults;
    bound = BindTAControls(*this, type, faults);
    // Returning here leaves business, the verify panel and the history button null, which is why
    // the operations test bound first.
    if (!bound) {
        ReportFaults(faults);
        return;
    }
    business = &type.Business();
    ConnectControls();
    CreateVerifyPanel();
    CreateHistoryButton();
    // A constructor reaches no override: say which one runs.
    TTAEditForm::FormCreate();
}

void TTAEditForm::ReportFaults(const QStringList& faults) {
    qnMsgBox(
        QStringLiteral("%1的对话框声明有误，无法打开：\n%2").arg(type.code, faults.join(u'\n')),
        QStringLiteral("对话框声明"), MsgBox::IconError);
}

void TTAEditForm::ConnectControls() {
    connect(bound->book, &TqnComboBook::Change, this, &TTAEditForm::cbZTChange);
    connect(bound->confirmDate, &TDateTimePicker::Change, this, &TTAEditForm::dtpQRRQChange);
}

void TTAEditForm::CreateVerifyPanel() {
    VerifyPanel = new QWidget(PanelFoot);
    VerifyPanel->setObjectName(QStringLiteral("VerifyPanel"));
    VerifyPanel->setGeometry(8, 8, 260, 25);
    RadioButton1 = new QRadioButton(QStringLiteral("查看原始数据"), VerifyPanel);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(0, 4, 120, 17);
    RadioButton2 = new QRadioButton(QStringLiteral("查看修改数据"), VerifyPanel);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(124, 4, 120, 17);
    // LoadItem shows the changed row first, so this button starts checked to match.
    RadioButton2->setChecked(true);
    // clicked, unlike toggled, is not emitted by setChecked, so only a click reloads the controls.
    // Both buttons share one slot, which reads the state of RadioButton2.
    for (QRadioButton* button : {RadioButton1, RadioButton2})
        connect(button, &QRadioButton::clicked, this, &TTAEditForm::RadioButton2Click);
    VerifyPanel->hide();
}

void TTAEditForm::CreateHistoryButton() {
    BBtnHistory = new QPushButton(QStringLiteral("历史"), PanelFoot);
    BBtnHistory->setObjectName(QStringLiteral("BBtnHistory"));
    BBtnHistory->resize(BBtnOK->size());
    // Push buttons in a dialog are auto-default, so without this the Enter key could open the
    // history.
    BBtnHistory->setAutoDefault(false);
    connect(BBtnHistory, &QPushButton::clicked, this, &TTAEditForm::BBtnHistoryClick);
    BBtnHistory->hide();
}

// Left of OK, or in OK's place when the mode hides OK.
void TTAEditForm::PlaceHistoryButton() {
    // The spacing of the footer buttons is taken from OK and Cancel. With OK at 200 and Cancel at
    // 290 the step is 90, so the button goes to 110, or to 200 when OK is hidden.
    const int step = BBtnCancel->x() - BBtnOK->x();
    // isVisibleTo rather than isVisible: the mode is set before the dialog is shown, when
    // isVisible would still be false for OK.
    const int x = BBtnOK->isVisibleTo(this) ? BBtnOK->x() - step : BBtnOK->x();
    BBtnHistory->move(x, BBtnOK->y());
    BBtnHistory->setVisible(!Editable() && HistoryOffered(this));
}

void TTAEditForm::BBtnHistoryClick() {
    // The host may stop offering the history after the button was placed; the button then goes
    // away.
    if (ShowTAHistory(type, id, this) == HistoryOutcome::NotOffered)
        BBtnHistory->hide();
}

void TTAEditForm::WriteInput(const QString& name, const FieldValue& field) {
    if (!bound)
        return;
    const TABoundControl control = bound->byName.value(name);
    if (control.widget)
        control.traits->write(control.widget, field);
}

// Reads bound without a test, so callers must have made sure that the dialog is built.
QString TTAEditForm::BookValue() const {
    return bound->book->Value();
}

// Call this before InitControls or LoadItem: both depend on the mode, through Editable or in the
// item request.
void TTAEditForm::SetEditMode(EditMode value) {
    if (!bound)
        return;
    mode = value;
    const EditModeTexts texts = TextsForMode(type.dialog.displayName, mode);
    LabelTitle->setText(texts.title);
    LabelDesc->setText(texts.description);
    setWindowTitle(texts.title);
    BBtnOK->setVisible(texts.okVisible);
    BBtnOK->setText(texts.okCaption);
    if (texts.readOnly)
        SetAllReadOnly();
    bound->book->SetEntryID(Editable() ? 1 : 0);
    // Comes after the visibility of OK is settled, because the button's place depends on it.
    PlaceHistoryButton();
}

void TTAEditForm::FormCreate() {
    if (!bound)
        return;
    TBaseDialogForm::FormCreate();
    verifyFlag = VerifyEnabledOfActiveChild();
    bound->confirmDate->SetDateTime(OleToDateTime(BusinessDate()));
    // The mode is still View at this point, so the change handler raised by the new date does no
    // set-up; hence the direct call. It ends at once while no book is chosen.
    InitControls(ifBusinessDate);
    cbZTChange();
    FillInstitutions();
}

void TTAEditForm::FillInstitutions() {
    TqnComboBoxValue* list = bound->institutions;
    if (!list)
        return;
    QStringList codes;
    QStringList names;
    FillDictionary(QStringLiteral("销售商编码"), &codes, &names, false);
    // The list shows code and name but holds the code alone: code 001 with name A appears as "001
    // A" and has the value 001. Should the two lists differ in length, the shorter one decides.
    for (int i = 0; i < codes.size() && i < names.size(); ++i)
        list->AddItemValue(codes[i] + u' ' + names[i], codes[i]);
}

void TTAEditForm::cbZTChange() {
    if (!bound)
        return;
    // The reset comes first and in every mode, since set-up only hides and moves controls from
    // their declared places. The set-up itself is left to LoadBook while a record loads.
    ResetLayout();
    if (!loading && Editable())
        InitControls(ifBook);
}

void TTAEditForm::ResetLayout() {
    const TADialogLayout& layout = type.dialog.layout;
    if (layout.resetHeight)
        SetDialogHeight(layout.height);
    for (const TABoundControl& control : bound->resetControls) {
        PlaceDeclared(*this, *control.decl, control.widget);
        SetFieldVisible(control.widget, true);
    }
}

void TTAEditForm::dtpQRRQChange() {
    if (!loading && Editable())
        InitControls(ifBusinessDate);
}

// The flags combine as bits: 1 sets up the book, 8 takes the sales date, 9 does both. A failed
// fetch returns at once, so the later steps and the height change are left out. The count of
// hidden fields starts at 0 on each call and grows only in the book part.
void TTAEditForm::InitControls(int flags) {
    if (!bound)
        return;
    const QString bookText = BookValue();
    bool isBook = false;
    const int book = bookText.toInt(&isBook);
    // Without a chosen book there is nothing to set up.
    if (!isBook)
        return;
    int hidden = 0;
    if (flags & ifBook) {
        SetUpForBook(book, hidden);
        if (!FillFundCodes(bookText) || !FillTrustGroups(bookText, hidden))
            return;
    }
    if ((flags & ifBusinessDate) && type.dialog.setup.dateOffset && !TakeBusinessDate(bookText))
        return;
    ApplyHeight(hidden);
}

void TTAEditForm::SetUpForBook(int book, int& hidden) {
    SetDateLabel(book);
    SetQuantityDecimals(book);
    // Only the value N hides the field, so the default 0 shows it.
    if (bound->beneficiary)
        ShowOrHide(*bound->beneficiary, Param(book, "TAQS_SYLMXHSBZ", "0") != u"N", hidden);
    SetShareFields(book);
    // Here 0 hides the field, and as 0 is also the default, a book without the setting shows no
    // period.
    if (bound->period)
        ShowOrHide(*bound->period, Param(book, "JJZCFEKMSFFQ", "0") != u"0", hidden);
}

void TTAEditForm::SetDateLabel(int book) {
    const TABookSetup& setup = type.dialog.setup;
    QLabel* label = bound->dateLabel;
    if (!label)
        return;
    // Only 2 selects the pricing text; any other value, the default 1 included, gives the sales
    // text.
    const bool pricing = Param(book, "TAQS_SFAGZRQS", "1") == u"2";
    label->setText(pricing ? setup.pricingText : setup.salesText);
    label->adjustSize();
}

void TTAEditForm::SetQuantityDecimals(int book) {
    TCurrencyEdit* edit = bound->quantity;
    if (!edit)
        return;
    const int decimals = ShareDecimals(book);
    // Places and display format come from the same number, so that what is typed and what is shown
    // agree.
    edit->SetDecimalPlaces(decimals);
    edit->SetDisplayFormat(ShareDisplayFormat(decimals));
}

// One setting governs both inputs: 1 frees the share class, 2 and 4 free the levels, 3 and 5 free
// both, and any other value frees neither. With 2, for instance, the class is set to 1 and locked
// while the levels stay open in an editable mode.
void TTAEditForm::SetShareFields(int book) {
    TqnComboBoxValue* shareClass = bound->shareClass;
    if (!shareClass && bound->shareLevels.isEmpty())
        return;
    const QString rule = Param(book, "PTSZ_SFJGHFJ", "0");
    if (shareClass) {
        const bool classFree = QStringList{"1", "3", "5"}.contains(rule);
        // These forced values also apply while a record loads; LoadItem loads the pairs
        // afterwards, so the record's own values have the last word.
        if (!classFree)
            shareClass->SetValue(QStringLiteral("1"));
        SetControlReadOnly(shareClass, !(classFree && Editable()));
    }
    const bool levelFree = QStringList{"2", "3", "4", "5"}.contains(rule);
    for (QLineEdit* level : bound->shareLevels) {
        if (!levelFree)
            level->clear();
        SetControlReadOnly(level, !(levelFree && Editable()));
    }
}

// Moves are made only when hiding, to close the gap; showing does not undo them, which is the work
// of ResetLayout. Rules not marked as counted hide their field without affecting the dialog
// height.
void TTAEditForm::ShowOrHide(const TABoundRule& rule, bool show, int& hidden) {
    SetFieldVisible(rule.control, show);
    if (show)
        return;
    if (rule.counted)
        ++hidden;
    for (const auto& [control, target] : rule.moves)
        MoveControlTo(*this, control, target);
}

bool TTAEditForm::FillFundCodes(const QString& book) {
    const FailureReport report = FailureReportFor(FailureSite::FundCodes);
    const DataSetPtr records = CallForRecords(kFundCodesService, BookRequest(book), report);
    if (!records)
        return false;
    // An empty answer is no failure, so the rest of the set-up still runs.
    if (records->IsEmpty())
        return true;
    const std::optional<QStringList> codes = ColumnTexts(*records, QStringLiteral("jjdm"), report);
    if (!codes)
        return false;
    TComboBox* funds = bound->funds;
    // Runs again for each chosen book, so the former codes have to go first. The answer has rows
    // here, so index 0 exists.
    funds->clear();
    funds->addItems(*codes);
    funds->SetItemIndex(0);
    return true;
}

bool TTAEditForm::FillTrustGroups(const QString& book, int& hidden) {
    const std::optional<TABoundRule>& rule = bound->trustGroups;
    if (!rule)
        return true;
    const FailureReport report = FailureReportFor(FailureSite::TrustGroups);
    const DataSetPtr records = CallForRecords(kTrustGroupsService, BookRequest(book), report);
    if (!records)
        return false;
    // A book without trust groups is a normal case: the field is hidden and may count towards the
    // reduced height.
    if (records->IsEmpty()) {
        ShowOrHide(*rule, false, hidden);
        return true;
    }
    const std::optional<QStringList> ids = ColumnTexts(*records, QStringLiteral("l_id"), report);
    // Names are asked for only once the ids were found, so a single missing-column message appears
    // at most.
    const std::optional<QStringList> names =
        ids ? ColumnTexts(*records, QStringLiteral("vc_name"), report) : std::nullopt;
    if (!names)
        return false;
    TqnComboBoxValue* groups = bound->trustGroupList;
    groups->clear();
    // Both lists come from the same rows in the same order, so one index serves both.
    for (int i = 0; i < ids->size(); ++i)
        groups->AddItemValue(names->at(i), ids->at(i));
    // Nothing is chosen at first: the user picks a group, or loading the record's pairs sets it.
    groups->SetItemIndex(-1);
    SetControlReadOnly(groups, !Editable());
    // An earlier book may have hidden the field.
    SetFieldVisible(groups, true);
    return true;
}

// Sends the book and the confirm date, and puts D_DATE of the first row into the sales date. An
// empty answer leaves the sales date as it is and still counts as success.
bool TTAEditForm::TakeBusinessDate(const QString& book) {
    const QDate confirmed = bound->confirmDate->Date();
    const DataSetPtr records =
        CallForRecords(kDateOffsetService, DateOffsetRequest(book, confirmed),
                       FailureReportFor(FailureSite::DateOffset));
    if (!records)
        return false;
    if (!records->IsEmpty()) {
        records->First();
        LoadControls(*records, {bound->salesDate}, {QStringLiteral("D_DATE")});
    }
    return true;
}

void TTAEditForm::ApplyHeight(int hidden) {
    const TADialogLayout& layout = type.dialog.layout;
    // Shrinks only at the listed counts: with reducedAt holding just 2, two hidden fields reduce
    // the height and one does not. Growing back is up to ResetLayout.
    if (layout.reducedAt.contains(hidden))
        SetDialogHeight(layout.reducedHeight);
}

void TTAEditForm::LoadBook(const DataSet& record) {
    // Loads the first pair alone, which the declaration check requires to be the book.
    // InitControls reads the book from its control, and the lists it fills must be there before
    // the other pairs are loaded.
    LoadControls(record, bound->pairControls.mid(0, 1), bound->pairColumns.mid(0, 1));
    InitControls(ifBook);
}

void TTAEditForm::LoadPairs(const DataSet& record) {
    LoadControls(record, bound->pairControls, bound->pairColumns);
}

bool TTAEditForm::FilterRows(DataSet& record, const QString& filter) {
    QString error;
    if (record.SetFilter(filter, &error))
        return true;
    qnMsgBox(error, kItemCaption, MsgBox::IconError);
    return false;
}

bool TTAEditForm::LoadItem() {
    if (!bound)
        return false;
    const DataSetPtr record =
        CallForRecords(ServiceName(*business, RecordService::Item),
                       ItemRequest(id, verifyFlag, mode), FailureReportFor(FailureSite::Item));
    // A record that cannot be fetched is not shown: its defaults would pass for its data.
    if (!record)
        return false;
    // Counted before any filter is set, since a filter may change the number of rows. More than
    // one row with verification on means that a pending change came with its base row.
    const int rows = record->RecordCount();
    const bool pending = verifyFlag && rows > 1;
    if (pending && !FilterRows(*record, kChangedRowFilter))
        return false;
    // Tested after the filter, so it also covers an answer whose rows include no changed one.
    if (record->IsEmpty()) {
        qnMsgBox(QStringLiteral("未找到该记录，它可能已被删除，请刷新列表后重试"), kItemCaption,
                 MsgBox::IconError);
        return false;
    }
    record->First();
    {
        // The guard covers both loads, so a change signal from the book or date control cannot
        // start a second set-up in between.
        FlagScope guard(loading);
        LoadBook(*record);
        LoadPairs(*record);
    }
    const int flag = record->FieldValue(kFlagField).toInt();
    if (verifyFlag && mode == EditMode::Verify) {
        setWindowTitle(VerifyCaption(type.dialog.displayName, flag));
        LabelTitle->setText(windowTitle());
    }
    // Only a modification has two versions to compare.
    if (pending && flag == RecordFlag::Modified)
        ShowVerifyView(record);
    return true;
}

void TTAEditForm::ShowVerifyView(const DataSetPtr& record) {
    // The controls hold the changed row by now, so the filter turns to the base row to mark where
    // they differ. Without a base row the panel stays hidden.
    if (!FilterRows(*record, kBaseRowFilter) || record->IsEmpty())
        return;
    record->First();
    // The data set is kept with both versions; RadioButton2Click sets the filter anew at each
    // click.
    pendingPair = record;
    VerifyPanel->show();
    MarkDifferences(*record, bound->pairControls, bound->pairColumns);
}

void TTAEditForm::RadioButton2Click() {
    if (!pendingPair)
        return;
    const bool changed = RadioButton2->isChecked();
    if (!FilterRows(*pendingPair, changed ? kChangedRowFilter : kBaseRowFilter))
        return;
    pendingPair->First();
    FlagScope guard(loading);
    // Loading the book repeats its set-up with service calls, so that is done only when this
    // version belongs to another book than the one shown.
    if (pendingPair->FieldValue(kBookField).toString() != BookValue())
        LoadBook(*pendingPair);
    LoadPairs(*pendingPair);
}

bool TTAEditForm::notNullValue() {
    if (!bound || !CheckRequired(bound->required))
        return false;
    QLineEdit* period = bound->periodLimited;
    // Counts characters, not the value: 12345 is refused, while an empty text passes here and is
    // left to the required check.
    if (period && period->text().size() > 4) {
        qnMsgBox(QStringLiteral("输入期次最多4位，请重新输入"), QStringLiteral("提示"),
                 MsgBox::IconInformation);
        period->setFocus();
        return false;
    }
    return true;
}

void TTAEditForm::BBtnOKClick() {
    if (!notNullValue())
        return;
    bool saved = false;
    switch (mode) {
    case EditMode::New:
        saved = InsertItem();
        break;
    case EditMode::Edit:
        saved = EditItem();
        break;
    case EditMode::Verify:
        saved = VerifyItem();
        break;
    case EditMode::View:
        break;
    }
    // A failed check or save leaves the dialog open with the input kept. View mode saves nothing,
    // so it does not close this way.
    if (saved)
        done(mrOk);
}

// Without a value nothing is sent: InsertItem and EditItem test the result before they build their
// request.
std::optional<RequestAttributes> TTAEditForm::Request() {
    if (!bound)
        return std::nullopt;
    return BuildRequest(*this, bound->request, verifyFlag);
}

bool TTAEditForm::Save(const QString& service, const QString& params) {
    const std::optional<int> status =
        CallForStatus(service, params, FailureReportFor(FailureSite::DialogSave, windowTitle()));
    if (!status)
        return false;
    // For a new record the returned status is its id, which the entry function reads once the
    // dialog has closed. In the other modes the id stays as it was set.
    if (mode == EditMode::New)
        id = *status;
    return true;
}

bool TTAEditForm::InsertItem() {
    const std::optional<RequestAttributes> fields = Request();
    return fields &&
           Save(ServiceName(*business, RecordService::Add), AddRequest(business->lb, *fields));
}

bool TTAEditForm::EditItem() {
    const std::optional<RequestAttributes> fields = Request();
    return fields && Save(ServiceName(*business, RecordService::Edit),
                          EditRequest(business->lb, *fields, id));
}

// Verification sends the id alone, so nothing from the controls goes along. A filled bound also
// means that business is set, as the constructor sets it right after binding.
bool TTAEditForm::VerifyItem() {
    return bound && Save(ServiceName(*business, RecordService::Verify), VerifyRequest(id));
}
