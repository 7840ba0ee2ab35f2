#include "framework/CommandImages.h"
#include "host/Dictionary.h"
#include "mainform/YwlbNode.h"
#include "mainform/YwlbTree.h"
#include "platform/hostlib/IniFile.h"
#include "platform/hostlib/TRepExportExcel.h"
#include "platform/hostlib/TRepPrintAction.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/ActionBinding.h"
#include "platform/toolkit/ActionList.h"
#include "platform/toolkit/ImageList.h"
#include "platform/toolkit/PopupMenu.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "platform/toolkit/ValueText.h"
#include "platform/toolkit/WindowMessage.h"
#include "tests/mainform/MainFormFixture.h"

#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace {

// The business date as list documents carry it.
QString Today() {
    return qnDateToStr(BusinessDate());
}

// Whether the tool bar shows the button (its bar item is visible).
bool Shown(QToolBar* bar, QWidget* button) {
    // A widget added to a QToolBar is shown or hidden through its QAction, so the item is asked.
    // The button itself would also report hidden as long as the form is not shown.
    for (QAction* item : bar->actions())
        if (bar->widgetForAction(item) == button)
            return item->isVisible();
    // A button missing from the bar counts as not shown.
    return false;
}

// The tool bar's items as component names, "|" for a separator.
QStringList BarItems(QToolBar* bar) {
    QStringList items;
    for (QAction* item : bar->actions())
        items.append(item->isSeparator() ? QString("|") : bar->widgetForAction(item)->objectName());
    return items;
}

// Documents are compared as text, so the order of the attributes matters as much as their values.
QString ListDocument(const QString& books, const QString& begin, const QString& end,
                     const QString& fhzt) {
    return QString(R"(<param ztbh="%1" begindate="%2" enddate="%3" fhzt="%4"/>)")
        .arg(books, begin, end, fhzt);
}

} // namespace

// --- layout ---------------------------------------------------------------------------------

TEST_F(MainFormTest, ToolBarButtonsInOrderWithCaptionsAndImagesBeforeBinding) {
    Open();
    EXPECT_EQ(BarItems(form->ToolBar1),
              QStringList({"BtnOpen", "|",          "btnAdd",    "btnEdit",
                           "btnDel",  "btnUndo",    "|",         "btnVerify",
                           "|",       "btnRefresh", "btnFind",   "btnSelectOption",
                           "|",       "btnExcel",   "btnImport", "btnPrint",
                           "|",       "btnClose",   "BtnSgbl",   "BtnRgbl"}));
    const auto* images = form->findChild<ImageList*>("ImageList");
    ASSERT_NE(images, nullptr);
    struct Expected {
        QToolButton* button;
        QString caption;
        int image;
    };
    for (const Expected& e : {Expected{form->BtnOpen, "查看", 19},
                              {form->btnAdd, "新建", 2},
                              {form->btnEdit, "编辑", 3},
                              {form->btnDel, "删除", 4},
                              {form->btnUndo, "撤销", 6},
                              {form->btnVerify, "复核", 13},
                              {form->btnRefresh, "刷新", 11},
                              {form->btnFind, "查找", 21},
                              {form->btnSelectOption, "单选", 26},
                              {form->btnExcel, "导出", 22},
                              {form->btnImport, "导入", 22},
                              {form->btnPrint, "打印", 0},
                              {form->btnClose, "关闭", 12},
                              {form->BtnSgbl, "申购补录调帐", 15},
                              {form->BtnRgbl, "认购补录调帐", 15}}) {
        EXPECT_EQ(e.button->text(), e.caption) << e.button->objectName().toStdString();
        EXPECT_EQ(e.button->icon().cacheKey(), images->Icon(e.image).cacheKey())
            << e.button->objectName().toStdString();
        EXPECT_EQ(e.button->size(), QSize(79, 35)) << e.button->objectName().toStdString();
    }
    EXPECT_FALSE(Shown(form->ToolBar1, form->BtnSgbl));
    EXPECT_TRUE(Shown(form->ToolBar1, form->BtnRgbl));
    EXPECT_EQ(form->ToolBar1->height(), 37);
    EXPECT_EQ(form->btnSelectOption->menu(), form->PopupMenu1);
}

