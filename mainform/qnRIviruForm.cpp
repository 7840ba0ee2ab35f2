/*
 * Drives one window in which a tree of business types selects a list frame, and a tool bar and
 * filter bar act on the frame in front. Choosing a node creates its frame on first use, restores
 * its columns, runs its query and binds the tool bar to its actions. The query calls back into
 * GetListParams, which turns the chosen book, the two dates and the verification state into XML.
 * Frames are held by their tree nodes, so code that walks the nodes needs the tree alive. Host
 * messages arrive through event() and end in the same refresh paths as the filters.
 */
#include "mainform/qnRIviruForm.h"

#include "framework/Base_ListFrame.h"
#include "framework/ColumnLayoutMemory.h"
#include "framework/CommandImages.h"
#include "host/Dictionary.h"
#include "host/SysParam.h"
#include "mainform/ActionRules.h"
#include "mainform/AdjustmentRuns.h"
#include "mainform/FormLog.h"
#include "mainform/OthersChangeFilter.h"
#include "mainform/PrintHeader.h"
#include "mainform/YwlbNode.h"
#include "mainform/YwlbTree.h"
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/IniFile.h"
#include "platform/hostlib/TRepExportExcel.h"
#include "platform/hostlib/TRepPrintAction.h"
#include "platform/hostlib/TXMLOperator.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/ActionBinding.h"
#include "platform/toolkit/ActionList.h"
#include "platform/toolkit/ImageList.h"
#include "platform/toolkit/LongWork.h"
#include "platform/toolkit/PopupMenu.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "platform/toolkit/ValueText.h"
#include "platform/toolkit/WindowMessage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kSelectOptionKey = QStringLiteral("SelectOption");
const QString kVerifyParam = QStringLiteral("FHSZ_RIVIRUSFFH");
const QString kSingleCaption = QStringLiteral("单选");
const QString kMultiCaption = QStringLiteral("多选");
// Matched against TYwlbNode::Code() to decide which adjustment button is shown, so the text must
// equal the catalogue's code exactly.
const QString kSgblCode = QStringLiteral("SGBL");
const QString kRgblCode = QStringLiteral("RGBL");
// Shared by the tool bar and the filter bar; it leaves two pixels around the 35-pixel buttons of
// AddButton.
constexpr int kBarHeight = 37;

// Places the label by pixel position, outside any layout; the parent owns and deletes it.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    return label;
}
} // namespace

TRIviruForm::TRIviruForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RIviruForm"));
    setWindowTitle(Caption);
    resize(870, 500);
    QFont face(QStringLiteral("宋体"));
    // A pixel size keeps the text in step with the fixed pixel geometry of the filter bar, which a
    // point size would not do at another screen resolution.
    face.setPixelSize(12);
    setFont(face);

    images = new ImageList(this, QStringLiteral("ImageList"));
    // Must be filled before CreateToolBar, because AddButton takes each icon from this list at
    // once.
    FillCommandImages(images);
    actions = new ActionList(this, QStringLiteral("ActionList1"));
    actions->SetImages(images);

    // Comes before CreateToolBar, which hands PopupMenu1 to btnSelectOption.
    CreateSelectionMenu();
    CreateToolBar();
    QWidget* filterBar = CreateFilterBar();
    CreateNavigatorPanel();

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("PanelClient"));
    frameStack = new QStackedLayout(client);
    frameStack->setContentsMargins(0, 0, 0, 0);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(Panel1);
    body->addWidget(client, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ToolBar1);
    column->addWidget(filterBar);
    column->addLayout(body, 1);

    // Runs last: it binds tool buttons, sets the date pickers and ticks menu items, so all of
    // these must exist by now.
    FormCreate();
}

// The order matters. FormDestroy still reads the frames' columns, so it precedes DropFrames;
// DropFrames walks the tree's nodes, and the tree is a child of Panel1, so the panel goes last.
TRIviruForm::~TRIviruForm() {
    destroying = true;
    // Together with the destroying flag this keeps tvYwlbChange from creating or showing a frame
    // if the current node changes during teardown.
    tvYwlb->disconnect(this);
    FormDestroy();
    DropFrames();
    // The host may have docked the panel in its own window; it must not outlive the form.
    delete Panel1;
}

