/*
 * Turns a system message box's flag number into a Qt icon, buttons and default, and turns the
 * pressed Qt button back into the system's number. MessageBoxStyleOf cuts the flags into bit
 * groups and passes each to its own switch; MessageBoxAnswer works in the other direction once a
 * box has closed. Neither keeps any state, while FitTitle alters the layout of the box it is
 * given.
 */
#include "hostapp/app/MessageBoxStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include "platform/hostlib/HostServices.h"

namespace {

using Button = QMessageBox::StandardButton;

// An unlisted kind gets a lone OK, so the list is never empty; MessageBoxStyleOf relies on that
// when it calls first().
QList<Button> ButtonsOf(int kind) {
    switch (kind) {
    case 1:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case 2:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case 3:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case 4:
        return {QMessageBox::Yes, QMessageBox::No};
    case 5:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

// The bits arrive masked but not shifted, so they compare directly with the MsgBox constants.
QMessageBox::Icon IconOf(int bits) {
    switch (bits) {
    case MsgBox::IconError:
        return QMessageBox::Critical;
    case MsgBox::IconQuestion:
        return QMessageBox::Question;
    case MsgBox::IconWarning:
        return QMessageBox::Warning;
    case MsgBox::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

// With flags 0x124, kind 4 gives Yes and No, 0x20 goes to IconOf, and 0x100 >> 8 = 1 makes No the
// default.
MessageBoxStyle MessageBoxStyleOf(int flags) {
    MessageBoxStyle style;
    style.buttons = ButtonsOf(flags & 0x0F);
    style.icon = IconOf(flags & 0xF0);
    // 0 first, 256 second, 512 third; a default past the last button falls back to the first.
    const int defaultIndex = (flags & 0xF00) >> 8;
    style.defaultButton =
        defaultIndex < style.buttons.size() ? style.buttons[defaultIndex] : style.buttons.first();
    // Kinds 2 and 4 have neither Cancel nor a single button, so their escape button stays
    // NoButton, which MessageBoxAnswer reports as IdCancel.
    if (style.buttons.contains(QMessageBox::Cancel))
        style.escapeButton = QMessageBox::Cancel;
    else if (style.buttons.size() == 1)
        style.escapeButton = style.buttons.first();
    return style;
}

int MessageBoxAnswer(Button pressed) {
    switch (pressed) {
    case QMessageBox::Ok:
        return MsgBox::IdOK;
    case QMessageBox::Abort:
        return 3;
    case QMessageBox::Retry:
        return 4;
    case QMessageBox::Ignore:
        return 5;
    case QMessageBox::Yes:
        return 6;
    case QMessageBox::No:
        return 7;
    default:
        return MsgBox::IdCancel;
    }
}

QString MessageBoxButtonText(Button button) {
    switch (button) {
    case QMessageBox::Ok:
        return QStringLiteral("确定");
    case QMessageBox::Cancel:
        return QStringLiteral("取消");
    case QMessageBox::Abort:
        return QStringLiteral("中止");
    case QMessageBox::Retry:
        return QStringLiteral("重试");
    case QMessageBox::Ignore:
        return QStringLiteral("忽略");
    case QMessageBox::Yes:
        return QStringLiteral("是");
    case QMessageBox::No:
        return QStringLiteral("否");
    default:
        return QString();
    }
}

void FitTitle(QMessageBox& box) {
    // The title bar's icon and buttons, as window managers draw them at 96 ppi.
    constexpr int titleBarExtras = 140;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int wanted = metrics.horizontalAdvance(box.windowTitle()) + titleBarExtras;
    // rowCount() is the first index past the existing rows, so the spacer gets a row of its own,
    // with no height, across all columns. A title 300 pixels wide asks for 440. The grid owns the
    // spacer.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