TEST_F(MainFormTest, FilterBarAndNavigationPanelStandWhereTheyAreDesigned) {
    Open();
    EXPECT_EQ(form->size(), QSize(870, 500));
    EXPECT_EQ(form->font().family(), "宋体");
    EXPECT_EQ(form->font().pixelSize(), 12);
    EXPECT_EQ(form->cb_ztbh->geometry().x(), 71);
    EXPECT_EQ(form->cb_ztbh->width(), 201);
    EXPECT_EQ(form->cb_ztbh->BookType(), "用户帐套");
    EXPECT_FALSE(form->cb_ztbh->MultiSelect());
    EXPECT_TRUE(form->cb_ztbh->ShowAllSelect());
    EXPECT_EQ(form->begindate->geometry().x(), 343);
    EXPECT_EQ(form->enddate->geometry().x(), 464);
    EXPECT_EQ(form->begindate->width(), 100);
    EXPECT_EQ(form->enddate->width(), 100);
    EXPECT_EQ(form->begindate->Kind(), TqnfDateTimePicker::dtkDate);
    // Text and x position are joined, so a changed caption and a moved label fail in the same
    // comparison. The order is that of the child list.
    QStringList labels;
    for (const QLabel* label : form->cb_ztbh->parentWidget()->findChildren<QLabel*>())
        labels.append(QString("%1@%2").arg(label->text()).arg(label->x()));
    EXPECT_EQ(labels, QStringList({"选择账套@8", "选择日期@285", "～@448"}));

    QWidget* panel = form->GetNavigatorPanel();
    EXPECT_EQ(panel->width(), 169);
    EXPECT_EQ(panel->windowTitle(), "导航栏");
    const auto* heading = panel->findChild<QLabel*>("Label1");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), "【TA业务列表】");
    EXPECT_EQ(heading->pos(), QPoint(8, 16));
    EXPECT_EQ(heading->parentWidget()->height(), 35);
    EXPECT_EQ(form->tvYwlb->parentWidget(), panel);
}

TEST_F(MainFormTest, SelectionMenuHoldsTwoRadioItemsWithSingleTicked) {
    Open();
    EXPECT_EQ(form->PopupMenu1->Item("N_SingleSelect"), form->N_SingleSelect);
    EXPECT_EQ(form->N_SingleSelect->text(), "单选");
    EXPECT_EQ(form->N_MultiSelect->text(), "多选");
    EXPECT_EQ(form->N_MultiSelect->toolTip(), "多选模式，支持评量删除、撤销、复核");
    EXPECT_TRUE(form->N_SingleSelect->isChecked());
    EXPECT_FALSE(form->N_MultiSelect->isChecked());
    // Ticking one item has to untick the other, so that exactly one mode is marked.
    form->N_MultiSelect->trigger();
    EXPECT_FALSE(form->N_SingleSelect->isChecked());
}

TEST_F(MainFormTest, PrintAndExportActionsAreBoundToTheirButtons) {
    Open();
    ASSERT_NE(form->actReportPrint, nullptr);
    EXPECT_EQ(form->actReportPrint->objectName(), "actReportPrint");
    EXPECT_EQ(form->actReportPrint->Caption(), "打印");
    // The tool tip checked at the end is the single word before the bar; the longer text must not
    // appear there.
    EXPECT_EQ(form->actReportPrint->Hint(), "打印|打印预览");
    EXPECT_EQ(form->actReportPrint->ImageIndex(), CommandImage::Print);
    EXPECT_EQ(BoundAction(form->btnPrint), form->actReportPrint);
    ASSERT_NE(form->actExportExcel, nullptr);
    EXPECT_EQ(form->actExportExcel->objectName(), "actExportExcel");
    EXPECT_EQ(form->actExportExcel->Caption(), "导出");
    EXPECT_EQ(form->actExportExcel->Hint(), "导出|导出到Excel文件");
    EXPECT_EQ(form->actExportExcel->ImageIndex(), CommandImage::Export);
    EXPECT_TRUE(form->actExportExcel->ExportTitle());
    EXPECT_TRUE(form->actExportExcel->ExportFormat());
    EXPECT_EQ(BoundAction(form->btnExcel), form->actExportExcel);
    EXPECT_EQ(form->btnPrint->toolTip(), "打印");
}

// --- creation -------------------------------------------------------------------------------

