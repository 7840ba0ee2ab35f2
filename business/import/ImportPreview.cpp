/*
 * Turns the rows of a sheet into values for a type's dialog, with the reasons a row cannot be
 * imported, and compares them with stored records. BuildImportPreview matches the columns first,
 * then runs ReadRow, CheckRequired and CheckPeriod on a row and sets its tick last, because the
 * tick depends on the reasons those three collect. One RowReader serves the whole sheet, so share
 * decimals and declared lists are kept from row to row. MarkDuplicates needs a finished preview
 * and only takes ticks away. SpanOf gathers books and dates from the same row values.
 */
#include "business/import/ImportPreview.h"

#include "business/common/RequestDocuments.h"
#include "business/engine/ShareDecimals.h"
#include "business/import/ImportLookups.h"
#include "business/import/ImportValues.h"
#include "platform/toolkit/DateValue.h"
#include "platform/toolkit/ValueText.h"

#include <QSet>

#include <cmath>

namespace {
// A cell read for one field: what the control gets and what the preview shows, or why not.
struct ReadCell {
    FieldValue value;
    QString shown;
    QString reason;
};

QString Quoted(const QString& title) {
    return QStringLiteral("『%1』").arg(title);
}

// The quoted title must lead the reason: ReadRow cuts the text up to the first 』 and puts the
// file's own title in its place.
ReadCell Refuse(const QString& title, const QString& why) {
    return {{}, QString(), Quoted(title) + why};
}

// The control gets the code as both value and text; the name is added only to what the preview
// shows. An entry without a name shows its code alone, with no trailing space.
ReadCell FromEntry(const EntryIndex& entries, const QString& text, const QString& title) {
    const ResolvedEntry resolved = ResolveEntry(entries, text);
    if (!resolved.reason.isEmpty())
        return Refuse(title, resolved.reason);
    const CodeName& entry = resolved.entry;
    const QString shown = entry.name.isEmpty() ? entry.code : entry.code + u' ' + entry.name;
    return {{entry.code, entry.code}, shown, QString()};
}

EntryIndex EntriesOf(const QList<TAItem>& items) {
    QList<CodeName> entries;
    for (const TAItem& item : items)
        entries.append({item.value, item.text});
    return EntryIndex(std::move(entries));
}

// The quantity control takes its decimals from the book, whatever its declaration says; the others
// use their declared count, with 2 in place of a negative one. shareDecimals keeps the answer per
// book, so ShareDecimals is asked once for a book and not once for a row.
int DecimalsOf(const TATypeDecl& type, const TAControlDecl& control, const QString& book,
               QHash<QString, int>& shareDecimals) {
    if (control.name != type.dialog.setup.quantity)
        return control.type.decimals < 0 ? 2 : control.type.decimals;
    auto found = shareDecimals.find(book);
    if (found == shareDecimals.end())
        found = shareDecimals.insert(book, ShareDecimals(book.toInt()));
    return *found;
}

// Counts the characters after the first point: "12.345" has size 6 and its point at 2, so 6 - 2 -
// 1 = 3. Text without a point, or ending in one, gives 0.
int DecimalsIn(const QString& cell) {
    const QString text = ImportCellText(cell);
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

// Compares with the ASCII ranges only, so accented letters and full-width digits do not pass. A
// filter other than Letters and Digits lets all text through, and empty text passes under each
// filter.
bool KeysAllowed(const QString& text, TAKeyFilter filter) {
    for (const QChar c : text) {
        if (filter == TAKeyFilter::Letters &&
            !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
        if (filter == TAKeyFilter::Digits && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

// Holds references to the type, the titles and the lookups, so these must outlive the reader. Its
// two hashes fill up as cells are read.
class RowReader {
public:
    RowReader(const TATypeDecl& type, const QStringList& titles, ImportLookups& lookups)
        : type(type), titles(titles), lookups(lookups) {}

    // The control's kind decides how the cell is read. ReadRow passes only cells that are not
    // blank, so a refusal here means text that was given but does not fit, while an absent value
    // is left to CheckRequired. The book matters for funds, trust groups and share decimals, so it
    // has to be known before those fields are read.
    ReadCell Read(const TAControlDecl& control, const QString& cell, const QString& book) {
        const QString text = ImportCellText(cell);
        const QString& title = control.labelText.isEmpty() ? control.name : FieldTitle(control);
        switch (control.type.kind) {
        case ControlKind::BookPicker:
            return FromEntry(lookups.Books(), text, title);
        case ControlKind::DropDownList:
            return FromEntry(lookups.Funds(book), text, title);
        case ControlKind::DatePicker:
        case ControlKind::HostDatePicker: {
            const std::optional<QDate> date = ParseImportDate(text);
            if (!date)
                return Refuse(title, QStringLiteral("不是日期：%1").arg(text));
            return {{*date, qnDateToStr(*date)}, date->toString(QStringLiteral("yyyy-MM-dd")), {}};
        }
        case ControlKind::CurrencyEdit:
            return ReadNumber(control, text, book, title);
        case ControlKind::ValueList:
            return FromEntry(ItemsOf(control, book), text, title);
        case ControlKind::Counterparty:
            return FromEntry(lookups.Beneficiaries(), text, title);
        case ControlKind::TextEdit:
            return ReadText(control, text, title);
        case ControlKind::HostComboBox:
        case ControlKind::HostMonthCalendar:
        case ControlKind::Other:
            break;
        }
        return {};
    }

private:
    ReadCell ReadNumber(const TAControlDecl& control, const QString& text, const QString& book,
                        const QString& title) {
        const std::optional<double> number = ParseImportNumber(text);
        if (!number)
            return Refuse(title, QStringLiteral("不是数字：%1").arg(text));
        const int decimals = DecimalsOf(type, control, book, shareDecimals);
        // The digits are counted on the text because the double no longer tells how many were
        // written. With 2 decimals allowed, "12.34" passes and "12.345" is refused rather than
        // rounded.
        if (DecimalsIn(text) > decimals)
            return Refuse(title, QStringLiteral("最多%1位小数：%2").arg(decimals).arg(text));
        // The dialog's edit takes no minus when it has an upper limit (its lower one is 0).
        if (control.type.maxValue > 0 && *number < 0)
            return Refuse(title, QStringLiteral("不能为负数：%1").arg(text));
        // The limit itself is allowed: with a maximum of 100, 100 passes and 100.01 is refused. A
        // maximum of 0 or less sets no limit.
        if (control.type.maxValue > 0 && *number > control.type.maxValue)
            return Refuse(title, QStringLiteral("超过最大值：%1").arg(text));
        return {{*number, NumberValue(*number)}, text, QString()};
    }

    ReadCell ReadText(const TAControlDecl& control, const QString& text, const QString& title) {
        // A maxLength of 0 or less sets no limit. Text that is too long is refused whole, not cut
        // to fit.
        if (control.type.maxLength > 0 && text.size() > control.type.maxLength)
            return Refuse(title,
                          QStringLiteral("最多%1位：%2").arg(control.type.maxLength).arg(text));
        if (!KeysAllowed(text, control.type.keyFilter))
            return Refuse(title, control.type.keyFilter == TAKeyFilter::Letters
                                     ? QStringLiteral("只能是字母：%1").arg(text)
                                     : QStringLiteral("必须是数字：%1").arg(text));
        return {{text, text}, text, QString()};
    }

    // Institutions and trust groups come from the lookups, trust groups by book; other lists come
    // from the items declared on the control and are indexed once per control name. The reference
    // returned for a declared list points into the hash, where a later insert may move it, so use
    // it before asking for another list.
    const EntryIndex& ItemsOf(const TAControlDecl& control, const QString& book) {
        if (control.name == type.dialog.institutions)
            return lookups.Institutions();
        const std::optional<TAHideRule>& groups = type.dialog.setup.trustGroups;
        if (groups && control.name == groups->control)
            return lookups.TrustGroups(book);
        auto found = declared.find(control.name);
        if (found == declared.end())
            found = declared.insert(control.name, EntriesOf(control.type.items));
        return *found;
    }

    const TATypeDecl& type;
    const QStringList& titles;
    ImportLookups& lookups;
    QHash<QString, int> shareDecimals;
    QHash<QString, EntryIndex> declared; // value lists of declared items, by control
};

// A row with no cells at all counts as blank too.
bool IsBlank(const QStringList& cells) {
    for (const QString& cell : cells)
        if (!ImportCellText(cell).isEmpty())
            return false;
    return true;
}

// The pointer leads into the type's own list of controls and is valid only as long as that list is
// unchanged. Null when no control has the name.
const TAControlDecl* ControlNamed(const TATypeDecl& type, const QString& name) {
    for (const TAControlDecl& control : type.dialog.controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

// An amount of zero counts as not filled in, so a required money field whose cell holds "0" is
// reported just like a blank one.
bool IsEmptyValue(const TAControlDecl& control, const FieldValue& value) {
    if (control.type.kind == ControlKind::CurrencyEdit)
        return value.value.toDouble() == 0;
    return value.text.isEmpty();
}

// A field whose cell was refused has its reason already.
void CheckRequired(const TATypeDecl& type, const ImportPreview& preview, ImportRow& row,
                   bool listGivesBook, const QSet<QString>& refused) {
    for (const QString& name : ImportRequired(type, listGivesBook)) {
        if (refused.contains(name))
            continue;
        const TAControlDecl* control = ControlNamed(type, name);
        const auto value = row.values.constFind(name);
        if (control && (value == row.values.cend() || IsEmptyValue(*control, *value))) {
            // A required field may have no column of its own, and then the dialog's title names it
            // in the message.
            const int column = preview.columns.fieldColumn.value(name, -1);
            const QString title = column < 0 ? FieldTitle(*control) : preview.titles[column];
            row.reasons.append(QStringLiteral("请输入『%1』").arg(title));
        }
    }
}

// The fields whose cells were refused.
QSet<QString> ReadRow(const TATypeDecl& type, ImportPreview& preview, RowReader& reader,
                      const QStringList& cells, const QString& listBook, ImportRow& row) {
    QSet<QString> refused;
    const auto cellOf = [&](int column) {
        // A row may hold fewer cells than the title row; the cells it lacks read as blank.
        return column < cells.size() ? cells[column] : QString();
    };
    QString book = listBook;
    bool bookRefused = false;
    // The book is settled before the other cells because funds, trust groups and share decimals
    // depend on it, wherever its column stands in the file. A book column replaces listBook even
    // when its cell is blank: such a row has no book and does not fall back to the list's.
    if (const int column = preview.columns.fieldColumn.value(kBookControl, -1); column >= 0) {
        book.clear();
        if (!ImportCellText(cellOf(column)).isEmpty()) {
            const ReadCell read =
                reader.Read(*ControlNamed(type, kBookControl), cellOf(column), {});
            bookRefused = !read.reason.isEmpty();
            if (!bookRefused)
                book = read.value.text;
        }
    }
    const std::optional<TAHideRule>& groups = type.dialog.setup.trustGroups;
    // Without a known book its funds and trust groups cannot be told; the book's reason says why.
    const auto bookDependent = [&](const QString& name) {
        return name == kFundControl || (groups && name == groups->control);
    };
    // Needed for a book taken from listBook, which has no column for the loop below to read.
    if (!book.isEmpty())
        row.values.insert(kBookControl, {book, book});
    // Each pass adds exactly one entry to row.shown, also for blank and refused cells, because the
    // grid finds a cell's text by its position in preview.shown. The book column is read again
    // here, and this second reading is the one that records its reason and shown text.
    for (const int column : preview.shown) {
        const QString name = preview.columns.fieldColumn.key(column);
        const QString cell = cellOf(column);
        if (ImportCellText(cell).isEmpty()) {
            row.shown.append(QString());
            continue;
        }
        // The name still goes into the refused set, so CheckRequired does not also ask for a fund
        // or trust group that the file does give.
        if (bookRefused && bookDependent(name)) {
            row.shown.append(cell);
            refused.insert(name);
            continue;
        }
        const ReadCell read = reader.Read(*ControlNamed(type, name), cell, book);
        // A field refused is reported under the file's own title.
        if (!read.reason.isEmpty()) {
            // Replaces the dialog's title at the head of the reason: 『A』 followed by a text
            // becomes 『B』 and the same text when the file calls the column B.
            row.reasons.append(Quoted(preview.titles[column]) +
                               read.reason.mid(read.reason.indexOf(u'』') + 1));
            row.shown.append(cell);
            refused.insert(name);
            continue;
        }
        row.values.insert(name, read.value);
        row.shown.append(read.shown);
    }
    return refused;
}

// Apart from the book, a value gets into row.values only through a matched column, so the title
// lookup finds the column that fed it. Types that name no such field, and rows without a value for
// it, pass.
void CheckPeriod(const TATypeDecl& type, const ImportPreview& preview, ImportRow& row) {
    const QString& name = type.dialog.periodLimited;
    const auto value = row.values.constFind(name);
    if (name.isEmpty() || value == row.values.cend())
        return;
    if (value->text.size() > 4)
        row.reasons.append(QStringLiteral("『%1』最多4位")
                               .arg(preview.titles[preview.columns.fieldColumn.value(name)]));
}

// Brings a file value and a stored value to the same text, so they can be compared even if their
// types differ. Dates lose their time of day and give an empty text when they cannot be read;
// amounts are rounded to two decimals, so 1234.5 and "1234.50" both give "1234.50".
QString KeyText(const QVariant& value, bool date, bool amount) {
    if (date) {
        bool ok = false;
        const QDateTime day = DateTimeOfValue(value, ok);
        return ok && day.isValid() ? qnDateToStr(day.date()) : QString();
    }
    if (amount)
        return QString::number(std::round(value.toDouble() * 100) / 100, 'f', 2);
    const QString text = value.toString().trimmed();
    return text == u"0" ? QString() : text; // no beneficiary travels as "0"
}

// The amount a record is told by: its first required money field, or for the types that
// move shares only (conversion, transfer) the share quantity.
QString AmountControl(const TATypeDecl& type) {
    QString quantity;
    for (const QString& name : type.dialog.required) {
        const TAControlDecl* control = ControlNamed(type, name);
        if (!control || control->type.kind != ControlKind::CurrencyEdit)
            continue;
        if (name != type.dialog.setup.quantity)
            return name;
        // Remembered without stopping, so a money field later in the required list still wins over
        // the quantity. With neither, the result is empty.
        quantity = name;
    }
    return quantity;
}

// The stored column a control is paired with, or an empty name when it has no pair.
QString PairColumn(const TATypeDecl& type, const QString& control) {
    for (const TAItemPair& pair : type.dialog.pairs)
        if (pair.control == control)
            return pair.column;
    return QString();
}
} // namespace

ImportPreview BuildImportPreview(const TATypeDecl& type, const SheetRows& sheet,
                                 const QString& listBook, ImportLookups& lookups) {
    ImportPreview preview;
    if (sheet.isEmpty()) {
        preview.error = QStringLiteral("文件是空的");
        return preview;
    }
    preview.titles = sheet.first();
    const bool listGivesBook = !listBook.isEmpty();
    preview.columns = MatchColumns(type, preview.titles, listGivesBook);
    if (!preview.columns.missing.isEmpty()) {
        preview.error = QStringLiteral("文件缺少必填的列：%1")
                            .arg(preview.columns.missing.join(QStringLiteral("、")));
        return preview;
    }
    // Must be filled before the first ReadRow, which walks this list to know which cells to read.
    for (int column = 0; column < preview.titles.size(); ++column)
        if (!preview.columns.unmatched.contains(column))
            preview.shown.append(column);
    RowReader reader(type, preview.titles, lookups);
    preview.rows.reserve(sheet.size() - 1);
    for (qsizetype index = 1; index < sheet.size(); ++index) {
        if (IsBlank(sheet[index]))
            continue;
        ImportRow row;
        row.line = int(index + 1);
        const QSet<QString> refused = ReadRow(type, preview, reader, sheet[index], listBook, row);
        CheckRequired(type, preview, row, listGivesBook, refused);
        CheckPeriod(type, preview, row);
        row.ticked = row.Importable();
        preview.rows.append(std::move(row));
    }
    return preview;
}

QStringList DuplicateKeyControls(const TATypeDecl& type) {
    QStringList controls{kBookControl, kConfirmDateControl, kFundControl};
    if (const QString amount = AmountControl(type); !amount.isEmpty())
        controls.append(amount);
    for (const TAControlDecl& control : type.dialog.controls)
        if (control.type.kind == ControlKind::Counterparty)
            controls.append(control.name);
    return controls;
}

void MarkDuplicates(const TATypeDecl& type, ImportPreview& preview, const DataSet& stored) {
    const QStringList controls = DuplicateKeyControls(type);
    const QString amount = AmountControl(type);
    QList<int> fields;
    // Keeps one index per control, in the same order, so that position i means the same field in
    // both lists.
    for (const QString& control : controls)
        fields.append(stored.FieldIndex(PairColumn(type, control)));
    // A field with no stored column is left out of the key on both sides, which keeps the parts
    // lined up. The separator keeps neighbouring parts apart: "1" and "23" do not give the same
    // key as "12" and "3".
    const auto keyOf = [&](const std::function<QVariant(int)>& valueAt) {
        QStringList parts;
        for (int i = 0; i < controls.size(); ++i)
            if (fields[i] >= 0)
                parts.append(
                    KeyText(valueAt(i), controls[i] == kConfirmDateControl, controls[i] == amount));
        return parts.join(u'\x1F');
    };
    QSet<QString> keys;
    for (int position = 0; position < stored.RecordCount(); ++position) {
        const int row = stored.RowAt(position);
        keys.insert(keyOf([&](int i) { return stored.Value(row, fields[i]); }));
    }
    for (ImportRow& row : preview.rows) {
        const QString key = keyOf([&](int i) { return row.values.value(controls[i]).value; });
        row.duplicate = keys.contains(key);
        // The user may tick the row again in the grid, since a duplicate is a warning and not a
        // reason. A row found not to be a duplicate keeps the tick it had.
        if (row.duplicate)
            row.ticked = false;
    }
}

// Rows that cannot be imported count as well, with the values that could be read. Without any
// valid date, first and last stay invalid.
ImportSpan SpanOf(const ImportPreview& preview) {
    ImportSpan span;
    for (const ImportRow& row : preview.rows) {
        const QString book = row.values.value(kBookControl).text;
        if (!book.isEmpty() && !span.books.contains(book))
            span.books.append(book);
        // Both dates widen the same span: a row confirmed on the 5th and sold on the 3rd gives the
        // 3rd to the 5th.
        for (const QString& control : {kConfirmDateControl, kSalesDateControl}) {
            const QDate date = row.values.value(control).value.toDate();
            if (!date.isValid())
                continue;
            if (!span.first.isValid() || date < span.first)
                span.first = date;
            if (!span.last.isValid() || date > span.last)
                span.last = date;
        }
    }
    return span;
}
