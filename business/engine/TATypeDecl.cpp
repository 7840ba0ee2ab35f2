/*
 * Fills the value structs a type's declaration tables are made of, and turns a declaration's code
 * into its business type; the structs are filled by position, so reordering their members in the
 * header would change what each argument means.
 */
#include "business/engine/TATypeDecl.h"

namespace TADecl {
TAListFormat FixedFormat(const QString& field, const QString& format) {
    return TAListFormat{field, format, false};
}

TAListFormat ShareFormat(const QString& field) {
    return TAListFormat{field, QString(), true};
}

TAValueSource Value(const QString& control) {
    return {TASource::Value, control};
}

TAValueSource Text(const QString& control) {
    return {TASource::Text, control};
}

TAValueSource DateText(const QString& control) {
    return {TASource::DateText, control};
}

TAValueSource AfterFirstSpace(const QString& control) {
    return {TASource::AfterFirstSpace, control};
}

TAValueSource ValueOrZero(const QString& control) {
    return {TASource::ValueOrZero, control};
}

TAValueSource Integer(const QString& control, const QString& whenHidden) {
    return {TASource::Integer, control, whenHidden};
}

TAValueSource DateOr(const QString& control, const QString& fallback) {
    return {TASource::DateOrFallback, control, fallback};
}

TAValueSource Fixed(const QString& text) {
    // The text goes third, into argument; in second place it would be taken for a control's name.
    return {TASource::Fixed, QString(), text};
}

TAValueSource VerifyFlag() {
    return {TASource::VerifyFlag};
}

QList<TARequestAttr> Zeros(const QStringList& names) {
    QList<TARequestAttr> attributes;
    // The order of the names is kept, and an empty list gives an empty table.
    for (const QString& name : names)
        attributes.append(TARequestAttr{name, Fixed(QStringLiteral("0"))});
    return attributes;
}

} // namespace TADecl

const BusinessType& TATypeDecl::Business() const {
    const BusinessType* business = FindBusinessType(code);
    // qFatal does not return, so the pointer is not null when it is dereferenced below.
    if (!business)
        qFatal("No business type %s", qPrintable(code));
    return *business;
}