// --- layout -------------------------------------------------------------------------------

QToolButton* TRIviruForm::AddButton(const QString& name, const QString& caption, int image) {
    // Needs ToolBar1 and images to be set already. Buttons appear on the bar in the order of the
    // calls.
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(images->Icon(image));
    button->setFixedSize(79, 35);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->addWidget(button);
    return button;
}

void TRIviruForm::CreateToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(kBarHeight);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setContentsMargins(0, 0, 0, 0);
    // The #ToolBar1 selector confines the style to this bar, so the buttons on it keep their own
    // look.
    ToolBar1->setStyleSheet(
        QStringLiteral("QToolBar#ToolBar1 { border: none; border-bottom: 1px solid palette(mid);"
                       " padding: 0px; spacing: 0px; }"));

    BtnOpen = AddButton(QStringLiteral("BtnOpen"), QStringLiteral("查看"), CommandImage::Open);
    ToolBar1->addSeparator();
    btnAdd = AddButton(QStringLiteral("btnAdd"), QStringLiteral("新建"), CommandImage::Add);
    btnEdit = AddButton(QStringLiteral("btnEdit"), QStringLiteral("编辑"), CommandImage::Edit);
    btnDel = AddButton(QStringLiteral("btnDel"), QStringLiteral("删除"), CommandImage::Delete);
    btnUndo = AddButton(QStringLiteral("btnUndo"), QStringLiteral("撤销"), CommandImage::Undo);
    ToolBar1->addSeparator();
    btnVerify =
        AddButton(QStringLiteral("btnVerify"), QStringLiteral("复核"), CommandImage::VerifyButton);
    ToolBar1->addSeparator();
    btnRefresh =
        AddButton(QStringLiteral("btnRefresh"), QStringLiteral("刷新"), CommandImage::Refresh);
    btnFind = AddButton(QStringLiteral("btnFind"), QStringLiteral("查找"), CommandImage::Find);
    btnSelectOption =
        AddButton(QStringLiteral("btnSelectOption"), kSingleCaption, CommandImage::SelectOption);
    btnSelectOption->setMenu(PopupMenu1);
    // The arrow opens the menu while a click on the button itself emits clicked, which toggles the
    // mode. That is why the button needs its own connection besides those of the menu items.
    btnSelectOption->setPopupMode(QToolButton::MenuButtonPopup);
    connect(btnSelectOption, &QToolButton::clicked, this,
            [this] { N_SelectOptionClick(btnSelectOption); });
    ToolBar1->addSeparator();
    btnExcel = AddButton(QStringLiteral("btnExcel"), QStringLiteral("导出"), CommandImage::Export);
    btnImport =
        AddButton(QStringLiteral("btnImport"), QStringLiteral("导入"), CommandImage::Export);
    btnPrint = AddButton(QStringLiteral("btnPrint"), QStringLiteral("打印"), CommandImage::Print);
    ToolBar1->addSeparator();
    btnClose = AddButton(QStringLiteral("btnClose"), QStringLiteral("关闭"), CommandImage::Close);
    BtnSgbl =
        AddButton(QStringLiteral("BtnSgbl"), QStringLiteral("申购补录调帐"), CommandImage::Adjust);
    // Hidden until tvYwlbChanging meets the node whose code is SGBL. It has to go through
    // SetButtonVisible, since the bar's item governs the button.
    SetButtonVisible(BtnSgbl, false);
    connect(BtnSgbl, &QToolButton::clicked, this, &TRIviruForm::BtnSgblClick);
    BtnRgbl =
        AddButton(QStringLiteral("BtnRgbl"), QStringLiteral("认购补录调帐"), CommandImage::Adjust);
    connect(BtnRgbl, &QToolButton::clicked, this, &TRIviruForm::BtnRgblClick);
}