TEST_F(MainFormTest, PeriodStartsOnTheBusinessDate) {
    // The step is a number of days and must be in the file before the form opens and sets its
    // period.
    ASSERT_TRUE(WriteIniValue(HostSettingsFile(), "SysInfo", "AccountDateStep", -3));
    Open();
    const double businessDate = BusinessDate();
    // The time of day is cut before the step is added: 45658.6 with a step of -3 gives 45655.
    EXPECT_EQ(businessDate, std::trunc(DatabaseDate()) - 3);
    EXPECT_EQ(form->begindate->GetDateTime(), businessDate);
    EXPECT_EQ(form->enddate->GetDateTime(), businessDate);
}

// A stored switch value and what the form makes of it: on or off, the number sent with queries,
// and whether the user is told of a bad value.
struct VerifySwitchCase {
    QString stored;
    bool verifyEnabled;
    // Kept apart from verifyEnabled, because a number can be sent while verification is off.
    QString fhzt;
    bool reported;
};

void PrintTo(const VerifySwitchCase& c, std::ostream* os) {
    *os << c.stored.toStdString();
}

class VerifySwitch : public MainFormTest, public ::testing::WithParamInterface<VerifySwitchCase> {};

TEST_P(VerifySwitch, SetsVerificationAndTheFhztOfEveryListQuery) {
    const VerifySwitchCase& c = GetParam();
    AnswerVerifySwitch(c.stored);
    OpenAndBuild();
    const auto params = host.CallsOf("Get_Account_SysParam");
    // One request serves the opening of the form and its first frame.
    ASSERT_EQ(params.size(), 1);
    EXPECT_EQ(params[0].params,
              R"(<Param FundID="0" Param="FHSZ_RIVIRUSFFH" Default="0" Desc=""/>)");
    EXPECT_EQ(form->VerifyEnabled(), c.verifyEnabled);
    EXPECT_EQ(form->property("VerifyEnabled").toBool(), c.verifyEnabled);
    // Creates a second frame, to show that the switch also reaches frames made later.
    Select("RGBL");
    for (const QString& code : {QString("RG"), QString("RGBL")}) {
        EXPECT_EQ(Frame(code)->VerifyEnabled(), c.verifyEnabled) << code.toStdString();
        // Each frame has queried once so far; the check also protects the index on the next line.
        ASSERT_EQ(Frame(code)->documents.size(), 1) << code.toStdString();
        EXPECT_EQ(Frame(code)->documents[0], ListDocument("1", Today(), Today(), c.fhzt));
    }
    if (c.reported) {
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages[0].flags, 16);
        EXPECT_EQ(host.messages[0].title, TRIviruForm::Caption);
        EXPECT_TRUE(host.messages[0].text.contains("FHSZ_RIVIRUSFFH"));
        EXPECT_TRUE(host.messages[0].text.contains(c.stored));
    } else {
        EXPECT_TRUE(host.messages.isEmpty());
    }
}

// The values 2 and -1 separate the two uses of the switch: verification stays off, yet the number
// is sent as it is. Texts that are not whole numbers, such as yes and 1.5, count as 0 and are
// reported.
INSTANTIATE_TEST_SUITE_P(MainForm, VerifySwitch,
                         ::testing::Values(VerifySwitchCase{"1", true, "1", false},
                                           VerifySwitchCase{"0", false, "0", false},
                                           VerifySwitchCase{"2", false, "2", false},
                                           VerifySwitchCase{"-1", false, "-1", false},
                                           VerifySwitchCase{"yes", false, "0", true},
                                           VerifySwitchCase{"1.5", false, "0", true},
                                           VerifySwitchCase{"", false, "0", true}));

TEST_F(MainFormTest, AFailedReadOfTheVerifySwitchCountsAsVerificationOn) {
    struct Failure {
        const char* name;
        int status;
        QString answer;
        QString error;
        QString message; // empty: the reader's own, not checked word for word
    } failures[] = {
        {"refused without text", -1, "", "", "读取复核开关失败，按启用复核处理"},
        {"refused with text", -2, "", "数据库连接中断", "数据库连接中断"},
        {"answer that does not read", 0, "<xml", "", ""},
    };
    for (const Failure& f : failures) {
        host.ClearRecords();
        host.Answer("Get_Account_SysParam", f.status, f.answer, f.error);
        OpenAndBuild();
        EXPECT_TRUE(form->VerifyEnabled()) << f.name;
        EXPECT_TRUE(form->property("VerifyEnabled").toBool()) << f.name;
        Select("RGBL");
        EXPECT_TRUE(Frame("RGBL")->VerifyEnabled()) << f.name;
        ASSERT_EQ(Frame("RGBL")->documents.size(), 1) << f.name;
        EXPECT_EQ(Frame("RGBL")->documents[0], ListDocument("1", Today(), Today(), "1")) << f.name;
        ASSERT_EQ(host.messages.size(), 1) << f.name;
        EXPECT_EQ(host.messages[0].title, "获取参数") << f.name;
        EXPECT_EQ(host.messages[0].flags, 48) << f.name;
        if (f.message.isEmpty()) {
            EXPECT_FALSE(host.messages[0].text.isEmpty()) << f.name;
        } else {
            EXPECT_EQ(host.messages[0].text, f.message) << f.name;
        }
    }
}

