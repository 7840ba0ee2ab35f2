/*
 * Checks searching a record list through its modal find dialog: which records match, where the
 * current record moves, which scopes are offered and what is remembered for the next opening. Most
 * tests install a ModalDriver first and then start the find action; the driver's callback operates
 * the dialog while it is open, and the results are compared afterwards. The layout tests build the
 * dialog by itself with a chosen font.
 */
#include "tests/framework/ListFrameFixture.h"

#include "framework/ListFrameFind.h"
#include "framework/qnFindDialog.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TqnComboBoxValue.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace listframe_test;

namespace {

// The names differ in letter case so that a case-blind search would stop at the wrong record, and
// the amounts have shown texts that differ from their plain numbers.
const QList<SourceRow> Rows = {{10, "Alpha", 1234567.5},
                               {20, "beta", 2},
                               {30, "ALPHA", 99.25},
                               {40, "alphabet", 1234.5},
                               {50, "gamma", 0}};

class FindInList : public ListFrameFixture {
protected:
    FindInList() {
        // Each refresh replaces the data set, and the display format belongs to the data set, so
        // it has to be set again every time.
        frame->SetOnRefresh([this](DataSetPtr& dataSet) {
            dataSet = ReadRows(source);
            SetFieldDisplayFormat(dataSet, "en_je", ",##0.00");
        });
        Load(Rows);
    }

    // Opens the dialog, chooses the scope (when given), types the text and presses 查找 a
    // number of times; answers the current id after each press.
    QList<int> Find(const QString& text, int presses = 1, const QString& scope = QString()) {
        QList<int> seen;
        // The driver must exist before the action runs, because Execute does not return until the
        // dialog is closed.
        ModalDriver driver([&](QDialog* shown) {
            auto* dialog = qobject_cast<TqnFindDialog*>(shown);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return mrCancel;
            // A null text means that the dialog keeps the scope it opened with; an empty text is
            // not null and would be tried as a scope.
            if (!scope.isNull()) {
                EXPECT_TRUE(dialog->SetScopeValue(scope)) << scope.toStdString();
            }
            dialog->edtFind->setText(text);
            for (int i = 0; i < presses; ++i) {
                dialog->btnFind->click();
                // Read while the dialog is still open, so each press adds the record it led to.
                seen.append(CurrentId());
            }
            dialog->btnCancel->click();
            return dialog->result();
        });
        EXPECT_TRUE(frame->acFind->Execute());
        EXPECT_EQ(driver.Calls(), 1);
        return seen;
    }
    // A single-column scope is identified by the column's number written as text; the whole grid
    // uses "All".
    QString Scope(const QString& field) const { return QString::number(ColumnOf(field)); }
};

struct FindCase {
    const char* name;
    int startId;
    QString text;
    int presses;
    QList<int> seen;
};

class FindNext : public FindInList, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindNext, MovesToTheNextMatchingRecord) {
    const FindCase& c = GetParam();
    GoTo(c.startId);
    EXPECT_EQ(Find(c.text, c.presses), c.seen);
}

// The search starts after the current record, wraps at the end and stops before reaching the start
// again. From 40, "a" finds gamma, then Alpha, then beta, and then passes over 30, since "ALPHA"
// has no small a, to reach alphabet. An amount matches by its shown text or by its plain number:
// "1,234,567.50" and "1234567.5" both find record 10, but "1234567.50" is part of neither.
INSTANTIATE_TEST_SUITE_P(
    Table, FindNext,
    ::testing::Values(FindCase{"WrapsAfterTheLastRecord", 40, "a", 4, {50, 10, 20, 40}},
                      FindCase{"CaseSensitive", 10, "alpha", 2, {40, 40}},
                      FindCase{"StartRecordIsNeverMatched", 10, "Alpha", 1, {10}},
                      FindCase{"NoMatchStaysPut", 30, "zzz", 1, {30}},
                      FindCase{"ShownNumberWithSeparators", 50, "1,234,567.50", 1, {10}},
                      FindCase{"PlainNumberWithoutTrailingZeros", 50, "1234567.5", 1, {10}},
                      FindCase{"TrailingZerosOnlyInTheShownText", 50, "1234567.50", 1, {50}},
                      FindCase{"PartOfANumber", 10, "234.5", 1, {40}},
                      FindCase{"TextIsTrimmed", 10, "  gamma ", 1, {50}},
                      FindCase{"BlankTextDoesNothing", 20, "   ", 1, {20}}),
    [](const auto& info) { return info.param.name; });