void TRIviruForm::CreateSelectionMenu() {
    PopupMenu1 = new PopupMenu(this, QStringLiteral("PopupMenu1"));
    N_SingleSelect = PopupMenu1->AddRadioItem(QStringLiteral("N_SingleSelect"), kSingleCaption, 1);
    N_MultiSelect = PopupMenu1->AddRadioItem(QStringLiteral("N_MultiSelect"), kMultiCaption, 1);
    const QString hint = QStringLiteral("多选模式，支持评量删除、撤销、复核");
    N_MultiSelect->setToolTip(hint);
    N_MultiSelect->setStatusTip(hint);
    // The mode that stands when ReadSelectOption finds no stored value.
    N_SingleSelect->setChecked(true);
    // Connected to triggered, which setChecked does not emit, so SetSingleSelect can tick the
    // items without coming back into N_SelectOptionClick.
    for (QAction* item : {N_SingleSelect, N_MultiSelect})
        connect(item, &QAction::triggered, this, [this, item] { N_SelectOptionClick(item); });
}

QWidget* TRIviruForm::CreateFilterBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelFilter"));
    bar->setFixedHeight(kBarHeight);
    AddLabel(bar, QStringLiteral("Label2"), QStringLiteral("选择账套"), 8, 12);

    cb_ztbh = new TqnComboBook(bar);
    cb_ztbh->setObjectName(QStringLiteral("cb_ztbh"));
    cb_ztbh->setGeometry(71, 8, 201, 21);
    cb_ztbh->SetBookType(QStringLiteral("用户帐套"));
    cb_ztbh->SetMultiSelect(false);
    cb_ztbh->SetShowAllSelect(true);
    cb_ztbh->SetEntryID(0);
    // A change signalled while no frame exists yet runs no query, because RefreshFrontFrame then
    // finds nothing to refresh. The same holds for the date pickers below.
    connect(cb_ztbh, &TqnComboBook::Change, this, &TRIviruForm::cb_ztbhChange);

    AddLabel(bar, QStringLiteral("Label3"), QStringLiteral("选择日期"), 285, 12);
    begindate = new TqnfDateTimePicker(bar);
    begindate->setObjectName(QStringLiteral("begindate"));
    begindate->setGeometry(343, 8, 100, 21);
    AddLabel(bar, QStringLiteral("Label4"), QStringLiteral("～"), 448, 12);
    enddate = new TqnfDateTimePicker(bar);
    enddate->setObjectName(QStringLiteral("enddate"));
    enddate->setGeometry(464, 8, 100, 21);
    // Both pickers share one handler, so moving the period by changing both dates refreshes the
    // list twice, once for each.
    for (TqnfDateTimePicker* picker : {begindate, enddate}) {
        picker->SetKind(TqnfDateTimePicker::dtkDate);
        picker->setCalendarPopup(true);
        connect(picker, &TqnfDateTimePicker::Change, this, &TRIviruForm::ParamEdtChange);
    }
    return bar;
}

void TRIviruForm::CreateNavigatorPanel() {
    auto* panel = new QFrame(this);
    // Kept in a QPointer, which turns null if the panel is deleted elsewhere; the delete in the
    // destructor then does nothing.
    Panel1 = panel;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setWindowTitle(QStringLiteral("导航栏"));
    panel->setFixedWidth(169);
    panel->setFrameShape(QFrame::StyledPanel);

    auto* heading = new QWidget(panel);
    heading->setObjectName(QStringLiteral("Panel3"));
    heading->setFixedHeight(35);
    AddLabel(heading, QStringLiteral("Label1"), QStringLiteral("【TA业务列表】"), 8, 16);

    tvYwlb = new TYwlbTree(panel);
    // tvYwlbChanging answers whether the node may be selected; the work of showing its frame is
    // left to tvYwlbChange.
    tvYwlb->SetOnChanging([this](TYwlbNode* node) { return tvYwlbChanging(node); });
    connect(tvYwlb, &TYwlbTree::Change, this, &TRIviruForm::tvYwlbChange);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(heading);
    column->addWidget(tvYwlb, 1);
}

// Searches the bar for the item that carries the button; a button that is not on the bar changes
// nothing.
void TRIviruForm::SetButtonVisible(QToolButton* button, bool visible) {
    // A tool bar shows and hides its widgets through their bar items.
    for (QAction* item : ToolBar1->actions())
        if (ToolBar1->widgetForAction(item) == button)
            item->setVisible(visible);
}

// --- creation and destruction ----------------------------------------------------------

