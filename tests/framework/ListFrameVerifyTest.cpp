/*
 * Exercises what switching verification on and off does to a list frame: extra grid columns, the
 * texts shown in them, red text for pending records, and the visibility of three commands. Each
 * test toggles SetVerifyEnabled or SetVerifyModes on the fixture's frame and reads the result back
 * from the grid, its model or the actions. Tests that need rows load them after enabling
 * verification, so the status and user columns already exist. The two parameterised suites vary
 * the order of switching and the set of modes.
 */
#include "tests/framework/ListFrameFixture.h"

#include <QCoreApplication>

using namespace listframe_test;

namespace {

using Verification = ListFrameFixture;

// Names are collected in column order, so comparing the list checks position as well as presence.
QStringList Fields(const DataGrid* grid) {
    QStringList fields;
    for (int c = 0; c < grid->ColumnCount(); ++c)
        fields.append(grid->Column(c)->FieldName());
    return fields;
}

struct OrderCase {
    const char* name;
    // Chooses only when SetMultiSelect is called relative to SetVerifyEnabled; the expected
    // columns must not depend on it. With both flags false, as in VerifyOnly,
    // SetMultiSelect(false) still runs afterwards and must leave the columns alone.
    bool multiFirst;
    bool multi;
    QStringList fields;
};

class VerifyColumns : public ListFrameFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(VerifyColumns, StatusColumnComesFirstOrAfterTheSelectColumn) {
    const OrderCase& c = GetParam();
    if (c.multiFirst)
        frame->SetMultiSelect(c.multi);
    frame->SetVerifyEnabled(true);
    if (!c.multiFirst)
        frame->SetMultiSelect(c.multi);
    EXPECT_EQ(Fields(Grid()), c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, VerifyColumns,
    ::testing::Values(
        OrderCase{"VerifyOnly",
                  false,
                  false,
                  {"L_XGBZ", "l_id", "vc_name", "en_je", "VC_MAKER", "VC_FHR"}},
        OrderCase{"MultiThenVerify",
                  true,
                  true,
                  {"_Select", "L_XGBZ", "l_id", "vc_name", "en_je", "VC_MAKER", "VC_FHR"}},
        OrderCase{"VerifyThenMulti",
                  false,
                  true,
                  {"_Select", "L_XGBZ", "l_id", "vc_name", "en_je", "VC_MAKER", "VC_FHR"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Verification, ColumnsHaveTheirTitlesWidthsAndStatusTexts) {
    frame->SetVerifyEnabled(true);
    const qreal ppi = frame->PixelsPerInch();
    // The column was listed as L_XGBZ above, so this lookup also relies on field names matching
    // without regard to case.
    const DataGridColumn* flag = Grid()->FindColumn("l_xgbz");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->Title(), "状态");
    // Widths scale from 96 pixels per inch and the cast drops the fraction: 30 becomes 45 at 144,
    // and 37 (from 37.5) at 120.
    EXPECT_EQ(flag->Width(), static_cast<int>(30 * ppi / 96));
    EXPECT_EQ(flag->Alignment(), Qt::Alignment(Qt::AlignLeft));
    EXPECT_EQ(Grid()->FindColumn("vc_maker")->Title(), "修改人");
    EXPECT_EQ(Grid()->FindColumn("vc_fhr")->Title(), "复核人");
    EXPECT_EQ(Grid()->FindColumn("vc_fhr")->Width(), static_cast<int>(60 * ppi / 96));

    // The last number in each row is the status. Only 1, 2 and 3 have a text; 0 and the
    // out-of-range 4 must both show as blank.
    Load({{1, "a", 0, 0}, {2, "b", 0, 1}, {3, "c", 0, 2}, {4, "d", 0, 3}, {5, "e", 0, 4}});
    QStringList shown;
    for (int position = 0; position < 5; ++position)
        shown.append(Grid()->DisplayText(flag->Index(), Data()->RowAt(position)));
    EXPECT_EQ(shown, (QStringList{"", "新增", "修改", "删除", ""}));
}

TEST_F(Verification, MakerAndVerifierShowUserNames) {
    host.installFolder = QCoreApplication::applicationDirPath(); // libqnCommon is built there
    host.dictionaries["用户列表"] = {{"1", "管理员"}, {"2", "复核员"}};
    frame->SetVerifyEnabled(true);
    // The fifth value is the maker's user code. Code 2 must come out as the second name in the
    // dictionary above, not as the raw code.
    Load({{1, "a", 0, 2, "2"}});
    EXPECT_EQ(Grid()->DisplayText(ColumnOf("VC_MAKER"), Data()->CurrentRow()), "复核员")
        << "libqnCommon not found in " << host.installFolder.toStdString();
}

TEST_F(Verification, PendingRecordsShowInRed) {
    frame->SetVerifyEnabled(true);
    Load({{1, "a", 0, 0}, {2, "b", 0, 2}});
    // Column and colour are looked up again on every call, because the column moves: vc_name is at
    // index 2 while the status column is present and at 1 once it is gone.
    const auto colour = [&](int position) {
        return Grid()
            ->model()
            ->data(Grid()->model()->index(position, ColumnOf("vc_name")), Qt::ForegroundRole)
            .value<QColor>();
    };
    EXPECT_EQ(colour(0), QColor(0, 0, 0));
    EXPECT_EQ(colour(1), QColor(255, 0, 0));
    frame->SetVerifyEnabled(false);
    EXPECT_EQ(colour(1), QColor(0, 0, 0));
}

struct ModesCase {
    const char* name;
    TBaseListFrame::TVerifyModes modes;
    bool undo;
    bool unVerify;
};

class VerifyCommands : public ListFrameFixture, public ::testing::WithParamInterface<ModesCase> {};

TEST_P(VerifyCommands, ShowWithVerificationAndTheirModes) {
    const ModesCase& c = GetParam();
    // Modes go in before enabling, since enabling with an empty set of modes has no effect.
    frame->SetVerifyModes(c.modes);
    frame->SetVerifyEnabled(true);
    EXPECT_TRUE(frame->acVerify->Visible());
    EXPECT_EQ(frame->acUndo->Visible(), c.undo);
    EXPECT_EQ(frame->acUnVerify->Visible(), c.unVerify);
    // Reads the state by name through Qt's property system; an unknown name would give an invalid
    // value and so false.
    EXPECT_EQ(frame->property("VerifyEnabled").toBool(), true);
    frame->SetVerifyEnabled(false);
    for (Action* action : {frame->acVerify, frame->acUndo, frame->acUnVerify})
        EXPECT_FALSE(action->Visible()) << action->objectName().toStdString();
    EXPECT_EQ(Fields(Grid()), (QStringList{"l_id", "vc_name", "en_je"}));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, VerifyCommands,
    ::testing::Values(ModesCase{"Undo", TBaseListFrame::vmUndo, true, false},
                      ModesCase{"UnVerify", TBaseListFrame::vmUnVerify, false, true},
                      ModesCase{"Both", TBaseListFrame::vmUndo | TBaseListFrame::vmUnVerify, true,
                                true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Verification, EmptyingTheModesSwitchesVerificationOff) {
    // The status column joins the frozen block at the left, so 2 becomes 3. The two user columns
    // go to the far end and do not count. Switching off must restore 2.
    Grid()->SetFrozenCols(2);
    frame->SetVerifyEnabled(true);
    EXPECT_EQ(Grid()->FrozenCols(), 3);
    frame->SetVerifyModes({});
    EXPECT_FALSE(frame->VerifyEnabled());
    EXPECT_FALSE(frame->acVerify->Visible());
    EXPECT_FALSE(frame->acUndo->Visible());
    EXPECT_EQ(Fields(Grid()), (QStringList{"l_id", "vc_name", "en_je"}));
    EXPECT_EQ(Grid()->FrozenCols(), 2);
}

TEST_F(Verification, CannotBeSwitchedOnWithoutModes) {
    frame->SetVerifyModes({});
    frame->SetVerifyEnabled(true);
    EXPECT_FALSE(frame->VerifyEnabled());
    EXPECT_FALSE(frame->acVerify->Visible());
    EXPECT_EQ(Grid()->ColumnCount(), 3);
}

TEST_F(Verification, ModesChangeTheCommandsWhileOn) {
    frame->SetVerifyEnabled(true);
    // The new modes must reach the commands at once, without verification being switched off and
    // on again.
    frame->SetVerifyModes(TBaseListFrame::vmUnVerify);
    EXPECT_FALSE(frame->acUndo->Visible());
    EXPECT_TRUE(frame->acUnVerify->Visible());
    EXPECT_TRUE(frame->VerifyEnabled());
}

TEST_F(Verification, WritingTheSameValueAddsNoSecondSetOfColumns) {
    Grid()->SetFrozenCols(1);
    frame->SetVerifyEnabled(true);
    // A repeated call must change nothing: three data columns plus three added make 6, not 9, and
    // the frozen count goes from 1 to 2, not 3.
    frame->SetVerifyEnabled(true);
    EXPECT_EQ(Grid()->ColumnCount(), 6);
    EXPECT_EQ(Grid()->FrozenCols(), 2);
}

} // namespace