// From record 10, "5" is in no other name, in the id 50, and in the amount 99.25 of record 30.
// Searching everything stops at 30, which comes before 50.
TEST_F(FindInList, OneColumnScopeSearchesOnlyThatColumn) {
    const struct {
        QString scope;
        int found;
    } cases[] = {{Scope("vc_name"), 10}, {Scope("l_id"), 50}, {Scope("en_je"), 30}, {"All", 30}};
    for (const auto& c : cases) {
        // Each search may move the current record, so every case has to start from 10 again.
        GoTo(10);
        EXPECT_EQ(Find("5", 1, c.scope), (QList<int>{c.found})) << c.scope.toStdString();
    }
}

// The starting record is left out of the search, so with a single record there is nothing to
// visit, although its name matches.
TEST_F(FindInList, OneRecordFindsNothing) {
    Load({{10, "Alpha", 1}});
    EXPECT_EQ(Find("Alpha", 2), (QList<int>{10, 10}));
}

TEST_F(FindInList, DialogOpensWithTheLastScopeAndText) {
    // This search ends with a cancelled dialog, so the text and scope must be remembered
    // regardless of how it was closed.
    Find("gamma", 1, Scope("vc_name"));
    EXPECT_EQ(frame->LastFindText(), "gamma");
    EXPECT_EQ(frame->LastFindScope(), Scope("vc_name"));
    QString text;
    QString scope;
    ModalDriver driver([&](QDialog* shown) {
        auto* dialog = static_cast<TqnFindDialog*>(shown);
        text = dialog->FindText();
        scope = dialog->ScopeValue();
        return mrCancel;
    });
    frame->acFindExecute();
    EXPECT_EQ(text, "gamma");
    EXPECT_EQ(scope, Scope("vc_name"));
}

TEST_F(FindInList, ScopeNoLongerOfferedFallsBackToTheFirstAndEmptiesTheText) {
    Find("1", 1, Scope("en_je"));
    // Hiding the column takes the remembered scope out of the list. The text belonged to that
    // scope, so it is dropped as well instead of being applied to all columns.
    Grid()->FindColumn("en_je")->SetVisible(false);
    // Starts with a text the dialog would not give, so the empty result must have come from the
    // callback.
    QString text = "unset";
    QString scope;
    ModalDriver driver([&](QDialog* shown) {
        auto* dialog = static_cast<TqnFindDialog*>(shown);
        text = dialog->FindText();
        scope = dialog->ScopeValue();
        return mrCancel;
    });
    frame->acFindExecute();
    EXPECT_EQ(scope, "All");
    EXPECT_EQ(text, "");
}

TEST_F(FindInList, EnterFindsAndEscapeCloses) {
    GoTo(10);
    bool stillOpen = false;
    ModalDriver driver([&](QDialog* shown) {
        auto* dialog = static_cast<TqnFindDialog*>(shown);
        dialog->edtFind->setText("gamma");
        QApplication::setActiveWindow(dialog); // as a modal dialog is
        dialog->edtFind->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
        QApplication::sendEvent(dialog->edtFind, &enter);
        // Has to be read between the two keys, because Escape closes the dialog.
        stillOpen = dialog->isVisible();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {});
        QApplication::sendEvent(dialog->edtFind, &escape);
        return dialog->isVisible() ? mrNone : dialog->result();
    });
    frame->acFindExecute();
    EXPECT_EQ(CurrentId(), 50);
    EXPECT_TRUE(stillOpen) << "the dialog stays open after a find";
}

// Multiple selection and verification bring columns of their own into the grid, which hold nothing
// to search for. The expected list starts with the entry for all columns and then follows the
// grid, with column numbers as values, not places in this list.
TEST_F(FindInList, ScopesLeaveOutHiddenSelectionAndStatusColumns) {
    frame->SetMultiSelect(true);
    frame->SetVerifyEnabled(true);
    Grid()->FindColumn("vc_maker")->SetVisible(false);
    Grid()->FindColumn("vc_fhr")->SetVisible(false);
    const QList<TFindScope> scopes = FindScopes(*Grid());
    EXPECT_EQ(scopes, (QList<TFindScope>{{"<全部>", "All"},
                                         {"编号", Scope("l_id")},
                                         {"名称", Scope("vc_name")},
                                         {"金额", Scope("en_je")}}));
}

