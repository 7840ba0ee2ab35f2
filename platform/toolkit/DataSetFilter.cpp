/*
 * Turns filter text into a flat vector of nodes and tests data set rows against it. Parse works in
 * two passes: Tokenizer cuts the text into tokens, then Parser walks them by recursive descent,
 * looks each field up in the data set and converts each literal to suit its column. Children are
 * pushed before their parent, so the last node is the root, where Matches starts Evaluate. A
 * failure in either pass sets a message and stops, and Parse then returns no filter.
 */
#include "platform/toolkit/DataSetFilter.h"

#include "platform/toolkit/DataSet.h"
#include "platform/toolkit/ValueText.h"

#include <cstdlib>

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// The children are indexes into the node vector, not pointers, since the vector moves its elements
// as it grows. And and Or use only these two; Compare uses the rest, with the literal in text when
// numeric is false and in number otherwise.
struct DataSetFilter::Node {
    enum Kind { Compare, And, Or } kind = Compare;
    int left = -1;
    int right = -1;
    int field = -1;
    CompareOp op = CompareOp::Equal;
    bool numeric = true;
    long double number = 0;
    QString text;
};

namespace {

struct Token {
    enum Kind { End, Name, Number, Text, Operator, Open, Close } kind = End;
    QString text;
    int position = 0;
};

bool IsNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}

class Tokenizer {
public:
    explicit Tokenizer(const QString& text) : text(text) {}

    bool Run(std::vector<Token>& tokens, QString& error) {
        while (true) {
            while (pos < text.size() && text[pos].isSpace())
                ++pos;
            if (pos >= text.size())
                break;
            const int start = pos;
            Token token;
            if (!Next(token, error))
                return false;
            // Set after Next, which assigns the whole token and so puts the position back to 0.
            token.position = start + 1;
            tokens.push_back(token);
        }
        // The parser reads tokens[pos] without a bounds check and never steps past End, so this
        // last token keeps it inside the vector. Its position is one past the text, where
        // something was still expected.
        tokens.push_back({Token::End, {}, int(text.size()) + 1});
        return true;
    }

private:
    bool Next(Token& token, QString& error) {
        const QChar c = text[pos];
        if (IsNameStart(c))
            return ReadName(token);
        if (c == u'[')
            return ReadBracketed(token, error);
        // A sign belongs to a number only with a digit or point right behind it: -5 and -.5 are
        // numbers, while a lone - falls through to the error below.
        if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && pos + 1 < text.size() &&
                            (text[pos + 1].isDigit() || text[pos + 1] == u'.')))
            return ReadNumber(token, error);
        if (c == u'\'' || c == u'"')
            return ReadQuoted(token, error);
        if (c == u'(' || c == u')') {
            token = {c == u'(' ? Token::Open : Token::Close, QString(c)};
            ++pos;
            return true;
        }
        // The two-character operators come first: with < tried before <=, the text <=5 would give
        // < and leave a stray =.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            const QString symbol = QString::fromLatin1(op);
            if (QStringView(text).mid(pos).startsWith(symbol)) {
                token = {Token::Operator, symbol};
                pos += int(symbol.size());
                return true;
            }
        }
        error = QString("unexpected \"%1\" at %2").arg(c).arg(pos + 1);
        return false;
    }

    bool ReadName(Token& token) {
        const int start = pos;
        while (pos < text.size() && (IsNameStart(text[pos]) || text[pos].isDigit()))
            ++pos;
        token = {Token::Name, text.mid(start, pos - start)};
        return true;
    }

    bool ReadBracketed(Token& token, QString& error) {
        const int end = int(text.indexOf(u']', pos));
        if (end < 0) {
            error = QString("unclosed \"[\" at %1").arg(pos + 1);
            return false;
        }
        token = {Token::Name, text.mid(pos + 1, end - pos - 1)};
        pos = end + 1;
        return true;
    }

    // Collects characters loosely and judges the whole afterwards, so 1.2.3 is gathered as one
    // token before the check. A sign inside continues the number only right after e or E: 1e-5 is
    // one token, but 1-5 becomes 1 and -5.
    bool ReadNumber(Token& token, QString& error) {
        const int start = pos;
        if (text[pos] == u'-' || text[pos] == u'+')
            ++pos;
        while (pos < text.size() && (text[pos].isDigit() || text[pos] == u'.' ||
                                     text[pos] == u'e' || text[pos] == u'E' ||
                                     ((text[pos] == u'-' || text[pos] == u'+') &&
                                      (text[pos - 1] == u'e' || text[pos - 1] == u'E'))))
            ++pos;
        token = {Token::Number, text.mid(start, pos - start)};
        qint64 ignored = 0;
        // Only the syntax matters here: the scaled result is dropped, and the parser converts the
        // text again to suit the field.
        if (!DecimalTextToScaled(token.text, 0, ignored) && !IsLargeNumber(token.text)) {
            error = QString("\"%1\" is not a number").arg(token.text);
            return false;
        }
        return true;
    }

    static bool IsLargeNumber(const QString& number) {
        bool ok = false;
        number.toDouble(&ok);
        return ok;
    }

    // A doubled quote stands for one quote character, so 'it''s' yields it's; the other kind of
    // quote needs no doubling. Unclosed text is reported at its opening quote.
    bool ReadQuoted(Token& token, QString& error) {
        const QChar quote = text[pos];
        const int start = pos;
        QString value;
        for (++pos; pos < text.size(); ++pos) {
            if (text[pos] == quote) {
                if (pos + 1 < text.size() && text[pos + 1] == quote) {
                    value += quote;
                    ++pos;
                    continue;
                }
                ++pos;
                token = {Token::Text, value};
                return true;
            }
            value += text[pos];
        }
        error = QString("unclosed quote at %1").arg(start + 1);
        return false;
    }

    const QString& text;
    int pos = 0;
};

