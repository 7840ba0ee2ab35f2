#include "tests/framework/DlgFormFixture.h"

#include "platform/toolkit/ControlProps.h"

#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {
// The widgets Tab reaches from the first one, in order, until it comes round again.
QStringList TabSequence(QWidget* first) {
    QStringList names;
    // The focus chain is a ring, so the walk ends on returning to first. The do-while lets first
    // itself be listed before that comparison.
    QWidget* w = first;
    do {
        // isHidden() is asked instead of isVisible(), since the tab order tests never show their
        // dialog and its children would all count as invisible.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden())
            names.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

// Adds a plain edit without label text or label name, at a place given in dialog coordinates.
QWidget* MakeAt(TBaseDialogForm* dialog, const QString& name, QRect geometry) {
    return dialog->AddField({"", "", name, Make<TQnEdit>, 0, geometry.x(), geometry.y(),
                             geometry.width(), geometry.height()});
}
} // namespace

TEST_F(DlgFormTest, FrameHasHeaderAndFooterOfFixedHeightsAndAnchoredButtons) {
    EXPECT_EQ(dialog->PanelHead->geometry(), QRect(0, 0, 632, 48));
    // The footer keeps its 41 pixels and hangs on the bottom edge: its top is at 580 - 41 = 539
    // here and at 300 - 41 = 259 after the resize below.
    EXPECT_EQ(dialog->PanelFoot->geometry(), QRect(0, 580 - 41, 632, 41));
    EXPECT_EQ(dialog->BBtnOK->text(), "确定");
    EXPECT_EQ(dialog->BBtnCancel->text(), "取消");
    EXPECT_EQ(dialog->BBtnOK->size(), QSize(73, 25));
    EXPECT_EQ(dialog->BBtnCancel->size(), QSize(73, 25));
    EXPECT_LT(dialog->BBtnOK->geometry().right(), dialog->BBtnCancel->x());
    // QRect::right() is left + width - 1, so this is one more than the visible gap. The later
    // check uses the same formula, so the two stay comparable.
    const int rightGap = 632 - dialog->BBtnCancel->geometry().right();
    const int top = dialog->BBtnCancel->y();

    dialog->SetDialogSize(500, 300);
    EXPECT_EQ(dialog->PanelFoot->geometry(), QRect(0, 300 - 41, 500, 41));
    EXPECT_EQ(500 - dialog->BBtnCancel->geometry().right(), rightGap);
    // The button's position is relative to the footer, so its top stays the same although the
    // dialog loses 280 pixels of height.
    EXPECT_EQ(dialog->BBtnCancel->y(), top);
    // Changing the height alone must keep the width of 500 from the call before.
    dialog->SetDialogHeight(427);
    EXPECT_EQ(dialog->size(), QSize(500, 427));
    EXPECT_EQ(dialog->PanelFoot->y(), 427 - 41);
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()); // the border does not resize
}

