/*
 * Reads and changes the read-only flag, colours and tab behaviour of any widget through Qt's
 * properties, palette and focus policy, so the controls need no common base beyond QWidget.
 * SetReadOnly joins the flag to the background colour. SetTabStop stores the earlier focus policy
 * on the control itself, where a later call finds it again.
 */
#include "platform/toolkit/ControlProps.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {
const char* const ownFocusPolicy = "_ownFocusPolicy";

const char* ReadOnlyPropertyOf(const QWidget* control) {
    const QMetaObject* meta = control->metaObject();
    // "ReadOnly" is tried first and wins when a control has both. A property that cannot be
    // written does not count as a flag.
    for (const char* name : {"ReadOnly", "readOnly"}) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0 && meta->property(index).isWritable())
            return name;
    }
    return nullptr;
}

bool IsCheckLike(const QWidget* control) {
    return qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control);
}
} // namespace

QColor ColorOf(int tcolor) {
    // Red sits in the lowest byte: 16311512 is 0xF8E4D8, which gives red 0xD8 = 216, green 0xE4 =
    // 228 and blue 0xF8 = 248.
    return QColor(tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF);
}

int TColorOf(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

bool HasReadOnly(const QWidget* control) {
    return ReadOnlyPropertyOf(control) != nullptr;
}

bool IsReadOnly(const QWidget* control) {
    const char* name = ReadOnlyPropertyOf(control);
    return name && control->property(name).toBool();
}

void SetReadOnly(QWidget* control, bool readOnly) {
    if (const char* name = ReadOnlyPropertyOf(control))
        control->setProperty(name, readOnly);
    SetColor(control, ColorOf(readOnly ? clReadOnly : clWhite));
}

bool HasColor(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) ||
           qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QComboBox*>(control) || qobject_cast<const QTextEdit*>(control) ||
           qobject_cast<const QPlainTextEdit*>(control) ||
           qobject_cast<const QAbstractItemView*>(control) ||
           qobject_cast<const QCalendarWidget*>(control) || IsCheckLike(control);
}

void SetColor(QWidget* control, const QColor& color) {
    if (!HasColor(control))
        return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color); // a drop-down list paints its face with it
    // Check and radio boxes paint their background with the Window role, and only when auto-fill
    // is on.
    if (IsCheckLike(control)) {
        palette.setColor(QPalette::Window, color);
        control->setAutoFillBackground(true);
    }
    control->setPalette(palette);
}

QColor Color(const QWidget* control) {
    return control->palette().color(IsCheckLike(control) ? QPalette::Window : QPalette::Base);
}

void SetFontColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    // Which role paints the text depends on the kind of control, so the three are set together.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, color);
    control->setPalette(palette);
}

QColor FontColor(const QWidget* control) {
    return control->palette().color(control->foregroundRole());
}

bool TabStop(const QWidget* control) {
    return control->focusPolicy() & Qt::TabFocus;
}

void SetTabStop(QWidget* control, bool tabStop) {
    // Also protects the stored policy: a second removal would otherwise overwrite it with the
    // click-only one.
    if (tabStop == TabStop(control))
        return;
    if (!tabStop) {
        control->setProperty(ownFocusPolicy, static_cast<int>(control->focusPolicy()));
        control->setFocusPolicy(control->focusPolicy() == Qt::NoFocus ? Qt::NoFocus
                                                                      : Qt::ClickFocus);
        return;
    }
    const QVariant own = control->property(ownFocusPolicy);
    // Without a stored policy the tab stop was never taken away here, so the control gets both tab
    // and click focus.
    control->setFocusPolicy(own.isValid() ? static_cast<Qt::FocusPolicy>(own.toInt())
                                          : Qt::StrongFocus);
}

bool CanFocus(const QWidget* control) {
    if (control->focusPolicy() == Qt::NoFocus)
        return false;
    const QWidget* window = control->window();
    // isHidden reports a widget that was itself hidden, not one whose window is still closed, so
    // this works before a dialog is shown.
    for (const QWidget* w = control; w && w != window; w = w->parentWidget())
        if (w->isHidden() || !w->isEnabled())
            return false;
    return true;
}
