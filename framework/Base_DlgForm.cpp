/*
 * Builds and drives a fixed-size modal dialog whose inputs stand as direct children between a
 * header and a footer panel. The constructor creates both panels and puts an event filter on the
 * application; a derived class then adds its inputs and calls FormCreate, which reads the tab
 * order from their positions at that moment. A key press runs from eventFilter through PreviewKey
 * to FormKeyPress before the focused control sees it. The routines that load, compare, check and
 * lock inputs share the small helpers at the top, which decide what counts as an input, a
 * container or a button. placements remembers where declared inputs first stood, so RestoreField
 * can undo later moves.
 */
#include "framework/Base_DlgForm.h"

#include "framework/ControlKinds.h"
#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/DataSet.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TLabel.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int labelDrop = 4; // a label stands this far below its input's top
constexpr int buttonWidth = 73;
constexpr int buttonHeight = 25;
constexpr int buttonTop = 8;
constexpr int buttonMargin = 8;
constexpr int separatorMargin = 8;
const QString refusedInText = QStringLiteral("\"&'<>");

bool IsLine(const QWidget* widget) {
    // The shape decides, not the class: QLabel and the multi-line edits derive from QFrame as
    // well.
    const auto* frame = qobject_cast<const QFrame*>(widget);
    return frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

// Labels and lines are drawn on their parent; they take no input and no place in the tab order.
bool IsWindowed(const QWidget* widget) {
    return !qobject_cast<const QLabel*>(widget) && !IsLine(widget);
}

// Widgets that only hold other controls; the routines look inside them.
bool IsContainer(const QWidget* widget) {
    // Plain QWidget and QFrame are matched by exact class, since every input derives from QWidget
    // and a cast would take them all for containers. A subclass without Q_OBJECT reports its
    // base's meta object and so passes as a container too.
    const QMetaObject* meta = widget->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
           qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QStackedWidget*>(widget) ||
           qobject_cast<const QTabWidget*>(widget);
}

// PreviewKey casts what passes here to QAbstractButton, so a class added to this test must derive
// from it.
bool IsButton(const QWidget* widget) {
    return qobject_cast<const QPushButton*>(widget) || qobject_cast<const QToolButton*>(widget);
}

bool TakesEnter(const QWidget* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// A control counts as read-only by its read-only flag, or when disabled.
bool CountsAsReadOnly(const QWidget* control) {
    return IsReadOnly(control) || !control->isEnabled();
}

// Answers in child order, hidden controls included. A dialog parented here is a child as well; the
// isWindow test keeps it out of the tab order and the read-only walk.
QList<QWidget*> DirectControls(const QWidget* parent) {
    QList<QWidget*> controls;
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (IsWindowed(child) && !child->isWindow())
            controls.append(child);
    return controls;
}

// Keeps out the inner parts of a compound input: the line edit within a spin box has the spin box
// as parent, which is no container, so only the spin box itself joins the tab chain.
bool InsideContainers(const QWidget* widget, const QWidget* container) {
    for (const QWidget* up = widget->parentWidget(); up && up != container; up = up->parentWidget())
        if (!IsContainer(up))
            return false;
    return true;
}

// The widgets a direct control adds to the tab chain: itself, or for a container the inputs
// inside it in their present order.
QList<QWidget*> FocusBlock(QWidget* control) {
    if (!IsContainer(control))
        return control->focusPolicy() == Qt::NoFocus ? QList<QWidget*>{} : QList<QWidget*>{control};
    QList<QWidget*> block;
    // The focus chain is a ring through the whole window, so the walk starts after the container,
    // stops on coming back to it and picks out the descendants on the way.
    for (QWidget* w = control->nextInFocusChain(); w != control; w = w->nextInFocusChain())
        if (control->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && IsWindowed(w) &&
            InsideContainers(w, control))
            block.append(w);
    return block;
}

void ShowError(const QString& text) {
    qnMsgBox(text, QStringLiteral("错误"), MsgBox::IconError);
}
} // namespace

TBaseDialogForm::TBaseDialogForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    QFont dialogFont(QStringLiteral("宋体"));
    // A pixel size does not follow the screen's logical DPI as a point size would, so the text
    // keeps its proportion to the absolute positions used throughout.
    dialogFont.setPixelSize(12);
    setFont(dialogFont);
    CreateHead();
    CreateFoot();
    // Must come after CreateHead and CreateFoot, because ArrangeFrame uses their widgets without a
    // null test.
    SetDialogSize(480, 320);
    // Placed on the application, the filter also sees the keys of inputs added later, with no need
    // to install it on each one. In return it gets the events of every other window, which
    // eventFilter has to pass on.
    qApp->installEventFilter(this);
}