TEST_F(DlgFormTest, ComponentsKeepTheirNamesAndTheDialogFont) {
    // The parts must be found by object name, not just through the members of the dialog.
    for (const char* name : {"PanelHead", "ImageTool", "Bevel1", "LabelTitle", "LabelDesc",
                             "PanelFoot", "Bevel2", "BBtnOK", "BBtnCancel"})
        EXPECT_NE(dialog->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(dialog->font().family(), "宋体");
    EXPECT_EQ(dialog->font().pixelSize(), 12);
    // A field added to the dialog must take over its font and not keep a default of its own.
    EXPECT_EQ(Get<TCurrencyEdit>("edtSGSL")->font().family(), "宋体");
    EXPECT_TRUE(dialog->LabelTitle->font().bold());
    EXPECT_FALSE(dialog->LabelDesc->font().bold());
    EXPECT_EQ(dialog->LabelTitle->pos(), QPoint(56, 8));
    EXPECT_EQ(dialog->LabelDesc->pos(), QPoint(80, 28));
}

TEST_F(DlgFormTest, FormCreateLoadsTheIconOnce) {
    EXPECT_EQ(dialog->ImageTool->geometry(), QRect(10, 3, 40, 32));
    ASSERT_FALSE(dialog->ImageTool->pixmap().isNull());
    EXPECT_EQ(dialog->ImageTool->pixmap().size(), QSize(40, 32));
    EXPECT_TRUE(dialog->ImageTool->hasScaledContents());

    // A picture already there is kept, and so is the place.
    QPixmap own(8, 8);
    own.fill(Qt::red);
    dialog->ImageTool->setPixmap(own);
    dialog->ImageTool->move(0, 0);
    dialog->FormCreate();
    EXPECT_EQ(dialog->ImageTool->pixmap().size(), QSize(8, 8));
    EXPECT_EQ(dialog->ImageTool->pos(), QPoint(0, 0));
}

TEST(DlgFormTabOrder, FollowsTopThenLeftWithPanelsKeepingTheirOwnOrder) {
    // Declared before the dialog and therefore destroyed after it, so the host outlives the
    // dialog.
    ScriptedHost host;
    TBaseDialogForm dialog;
    dialog.SetDialogSize(632, 400);
    // Created out of place order on purpose.
    MakeAt(&dialog, "c3", {408, 96, 200, 20});
    MakeAt(&dialog, "c4", {88, 144, 200, 20});
    MakeAt(&dialog, "c1", {408, 64, 200, 20});
    MakeAt(&dialog, "c2", {88, 96, 200, 20});
    MakeAt(&dialog, "c0", {88, 64, 200, 20});
    auto* panel = new QWidget(&dialog);
    panel->setObjectName("panel");
    panel->setGeometry(88, 200, 400, 40);
    // p2 is created first but stands to the right of p1, so the two orders disagree and the result
    // shows which one was used.
    for (const char* name : {"p2", "p1"}) { // inner order is creation order, not place
        auto* inner = new TQnEdit(panel);
        inner->setObjectName(name);
        inner->setGeometry(name == QString("p1") ? 0 : 200, 0, 100, 20);
    }
    // A label takes no focus by Tab, so it must not appear in the sequence although its place is
    // between the inputs.
    auto* label = new QLabel("标签", &dialog);
    label->setObjectName("lb");
    label->move(24, 66);
    dialog.FormCreate();

    EXPECT_EQ(TabSequence(dialog.findChild<QWidget*>("c0")),
              (QStringList{"c0", "c1", "c2", "c3", "c4", "p2", "p1", "BBtnOK", "BBtnCancel"}));
}

TEST(DlgFormTabOrder, ControlsThatMoveAreSortedAgain) {
    ScriptedHost host;
    TBaseDialogForm dialog;
    QWidget* a = MakeAt(&dialog, "a", {88, 64, 200, 20});
    QWidget* b = MakeAt(&dialog, "b", {88, 96, 200, 20});
    dialog.SortTabOrder();
    // Only the first two names are compared, because the footer buttons come after them.
    EXPECT_EQ(TabSequence(a).mid(0, 2), (QStringList{"a", "b"}));
    b->move(20, 64); // same top, further left
    // Sorting goes by the current positions, so a caller that moves controls must sort again; b at
    // 20,64 now comes before a at 88,64.
    dialog.SortTabOrder();
    EXPECT_EQ(TabSequence(b).mid(0, 2), (QStringList{"b", "a"}));
}

TEST_F(DlgFormTest, ShownDialogStartsInTheFirstInputAndEnterWalksTheTabOrder) {
    dialog->show();
    // Focus and key handling depend on an active window, which a test run does not otherwise
    // ensure.
    QApplication::setActiveWindow(dialog.get());
    ASSERT_NE(dialog->focusWidget(), nullptr);
    EXPECT_EQ(dialog->focusWidget()->objectName(), "cbZT");
    const QStringList expected{"cbJJDM", "dtpYWRQ", "dtpQRRQ", "edtSGSL", "edtSGJE"};
    for (const QString& next : expected) {
        // Each key goes to the control that has the focus at that moment, so one wrong step makes
        // the following expectations fail too.
        PressKey(dialog->focusWidget(), Qt::Key_Return, "\r");
        ASSERT_NE(dialog->focusWidget(), nullptr);
        EXPECT_EQ(dialog->focusWidget()->objectName(), next);
    }
    EXPECT_TRUE(dialog->isVisible()); // Enter never closes the dialog
    EXPECT_EQ(dialog->result(), mrNone);
}

TEST_F(DlgFormTest, EnterStaysInAMultiLineEditAndPressesAFocusedButton) {
    auto* memo = new QPlainTextEdit(dialog.get());
    memo->setObjectName("memo");
    memo->setGeometry(88, 420, 200, 60);
    // Called after the memo is added, so that the tab order takes it in.
    dialog->FormCreate();
    dialog->show();
    memo->setFocus();
    PressKey(memo, Qt::Key_Return, "\r");
    EXPECT_EQ(dialog->focusWidget(), memo);
    // The line break must arrive in the text, so the dialog may not use up Enter on its way to a
    // multi-line edit.
    EXPECT_EQ(memo->toPlainText(), "\n");

    // On a focused button Enter means a press and does not move on, so OK ends with mrOk.
    dialog->BBtnOK->setFocus();
    PressKey(dialog->BBtnOK, Qt::Key_Return, "\r");
    EXPECT_EQ(dialog->result(), mrOk);
}

// A held Enter repeats by itself; a dialog opened while it is held down (a verify dialog's
// first focus is its 复核 button) must not be confirmed unseen. Only a press of its own counts.
TEST_F(DlgFormTest, HeldEnterDoesNotPressAFocusedButton) {
    dialog->FormCreate();
    dialog->show();
    dialog->BBtnOK->setFocus();
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(dialog->BBtnOK, &held);
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), mrNone);
    EXPECT_EQ(dialog->focusWidget(), dialog->BBtnOK);

    PressKey(dialog->BBtnOK, Qt::Key_Return, "\r");
    EXPECT_EQ(dialog->result(), mrOk);
}

