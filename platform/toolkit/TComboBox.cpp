/*
 * Implements a pick-only combo box that can hold a value its list lacks and can be locked against
 * the user. Changes of the index reach ChoiceChanged through one connection, while KeepItem
 * silences the signals during its rebuild and calls ChoiceChanged itself. The lock works by
 * stopping the popup, key, wheel and mouse handlers before the base class sees the event, so
 * setters called from code still work.
 */
#include "platform/toolkit/TComboBox.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
// Marks the items a kept value added, so that the next one replaces them.
constexpr int kExtraRole = Qt::UserRole + 1;
} // namespace

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { ChoiceChanged(); });
}

QStringList TComboBox::Items() const {
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void TComboBox::SetItemIndex(int index) {
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void TComboBox::SetText(const QString& text) {
    // findText gives -1 when nothing matches, which clears the choice.
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TComboBox::KeepText(const QString& text) {
    KeepItem(text, Qt::DisplayRole);
}

void TComboBox::KeepItem(const QString& key, int role) {
    const QString textBefore = currentText();
    const QVariant dataBefore = currentData();
    {
        // Removing and adding items can move the current index several times; blocked signals keep
        // those passing states from listeners.
        const QSignalBlocker quiet(this);
        int found = findData(key, role, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Runs backwards so that a removal does not shift items still to be visited. Removing one
        // before the match moves the match: with an extra item at 1 and the match at 3, found
        // becomes 2.
        for (int i = count() - 1; i >= 0; --i) {
            if (i == found || !itemData(i, kExtraRole).toBool())
                continue;
            removeItem(i);
            if (i < found)
                --found;
        }
        if (found < 0 && !key.isEmpty()) {
            addItem(key);
            found = count() - 1;
            setItemData(found, key, role);
            setItemData(found, true, kExtraRole);
        }
        setCurrentIndex(found);
    }
    // Compares text and data, not the index, since removing an extra item can renumber an
    // unchanged choice.
    if (currentText() != textBefore || currentData() != dataBefore)
        ChoiceChanged();
}

void TComboBox::showPopup() {
    if (!readOnly)
        QComboBox::showPopup();
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
    // Tab and the dialog's keys go on to the parent; nothing changes the choice.
    if (readOnly) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TComboBox::wheelEvent(QWheelEvent* event) {
    if (readOnly) {
        // Left unaccepted, the wheel can still scroll a parent.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TComboBox::mousePressEvent(QMouseEvent* event) {
    if (readOnly) {
        // The base handler is skipped, so the list stays shut, but a click still gives focus.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void TComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    PaintFace(painter, option);
}

void TComboBox::PaintFace(QStylePainter& painter, QStyleOptionComboBox& option) const {
    if (!readOnly) {
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return;
    }
    // A button face (Fusion's) pales the base colour to near white; an edit field keeps it.
    option.editable = true;
    // The field's rectangle must be asked for while the option is still editable, so that it
    // matches the frame just drawn.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field, palette().base());
    // Qt's common style leaves out the label text of an editable combo, so the flag goes back
    // before the label is drawn.
    option.editable = false;
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