TEST_F(MainFormTest, SelectOptionFalseOpensInMultipleSelection) {
    ASSERT_TRUE(WriteIniValue(host.iniFilename, host.formSection, "SelectOption", false));
    host.Answer(TTestListFrame::ListService, 0, ListAnswer({{7, 1, 0, "2"}}));
    OpenAndBuild();
    EXPECT_EQ(form->btnSelectOption->text(), "多选");
    EXPECT_TRUE(form->N_MultiSelect->isChecked());
    EXPECT_FALSE(form->N_SingleSelect->isChecked());
    Select("RGBL");
    for (const QString& code : {QString("RG"), QString("RGBL")}) {
        EXPECT_TRUE(Frame(code)->MultiSelect()) << code.toStdString();
        EXPECT_NE(Frame(code)->FindColumn("_Select", false), nullptr) << code.toStdString();
        EXPECT_EQ(Frame(code)->SelectList()->Items(), QVariantList{7}) << code.toStdString();
    }
}

TEST_F(MainFormTest, SelectOptionTrueOpensInSingleSelection) {
    ASSERT_TRUE(WriteIniValue(host.iniFilename, host.formSection, "SelectOption", true));
    OpenAndBuild();
    EXPECT_EQ(form->btnSelectOption->text(), "单选");
    EXPECT_FALSE(Frame("RG")->MultiSelect());
}

TEST_F(MainFormTest, SelectOptionIsWrittenBackWhenTheFormIsDestroyed) {
    Open();
    form->N_MultiSelect->trigger();
    // The option is written during destruction, so the form has to go before the file is read.
    form.reset();
    // Starts as the opposite of the expected value, so a read that leaves it unchanged fails the
    // test.
    bool single = true;
    ASSERT_TRUE(ReadIniValue(host.iniFilename, host.formSection, "SelectOption", single));
    EXPECT_FALSE(single);
    // A second form has to pick up what the first one wrote.
    Open();
    EXPECT_TRUE(form->N_MultiSelect->isChecked());
    form->N_SingleSelect->trigger();
    form.reset();
    ASSERT_TRUE(ReadIniValue(host.iniFilename, host.formSection, "SelectOption", single));
    EXPECT_TRUE(single);
}

namespace {
// A host that cannot name the form's settings section.
class NoModuleInfoHost : public ScriptedHost {
public:
    // Returns without filling the strings, so the form gets no section to read or write under.
    bool FormModuleInfo(QWidget*, QString&, QString&) override { return false; }
};
} // namespace

TEST(MainFormSettings, WithoutModuleInfoTheOptionIsNeitherReadNorWritten) {
    // Made by hand instead of through the fixture, which brings its own host. Declared before the
    // form, it also outlives it.
    NoModuleInfoHost host;
    ASSERT_TRUE(WriteIniValue(host.iniFilename, host.formSection, "SelectOption", false));
    auto form = std::make_unique<TRIviruForm>();
    // The file says false, yet the form starts in single selection, which is its default.
    EXPECT_TRUE(form->N_SingleSelect->isChecked());
    form->N_SingleSelect->trigger();
    form.reset();
    bool single = true;
    ASSERT_TRUE(ReadIniValue(host.iniFilename, host.formSection, "SelectOption", single));
    // A write would have stored true, the mode at the end, so the old false shows that none took
    // place.
    EXPECT_FALSE(single);
}

// --- list parameters ------------------------------------------------------------------------

TEST_F(MainFormTest, ListDocumentCarriesBooksDatesAndVerificationStateInOrder) {
    AnswerVerifySwitch("1");
    Open();
    form->begindate->SetDateTime(45658); // 2025-01-01
    form->enddate->SetDateTime(45657.6); // 2024-12-31, after the begin date: sent as it is
    form->cb_ztbh->SetValue("1,2");
    QString xml;
    ASSERT_TRUE(form->GetListParams(xml));
    // The .6 of the end date is dropped; rounding it up would have given 20250101.
    EXPECT_EQ(xml, ListDocument("1,2", "20250101", "20241231", "1"));
}