// One character typed into one control, and whether it may appear in the text.
struct TypedKey {
    const char* control;
    QString key;
    bool accepted;

    friend void PrintTo(const TypedKey& k, std::ostream* os) {
        *os << k.control << " " << k.key.toStdString();
    }
};

class DlgFormKeys : public DlgFormTest, public ::testing::WithParamInterface<TypedKey> {};

TEST_P(DlgFormKeys, TextEditsRefuseMarkupCharacters) {
    const TypedKey& typed = GetParam();
    // The memo is there for contrast: the refusal applies to the single-line edit, and the
    // multi-line one takes the same characters.
    auto* memo = new QPlainTextEdit(dialog.get());
    memo->setObjectName("memo");
    memo->setGeometry(88, 420, 200, 60);
    dialog->show();
    QWidget* control = dialog->findChild<QWidget*>(typed.control);
    control->setFocus();
    // The two editors have no common way to read their text, so the lambda asks for the class
    // first.
    const auto text = [&] {
        if (auto* memoControl = qobject_cast<QPlainTextEdit*>(control))
            return memoControl->toPlainText();
        return qobject_cast<QLineEdit*>(control)->text();
    };
    // The key code comes from the first UTF-16 unit, so a case has to hold a single character.
    PressKey(control, typed.key.front().unicode(), typed.key);
    // Comparing with the typed text alone relies on both editors being empty at the start.
    EXPECT_EQ(text(), typed.accepted ? typed.key : QString());
}

// The five refused characters are the two quotes, the ampersand and the angle brackets. The
// full-width semicolon passes, so input outside ASCII is not blocked as such.
INSTANTIATE_TEST_SUITE_P(
    Characters, DlgFormKeys,
    ::testing::Values(TypedKey{"edtqc", "\"", false}, TypedKey{"edtqc", "&", false},
                      TypedKey{"edtqc", "'", false}, TypedKey{"edtqc", "<", false},
                      TypedKey{"edtqc", ">", false}, TypedKey{"edtqc", "a", true},
                      TypedKey{"edtqc", "1", true}, TypedKey{"edtqc", "；", true},
                      TypedKey{"memo", "<", true}, TypedKey{"memo", "&", true}));

// The label's rectangle is the only thing that varies, so each case moves one edge across the
// limit of the rule.
struct LabelCase {
    const char* what;
    QRect label; // the control stands at 88,144 and is 200 x 20
    bool found;

    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.what; }
};

class DlgFormLabelOf : public ::testing::TestWithParam<LabelCase> {};

TEST_P(DlgFormLabelOf, OverlapRule) {
    QWidget parent;
    auto* control = new TQnEdit(&parent);
    control->setGeometry(88, 144, 200, 20);
    auto* label = new QLabel("标签", &parent);
    label->setGeometry(GetParam().label);
    EXPECT_EQ(TBaseDialogForm::LabelOf(control), GetParam().found ? label : nullptr)
        << GetParam().what;
}