CompareOp OpOf(const QString& symbol) {
    if (symbol == "=")
        return CompareOp::Equal;
    if (symbol == "<>")
        return CompareOp::NotEqual;
    if (symbol == "<")
        return CompareOp::Less;
    if (symbol == "<=")
        return CompareOp::LessEqual;
    if (symbol == ">")
        return CompareOp::Greater;
    // Only >= is left, as an Operator token holds one of the six symbols Next knows.
    return CompareOp::GreaterEqual;
}

bool IsKeyword(const Token& token, const char* word) {
    return token.kind == Token::Name &&
           token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The whole trimmed text must be consumed, so 12abc fails although strtold reads 12 from it.
// Without the empty check, strtold would stop at the start, which is then also the end, and pass
// for a success.
bool TextToNumber(const QString& text, long double& number) {
    const QByteArray latin = text.trimmed().toLatin1();
    if (latin.isEmpty())
        return false;
    char* end = nullptr;
    number = std::strtold(latin.constData(), &end);
    return end == latin.constData() + latin.size();
}

bool BooleanText(const QString& text, long double& number) {
    const QString t = text.trimmed();
    if (t.compare("true", Qt::CaseInsensitive) == 0)
        number = 1;
    else if (t.compare("false", Qt::CaseInsensitive) == 0)
        number = 0;
    else
        return TextToNumber(t, number);
    return true;
}

using Node = DataSetFilter::Node;

// Parsing and evaluation recurse; these bounds keep any text far from the stack's limit.
constexpr int kMaxDepth = 64;
// A filter of n comparisons takes 2n - 1 nodes, so 512 comparisons (1023 nodes) pass and 513 (1025
// nodes) do not.
constexpr size_t kMaxNodes = 1024;

class Parser {
public:
    Parser(const std::vector<Token>& tokens, const DataSet& data, std::vector<Node>& nodes)
        : tokens(tokens), data(data), nodes(nodes) {}

    bool Run(QString& error) {
        if (!Expression(error))
            return false;
        // Expression stops at the first token it cannot use: a=1 b=2 parses its first comparison
        // and is refused here at b.
        if (tokens[pos].kind != Token::End)
            return Fail(error, "unexpected \"" + tokens[pos].text + "\"");
        return true;
    }

private:
    // Reports the position of the current token, so a caller must fail before it steps past the
    // token at fault.
    bool Fail(QString& error, const QString& message) {
        error = QString("%1 at %2").arg(message).arg(tokens[pos].position);
        return false;
    }

    bool Expression(QString& error) { return Chain(error, "OR", Node::Or); }

    bool Term(QString& error) { return Chain(error, "AND", Node::And); }

    // OR joins Terms and AND joins Factors, which makes AND bind tighter. An operand leaves its
    // root as the last node, so the left index is noted before the right operand is parsed. For
    // a=1 AND b=2 OR c=3 the nodes are 0: a=1, 1: b=2, 2: And(0,1), 3: c=3, 4: Or(2,3). Longer
    // chains nest to the left.
    bool Chain(QString& error, const char* keyword, Node::Kind kind) {
        if (!(kind == Node::Or ? Term(error) : Factor(error)))
            return false;
        while (IsKeyword(tokens[pos], keyword)) {
            const int left = int(nodes.size()) - 1;
            ++pos;
            if (!(kind == Node::Or ? Term(error) : Factor(error)))
                return false;
            Node node;
            node.kind = kind;
            node.left = left;
            node.right = int(nodes.size()) - 1;
            nodes.push_back(node);
            if (nodes.size() > kMaxNodes)
                return Fail(error, "too many comparisons");
        }
        return true;
    }

    bool Factor(QString& error) {
        if (tokens[pos].kind == Token::Open) {
            // Counts the parentheses open at once, not in total, as a closed one is taken off
            // again: 64 levels pass, the 65th fails.
            if (++depth > kMaxDepth)
                return Fail(error, "parentheses nested too deeply");
            ++pos;
            if (!Expression(error))
                return false;
            --depth;
            if (tokens[pos].kind != Token::Close)
                return Fail(error, "\")\" expected");
            ++pos;
            return true;
        }
        return Comparison(error);
    }

    // The node is pushed only once field, operator and literal have all been accepted, so the
    // vector holds no half-built comparison.
    bool Comparison(QString& error) {
        const Token& name = tokens[pos];
        if (name.kind != Token::Name || IsKeyword(name, "AND") || IsKeyword(name, "OR"))
            return Fail(error, "field name expected");
        Node node;
        node.field = data.FieldIndex(name.text);
        if (node.field < 0)
            return Fail(error, "unknown field \"" + name.text + "\"");
        ++pos;
        if (tokens[pos].kind != Token::Operator)
            return Fail(error, "comparison operator expected");
        node.op = OpOf(tokens[pos].text);
        ++pos;
        Token value = tokens[pos];
        // Unquoted True and False become the numbers 1 and 0, so they compare with numeric fields
        // too, while a Text field refuses them in SetLiteral.
        if (IsKeyword(value, "TRUE") || IsKeyword(value, "FALSE"))
            value = {Token::Number, IsKeyword(value, "TRUE") ? "1" : "0", value.position};
        if (value.kind != Token::Number && value.kind != Token::Text)
            return Fail(error, "number, True, False or quoted text expected");
        if (!SetLiteral(node, value))
            return Fail(error, "\"" + value.text + "\" does not compare with field \"" +
                                   data.FieldName(node.field) + "\"");
        ++pos;
        nodes.push_back(node);
        return true;
    }

    // A Text field takes quoted text only: code = '5' is accepted, code = 5 is not. Other fields
    // take a number, or quoted text that ReadLiteral can turn into one.
    bool SetLiteral(Node& node, const Token& value) const {
        const FieldType type = data.FieldTypeOf(node.field);
        if (type == FieldType::Text) {
            node.numeric = false;
            node.text = value.text;
            return value.kind == Token::Text;
        }
        if (!ReadLiteral(type, value, node.number))
            return false;
        // A float cell holds the double nearest to its decimal text: so must the literal.
        if (type == FieldType::Float || type == FieldType::DateTime)
            node.number = (long double)(double)node.number;
        return true;
    }

    // Quoted text for a DateTime field is tried as a date first and then as a plain day number;
    // for a Boolean field, as true or false and then as a number.
    static bool ReadLiteral(FieldType type, const Token& value, long double& number) {
        if (value.kind == Token::Number)
            return TextToNumber(value.text, number);
        if (type == FieldType::Boolean)
            return BooleanText(value.text, number);
        if (type == FieldType::DateTime) {
            double ole = 0;
            if (IsoTextToOle(value.text.trimmed(), ole)) {
                number = ole;
                return true;
            }
        }
        return TextToNumber(value.text, number);
    }

    const std::vector<Token>& tokens;
    const DataSet& data;
    std::vector<Node>& nodes;
    size_t pos = 0;
    int depth = 0;
};

template <typename T> bool Holds(CompareOp op, const T& a, const T& b) {
    switch (op) {
    case CompareOp::Equal:
        return a == b;
    case CompareOp::NotEqual:
        return a != b;
    case CompareOp::Less:
        return a < b;
    case CompareOp::LessEqual:
        return a <= b;
    case CompareOp::Greater:
        return a > b;
    case CompareOp::GreaterEqual:
        return a >= b;
    }
    return false;
}

// The scale must lie in 0 to 18, the range of the table. Decimal cells are divided in long double,
// matching their literals, which skip the rounding to double: 110 at scale 2 gives 1.1, as the
// literal 1.1 does.
long double CellNumber(const DataSet& data, int row, int field) {
    static const long double powers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                         1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                         1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
    switch (data.FieldTypeOf(field)) {
    case FieldType::Integer:
    case FieldType::Boolean:
        return (long double)data.IntValue(row, field);
    case FieldType::Decimal:
        return (long double)data.ScaledValue(row, field) / powers[data.FieldScale(field)];
    default:
        return data.FloatValue(row, field);
    }
}

} // namespace

