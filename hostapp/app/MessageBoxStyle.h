#pragma once

#include <QList>
#include <QMessageBox>

// How the system message-box flags look as a Qt message box: low four bits the buttons,
// next four the icon, next four the default button.
struct MessageBoxStyle {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons; // left to right
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The answer when the box is closed without a button (Escape, close button).
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
};

MessageBoxStyle MessageBoxStyleOf(int flags);
// The system's number of a pressed button: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore,
// 6 Yes, 7 No; 2 for no button.
int MessageBoxAnswer(QMessageBox::StandardButton pressed);
// The button's user text.
QString MessageBoxButtonText(QMessageBox::StandardButton button);

// Widens the box so that the window's title bar shows its whole title: a short text under a
// long title ("处理完成！" under an adjustment run's name) would leave the title cut.
void FitTitle(QMessageBox& box);