// The control covers heights 144 to 164, and a label 14 high must reach into that span. At top 130
// its bottom is at 144 and it counts, at 129 it ends at 143 and does not; top 163 still counts,
// 164 no longer does. Its left edge must also be smaller than the control's: 80 is accepted even
// though it overlaps, 88 is not.
INSTANTIATE_TEST_SUITE_P(
    Edges, DlgFormLabelOf,
    ::testing::Values(LabelCase{"beside", {24, 148, 60, 14}, true},
                      LabelCase{"bottom at the control's top", {24, 130, 60, 14}, true},
                      LabelCase{"bottom above the control's top", {24, 129, 60, 14}, false},
                      LabelCase{"top just above the control's bottom", {24, 163, 60, 14}, true},
                      LabelCase{"top at the control's bottom", {24, 164, 60, 14}, false},
                      LabelCase{"same left edge", {88, 148, 60, 14}, false},
                      LabelCase{"right of the control", {300, 148, 60, 14}, false},
                      LabelCase{"overlapping the control", {80, 148, 60, 14}, true}));

TEST(DlgFormLabelOf, RightmostWinsAndTiesGoToTheFirstChild) {
    QWidget parent;
    auto* far = new QLabel("远", &parent);
    far->setGeometry(10, 148, 40, 14);
    auto* first = new QLabel("先", &parent);
    first->setGeometry(40, 148, 40, 14);
    auto* second = new QLabel("后", &parent);
    // Same left edge as first but two pixels lower: the height does not break the tie, the order
    // of creation does.
    second->setGeometry(40, 150, 40, 14);
    auto* control = new TQnEdit(&parent);
    control->setGeometry(88, 144, 200, 20);
    EXPECT_EQ(TBaseDialogForm::LabelOf(control), first);

    QWidget other;
    // Positions are relative to the parent, so equal numbers under another parent mean nothing,
    // and the result is null.
    auto* elsewhere = new TQnEdit(&other); // labels of another parent do not count
    elsewhere->setGeometry(88, 144, 200, 20);
    EXPECT_EQ(TBaseDialogForm::LabelOf(elsewhere), nullptr);
}

// Checks that the layout the specs declare also satisfies the position rule of LabelOf; a label
// placed too far from its control would be missing from the messages and marks.
TEST_F(DlgFormTest, DeclaredFieldsStandBesideTheirLabels) {
    for (const FieldSpec& spec : SampleDialog::Specs()) {
        QWidget* control = dialog->findChild<QWidget*>(spec.name);
        ASSERT_NE(control, nullptr) << spec.name.toStdString();
        EXPECT_EQ(control->geometry(), QRect(spec.left, spec.top, spec.width, spec.height));
        QLabel* label = LabelNamed(qPrintable(spec.labelName));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), spec.labelText);
        // Labels sit 4 pixels below the top of their control, an offset the moving tests count on.
        EXPECT_EQ(label->pos(), QPoint(spec.labelLeft, spec.top + 4));
        EXPECT_EQ(TBaseDialogForm::LabelOf(control), label) << spec.name.toStdString();
    }
    // An unknown name gives a null entry at its own place instead of being dropped, so the list
    // stays aligned with a parallel list of field names.
    EXPECT_EQ(dialog->Fields({"edtSGSL", "nope", "cbZT"}),
              (QList<QWidget*>{Get<QWidget>("edtSGSL"), nullptr, Get<QWidget>("cbZT")}));
}

TEST_F(DlgFormTest, FieldsMoveHideAndComeBackWithTheirLabels) {
    auto* period = Get<QWidget>("edtqc");
    auto* beneficiary = Get<QWidget>("cbbSYR");
    // The label is hidden with its control; left alone it would caption an empty place.
    dialog->SetFieldVisible(period, false);
    EXPECT_TRUE(period->isHidden());
    EXPECT_TRUE(LabelNamed("Label8")->isHidden());

    // beneficiary takes over the place of period, and its label goes to where period's label
    // stands, at 24,324.
    dialog->MoveFieldTo(beneficiary, period);
    EXPECT_EQ(beneficiary->pos(), QPoint(88, 320));
    EXPECT_EQ(LabelNamed("lbSyr")->pos(), QPoint(24, 324));

    // The arguments are the label's left, the control's left and the common top; the label ends 4
    // pixels lower, at 292.
    dialog->PlaceField(period, 344, 408, 288);
    EXPECT_EQ(period->pos(), QPoint(408, 288));
    EXPECT_EQ(LabelNamed("Label8")->pos(), QPoint(344, 292));

    // To a place without a label, the label keeps its distance.
    QWidget* bare = MakeAt(dialog.get(), "bare", {408, 400, 200, 20});
    // The label stood 64 pixels left of and 4 below the control, so at 408,400 it goes to 344,404.
    dialog->MoveFieldTo(period, bare);
    EXPECT_EQ(period->pos(), QPoint(408, 400));
    EXPECT_EQ(LabelNamed("Label8")->pos(), QPoint(344, 404));

    // Restoring returns to the declared place and not to the previous one, although period has
    // been moved twice, and it also undoes the hiding.
    dialog->RestoreField(period);
    dialog->RestoreField(beneficiary);
    EXPECT_FALSE(period->isHidden());
    EXPECT_FALSE(LabelNamed("Label8")->isHidden());
    EXPECT_EQ(period->pos(), QPoint(88, 320));
    EXPECT_EQ(LabelNamed("Label8")->pos(), QPoint(24, 324));
    EXPECT_EQ(beneficiary->pos(), QPoint(408, 256));
    EXPECT_EQ(LabelNamed("lbSyr")->pos(), QPoint(344, 260));
}