TEST_F(MainFormTest, ListDocumentStartsFromTheTextHandedIn) {
    Open();
    // The existing fhzt is replaced where it stands, lb is kept, and the attributes still missing
    // are added behind them.
    QString xml = R"(<param lb="3" fhzt="9"/>)";
    ASSERT_TRUE(form->GetListParams(xml));
    EXPECT_EQ(
        xml,
        QString(R"(<param lb="3" fhzt="0" ztbh="1" begindate="%1" enddate="%1"/>)").arg(Today()));
}

TEST_F(MainFormTest, NoListDocumentWithoutABook) {
    host.accountBook = "";
    Open();
    ASSERT_TRUE(form->cb_ztbh->Value().isEmpty());
    QString xml = "<param/>";
    EXPECT_FALSE(form->GetListParams(xml));
    // A refusal leaves the caller's text as it was.
    EXPECT_EQ(xml, "<param/>");
}

TEST_F(MainFormTest, WithoutABookTheFrameIsCreatedButNoQuerySentUntilABookIsChosen) {
    host.accountBook = "";
    host.Answer(TTestListFrame::ListService, 0, ListAnswer({{5, 2, 0, "1"}, {6, 2, 0, "1"}}));
    OpenAndBuild();
    TTestListFrame* frame = Frame("RG");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(host.CallsOf(TTestListFrame::ListService).isEmpty());
    // Without a query there is no data set, so code that uses a new frame must allow for null
    // here.
    EXPECT_EQ(frame->dsData(), nullptr);
    // Choosing the first book sends the query held back so far and fills the existing frame.
    form->cb_ztbh->SetValue("2");
    const auto calls = host.CallsOf(TTestListFrame::ListService);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].params, ListDocument("2", Today(), Today(), "0"));
    ASSERT_NE(frame->dsData(), nullptr);
    EXPECT_EQ(frame->dsData()->RecordCount(), 2);
}

// --- frames ---------------------------------------------------------------------------------

TEST_F(MainFormTest, FramesAreCreatedOnceAndRequeriedWhenSelectedAgain) {
    OpenAndBuild();
    TTestListFrame* rg = Frame("RG");
    Select("RGBL");
    // Changed while RGBL is in front, so RG does not see the new date until it is selected again.
    form->begindate->SetDateTime(45000);
    Select("RG");
    // The same pointer: coming back to a type reuses its frame and whatever state it holds.
    EXPECT_EQ(Frame("RG"), rg);
    ASSERT_EQ(CreatedFrames().size(), 2);
    EXPECT_EQ(CreatedFrames()[0]->code, "RG");
    EXPECT_EQ(CreatedFrames()[1]->code, "RGBL");
    // One query at creation and one on return, the second with the new begin date: day 45000 is
    // 2023-03-15.
    ASSERT_EQ(rg->documents.size(), 2);
    EXPECT_EQ(rg->documents[1], ListDocument("1", "20230315", Today(), "0"));
}

TEST_F(MainFormTest, NewFrameGetsTheFormsSwitchesRulesAndBatchHandler) {
    AnswerVerifySwitch("1");
    // Set to the opposite of the defaults, like the verification switch above, so the values found
    // on the frame must have been passed on by the form.
    ASSERT_TRUE(WriteIniValue(host.iniFilename, host.formSection, "SelectOption", false));
    OpenAndBuild();
    TTestListFrame* frame = Frame("RG");
    EXPECT_TRUE(frame->objectName().isEmpty());
    EXPECT_TRUE(frame->SortEnabled());
    EXPECT_TRUE(frame->VerifyEnabled());
    EXPECT_TRUE(frame->MultiSelect());
    EXPECT_TRUE(static_cast<bool>(frame->MultiSelectAction()));
    for (Action* command :
         {frame->acOpen, frame->acAdd, frame->acEdit, frame->acDel, frame->acVerify, frame->acUndo})
        EXPECT_TRUE(command->HasOnUpdate()) << command->objectName().toStdString();
    // The form gives this command no rule, even with verification on.
    EXPECT_FALSE(frame->acUnVerify->HasOnUpdate());
    EXPECT_EQ(frame->VerifyModes(), TBaseListFrame::TVerifyModes(TBaseListFrame::vmUndo));
}

