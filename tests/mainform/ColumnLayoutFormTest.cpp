#include "mainform/YwlbTree.h"
#include "platform/hostlib/IniFile.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/PopupMenu.h"
#include "platform/toolkit/WindowMessage.h"
#include "tests/mainform/MainFormFixture.h"

#include <QHeaderView>

#include <optional>

namespace {

// With verification on every test frame shows the state, maker and verifier columns.
class ColumnLayoutFormTest : public MainFormTest {
protected:
    ColumnLayoutFormTest() {
        AnswerVerifySwitch("1");
        host.Answer(TTestListFrame::ListService, 0, ListAnswer({{1, 1, 0, "1"}, {2, 1, 1, "1"}}));
    }

    static void Widen(TBaseListFrame* frame, const QString& field, int width) {
        frame->DBGridEh1->horizontalHeader()->resizeSection(
            frame->FindColumn(field, false)->Index(), width);
    }
    static int WidthOf(TBaseListFrame* frame, const QString& field) {
        return frame->FindColumn(field, false)->Width();
    }
    std::optional<QString> Stored(const QString& type, int user = 1) const {
        QString text;
        if (!ReadIniValue(host.iniFilename, QString("RIviruForm.ColumnLayout.%1").arg(user), type,
                          text))
            return std::nullopt;
        return text;
    }
};

TEST_F(ColumnLayoutFormTest, ATypeLeftInTheTreeIsSavedAndANewFormShowsItAgain) {
    OpenAndBuild();
    TTestListFrame* rg = Select("RG");
    ASSERT_NE(rg, nullptr);
    Widen(rg, "VC_MAKER", 99);
    EXPECT_FALSE(Stored("RG").has_value());
    Select("RGKDZ");
    EXPECT_EQ(Stored("RG"), "sort=;L_XGBZ:30:1;VC_MAKER:99:1;VC_FHR:60:1");
    EXPECT_FALSE(Stored("RGKDZ").has_value()) << "a type left as declared keeps no layout";

    form.reset();
    OpenAndBuild();
    EXPECT_EQ(WidthOf(Select("RG"), "VC_MAKER"), 99);
    EXPECT_EQ(WidthOf(Select("RGKDZ"), "VC_MAKER"), 60);
}

TEST_F(ColumnLayoutFormTest, ClosingTheFormSavesEveryTypesLayout) {
    OpenAndBuild();
    Widen(Select("RG"), "VC_FHR", 70);
    TTestListFrame* cash = Select("RGKDZ");
    Widen(cash, "L_XGBZ", 45);
    cash->DBGridEh1TitleBtnClick(cash->FindColumn("VC_MAKER", false)->Index());
    form.reset();
    EXPECT_EQ(Stored("RG"), "sort=;L_XGBZ:30:1;VC_MAKER:60:1;VC_FHR:70:1");
    EXPECT_EQ(Stored("RGKDZ"), "sort=VC_MAKER ASC;L_XGBZ:45:1;VC_MAKER:60:1;VC_FHR:60:1");
}

TEST_F(ColumnLayoutFormTest, AChangeOfUserShowsTheNewUsersLayout) {
    ASSERT_TRUE(WriteIniValue(host.iniFilename, "RIviruForm.ColumnLayout.2", "RG",
                              "sort=;L_XGBZ:30:1;VC_MAKER:80:1;VC_FHR:60:0"));
    OpenAndBuild();
    TTestListFrame* rg = Select("RG");
    Widen(rg, "VC_MAKER", 99);
    host.userId = 2;
    SendWindowMessage(form.get(), WM_TAOPERATION, TAOPERATION_FOLLOW_BOOK, 0);
    EXPECT_EQ(WidthOf(rg, "VC_MAKER"), 80);
    EXPECT_FALSE(rg->FindColumn("VC_FHR", false)->Visible());
    EXPECT_EQ(Stored("RG", 1), "sort=;L_XGBZ:30:1;VC_MAKER:99:1;VC_FHR:60:1");
}

TEST_F(ColumnLayoutFormTest, EveryListOffersTheShowSubmenuWithRestoreDefault) {
    OpenAndBuild();
    for (const char* code : {"RG", "RGKDZ", "TOP"}) {
        TTestListFrame* frame = Select(code);
        ASSERT_NE(frame, nullptr) << code;
        EXPECT_TRUE(frame->ColVisibility()) << code;
        emit frame->PopupMenu1->aboutToShow();
        EXPECT_NE(frame->PopupMenu1->FindPath("显示|恢复默认列布局", false), nullptr) << code;
        EXPECT_NE(frame->PopupMenu1->FindPath("显示|修改人", false), nullptr) << code;
    }
}

} // namespace
