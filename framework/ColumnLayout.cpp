/*
 * Turns short layout texts into calls on grid columns and gives those columns their code lists.
 * DeclareColumns drives the path: each declaration's column is found or appended, its layout text
 * is split into KEY=value entries, and ApplyEntry hands each value to a column setter. After that
 * the codes come from a dictionary or from comma-separated texts. Upper-casing happens once, in
 * SplitColumnLayout, and the key and value comparisons further down rely on it.
 */
#include "framework/ColumnLayout.h"

#include "host/Dictionary.h"
#include "platform/toolkit/DataGrid.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// Divisor that takes a layout width to the target resolution. It is also the fallback when there
// is no screen, so widths then stay unscaled.
constexpr qreal designPixelsPerInch = 96.0;

// Covers tabs, line breaks and other control characters as well as the space. Wider Unicode spaces
// are ordinary characters and do not end an entry.
bool IsBlank(QChar c) {
    return c.unicode() <= u' ';
}

// Only a to z: other letters of a title stay as written.
QString UpperLatin(const QString& text) {
    QString upper = text;
    for (QChar& c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return upper;
}

// From the opening quote at `at`; a doubled quote stands for one. Leaves `at` after the
// closing quote (or at the end when it is missing).
QString ReadQuoted(const QString& text, qsizetype& at) {
    QString entry;
    // Steps over the opening quote, so the caller must have `at` on one. The text "A""B" in its
    // quotes comes back as A"B.
    ++at;
    while (at < text.size()) {
        if (text[at] == u'"') {
            if (at + 1 < text.size() && text[at + 1] == u'"') {
                entry += u'"';
                at += 2;
                continue;
            }
            ++at;
            return entry;
        }
        entry += text[at++];
    }
    return entry;
}

// A quote met after the start is an ordinary character here, so quotes must enclose the whole
// entry: "title=A B" in quotes is one entry, while title="A B" breaks at the blank into two.
QString ReadPlain(const QString& text, qsizetype& at, QChar separator) {
    const qsizetype start = at;
    while (at < text.size() && !IsBlank(text[at]) && text[at] != separator)
        ++at;
    return text.mid(start, at - start);
}

void SkipBlanks(const QString& text, qsizetype& at) {
    while (at < text.size() && IsBlank(text[at]))
        ++at;
}

// Expects upper-case text. Numbers count as true unless zero, so 1 and -1 are true; a word such as
// YES gives nullopt, which SetSwitch turns into the current setting.
std::optional<bool> ReadBoolean(const QString& value) {
    if (value == u"TRUE")
        return true;
    if (value == u"FALSE")
        return false;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

void SetSwitch(const QString& value, bool current, void (DataGridColumn::*setter)(bool),
               DataGridColumn* column) {
    (column->*setter)(ReadBoolean(value).value_or(current));
}

// Looks for the word anywhere in the value, so a longer name containing LEFT also works. LEFT is
// tested first, and a value with none of the three words leaves the alignment alone.
void ApplyAlignment(DataGridColumn* column, const QString& value) {
    if (value.contains(u"LEFT"))
        column->SetAlignment(Qt::AlignLeft);
    else if (value.contains(u"RIGHT"))
        column->SetAlignment(Qt::AlignRight);
    else if (value.contains(u"CENTER"))
        column->SetAlignment(Qt::AlignHCenter);
}

// Checked before the conversion to int, because converting a double outside int's range is
// undefined behaviour.
constexpr double maxColumnWidth = 1'000'000;

void ApplyWidth(DataGridColumn* column, const QString& value, qreal pixelsPerInch) {
    bool ok = false;
    const int width = value.toInt(&ok);
    // A width of 120 at 144 pixels per inch becomes 180. The later cast drops fractions: 25 at 120
    // pixels per inch is 31.25 and becomes 31.
    const double scaled = width * pixelsPerInch / designPixelsPerInch;
    // An unreadable width, or one no screen could show, keeps the column as wide as it is.
    if (ok && std::abs(scaled) <= maxColumnWidth)
        column->SetWidth(static_cast<int>(scaled));
}

// Keys must match exactly, with no blanks around them; only the value has been trimmed by the
// caller.
void ApplyEntry(DataGridColumn* column, const QString& key, const QString& value,
                qreal pixelsPerInch) {
    if (key == u"WIDTH") {
        ApplyWidth(column, value, pixelsPerInch);
    } else if (key == u"TITLE") {
        column->SetTitle(value);
    } else if (key == u"ALIGNMENT" || key == u"ALIGN") {
        ApplyAlignment(column, value);
    } else if (key == u"WORDWRAP") {
        SetSwitch(value, column->WordWrap(), &DataGridColumn::SetWordWrap, column);
    } else if (key == u"CHECKBOX" || key == u"CHECKBOXS") {
        SetSwitch(value, column->CheckBoxes(), &DataGridColumn::SetCheckBoxes, column);
    } else if (key == u"AUTOWIDTH") {
        SetSwitch(value, column->AutoWidth(), &DataGridColumn::SetAutoWidth, column);
    } else if (key == u"INDEX") {
        bool ok = false;
        const int position = value.toInt(&ok);
        if (ok)
            column->SetIndex(position); // positions outside the grid are ignored there
    }
}

} // namespace

DataGridColumn* FindColumn(DataGrid* grid, const QString& fieldName, bool create) {
    if (!grid)
        return nullptr;
    if (DataGridColumn* column = grid->FindColumn(fieldName))
        return column;
    if (!create)
        return nullptr;
    // Only a newly added column gets the centred title; one that already exists keeps its title
    // alignment.
    DataGridColumn* column = grid->AddColumn(fieldName);
    column->SetTitleAlignment(Qt::AlignHCenter);
    return column;
}

qreal ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : designPixelsPerInch;
}