TEST_F(MainFormTest, WithoutVerificationTheFrameKeepsItsVerifyCommandsWithoutRules) {
    // No switch value is scripted here, and the form opens with verification off.
    OpenAndBuild();
    TTestListFrame* frame = Frame("RG");
    EXPECT_FALSE(frame->VerifyEnabled());
    EXPECT_FALSE(frame->acVerify->HasOnUpdate());
    EXPECT_FALSE(frame->acUndo->HasOnUpdate());
    // With no rule to update it later, the command has to be hidden and disabled from the start.
    EXPECT_FALSE(frame->acVerify->Visible());
    EXPECT_FALSE(frame->acVerify->Enabled());
}

TEST_F(MainFormTest, SelectedFrameFillsTheClientAreaInFrontWithTheToolBarBoundToIt) {
    OpenAndBuild();
    form->show();
    for (const QString& code : {QString("RG"), QString("RGKDZ"), QString("RG")}) {
        TTestListFrame* frame = Select(code);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible()) << code.toStdString();
        EXPECT_EQ(frame->parentWidget()->objectName(), "PanelClient");
        EXPECT_EQ(frame->size(), frame->parentWidget()->size());
        EXPECT_EQ(form->FrontFrame(), frame);
        EXPECT_EQ(BoundAction(form->BtnOpen), frame->acOpen);
        EXPECT_EQ(BoundAction(form->btnAdd), frame->acAdd);
        EXPECT_EQ(BoundAction(form->btnEdit), frame->acEdit);
        EXPECT_EQ(BoundAction(form->btnDel), frame->acDel);
        EXPECT_EQ(BoundAction(form->btnRefresh), frame->acRefresh);
        EXPECT_EQ(BoundAction(form->btnFind), frame->acFind);
        EXPECT_EQ(BoundAction(form->btnClose), frame->acClose);
        EXPECT_EQ(BoundAction(form->btnVerify), frame->acVerify);
        EXPECT_EQ(BoundAction(form->btnUndo), frame->acUndo);
        // These frames offer no import: the button stays unbound and disabled.
        EXPECT_EQ(BoundAction(form->btnImport), nullptr);
        EXPECT_FALSE(form->btnImport->isEnabled());
        EXPECT_EQ(form->actReportPrint->Source(), frame);
        EXPECT_EQ(form->actExportExcel->Source(), frame);
        EXPECT_EQ(form->actReportPrint->Title(), Node(code)->text(0));
        EXPECT_EQ(form->actExportExcel->Title(), Node(code)->text(0));
        EXPECT_EQ(ActionList::Order().first(), frame->ActionList1);
    }
    EXPECT_EQ(form->btnAdd->text(), "新建");
    EXPECT_FALSE(Shown(form->ToolBar1, form->BtnOpen)); // no view handler: 查看 hidden
}

TEST_F(MainFormTest, BookAndDateChangesRefreshOnlyTheFrameInFront) {
    OpenAndBuild();
    Select("RGBL");
    // Taken after both frames have loaded, so the counts below show the effect of the three
    // changes alone.
    const int rg = Frame("RG")->refreshes;
    const int rgbl = Frame("RGBL")->refreshes;
    // Each change must cost exactly one refresh of the frame in front and none of the frame
    // behind.
    form->cb_ztbh->SetValue("2");
    EXPECT_EQ(Frame("RGBL")->refreshes, rgbl + 1);
    form->begindate->SetDateTime(45000);
    EXPECT_EQ(Frame("RGBL")->refreshes, rgbl + 2);
    form->enddate->SetDateTime(45001);
    EXPECT_EQ(Frame("RGBL")->refreshes, rgbl + 3);
    EXPECT_EQ(Frame("RG")->refreshes, rg);
    // The last query carries all three changes together; 45000 and 45001 are 15 and 16 March 2023.
    EXPECT_EQ(Frame("RGBL")->documents.last(), ListDocument("2", "20230315", "20230316", "0"));
}

