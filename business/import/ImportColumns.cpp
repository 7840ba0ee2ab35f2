/*
 * Pairs the columns of a file with dialog fields by comparing titles. MatchColumns first builds an
 * index from the titles TitlesOf collects for each control, then looks the file's titles up in it,
 * and last checks what ImportRequired demands. Both sides pass through HeaderKey, so a change
 * there moves them together. FieldTitle only shapes text for the user and takes no part in
 * matching.
 */
#include "business/import/ImportColumns.h"

namespace {
QString LayoutTitle(const QString& layout) {
    // The prefix is cut off: an entry "TITLE=abc" gives "abc". A layout without such an entry
    // gives an empty title, which MatchColumns passes over.
    const QString key = QStringLiteral("TITLE=");
    for (const QString& entry : SplitColumnLayout(layout))
        if (entry.startsWith(key))
            return entry.mid(key.size());
    return QString();
}

QStringList TitlesOf(const TATypeDecl& type, const TAControlDecl& control) {
    QStringList titles;
    if (!control.labelText.isEmpty())
        titles.append(HeaderKey(control.labelText));
    for (const TAItemPair& pair : type.dialog.pairs) {
        if (pair.control != control.name)
            continue;
        for (const TColumnDecl& column : type.list.columns)
            if (column.field.compare(pair.column, Qt::CaseInsensitive) == 0)
                titles.append(HeaderKey(LayoutTitle(column.layout)));
    }
    return titles;
}
} // namespace

QString HeaderKey(const QString& title) {
    // Compatibility normalisation comes first because it turns the full-width star into a plain
    // one, the only form removed below. "Ａ b＊" becomes "ab".
    QString key = title.normalized(QString::NormalizationForm_KC).toLower();
    key.removeIf([](QChar c) { return c.isSpace() || c == u'*'; });
    return key;
}

QString FieldTitle(const TAControlDecl& control) {
    QString title = control.labelText;
    // Nothing is normalised here, so the user sees the label's own characters; both forms of the
    // star must therefore be named.
    title.removeIf([](QChar c) { return c.isSpace() || c == u'*' || c == u'＊'; });
    return title;
}

QStringList ImportRequired(const TATypeDecl& type, bool listGivesBook) {
    QStringList required;
    if (!listGivesBook)
        required.append(kBookControl);
    required.append(kFundControl);
    for (const QString& name : type.dialog.required)
        if (!required.contains(name))
            required.append(name);
    return required;
}

ImportColumns MatchColumns(const TATypeDecl& type, const QStringList& titles, bool listGivesBook) {
    ImportColumns columns;
    QHash<QString, QString> fieldOfKey;
    // When two controls share a title, the one declared first keeps it.
    for (const TAControlDecl& control : type.dialog.controls)
        for (const QString& key : TitlesOf(type, control))
            if (!key.isEmpty() && !fieldOfKey.contains(key))
                fieldOfKey.insert(key, control.name);
    for (int column = 0; column < titles.size(); ++column) {
        const QString field = fieldOfKey.value(HeaderKey(titles[column]));
        // An unknown title looks up as an empty field name. With titles A, B, A, all known,
        // columns 0 and 1 are taken and column 2 goes to unmatched.
        if (field.isEmpty() || columns.fieldColumn.contains(field))
            columns.unmatched.append(column);
        else
            columns.fieldColumn.insert(field, column);
    }
    for (const QString& name : ImportRequired(type, listGivesBook)) {
        if (columns.fieldColumn.contains(name))
            continue;
        for (const TAControlDecl& control : type.dialog.controls)
            if (control.name == name)
                columns.missing.append(FieldTitle(control));
    }
    return columns;
}