TBaseDialogForm::~TBaseDialogForm() {
    qApp->removeEventFilter(this);
}

void TBaseDialogForm::CreateHead() {
    PanelHead = new QWidget(this);
    PanelHead->setObjectName(QStringLiteral("PanelHead"));
    ImageTool = new QLabel(PanelHead);
    ImageTool->setObjectName(QStringLiteral("ImageTool"));
    ImageTool->setGeometry(10, 1, 32, 40);
    LabelTitle = new QLabel(PanelHead);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    QFont bold = LabelTitle->font();
    bold.setBold(true);
    LabelTitle->setFont(bold);
    LabelTitle->move(56, 8);
    LabelDesc = new QLabel(PanelHead);
    LabelDesc->setObjectName(QStringLiteral("LabelDesc"));
    LabelDesc->move(80, 28);
    Bevel1 = new QFrame(PanelHead);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
}

void TBaseDialogForm::CreateFoot() {
    PanelFoot = new QWidget(this);
    PanelFoot->setObjectName(QStringLiteral("PanelFoot"));
    Bevel2 = new QFrame(PanelFoot);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameShape(QFrame::HLine);
    Bevel2->setFrameShadow(QFrame::Sunken);
    const auto button = [this](const char* name, const QString& caption) {
        auto* created = new QPushButton(caption, PanelFoot);
        created->setObjectName(QLatin1String(name));
        created->resize(buttonWidth, buttonHeight);
        created->setAutoDefault(false); // Enter is the key filter's
        return created;
    };
    BBtnOK = button("BBtnOK", QStringLiteral("确定"));
    BBtnCancel = button("BBtnCancel", QStringLiteral("取消"));
    connect(BBtnOK, &QPushButton::clicked, this, &TBaseDialogForm::BBtnOKClick);
    connect(BBtnCancel, &QPushButton::clicked, this, &TBaseDialogForm::BBtnCancelClick);
}

void TBaseDialogForm::ArrangeFrame() {
    const int w = width();
    PanelHead->setGeometry(0, 0, w, HeadHeight);
    Bevel1->setGeometry(0, HeadHeight - 2, w, 2);
    for (QLabel* label : {LabelTitle, LabelDesc})
        label->resize(std::max(0, w - label->x() - buttonMargin), label->sizeHint().height());
    PanelFoot->setGeometry(0, height() - FootHeight, w, FootHeight);
    Bevel2->setGeometry(0, 0, w, 2);
    // Both buttons are placed from the right edge: at width 480 Cancel starts at 480 - 8 - 73 =
    // 399 and OK at 399 - 8 - 73 = 318.
    BBtnCancel->move(w - buttonMargin - buttonWidth, buttonTop);
    BBtnOK->move(BBtnCancel->x() - buttonMargin - buttonWidth, buttonTop);
    // The search covers direct children only, so Bevel1 and Bevel2, which belong to the panels,
    // keep their full width. A separator in the body follows the dialog's width but keeps its own
    // y.
    for (QFrame* separator : findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
        if (separator->frameShape() == QFrame::HLine)
            separator->setGeometry(separatorMargin, separator->y(), w - 2 * separatorMargin, 2);
}

void TBaseDialogForm::SetDialogSize(int width, int height) {
    setFixedSize(width, height);
    // A hidden widget gets its resize event only when it is shown, so the panels are arranged at
    // once for code that reads their geometry before that.
    ArrangeFrame();
}

void TBaseDialogForm::SetDialogHeight(int height) {
    setFixedHeight(height);
    ArrangeFrame();
}

void TBaseDialogForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ArrangeFrame();
}

void TBaseDialogForm::showEvent(QShowEvent* event) {
    CenterOnMainWindow();
    // The window system would start in whatever comes first in its own focus chain.
    if (!focusWidget())
        FocusFirstControl();
    QDialog::showEvent(event);
}

void TBaseDialogForm::CenterOnMainWindow() {
    QWidget* main = nullptr;
    if (HasHostServices() && Host().ActiveChildWindow())
        main = Host().ActiveChildWindow()->window();
    else if (parentWidget())
        main = parentWidget()->window();
    // The active window may be this dialog itself; centering on it would leave it where it is, so
    // the screen is used, as when there is no window at all. With an area of 1000 x 800 at the
    // origin, a 480 x 320 dialog moves to 499 - 239 = 260 and 399 - 159 = 240.
    const QRect area = main && main != this ? main->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
}