void TRIviruForm::FormCreate() {
    // Asked without a book here; cb_ztbhChange replaces it with the rights for the chosen book.
    rightsWord = GetFormGrantFunc(this);

    // Print and export belong to the form and are bound once. tvYwlbChange only gives them a new
    // source and title, unlike the other buttons, which BindToolBar rebinds to each shown frame.
    actReportPrint = new TRepPrintAction(actions, QStringLiteral("actReportPrint"));
    actReportPrint->SetCaption(QStringLiteral("打印"));
    actReportPrint->SetHint(QStringLiteral("打印|打印预览"));
    actReportPrint->SetImageIndex(CommandImage::Print);
    // The filters, user and time are read when the header is asked for, not here, so a printout
    // carries the values of that moment.
    actReportPrint->SetHeader([this] {
        return ListPrintHeader(cb_ztbh->ShownText(), begindate->GetDate(), enddate->GetDate(),
                               CurrentUserID(), QDateTime::currentDateTime());
    });
    BindAction(btnPrint, actReportPrint);

    actExportExcel = new TRepExportExcel(actions, QStringLiteral("actExportExcel"));
    actExportExcel->SetCaption(QStringLiteral("导出"));
    actExportExcel->SetHint(QStringLiteral("导出|导出到Excel文件"));
    actExportExcel->SetImageIndex(CommandImage::Export);
    actExportExcel->SetExportTitle(true);
    actExportExcel->SetExportFormat(true);
    BindAction(btnExcel, actExportExcel);

    // This and ReadVerifySwitch must finish before the first frame is created, because SetUpFrame
    // copies the selection mode and the verification flag into the new frame.
    ReadSelectOption();
    begindate->SetDateTime(BusinessDate());
    // The period starts as a single day: the end date takes whatever date the first picker now
    // holds.
    enddate->SetDateTime(begindate->GetDate());
    ReadVerifySwitch();
}

// Changes the mode only when both the module's ini section and the key can be read; otherwise the
// single mode ticked in CreateSelectionMenu stands.
void TRIviruForm::ReadSelectOption() {
    QString info;
    QString section;
    bool single = true;
    if (GetFormModuleInfo(this, info, section) &&
        ReadIniValue(IniFilename(), section, kSelectOptionKey, single))
        SetSingleSelect(single);
}

// Sets two values that can differ. A text of "1" or " 1 " gives state 1 and verification on; "2"
// gives state 2, which still goes out as fhzt, but verification off; "abc" shows the message and
// leaves the defaults 0 and off. A failed read counts as 1 and on.
void TRIviruForm::ReadVerifySwitch() {
    const std::optional<QString> read = ReadSysParam(
        0, kVerifyParam, QStringLiteral("0"), QStringLiteral("读取复核开关失败，按启用复核处理"));
    if (!read) {
        // Not knowing must not let changes into force unchecked: verification counts as on.
        verifyState = 1;
        verifyEnabled = true;
        return;
    }
    // A reference into the optional above, valid as long as read is in scope.
    const QString& value = *read;
    bool ok = false;
    const int state = value.trimmed().toInt(&ok);
    if (!ok) {
        // The form still opens, with verification off.
        qnMsgBox(QStringLiteral("系统参数%1的值“%2”不是整数，复核按未启用处理。")
                     .arg(kVerifyParam, value),
                 Caption, MsgBox::IconError);
        return;
    }
    verifyState = state;
    // Only exactly 1 turns verification on; other integers, negative ones included, leave it off.
    verifyEnabled = state == 1;
}

// Stores the selection mode and the columns of every frame still held by a node, including those
// not in front. It needs the menu, the tree and the frames alive, so the destructor calls it
// before DropFrames.
void TRIviruForm::FormDestroy() {
    QString info;
    QString section;
    if (GetFormModuleInfo(this, info, section))
        WriteIniValue(IniFilename(), section, kSelectOptionKey, N_SingleSelect->isChecked());
    for (TYwlbNode* node : tvYwlb->Nodes())
        if (const TBaseListFrame* frame = node->Frame())
            SaveColumnLayout(*frame);
}

// The node's pointer is cleared along with the delete, so that FrontFrame answers null instead of
// a dead frame and tvYwlbChange creates a new one at the next selection. A deleted widget leaves
// frameStack by itself.
void TRIviruForm::DropFrames() {
    for (TYwlbNode* node : tvYwlb->Nodes()) {
        delete node->Frame();
        node->SetFrame(nullptr);
    }
}

