/*
 * Builds a fixed-size find dialog whose positions scale with the font it is given. The constructor
 * creates the controls, applies the font, lays them out through TDialogUnits and then centres the
 * window, and each of these steps relies on the one before. Afterwards the owner fills the scope
 * list and the text, and the find button passes the dialog to the owner's callback, which reads
 * the choices back.
 */
#include "framework/qnFindDialog.h"

#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TqnComboBoxValue.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
const QString latinLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
constexpr int maxFindLength = 255;
constexpr int scopeDropDownCount = 24;

// Adding half the divisor rounds to nearest for values that are not negative: 50 units at base 7
// and divisor 4 give (350 + 2) / 4 = 88 for an exact 87.5.
int Rounded(int units, int base, int divisor) {
    return (units * base + divisor / 2) / divisor;
}
} // namespace

TDialogUnits::TDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(latinLetters);
    // Adding 26, half of the 52 letters, rounds the average: a width of 338 gives 364 / 52 = 7 for
    // an exact 6.5.
    averageWidth = (width + 26) / 52;
    height = metrics.height();
}

int TDialogUnits::X(int units) const {
    return Rounded(units, averageWidth, 4);
}

int TDialogUnits::Y(int units) const {
    return Rounded(units, height, 8);
}

TqnFindDialog::TqnFindDialog(QWidget* parent, const QFont& font)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      lblFind(new QLabel(QStringLiteral("查找内容"), this)), edtFind(new QLineEdit(this)),
      lblScope(new QLabel(QStringLiteral("查找范围"), this)), cbScope(new TqnComboBoxValue(this)),
      btnFind(new QPushButton(QStringLiteral("查找"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消"), this)) {
    setObjectName(QStringLiteral("qnFindDialog"));
    setWindowTitle(QStringLiteral("查找"));
    // Must come before LayOut, because the child controls inherit this font and their size hints
    // depend on it.
    setFont(font);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setMaxLength(maxFindLength);
    lblScope->setObjectName(QStringLiteral("lblScope"));
    cbScope->setObjectName(QStringLiteral("cbScope"));
    cbScope->SetDropDownCount(scopeDropDownCount);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    // Enter in the text field presses this button.
    btnFind->setDefault(true);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // An auto-default button becomes the default one when it gets the focus; switching that off
    // keeps Enter from cancelling by that route.
    btnCancel->setAutoDefault(false);
    connect(btnFind, &QPushButton::clicked, this, &TqnFindDialog::FindClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    LayOut(TDialogUnits(font));
    CentreOnScreen();
}

// Works from top to bottom, each row placed from the real bottom of the one above, since the
// heights of the edit and the list come from the style and not from dialog units.
void TqnFindDialog::LayOut(const TDialogUnits& units) {
    const int editHeight = edtFind->sizeHint().height();
    const int listHeight = cbScope->sizeHint().height();
    const int buttonHeight = units.Y(14);
    const int buttonWidth = units.X(50);

    lblFind->move(units.X(8), units.Y(12));
    edtFind->setGeometry(units.X(48), units.Y(12) - 4, units.X(124), editHeight);
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below it.
    const int editBottom = edtFind->geometry().bottom() + 1;
    lblScope->move(units.X(8), editBottom + 16);
    cbScope->setGeometry(units.X(48), editBottom + 12, units.X(124), listHeight);
    const int buttonTop = cbScope->geometry().bottom() + 1 + 15;
    btnFind->setGeometry(units.X(63), buttonTop, buttonWidth, buttonHeight);
    btnCancel->setGeometry(units.X(117), buttonTop, buttonWidth, buttonHeight);
    setFixedSize(units.X(180), btnCancel->geometry().bottom() + 1 + 13);
}

// Uses the size fixed by LayOut, so it has to run after it. Without a parent the primary screen is
// taken, and with no screen at all the dialog is not moved.
void TqnFindDialog::CentreOnScreen() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

void TqnFindDialog::SetScopes(const QList<TFindScope>& scopes) {
    cbScope->clear();
    for (const TFindScope& scope : scopes)
        cbScope->AddItemValue(scope.title, scope.value);
}

QString TqnFindDialog::ScopeValue() const {
    return cbScope->Value();
}

bool TqnFindDialog::SetScopeValue(const QString& value) {
    cbScope->SetValue(value);
    return cbScope->ItemIndex() >= 0;
}

QString TqnFindDialog::FindText() const {
    return edtFind->text();
}

void TqnFindDialog::SetFindText(const QString& text) {
    edtFind->setText(text);
}

void TqnFindDialog::FindClick() {
    if (onFind) {
        // Runs a copy, so a callback that calls SetOnFind on the dialog does not destroy the
        // function while it is executing.
        const TFindEvent handler = onFind;
        handler(*this);
    }
}
