/*
 * Checks how a message box's flag number becomes Qt buttons, a default button, an icon and an
 * escape button, and how a Qt button becomes an answer number. The mapping tests call the
 * functions directly. The fixture tests open the host's box, where a ModalDriver that must exist
 * before the call plays the user. Its callback stores what it sees in locals captured by
 * reference, and the test reads them after MessageBox returns.
 */
#include "hostapp/app/MessageBoxStyle.h"
#include "tests/e2e/HostFixture.h"

#include "platform/toolkit/ModalRunner.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>

namespace {

using Button = QMessageBox::StandardButton;

// The flags add up from independent parts: the button set (0, 1, 3, 4), the icon (16 to 64) and
// the place of the default button (256 second, 512 third).
struct StyleCase {
    int flags;
    QList<Button> buttons;
    Button defaultButton;
    QMessageBox::Icon icon;
};

class MessageBoxFlags : public ::testing::TestWithParam<StyleCase> {};

TEST_P(MessageBoxFlags, MapToButtonsDefaultAndIcon) {
    const StyleCase& c = GetParam();
    const MessageBoxStyle style = MessageBoxStyleOf(c.flags);
    // The lists compare in order, so the right buttons in the wrong order fail too.
    EXPECT_EQ(style.buttons, c.buttons);
    EXPECT_EQ(style.defaultButton, c.defaultButton);
    EXPECT_EQ(style.icon, c.icon);
}

// The default is picked by position in the button list: 3 | 512 gives Yes, No, Cancel and takes
// the third, Cancel, while 4 | 32 | 256 gives Yes, No and takes the second, No.
INSTANTIATE_TEST_SUITE_P(
    SystemFlags, MessageBoxFlags,
    ::testing::Values(
        StyleCase{0, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::NoIcon},
        StyleCase{1, {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Ok, QMessageBox::NoIcon},
        StyleCase{16, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::Critical},
        StyleCase{32, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::Question},
        StyleCase{48, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::Warning},
        StyleCase{64, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::Information},
        // 289: OK/Cancel, question, Cancel as default.
        StyleCase{289,
                  {QMessageBox::Ok, QMessageBox::Cancel},
                  QMessageBox::Cancel,
                  QMessageBox::Question},
        StyleCase{
            1 | 48, {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Ok, QMessageBox::Warning},
        // A second button asked for where there is only one: the first stays default.
        StyleCase{256 | 64, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::Information},
        StyleCase{4 | 32 | 256,
                  {QMessageBox::Yes, QMessageBox::No},
                  QMessageBox::No,
                  QMessageBox::Question},
        StyleCase{3 | 512,
                  {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
                  QMessageBox::Cancel,
                  QMessageBox::NoIcon}));

TEST(MessageBoxAnswers, AreTheSystemsButtonNumbers) {
    // NoButton shares answer 2 with Cancel, so a box left without a choice counts as cancelled.
    const std::pair<Button, int> cases[] = {{QMessageBox::Ok, 1},     {QMessageBox::Cancel, 2},
                                            {QMessageBox::Abort, 3},  {QMessageBox::Retry, 4},
                                            {QMessageBox::Ignore, 5}, {QMessageBox::Yes, 6},
                                            {QMessageBox::No, 7},     {QMessageBox::NoButton, 2}};
    for (const auto& [button, answer] : cases)
        EXPECT_EQ(MessageBoxAnswer(button), answer) << int(button);
}

TEST(MessageBoxEscape, IsCancelWhenThereIsOneElseTheOnlyButton) {
    EXPECT_EQ(MessageBoxStyleOf(289).escapeButton, QMessageBox::Cancel);
    EXPECT_EQ(MessageBoxStyleOf(48).escapeButton, QMessageBox::Ok);
    // Yes and No without Cancel: neither is the only button, so Escape has none to stand for.
    EXPECT_EQ(MessageBoxStyleOf(4).escapeButton, QMessageBox::NoButton);
}

using HostMessageBox = HostFixture;

// The host's box goes through the modal runner, so a driver answers it like a user.
TEST_F(HostMessageBox, ShowsTheTextsAndAnswersThePressedButton) {
    // Cancel is the default under 289, so the Ok round proves that the answer follows the pressed
    // button and not the default.
    for (const auto& [press, answer] :
         {std::pair{QMessageBox::Ok, 1}, std::pair{QMessageBox::Cancel, 2}}) {
        QString text, title, defaultText;
        // The init capture turns the structured binding into an ordinary variable, as C++17 does
        // not let a lambda capture a binding itself.
        ModalDriver driver([&, press = press](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            text = box->text();
            title = box->windowTitle();
            defaultText = box->defaultButton()->text();
            box->button(press)->click();
            // Read after the click, which is what sets the result.
            return dialog->result();
        });
        EXPECT_EQ(host->MessageBox("确定要删除吗？", "删除", 289), answer);
        EXPECT_EQ(text, "确定要删除吗？");
        EXPECT_EQ(title, "删除");
        EXPECT_EQ(defaultText, "取消");
    }
}

TEST_F(HostMessageBox, ClosedWithoutAButtonAnswersCancel) {
    // Ends the dialog with a result code and no click, so no button is there to map.
    ModalDriver driver([](QDialog*) { return int(mrCancel); });
    EXPECT_EQ(host->MessageBox("确定要删除吗？", "删除", 289), MsgBox::IdCancel);
}

TEST_F(HostMessageBox, IsWideEnoughForItsWholeTitle) {
    for (const char* title : {"申购补录调整处理", "认购补录调整处理（全部账套）", "删除"}) {
        // Zeros make the test fail if the driver never runs, since 0 is not greater than 0 + 100.
        int width = 0, titleWidth = 0;
        ModalDriver driver([&](QDialog* dialog) {
            width = dialog->width();
            // Measures with the font Qt registers for MDI title bars, as the dialog's own font
            // could give another width.
            titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                             .horizontalAdvance(dialog->windowTitle());
            return int(mrOk);
        });
        host->MessageBox("处理完成！", QString::fromUtf8(title), 64);
        EXPECT_GT(width, titleWidth + 100) << title;
    }
}

} // namespace