// --- host interface -----------------------------------------------------------------------

int32_t TRIviruForm::QueryInterface(const QUuid& iid, void** out) {
    if (!out)
        return NAV_E_POINTER;
    if (iid == IID_INavigatorForm || iid == IID_IUnknown) {
        *out = static_cast<INavigatorForm*>(this);
        AddRef();
        return NAV_S_OK;
    }
    *out = nullptr;
    return NAV_E_NOINTERFACE;
}

uint32_t TRIviruForm::AddRef() {
    return ++references;
}

// Stops at zero instead of wrapping to 4294967295. Reaching zero does not delete the form; its
// life is not tied to this count.
uint32_t TRIviruForm::Release() {
    if (references > 0)
        --references;
    return references;
}

QWidget* TRIviruForm::GetNavigatorPanel() {
    return Panel1;
}

void TRIviruForm::BuildTree() {
    BuildTree(TABusinessCatalogue());
}

void TRIviruForm::BuildTree(const BusinessCatalogue& catalogue) {
    // Frames belong to their nodes; a new tree starts without them.
    DropFrames();
    // With no first node there is nothing to select, and no frame is created.
    if (TYwlbNode* first = tvYwlb->Fill(catalogue))
        tvYwlb->setCurrentItem(first);
}

// The event type is checked before the cast, since only that makes the static_cast valid. For
// others' changes the result is 1 when the list was refreshed and 0 when no change concerned it;
// the deferred case sets no result at all. Any other operation of WM_TAOPERATION is accepted, even
// one that has no action here.
bool TRIviruForm::event(QEvent* event) {
    if (event->type() != WindowMessage::EventType())
        return QWidget::event(event);
    auto* message = static_cast<WindowMessage*>(event);
    if (message->Message() != WM_TAOPERATION)
        return QWidget::event(event);
    if (message->WParam() == TAOPERATION_OTHERS_CHANGED) {
        // An open dialog, an open menu (its command acts on the row it was opened on) or a
        // long work under way is never disturbed; the host asks again once it is over.
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
            LongWork::Running())
            return true;
        message->SetResult(RefreshForOthers(message->Data().value<TAOthersChanges>()) ? 1 : 0);
        message->accept();
        return true;
    }
    if (message->WParam() == TAOPERATION_FOLLOW_BOOK)
        FollowHostBook();
    message->accept();
    return true;
}

// Compares each change with what the front list shows now: its record family and type, the book
// and the period. The first match refreshes and ends the loop, so ten matching changes still cost
// one query. A missing or hidden frame answers false.
bool TRIviruForm::RefreshForOthers(const TAOthersChanges& changes) {
    TBaseListFrame* frame = FrontFrame();
    if (!frame || !frame->isVisible())
        return false;
    const ShownRecords shown{frame->RecordFamily(), frame->RecordType(), cb_ztbh->Value(),
                             qnDateToStr(begindate->GetDate()), qnDateToStr(enddate->GetDate())};
    for (const TAOthersChange& change : changes)
        if (ListConcerned(shown, change)) {
            frame->RefreshList();
            return true;
        }
    return false;
}

void TRIviruForm::FollowHostBook() {
    // The host sends this after a change of user too, so the picker first lists the books the
    // user now has; the frame in front is refreshed once, only when the selection changed.
    const QString before = cb_ztbh->Value();
    {
        // Reload and SetValue would otherwise each be able to signal Change and query the list
        // midway. The block ends the blocker's scope before cb_ztbhChange is called by hand below.
        const QSignalBlocker quiet(cb_ztbh);
        cb_ztbh->Reload();
        cb_ztbh->SetValue(CurrentAccountBook());
    }
    if (const TBaseListFrame* front = FrontFrame())
        RestoreColumnLayout(*front); // the user may have changed
    // Compared as text after the reload: "12" before and "12" after runs no query, while "12"
    // turning into "15" runs one and fetches the rights for the new book.
    if (cb_ztbh->Value() != before)
        cb_ztbhChange();
}

// --- filters ------------------------------------------------------------------------------