// The filter keeps a reference, so the data set must outlive it. Field indexes and literals were
// settled for the columns as they stood during Parse.
DataSetFilter::DataSetFilter(const DataSet& data, std::vector<Node> nodes)
    : data(data), nodes(std::move(nodes)) {}

// Defined here because Node is incomplete in the header, and destroying the vector needs the full
// type.
DataSetFilter::~DataSetFilter() = default;

std::unique_ptr<DataSetFilter> DataSetFilter::Parse(const QString& text, const DataSet& data,
                                                    QString* error) {
    std::vector<Token> tokens;
    std::vector<Node> nodes;
    QString message;
    // An empty text fails in the parser, which wants a field name, so a filter that is built has
    // at least one node and Matches has a root.
    if (Tokenizer(text).Run(tokens, message) && Parser(tokens, data, nodes).Run(message))
        return std::unique_ptr<DataSetFilter>(new DataSetFilter(data, std::move(nodes)));
    if (error)
        *error = QString("Bad filter \"%1\": %2").arg(text, message);
    return nullptr;
}

bool DataSetFilter::Matches(int row) const {
    return Evaluate(int(nodes.size()) - 1, row);
}

// And and Or skip the right side once the left one decides. The depth follows the tree, and a long
// chain recurses down its left side.
bool DataSetFilter::Evaluate(int index, int row) const {
    const Node& node = nodes[size_t(index)];
    switch (node.kind) {
    case Node::And:
        return Evaluate(node.left, row) && Evaluate(node.right, row);
    case Node::Or:
        return Evaluate(node.left, row) || Evaluate(node.right, row);
    case Node::Compare:
        break;
    }
    // Tested before the cell is read and before the operator, so even <> is false for a Null cell.
    if (data.IsNull(row, node.field))
        return false;
    if (!node.numeric) {
        // The sign of the comparison stands in for the cell and 0 for the literal: apple against
        // Banana gives a negative order, so < holds.
        const int order = data.TextView(row, node.field).compare(node.text, Qt::CaseInsensitive);
        return Holds(node.op, order, 0);
    }
    return Holds(node.op, CellNumber(data, row, node.field), node.number);
}