// With one column left, searching all columns would be the same search, so the extra entry is
// omitted.
TEST_F(FindInList, OneSearchableColumnHasNoAllEntry) {
    frame->SetMultiSelect(true);
    Grid()->FindColumn("l_id")->SetVisible(false);
    Grid()->FindColumn("en_je")->SetVisible(false);
    QStringList items;
    ModalDriver driver([&](QDialog* shown) {
        items = static_cast<TqnFindDialog*>(shown)->cbScope->Items();
        return mrCancel;
    });
    frame->acFindExecute();
    EXPECT_EQ(items, (QStringList{"名称"}));
}

// Uses the plain fixture, which has loaded nothing yet. The action is tried before any load and
// again with an empty list; the driver would count a dialog in either case.
TEST_F(ListFrameFixture, FindNeedsRecordsAndColumns) {
    ModalDriver driver([](QDialog*) { return mrCancel; });
    frame->acFindExecute();
    Load({});
    frame->acFindExecute();
    EXPECT_EQ(driver.Calls(), 0);
}

// --- layout -------------------------------------------------------------------------------

TEST(FindDialogLayout, UsesDialogUnitsOfTheGivenFont) {
    QFont font("宋体");
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // Dialog units derive from the font: the average width of the 52 Latin letters is the
    // horizontal base, and the font height is the vertical one.
    const double average =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
    // The average is rounded before it is multiplied. With an average of 6.4, 180 units give 180 *
    // 6 / 4 = 270 pixels, where the unrounded value would give 288.
    const auto x = [&](int units) { return qRound(units * qRound(average) / 4.0); };
    const auto y = [&](int units) { return qRound(units * metrics.height() / 8.0); };

    TqnFindDialog dialog(nullptr, font);
    EXPECT_EQ(dialog.windowTitle(), "查找");
    EXPECT_EQ(dialog.width(), x(180));
    EXPECT_EQ(dialog.lblFind->text(), "查找内容");
    EXPECT_EQ(dialog.lblFind->pos(), QPoint(x(8), y(12)));
    const QRect edit = dialog.edtFind->geometry();
    // The 4 is in plain pixels, as are the gaps of 12, 13, 15 and 16 below; they stay the same for
    // every font, while the dialog units grow with it.
    EXPECT_EQ(edit.topLeft(), QPoint(x(48), y(12) - 4));
    EXPECT_EQ(edit.width(), x(124));
    EXPECT_EQ(dialog.edtFind->maxLength(), 255);
    EXPECT_EQ(dialog.lblScope->text(), "查找范围");
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
    // it, from which the gap is counted.
    EXPECT_EQ(dialog.lblScope->pos(), QPoint(x(8), edit.bottom() + 1 + 16));
    const QRect scope = dialog.cbScope->geometry();
    EXPECT_EQ(scope.topLeft(), QPoint(x(48), edit.bottom() + 1 + 12));
    EXPECT_EQ(scope.width(), x(124));
    EXPECT_EQ(dialog.cbScope->maxVisibleItems(), 24);
    const QRect find = dialog.btnFind->geometry();
    const QRect cancel = dialog.btnCancel->geometry();
    EXPECT_EQ(find, QRect(x(63), scope.bottom() + 1 + 15, x(50), y(14)));
    EXPECT_EQ(cancel, QRect(x(117), find.top(), x(50), y(14)));
    EXPECT_EQ(dialog.height(), cancel.bottom() + 1 + 13);
    EXPECT_TRUE(dialog.btnFind->isDefault());
    EXPECT_EQ(dialog.btnFind->text(), "查找");
    EXPECT_EQ(dialog.btnCancel->text(), "取消");
}

TEST(FindDialogLayout, LargerFontGivesALargerDialog) {
    QFont small;
    small.setPixelSize(12);
    QFont large;
    large.setPixelSize(24);
    TqnFindDialog a(nullptr, small);
    TqnFindDialog b(nullptr, large);
    // Compares sizes without fixed numbers, because the exact metrics depend on the fonts
    // installed.
    EXPECT_GT(b.width(), a.width());
    EXPECT_GT(b.btnFind->height(), a.btnFind->height());
}

} // namespace