TEST_F(DlgFormTest, SeparatorSpansTheBody) {
    QFrame* line = dialog->AddSeparator("Bevel3", 128);
    EXPECT_EQ(line->objectName(), "Bevel3");
    EXPECT_EQ(line->y(), 128);
    // The line leaves 16 pixels of the width free and follows a resize, from 616 to 684, while its
    // height position stays.
    EXPECT_EQ(line->width(), 632 - 16);
    dialog->SetDialogSize(700, 580);
    EXPECT_EQ(line->width(), 700 - 16);
    EXPECT_EQ(line->y(), 128);
}

TEST_F(DlgFormTest, ReadOnlyControlLeavesTheTabOrderAndTurnsBlue) {
    auto* edit = Get<TQnEdit>("edtqc");
    // Three things change together, the read-only flag, the tab stop and the colour, and the call
    // with false must take back all of them.
    dialog->SetControlReadOnly(edit, true);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(TabStop(edit));
    EXPECT_EQ(TColorOf(Color(edit)), clReadOnly);
    dialog->SetControlReadOnly(edit, false);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(TabStop(edit));
    EXPECT_EQ(TColorOf(Color(edit)), clWhite);

    // A push button has no read-only state, so it is disabled instead.
    auto* button = new QPushButton("…", dialog.get());
    dialog->SetControlReadOnly(button, true);
    EXPECT_FALSE(button->isEnabled());
    dialog->SetControlReadOnly(button, false);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(DlgFormTest, SetAllReadOnlyReachesEveryBodyInputButLeavesTheFooterUsable) {
    // The group box checks that the call reaches nested inputs while the box itself stays enabled;
    // disabling it would disable its contents too.
    auto* group = new QGroupBox("分组", dialog.get());
    group->setObjectName("group");
    group->setGeometry(24, 420, 300, 60);
    auto* inGroup = new TQnEdit(group);
    inGroup->setObjectName("inGroup");
    // Stands in the footer, which SetAllReadOnly must leave out so that the user can still switch
    // views and close the dialog.
    auto* verify = new QWidget(dialog->PanelFoot);
    verify->setObjectName("VerifyPanel");
    auto* radio = new QRadioButton("查看修改数据", verify);
    // Taken before the call, so that the comparison below shows the colour was left alone.
    const QColor radioColor = Color(radio);
    dialog->SetAllReadOnly();

    for (const FieldSpec& spec : SampleDialog::Specs()) {
        QWidget* control = dialog->findChild<QWidget*>(spec.name);
        EXPECT_TRUE(IsReadOnly(control)) << spec.name.toStdString();
        EXPECT_FALSE(TabStop(control)) << spec.name.toStdString();
        EXPECT_EQ(TColorOf(Color(control)), clReadOnly) << spec.name.toStdString();
    }
    EXPECT_TRUE(inGroup->isReadOnly());
    EXPECT_TRUE(group->isEnabled());
    EXPECT_TRUE(dialog->BBtnOK->isEnabled());
    EXPECT_TRUE(dialog->BBtnCancel->isEnabled());
    EXPECT_TRUE(TabStop(dialog->BBtnOK));
    EXPECT_TRUE(TabStop(radio));
    EXPECT_EQ(Color(radio), radioColor);
    // Read-only inputs are not asked for, however empty.
    EXPECT_TRUE(dialog->CheckRequired(dialog->Fields({"edtSGSL", "edtSGJE", "edtqc"})));
    EXPECT_TRUE(host.messages.isEmpty());
}