TBaseListFrame* TRIviruForm::FrontFrame() const {
    // Follows the tree's current node, not frameStack, so it is null for a type that has no frame
    // even while the stack still holds others.
    TYwlbNode* node = tvYwlb->CurrentNode();
    return node ? node->Frame() : nullptr;
}

void TRIviruForm::RefreshFrontFrame() {
    if (TBaseListFrame* frame = FrontFrame())
        frame->RefreshList();
}

// Rights are asked for by book number. A value of "12" asks for "12"; an empty value or one that
// is not a single integer, such as "1,2", asks for "0".
void TRIviruForm::cb_ztbhChange() {
    RefreshFrontFrame();
    bool ok = false;
    const int book = cb_ztbh->Value().toInt(&ok);
    rightsWord = GetFormGrantFunc(this, QString::number(ok ? book : 0));
}

void TRIviruForm::ParamEdtChange() {
    RefreshFrontFrame();
}

// An empty xml starts from a bare param element; a filled one keeps its content and gains the four
// values. xml is assigned only at the end, so both false returns leave the caller's text as it
// was.
bool TRIviruForm::GetListParams(QString& xml) const {
    const QString books = cb_ztbh->Value();
    if (books.isEmpty())
        return false;
    TXMLOperator document(xml.isEmpty() ? QStringLiteral("<param/>") : xml);
    if (!document.IsValid()) {
        qCWarning(lcForm, "list parameters: the start document does not parse; no query");
        return false;
    }
    // Names and values are paired by position, fhzt with verifyState for example, so an addition
    // must go to the same place in both lists.
    document.SetElement(QString(),
                        {QStringLiteral("ztbh"), QStringLiteral("begindate"),
                         QStringLiteral("enddate"), QStringLiteral("fhzt")},
                        {books, qnDateToStr(begindate->GetDate()), qnDateToStr(enddate->GetDate()),
                         QString::number(verifyState)});
    xml = document.Xml();
    return true;
}

// --- selection mode -----------------------------------------------------------------------

void TRIviruForm::SetSingleSelect(bool single) {
    N_SingleSelect->setChecked(single);
    N_MultiSelect->setChecked(!single);
    btnSelectOption->setDown(false);
    btnSelectOption->setText(single ? kSingleCaption : kMultiCaption);
}

void TRIviruForm::N_SelectOptionClick(QObject* sender) {
    // The button toggles and a menu item selects. With single ticked, a click on the button gives
    // !true, hence multi, while choosing the single item again stays single. For menu items the
    // sender decides, because Qt has already altered the tick when triggered arrives.
    const bool single =
        sender == btnSelectOption ? !N_SingleSelect->isChecked() : sender == N_SingleSelect;
    SetSingleSelect(single);
    for (TYwlbNode* node : tvYwlb->Nodes())
        if (TBaseListFrame* frame = node->Frame())
            frame->SetMultiSelect(!single);
}

// --- business types -------------------------------------------------------------------------

bool TRIviruForm::tvYwlbChanging(TYwlbNode* node) {
    if (!node->IsSelectable())
        return false;
    SetButtonVisible(BtnSgbl, node->Code() == kSgblCode);
    SetButtonVisible(BtnRgbl, node->Code() == kRgblCode);
    return true;
}

void TRIviruForm::tvYwlbChange(TYwlbNode* node) {
    if (destroying || !node)
        return;
    // A frame is created once and then reused. If the factory gave null, the next selection of the
    // type tries again.
    if (!node->Frame() && node->CreateFunc())
        node->SetFrame(CreateFrame(*node));
    // The tree shows the new selection before the query.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TBaseListFrame* frame = node->Frame();
    // Must run before ShowFrame, while the stack still has the frame being left in front. Its
    // columns are saved now so that they are on record when it is shown again; choosing the same
    // frame again saves nothing.
    if (const auto* leaving = qobject_cast<TBaseListFrame*>(frameStack->currentWidget());
        leaving && leaving != frame)
        SaveColumnLayout(*leaving);
    if (frame)
        ShowFrame(*frame);
    // frame is null for a type without a factory or one whose factory failed; print and export
    // then have no source.
    actReportPrint->SetSource(frame);
    actReportPrint->SetTitle(node->text(0));
    actExportExcel->SetSource(frame);
    actExportExcel->SetTitle(node->text(0));
}

