/*
 * Turns the bytes of a CSV file into rows of text. ReadCsv first decodes the bytes, then CsvParser
 * walks the text with a single position that its methods share and move forward. Rows are
 * collected inside the parser and reach the caller only when the whole text has parsed, so a
 * failure leaves the caller's rows untouched.
 */
#include "platform/hostlib/CsvReader.h"

#include <QStringDecoder>

namespace {
// The text in its encoding, or nullopt when the bytes are valid in neither.
std::optional<QString> DecodeText(const QByteArray& bytes) {
    const QByteArray bom("\xEF\xBB\xBF");
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    if (bytes.startsWith(bom))
        return QString(utf8.decode(QByteArrayView(bytes).sliced(bom.size())));
    // UTF-8 is tried first because it is strict: GB18030 text seldom passes as UTF-8, while UTF-8
    // bytes often pass as GB18030 and would give wrong characters.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030", QStringDecoder::Flag::Stateless);
    text = gb.decode(bytes);
    // isValid is false where Qt has no GB18030 codec; that ends in nullopt too.
    if (gb.hasError() || !gb.isValid())
        return std::nullopt;
    return text;
}

class CsvParser {
public:
    // Keeps a reference, so the text must outlive the parser.
    explicit CsvParser(const QString& text) : text(text) {}

    bool Parse(SheetRows& rows, QString& error) {
        // Empty text gives no rows and succeeds. A final line break adds no row, since the
        // position is then already at the end.
        while (at < text.size()) {
            if (!ParseRecord(error))
                return false;
            if (parsed.size() > kMaxSheetRows) {
                error = QStringLiteral("文件超过%1行").arg(kMaxSheetRows);
                return false;
            }
        }
        rows = std::move(parsed);
        return true;
    }

private:
    // Reads at least one field, so a blank line becomes a row with one empty cell and "a," becomes
    // two cells, the second empty.
    bool ParseRecord(QString& error) {
        QStringList record;
        for (;;) {
            QString field;
            if (!ParseField(field, error))
                return false;
            record.append(std::move(field));
            if (record.size() > kMaxSheetColumns) {
                error = RowMessage(QStringLiteral("超过%1列").arg(kMaxSheetColumns));
                return false;
            }
            if (++cells > kMaxSheetCells) {
                error = QStringLiteral("文件超过%1个单元格").arg(kMaxSheetCells);
                return false;
            }
            if (at >= text.size() || EndOfRecord())
                break;
            ++at; // the comma
        }
        parsed.append(std::move(record));
        return true;
    }

    // Consumes a line break when one is next.
    bool EndOfRecord() {
        // Reads text[at] unchecked; the caller tests for the end first. A lone carriage return is
        // no line break.
        if (text[at] == u'\n') {
            ++at;
            return true;
        }
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') {
            at += 2;
            return true;
        }
        return false;
    }

    bool ParseField(QString& field, QString& error) {
        if (at < text.size() && text[at] == u'"')
            return ParseQuoted(field, error);
        const qsizetype start = at;
        while (at < text.size() && text[at] != u',' && text[at] != u'\n' &&
               !(text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n'))
            ++at;
        field = text.mid(start, at - start);
        return true;
    }

    // Starts on the opening quote. Doubled quotes stand for one: "a""b" appends a, then a quote,
    // then b. Commas and line breaks inside are kept as content.
    bool ParseQuoted(QString& field, QString& error) {
        ++at;
        for (;;) {
            const qsizetype quote = text.indexOf(u'"', at);
            if (quote < 0) {
                error = RowMessage(QStringLiteral("引号没有闭合"));
                return false;
            }
            field += QStringView(text).sliced(at, quote - at);
            at = quote + 1;
            if (at < text.size() && text[at] == u'"') {
                field += u'"';
                ++at;
                continue;
            }
            break;
        }
        if (at < text.size() && text[at] != u',' && text[at] != u'\n' && text[at] != u'\r') {
            error = RowMessage(QStringLiteral("引号后面只能是逗号或换行"));
            return false;
        }
        if (at < text.size() && text[at] == u'\r' &&
            !(at + 1 < text.size() && text[at + 1] == u'\n')) {
            error = RowMessage(QStringLiteral("引号后面只能是逗号或换行"));
            return false;
        }
        return true;
    }

    QString RowMessage(const QString& what) const {
        // The record being read is not yet in parsed, hence the 1: after four finished records it
        // reports row 5. A record spanning several lines counts once.
        return QStringLiteral("第%1行%2").arg(parsed.size() + 1).arg(what);
    }

    const QString& text;
    qsizetype at = 0;
    // Counts across all records, unlike the column limit, which applies to each.
    qsizetype cells = 0;
    SheetRows parsed;
};
} // namespace

bool ReadCsv(const QByteArray& bytes, SheetRows& rows, QString* error) {
    QString message;
    const std::optional<QString> text = DecodeText(bytes);
    if (!text) {
        message = QStringLiteral("文件既不是UTF-8编码也不是GB18030编码");
    } else {
        CsvParser parser(*text);
        if (parser.Parse(rows, message))
            return true;
    }
    if (error)
        *error = message;
    return false;
}