QStringList SplitColumnLayout(const QString& layout) {
    // Decided once for the whole text, quoted parts included. In "width=80;title=A,B" the comma
    // therefore stays in the title.
    const QChar separator = layout.contains(u';') ? u';' : u',';
    const QString text = UpperLatin(layout);
    QStringList entries;
    qsizetype at = 0;
    SkipBlanks(text, at);
    // Each pass starts on a non-blank character and consumes an entry, a separator or both, so the
    // loop always advances. Two separators in a row yield an empty entry, which ApplyColumnLayout
    // skips for want of an equals sign.
    while (at < text.size()) {
        entries.append(text[at] == u'"' ? ReadQuoted(text, at) : ReadPlain(text, at, separator));
        SkipBlanks(text, at);
        if (at < text.size() && text[at] == separator) {
            ++at;
            SkipBlanks(text, at);
        }
    }
    return entries;
}

void ApplyColumnLayout(DataGridColumn* column, const QString& layout, qreal pixelsPerInch) {
    if (!column || layout.isEmpty())
        return;
    for (const QString& entry : SplitColumnLayout(layout)) {
        // The first equals sign divides key from value, so TITLE=A=B sets the title A=B. Writing
        // "width = 120" without quotes has no effect, since the blanks make three entries and none
        // holds both key and value.
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString value = entry.mid(equals + 1).trimmed();
        if (!value.isEmpty())
            ApplyEntry(column, entry.left(equals), value, pixelsPerInch);
    }
}

void ApplyColumnLayout(DataGridColumn* column, const QString& layout) {
    ApplyColumnLayout(column, layout, ScreenPixelsPerInch());
}

bool SetColumnCodeList(DataGridColumn* column, const QString& codes, const QString& names) {
    if (!column)
        return false;
    // Tested before splitting because splitting an empty text yields one empty string, which would
    // make a list of one blank code instead of clearing it.
    if (codes.isEmpty() && names.isEmpty()) {
        column->ClearCodeList();
        return true;
    }
    return column->SetCodeList(codes.split(u','), names.split(u','));
}

int SetColumnDictionary(DataGridColumn* column, const QString& dictionary,
                        std::optional<bool> showCode) {
    if (!column)
        return 0;
    QStringList codes;
    QStringList names;
    const int count = showCode ? FillDictionary(dictionary, &codes, &names, *showCode)
                               : FillDictionary(dictionary, &codes, &names);
    // Both lists are cut to the reported count so that they go in with matching entries. A count
    // of zero or less skips the call and is still returned.
    if (count > 0)
        column->SetCodeList(codes.mid(0, count), names.mid(0, count));
    return count;
}

void DeclareColumns(DataGrid* grid, const QList<TColumnDecl>& columns, qreal pixelsPerInch) {
    for (const TColumnDecl& decl : columns) {
        DataGridColumn* column = FindColumn(grid, decl.field, true);
        ApplyColumnLayout(column, decl.layout, pixelsPerInch);
        // A dictionary takes precedence over codes written in the declaration. With neither, the
        // column's existing code list is untouched; names without codes are ignored.
        if (!decl.dictionary.isEmpty())
            SetColumnDictionary(column, decl.dictionary, decl.showCode);
        else if (!decl.codes.isEmpty())
            SetColumnCodeList(column, decl.codes, decl.names);
    }
}

void SetFieldDisplayFormat(const DataSetPtr& dataSet, const QString& field, const QString& format) {
    if (dataSet)
        dataSet->SetDisplayFormat(dataSet->FieldIndex(field), format);
}