// The frame gets GetListParams as its callback, captured through this; the destructor drops the
// frames before the form goes, so the capture stays valid. Set-up comes before
// RememberColumnLayout, which files the layout under this form and the node's code.
TBaseListFrame* TRIviruForm::CreateFrame(TYwlbNode& node) {
    TBaseListFrame* frame =
        node.CreateFunc()(this, node.Code(), [this](QString& xml) { return GetListParams(xml); });
    if (!frame)
        return nullptr;
    frameStack->addWidget(frame);
    SetUpFrame(*frame);
    RememberColumnLayout(*frame, this, node.Code());
    return frame;
}

// The lambdas look at the form each time they are called, so rules installed once per frame still
// follow the current node and the current book. They hold this and must not be used after the form
// is gone.
TFrameRuleHost TRIviruForm::RuleHost() const {
    return TFrameRuleHost{
        [this](const TBaseListFrame* frame) { return frame && frame == FrontFrame(); },
        [this] { return SelectionGrant(*cb_ztbh); },
        [this](int book) { return cb_ztbh->GetBookGrant(book); }};
}

void TRIviruForm::SetUpFrame(TBaseListFrame& frame) {
    const TFrameRuleHost host = RuleHost();
    InstallRecordRules(frame, host);
    frame.SetSortEnabled(true);
    // Set before the VerifyEnabled() test below, which asks the frame itself whether the verify
    // rules are to be installed.
    frame.SetVerifyEnabled(verifyEnabled);
    frame.SetMultiSelect(N_MultiSelect->isChecked());
    frame.SetMultiSelectAction([this](QObject* sender, QVariant& selects, const QString& act) {
        CollectActionIDs(sender, selects, act);
    });
    if (frame.VerifyEnabled())
        InstallVerifyRules(frame, host);
}

// Columns are restored before the query, and a frame shown earlier stays in front until
// RefreshList returns. The tool bar is bound last, to the frame that is then current.
void TRIviruForm::ShowFrame(TBaseListFrame& frame) {
    RestoreColumnLayout(frame);
    frame.RefreshList();
    frameStack->setCurrentWidget(&frame);
    frame.SetZOrder(true);
    BindToolBar(frame);
}

// Runs at every showing, because each frame has actions of its own and the buttons must let go of
// those of the previous one.
void TRIviruForm::BindToolBar(TBaseListFrame& frame) {
    BindAction(BtnOpen, frame.acOpen);
    BindAction(btnAdd, frame.acAdd);
    BindAction(btnEdit, frame.acEdit);
    BindAction(btnDel, frame.acDel);
    BindAction(btnRefresh, frame.acRefresh);
    BindAction(btnFind, frame.acFind);
    BindAction(btnClose, frame.acClose);
    BindAction(btnVerify, frame.acVerify);
    BindAction(btnUndo, frame.acUndo);
    // A frame without an import leaves the button unbound and disabled.
    Action* import = frame.findChild<Action*>(QStringLiteral("acImport"));
    BindAction(btnImport, import);
    if (!import)
        btnImport->setEnabled(false);
}

void TRIviruForm::CollectActionIDs(QObject* Sender, QVariant& ASelects, const QString& act) const {
    // Cleared first, so that a call from a frame that is not in front returns a Null variant and
    // not the caller's old content.
    ASelects = QVariant();
    const TBaseListFrame* front = FrontFrame();
    if (!front || Sender != front)
        return;
    ASelects = CollectFrameActionIDs(*front, act, CurrentUserID(),
                                     [this](int book) { return cb_ztbh->GetBookGrant(book); });
}

// --- adjustment runs ----------------------------------------------------------------------

void TRIviruForm::BtnSgblClick() {
    // Takes the filter values as they stand at the click; the two handlers differ only in the
    // adjustment they pass.
    RunAdjustment(SgblAdjustment(), cb_ztbh->Value(), begindate->GetDate(), enddate->GetDate(),
                  windowTitle());
}

void TRIviruForm::BtnRgblClick() {
    RunAdjustment(RgblAdjustment(), cb_ztbh->Value(), begindate->GetDate(), enddate->GetDate(),
                  windowTitle());
}