TEST_F(MainFormTest, FollowBookMessageSetsThePickerAndRefreshesTheFrameInFront) {
    OpenAndBuild();
    const int before = Frame("RG")->refreshes;
    host.accountBook = "2";
    // The form follows this message when its first parameter is 9999, and takes the account book
    // the host names at that moment.
    EXPECT_TRUE(SendWindowMessage(form.get(), 0x63A, 9999, 0));
    EXPECT_EQ(form->cb_ztbh->Value(), "2");
    EXPECT_EQ(Frame("RG")->refreshes, before + 1);
    // Moved back to 1, so that a wrong reaction to 9998 would show in the picker.
    host.accountBook = "1";
    SendWindowMessage(form.get(), 0x63A, 9998, 0);
    EXPECT_EQ(form->cb_ztbh->Value(), "2");
}

TEST_F(MainFormTest, FollowBookMessageListsTheBooksOfTheUserNowLoggedIn) {
    OpenAndBuild();
    // The picker has to read this list again before it takes account book 5.
    host.dictionaries["用户账套"] = {{"2", "二号"}, {"5", "五号"}};
    host.accountBook = "5";
    const int before = Frame("RG")->refreshes;
    SendWindowMessage(form.get(), 0x63A, 9999, 0);
    EXPECT_EQ(form->cb_ztbh->Books(), (QList<int>{2, 5}));
    EXPECT_EQ(form->cb_ztbh->Value(), "5");
    // Reloading the books and setting the value count as one refresh, not two.
    EXPECT_EQ(Frame("RG")->refreshes, before + 1);
    SendWindowMessage(form.get(), 0x63A, 9999, 0);
    EXPECT_EQ(Frame("RG")->refreshes, before + 1) << "an unchanged selection queries nothing";
}

// --- adjustment buttons and selection mode ----------------------------------------------------

struct ButtonCase {
    QString code;
    bool sgblShown;
    bool rgblShown;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.code.toStdString();
}

class AdjustmentButtons : public MainFormTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(AdjustmentButtons, FollowTheSelectedType) {
    OpenAndBuild();
    Select(GetParam().code);
    EXPECT_EQ(Shown(form->ToolBar1, form->BtnSgbl), GetParam().sgblShown);
    EXPECT_EQ(Shown(form->ToolBar1, form->BtnRgbl), GetParam().rgblShown);
    // Selecting a group node leaves the buttons as the last type set them.
    form->tvYwlb->setCurrentItem(Group(kTAGroup));
    EXPECT_EQ(Shown(form->ToolBar1, form->BtnSgbl), GetParam().sgblShown);
    EXPECT_EQ(Shown(form->ToolBar1, form->BtnRgbl), GetParam().rgblShown);
}

// SGBL and RGBL each show just the button of their own run. Other types hide both, including the
// Rgbl button that is visible when the form opens.
INSTANTIATE_TEST_SUITE_P(MainForm, AdjustmentButtons,
                         ::testing::Values(ButtonCase{"SGBL", true, false},
                                           ButtonCase{"RGBL", false, true},
                                           ButtonCase{"RG", false, false},
                                           ButtonCase{"TOP", false, false}));

TEST_F(MainFormTest, SelectOptionButtonAndMenuSwitchEveryFrame) {
    OpenAndBuild();
    Select("RGBL");
    struct Step {
        // Either the tool button or a menu action; the loop tells them apart with a cast.
        QObject* sender;
        bool multi;
    };
    // The button toggles the mode while the menu items set it, so N_MultiSelect given twice in a
    // row stays in multiple selection.
    for (const Step& step : {Step{form->btnSelectOption, true}, Step{form->btnSelectOption, false},
                             Step{form->N_MultiSelect, true}, Step{form->N_MultiSelect, true},
                             Step{form->N_SingleSelect, false}}) {
        if (auto* item = qobject_cast<QAction*>(step.sender))
            item->trigger();
        else
            form->btnSelectOption->click();
        EXPECT_EQ(form->N_MultiSelect->isChecked(), step.multi);
        EXPECT_EQ(form->N_SingleSelect->isChecked(), !step.multi);
        EXPECT_EQ(form->btnSelectOption->text(), step.multi ? "多选" : "单选");
        EXPECT_FALSE(form->btnSelectOption->isDown());
        // RG lies behind RGBL here, so the switch must also reach frames that are not in front.
        EXPECT_EQ(Frame("RG")->MultiSelect(), step.multi);
        EXPECT_EQ(Frame("RGBL")->MultiSelect(), step.multi);
    }
    // The RGKDZ frame is first created after this switch and has to start in the mode then in
    // force.
    form->N_MultiSelect->trigger();
    EXPECT_TRUE(Select("RGKDZ")->MultiSelect());
}
