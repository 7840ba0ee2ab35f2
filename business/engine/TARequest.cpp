/*
 * Turns a dialog's bound controls into the attributes of an add or edit request. BuildRequest
 * walks the declared attributes in order and gets each value from SourceValue, which reads the
 * control through the functions in its traits. The first integer that cannot be read ends the
 * build with a message.
 */
#include "business/engine/TARequest.h"

#include "framework/Base_DlgForm.h"
#include "platform/hostlib/HostServices.h"

#include <QLabel>

namespace {
// The host's date text of day 0: a host date picker without a date.
const QString kNoDate = QStringLiteral("18991230");

QString Sent(const TABoundControl& control) {
    return control.traits->sent(control.widget);
}

QString Text(const TABoundControl& control) {
    return control.traits->text(control.widget);
}

// A readable number is used even when the control is hidden; " 12 " reads as 12. Otherwise a
// hidden control gives whenHidden if that is not empty, as the user could not correct it. isHidden
// is true for a control hidden explicitly, not for one whose window is merely not shown yet.
std::optional<QString> IntegerOf(const TABoundControl& control, const QString& whenHidden) {
    bool ok = false;
    const qint64 number = Sent(control).trimmed().toLongLong(&ok);
    if (ok)
        return IntValue(number);
    if (control.widget->isHidden() && !whenHidden.isEmpty())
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

// "1 A B" gives "A B": later spaces stay.
QString TextAfterFirstSpace(const QString& text) {
    const qsizetype space = text.indexOf(u' ');
    return space < 0 ? text : text.mid(space + 1);
}

std::optional<QString> SourceValue(const TABoundAttr& attribute, bool verifyEnabled) {
    switch (attribute.source) {
    case TASource::Value:
    case TASource::DateText:
        return Sent(attribute.control);
    case TASource::Text:
        return Text(attribute.control);
    case TASource::AfterFirstSpace:
        return TextAfterFirstSpace(Text(attribute.control));
    case TASource::ValueOrZero: {
        const QString value = Sent(attribute.control);
        return value.isEmpty() ? QStringLiteral("0") : value;
    }
    case TASource::Integer:
        return IntegerOf(attribute.control, attribute.argument);
    // The fallback control is read when the first holds no date, and its value is sent as it is,
    // even if it is day 0 too.
    case TASource::DateOrFallback: {
        const QString date = Sent(attribute.control);
        return date != kNoDate ? date : Sent(attribute.fallback);
    }
    case TASource::Fixed:
        return attribute.argument;
    case TASource::VerifyFlag:
        return SwitchValue(verifyEnabled);
    }
    return QString();
}

std::optional<RequestAttributes>
BuildRequest(TBaseDialogForm& dialog, const QList<TABoundAttr>& attributes, bool verifyEnabled) {
    RequestAttributes built;
    built.reserve(attributes.size());
    for (const TABoundAttr& attribute : attributes) {
        const std::optional<QString> value = SourceValue(attribute, verifyEnabled);
        // Stopping at the first refusal gives the user one message and one focus change, even when
        // several fields are wrong.
        if (!value) {
            RefuseNotANumber(dialog, attribute.control.widget);
            return std::nullopt;
        }
        built.append(RequestAttribute{attribute.name, *value});
    }
    return built;
}