void TBaseDialogForm::FormCreate() {
    // An icon set before this call stays, together with the geometry from CreateHead. Otherwise
    // the picture is stretched to 40 x 32.
    if (ImageTool->pixmap().isNull()) {
        ImageTool->setGeometry(10, 3, 40, 32);
        ImageTool->setPixmap(QPixmap(QStringLiteral(":/MAP_TOOLS")));
        ImageTool->setScaledContents(true);
    }
    SortTabOrder();
}

int TBaseDialogForm::ShowModal() {
    // Without the leading :: the name would find this member, which takes no argument, and the
    // call would not compile.
    return ::ShowModal(this);
}

void TBaseDialogForm::BBtnOKClick() {
    done(mrOk);
}

void TBaseDialogForm::BBtnCancelClick() {
    done(mrCancel);
}

// QDialog calls this when its window is closed, and its own version would end with
// QDialog::Rejected; the override gives callers of ShowModal the same answer as the Cancel button.
void TBaseDialogForm::reject() {
    done(mrCancel);
}

QList<QWidget*> TBaseDialogForm::TabChain() const {
    QList<QWidget*> controls = DirectControls(this);
    // Rows are compared to the exact pixel: an input at y 61 comes after all those at y 60, even
    // if it stands further left, so inputs of one row need the same top. Controls at the same
    // position keep their child order. PanelFoot stands lowest, which puts its buttons last.
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QList<QWidget*> chain;
    for (QWidget* control : controls)
        chain += FocusBlock(control);
    return chain;
}

