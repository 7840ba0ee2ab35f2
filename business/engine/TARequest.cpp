#include "business/engine/TARequest.h"

#include "framework/Base_DlgForm.h"
#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/TqnCustomComboBox.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "platform/toolkit/ValueText.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// The host's date text of day 0: a host date picker without a date.
const QString kNoDate = QStringLiteral("18991230");

QString ValueOf(const QWidget* control) {
    if (const auto* list = qobject_cast<const TqnComboBoxValue*>(control))
        return list->Value();
    if (const auto* picker = qobject_cast<const TqnCustomComboBox*>(control))
        return picker->Value();
    if (const auto* edit = qobject_cast<const TCurrencyEdit*>(control))
        return NumberValue(edit->Value());
    return QString();
}

QString TextOf(const QWidget* control) {
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    return QString();
}

QString DateTextOf(const QWidget* control) {
    if (const auto* picker = qobject_cast<const TDateTimePicker*>(control))
        return DateValue(picker->Date());
    if (const auto* picker = qobject_cast<const TqnfDateTimePicker*>(control))
        return qnDateToStr(picker->GetDate());
    return QString();
}

// Value lists and pickers give their value, anything else its text.
QString IntegerTextOf(const QWidget* control) {
    if (qobject_cast<const TqnComboBoxValue*>(control) ||
        qobject_cast<const TqnCustomComboBox*>(control))
        return ValueOf(control);
    return TextOf(control);
}

std::optional<QString> IntegerOf(const QWidget* control, const QString& whenHidden) {
    bool ok = false;
    const qint64 number = IntegerTextOf(control).trimmed().toLongLong(&ok);
    if (ok)
        return IntValue(number);
    if (control && control->isHidden() && !whenHidden.isEmpty())
        return whenHidden;
    return std::nullopt;
}

void RefuseNotANumber(TBaseDialogForm& dialog, QWidget* control) {
    const QLabel* label = dialog.FieldLabel(control);
    QString name = label ? label->text() : control->objectName();
    name.remove(u'\n').remove(u'*').remove(u'＊');
    qnMsgBox(name.trimmed() + QStringLiteral("必须是数字"), QStringLiteral("提示"),
             MsgBox::IconWarning);
    control->setFocus();
}
} // namespace

QString TextAfterFirstSpace(const QString& text) {
    const qsizetype space = text.indexOf(u' ');
    return space < 0 ? text : text.mid(space + 1);
}

std::optional<QString> SourceValue(const TBaseDialogForm& dialog, const TAValueSource& source,
                                   bool verifyEnabled) {
    const QWidget* control =
        source.control.isEmpty() ? nullptr : dialog.findChild<QWidget*>(source.control);
    switch (source.source) {
    case TASource::Value:
        return ValueOf(control);
    case TASource::Text:
        return TextOf(control);
    case TASource::DateText:
        return DateTextOf(control);
    case TASource::AfterFirstSpace:
        return TextAfterFirstSpace(TextOf(control));
    case TASource::ValueOrZero: {
        const QString value = ValueOf(control);
        return value.isEmpty() ? QStringLiteral("0") : value;
    }
    case TASource::Integer:
        return IntegerOf(control, source.argument);
    case TASource::DateOrFallback: {
        const QString date = DateTextOf(control);
        if (date != kNoDate)
            return date;
        return DateTextOf(dialog.findChild<QWidget*>(source.argument));
    }
    case TASource::Fixed:
        return source.argument;
    case TASource::VerifyFlag:
        return SwitchValue(verifyEnabled);
    }
    return QString();
}

std::optional<RequestAttributes>
BuildRequest(TBaseDialogForm& dialog, const QList<TARequestAttr>& attributes, bool verifyEnabled) {
    RequestAttributes built;
    built.reserve(attributes.size());
    for (const TARequestAttr& attribute : attributes) {
        const std::optional<QString> value = SourceValue(dialog, attribute.value, verifyEnabled);
        if (!value) {
            RefuseNotANumber(dialog, dialog.findChild<QWidget*>(attribute.value.control));
            return std::nullopt;
        }
        built.append(RequestAttribute{attribute.name, *value});
    }
    return built;
}