// The order is a snapshot of the present positions. PlaceField and MoveFieldTo do not renew it, so
// after moving inputs call this again if Tab is to follow.
void TBaseDialogForm::SortTabOrder() {
    if (DirectControls(this).size() < 2)
        return;
    // Taken in full before the first setTabOrder, since that call rewires the same focus chain
    // FocusBlock walks to list a container's inputs.
    const QList<QWidget*> chain = TabChain();
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TBaseDialogForm::FocusFirstControl() {
    // SetControlReadOnly takes the tab stop from a locked input, so the focus goes to the first
    // one still open; in a form locked throughout, the footer's buttons remain as candidates.
    for (QWidget* control : TabChain())
        if (TabStop(control) && CanFocus(control)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
}

bool TBaseDialogForm::eventFilter(QObject* watched, QEvent* event) {
    // Window objects that are no widgets receive key presses too, so the kind is tested before the
    // cast.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // A key travels up from the focused control; it is looked at once, where it starts.
        if (widget->window() == this && widget == focusWidget())
            return PreviewKey(widget, static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

// True swallows the key; false lets it go on to the focused control.
bool TBaseDialogForm::PreviewKey(QWidget* focused, QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape) {
        if (!BBtnCancel->isVisible() || !BBtnCancel->isEnabled())
            return false;
        BBtnCancel->click();
        return true;
    }
    if (enter && IsButton(focused)) {
        // Only a press of its own: a held Enter repeats, and a dialog opened while it is held
        // (a verify dialog starts on its 复核 button) would be confirmed unseen.
        if (!event->isAutoRepeat())
            static_cast<QAbstractButton*>(focused)->click();
        // Repeats are swallowed too; let through, they would reach FormKeyPress, which turns Enter
        // into a step to the next control.
        return true;
    }
    // Arrows, function keys and other keys without text have nothing to filter and go straight to
    // the control.
    if (!enter && event->text().isEmpty())
        return false;
    // Return and the keypad's Enter both become '\r', the one form FormKeyPress tests for. A typed
    // & arrives there as itself, comes back null in a text edit and is thereby swallowed.
    QChar key = enter ? QChar(u'\r') : event->text().front();
    FormKeyPress(key);
    return key.isNull();
}

void TBaseDialogForm::FormKeyPress(QChar& key) {
    const QWidget* focused = focusWidget();
    if (key == u'\r') {
        // In a multi-line edit the key is left as it is, so the edit receives Enter and breaks the
        // line.
        if (!focused || !TakesEnter(focused)) {
            key = QChar();
            focusNextChild();
        }
        return;
    }
    if (focused && KindOf(focused) == ControlKind::TextEdit && refusedInText.contains(key))
        key = QChar();
}

QLabel* TBaseDialogForm::LabelOf(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return nullptr;
    const QRect own = control->geometry();
    QLabel* found = nullptr;
    for (QObject* child : parent->children()) {
        auto* label = qobject_cast<QLabel*>(child);
        if (!label || label == control)
            continue;
        const QRect at = label->geometry();
        const bool leftOf = at.x() < own.x();
        // For a control at y 60 with height 20, a label at y 44 with height 16 still counts, as 44
        // + 16 reaches 60; one that starts at y 80 does not.
        const bool overlaps = at.y() + at.height() >= own.y() && at.y() < own.y() + own.height();
        if (leftOf && overlaps && (!found || at.x() > found->x()))
            found = label;
    }
    return found;
}

void TBaseDialogForm::SetControlReadOnly(QWidget* control, bool readOnly) {
    if (IsWindowed(control) && control->focusPolicy() != Qt::NoFocus)
        SetTabStop(control, !readOnly);
    SetReadOnly(control, readOnly);
    // Disabling is what stops a button: click() does nothing on a disabled one, so neither the
    // mouse nor Enter in PreviewKey can set it off.
    if (IsButton(control))
        control->setEnabled(!readOnly);
}

void TBaseDialogForm::SetAllReadOnly() {
    WalkReadOnly(this);
}

void TBaseDialogForm::WalkReadOnly(QWidget* parent) {
    // Hidden inputs are locked as well, so one that SetFieldVisible shows later is already
    // read-only.
    for (QWidget* control : DirectControls(parent)) {
        if (!qobject_cast<QGroupBox*>(control))
            SetControlReadOnly(control, true);
        // The footer's buttons stay usable.
        if (control != PanelHead && control != PanelFoot && IsContainer(control))
            WalkReadOnly(control);
    }
}

bool TBaseDialogForm::CheckRequired(const QList<QWidget*>& controls) {
    for (QWidget* control : controls) {
        // Fields leaves null for an unknown name, hence the null test. Read-only inputs are passed
        // over because the user could not fill them in.
        if (!control || !IsWindowed(control) || CountsAsReadOnly(control))
            continue;
        if (!IsControlEmpty(control) || !CanFocus(control))
            continue;
        control->setFocus();
        const QLabel* label = LabelOf(control);
        // The label's text names the input in the message, without its marker: "＊金额" is asked for
        // as 『金额』. An input with no label beside it is named by its tooltip.
        QString name = (label ? label->text() : control->toolTip()).trimmed();
        name.remove(u'＊');
        qnMsgBox(QStringLiteral("请输入『") + name + QStringLiteral("』"), QStringLiteral("提示"),
                 MsgBox::IconWarning);
        return false;
    }
    return true;
}

void TBaseDialogForm::ReportMissingField(const QString& name) {
    ShowError(QStringLiteral("未找到字段『") + name + QStringLiteral("』"));
}

void TBaseDialogForm::LoadControls(const DataSet& record, const QList<QWidget*>& controls,
                                   const QStringList& fields) {
    // The lists are paired by index; whatever the longer one has beyond the shorter is ignored.
    const qsizetype pairs = std::min(controls.size(), fields.size());
    for (qsizetype i = 0; i < pairs; ++i) {
        QWidget* control = controls[i];
        if (!control || !IsWindowed(control))
            continue;
        const std::optional<FieldValue> field = CurrentFieldValue(record, fields[i]);
        if (!field)
            ReportMissingField(fields[i]);
        // A missing field is reported and then written as an empty value, so the control does not
        // keep the content of a row loaded earlier.
        const FieldValue value = field.value_or(FieldValue{});
        if (!WriteControlValue(control, value))
            ShowError(QStringLiteral("字段『") + fields[i] + QStringLiteral("』的值『") +
                      value.text + QStringLiteral("』不是日期"));
        // Connected after the value is written, so the first load does not run the slot.
        // UniqueConnection keeps a second load from doubling it; it works only with a member
        // function, not a lambda, which is why DatePickerChanged asks sender() for its picker.
        if (auto* picker = qobject_cast<TDateTimePicker*>(control))
            connect(picker, &TDateTimePicker::Change, this, &TBaseDialogForm::DatePickerChanged,
                    Qt::UniqueConnection);
    }
}

void TBaseDialogForm::MarkDifferences(const DataSet& record, const QList<QWidget*>& controls,
                                      const QStringList& fields) {
    const QColor red = ColorOf(clRed);
    const qsizetype pairs = std::min(controls.size(), fields.size());
    for (qsizetype i = 0; i < pairs; ++i) {
        QWidget* control = controls[i];
        if (!control || !IsWindowed(control))
            continue;
        const std::optional<FieldValue> field = CurrentFieldValue(record, fields[i]);
        if (!field)
            ReportMissingField(fields[i]);
        // A missing field compares as an empty value, so after the message the control is marked
        // unless it is empty too. Marks are only set here: a control found equal keeps whatever
        // color it has.
        if (ControlHoldsValue(control, field.value_or(FieldValue{})))
            continue;
        SetFontColor(control, red);
        if (QLabel* label = LabelOf(control))
            SetFontColor(label, red);
    }
}

void TBaseDialogForm::DatePickerChange(TDateTimePicker* picker) {
    picker->SetFormat(picker->Checked() ? QString() : TDateTimePicker::EmptyFormat);
}

void TBaseDialogForm::DatePickerChanged() {
    // sender() is null outside a signal, so a direct call does nothing; use DatePickerChange for
    // that.
    if (auto* picker = qobject_cast<TDateTimePicker*>(sender()))
        DatePickerChange(picker);
}

QWidget* TBaseDialogForm::AddField(const FieldSpec& spec) {
    Placement placement{nullptr, nullptr, spec.labelLeft, spec.left, spec.top};
    if (!spec.labelName.isEmpty()) {
        placement.label = new TLabel(spec.labelText, this);
        placement.label->setObjectName(spec.labelName);
        placement.label->move(spec.labelLeft, spec.top + labelDrop);
        // Gives the label the size of its text. LabelOf compares label heights, and a new label's
        // default size could overlap a neighboring row.
        placement.label->adjustSize();
    }
    // The factory receives the dialog as parent, so Qt frees the input with the dialog, and the
    // input becomes a direct child, as TabChain and LabelOf expect.
    QWidget* control = spec.create(this);
    control->setObjectName(spec.name);
    control->setGeometry(spec.left, spec.top, spec.width, spec.height);
    placement.control = control;
    placements.insert(control, placement);
    return control;
}

void TBaseDialogForm::AddFields(const QList<FieldSpec>& specs) {
    for (const FieldSpec& field : specs)
        AddField(field);
}

QFrame* TBaseDialogForm::AddSeparator(const QString& name, int top) {
    auto* line = new QFrame(this);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(separatorMargin, top, width() - 2 * separatorMargin, 2);
    return line;
}

QList<QWidget*> TBaseDialogForm::Fields(const QStringList& names) const {
    QList<QWidget*> controls;
    controls.reserve(names.size());
    // An unknown name adds a null instead of being left out; otherwise the controls after it would
    // pair with the wrong fields in LoadControls and MarkDifferences.
    for (const QString& name : names)
        controls.append(findChild<QWidget*>(name));
    return controls;
}

const TBaseDialogForm::Placement* TBaseDialogForm::PlacementOf(const QWidget* control) const {
    // Entries are not removed when a control dies, but their QPointer turns null, and the
    // comparison below then rejects them.
    const auto found = placements.constFind(control);
    // A control destroyed since may have left its address to another one.
    return found != placements.cend() && found->control == control ? &*found : nullptr;
}

QLabel* TBaseDialogForm::FieldLabel(const QWidget* control) const {
    // The declared label comes first, because once inputs have moved, the search by position could
    // find the label of another one.
    const Placement* placement = PlacementOf(control);
    return placement && placement->label ? placement->label.data() : LabelOf(control);
}

void TBaseDialogForm::PlaceField(QWidget* control, int labelLeft, int left, int top) {
    // The label is looked up before the control moves, since LabelOf judges by the control's
    // present position.
    if (QLabel* label = FieldLabel(control))
        label->move(labelLeft, top + labelDrop);
    control->move(left, top);
}

void TBaseDialogForm::MoveFieldTo(QWidget* control, const QWidget* target) {
    QLabel* label = FieldLabel(control);
    if (label) {
        const QLabel* targetLabel = FieldLabel(target);
        // Without a label there, the label keeps its distance from the control.
        label->move(targetLabel ? targetLabel->pos()
                                : label->pos() + target->pos() - control->pos());
    }
    control->move(target->pos());
}

void TBaseDialogForm::RestoreField(QWidget* control) {
    const Placement* placement = PlacementOf(control);
    // A control not added through AddField has no recorded place; it is neither moved nor shown.
    if (!placement)
        return;
    // Only positions are recorded, so a size changed since AddField stays as it is.
    PlaceField(control, placement->labelLeft, placement->left, placement->top);
    SetFieldVisible(control, true);
}

void TBaseDialogForm::SetFieldVisible(QWidget* control, bool visible) {
    if (QLabel* label = FieldLabel(control))
        label->setVisible(visible);
    control->setVisible(visible);
}
