#include "scripting/editor/SyntaxHighlighter.h"

#include <QTextDocument>

namespace QMMistlark {

// Tried in this order and the first entry that fits wins. Short operators come before long ones,
// so "===" or "->" is coloured one character at a time, which looks the same.
static const char *const keywords[] = {
    "|", ">", "with", "true", "prototype", ")", "<", "else", "const", "native",
    "(", ";", "this", "typeof", "boolean", "!", "-", "byte", "switch", "function",
    "&", "*", "char", "float", "throws", ".", "/", "enum", "return", "finally",
    "{", ",", "int", "import", "implements", "}", "->", "new", "short", "interface",
    "[", "<<", "for", "delete", "foreach", "]", ">>", "try", "false", "double",
    "+", "in", "var", "goto", "connect", "=", "do", "case", "throw", ">>>",
    ":", "if", "long", "export", "===",
};

namespace {

// Block states kept per line: 0 and 1 are a block comment and a template literal open at the line's end, 2 and
// 3 a quoted string continued by a backslash at the line's end, 4 plain code after an operand (where a slash
// divides), -1 (Qt's value for a line without one) plain code where a slash may begin a regular expression. A
// line that ends inside the code of a template's substitutions adds SubstitutionStep for each open.
enum BlockState {
    InsideComment = 0,
    InsideTemplate = 1,
    InsideSingleQuoted = 2,
    InsideDoubleQuoted = 3,
    AfterOperand = 4,
    PlainCode = -1,
};
constexpr int SubstitutionStep = 8;
// The kind of plain code inside substitutions, where -1 cannot be added to.
constexpr int InsideSubstitution = 5;
// Substitutions inside substitutions past this many are taken as this many.
constexpr int DeepestSubstitution = 64;

// Only ASCII letters and digits make words: "_", "$" and other letters end a keyword.
bool isWordCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// A character of a JavaScript name or number.
bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The two characters at i, without building a substring: this runs for every character of the script.
bool pairAt(const QString &text, int i, char first, char second)
{
    return i + 1 < text.length() && text.at(i) == QLatin1Char(first) && text.at(i + 1) == QLatin1Char(second);
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The words after which a slash begins a regular expression, not a division.
bool precedesExpression(const QStringRef &word)
{
    static const char *const words[] = {"return", "typeof", "instanceof", "in", "of", "new", "delete", "void",
                                        "throw", "case", "do", "else", "yield", "await"};
    for (const char *each : words) {
        if (word == QLatin1String(each))
            return true;
    }
    return false;
}

// Past the quoted string that begins with the quote at `from`: its closing quote is the next of its own kind that
// no backslash escapes (a backslash escapes the character after it, a backslash too). -1 when the line ends
// first; *continued then tells whether a backslash escapes the line's end.
int quotedEnd(const QString &text, int from, QChar quote, bool *continued)
{
    *continued = false;
    for (int i = from; i < text.length(); ++i) {
        if (text.at(i) == QLatin1Char('\\')) {
            if (++i == text.length())
                *continued = true;
        } else if (text.at(i) == quote) {
            return i + 1;
        }
    }
    return -1;
}

// Past the regular expression whose slash stands at `from`, flags included; -1 when no slash closes it on the
// line, where it is no regular expression. A slash inside a class ("[/]") or after a backslash does not close it.
int regularExpressionEnd(const QString &text, int from)
{
    bool inClass = false;
    for (int i = from + 1; i < text.length(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            inClass = true;
        } else if (c == QLatin1Char(']')) {
            inClass = false;
        } else if (c == QLatin1Char('/') && !inClass) {
            int end = i + 1;
            while (end < text.length() && isNameCharacter(text.at(end)))
                ++end;
            return end;
        }
    }
    return -1;
}

} // namespace

SyntaxHighlighter::SyntaxHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
    for (const char *keyword : keywords) {
        m_keywordsByFirstChar[uchar(keyword[0])].append(m_keywords.size());
        m_keywords.append(QLatin1String(keyword));
    }
    m_keywordFormat.setForeground(QColor(Qt::blue));
    m_digitFormat.setForeground(QColor(Qt::black));
    // Pure red reads at 4.0:1 on the editor's white, too faint for text; this red of the same hue reads at 5.9:1.
    m_stringFormat.setForeground(QColor(204, 0, 0));
    m_commentFormat.setForeground(QColor(Qt::darkGreen));
}

int SyntaxHighlighter::keywordLengthAt(const QString &text, int position) const
{
    const QChar first = text.at(position);
    if (first.unicode() >= m_keywordsByFirstChar.size())
        return 0;
    const bool startsWord = isWordCharacter(first);
    // Inside a word nothing that begins with a word character can match.
    if (startsWord && position > 0 && isWordCharacter(text.at(position - 1)))
        return 0;
    for (int index : m_keywordsByFirstChar[first.unicode()]) {
        const QString &keyword = m_keywords.at(index);
        if (QStringRef(&text, position, qMin(keyword.length(), text.length() - position)) != keyword)
            continue;
        const int after = position + keyword.length();
        if (startsWord && after < text.length() && isWordCharacter(text.at(after)))
            continue;
        return keyword.length();
    }
    return 0;
}

// Past the template text that begins at `from` (after its backquote, or after the brace that ends a substitution):
// past its closing backquote, or past the "${" that opens a substitution (*substitution then true); -1 when the
// line ends first, since a template goes on over lines.
int SyntaxHighlighter::templateEnd(const QString &text, int from, bool *substitution) const
{
    *substitution = false;
    for (int i = from; i < text.length(); ++i) {
        if (text.at(i) == QLatin1Char('\\')) {
            ++i;
        } else if (text.at(i) == QLatin1Char('`')) {
            return i + 1;
        } else if (pairAt(text, i, '$', '{')) {
            *substitution = true;
            return i + 2;
        }
    }
    return -1;
}

void SyntaxHighlighter::highlightBlock(const QString &text)
{
    const int before = previousBlockState();
    const int opened = before >= SubstitutionStep ? qMin(before / SubstitutionStep, DeepestSubstitution) : 0;
    const int kind = before >= 0 ? before % SubstitutionStep : PlainCode;
    // The braces open in each substitution of a template around: its closing brace is the one at none.
    QVector<int> braces(opened, 0);
    enum class Mode { Code, Comment, Template } mode = Mode::Code;
    bool expressionMayStart = kind != AfterOperand;
    int continuedQuote = -1; // the state of a quoted string that a backslash continues past the line's end
    int start = 0;
    int i = 0;
    const int length = text.length();

    if (kind == InsideComment) {
        mode = Mode::Comment;
    } else if (kind == InsideTemplate) {
        mode = Mode::Template;
    } else if (kind == InsideSingleQuoted || kind == InsideDoubleQuoted) {
        bool continued = false;
        const int end = quotedEnd(text, 0, QLatin1Char(kind == InsideSingleQuoted ? '\'' : '"'), &continued);
        setFormat(0, end < 0 ? length : end, m_stringFormat);
        if (continued)
            continuedQuote = kind;
        i = end < 0 ? length : end;
        expressionMayStart = false;
    }

    while (i < length) {
        const QChar c = text.at(i);
        if (mode == Mode::Comment) {
            if (pairAt(text, i, '*', '/')) {
                setFormat(start, i + 2 - start, m_commentFormat);
                i += 2;
                mode = Mode::Code;
            } else {
                ++i;
            }
        } else if (mode == Mode::Template) {
            bool substitution = false;
            const int end = templateEnd(text, i, &substitution);
            setFormat(start, (end < 0 ? length : end) - start, m_stringFormat);
            if (end < 0)
                break;
            i = end;
            mode = Mode::Code;
            expressionMayStart = substitution;
            if (substitution)
                braces.append(0);
        } else if (pairAt(text, i, '/', '/') || c == QLatin1Char('#')) {
            setFormat(i, length - i, m_commentFormat);
            break;
        } else if (c.isNumber()) {
            setFormat(i, 1, m_digitFormat);
            expressionMayStart = false;
            ++i;
        } else if (pairAt(text, i, '/', '*')) {
            // Only one step, so the "*" may also begin the closing "*/" and "/*/" is a whole comment.
            mode = Mode::Comment;
            start = i;
            ++i;
        } else if (isQuote(c)) {
            bool continued = false;
            const int end = quotedEnd(text, i + 1, c, &continued);
            // A quoted string that the line ends is ended there: JavaScript has no such string over lines.
            setFormat(i, (end < 0 ? length : end) - i, m_stringFormat);
            if (continued)
                continuedQuote = c == QLatin1Char('\'') ? InsideSingleQuoted : InsideDoubleQuoted;
            i = end < 0 ? length : end;
            expressionMayStart = false;
        } else if (c == QLatin1Char('`')) {
            mode = Mode::Template;
            start = i;
            ++i;
        } else if (c == QLatin1Char('}') && !braces.isEmpty() && braces.last() == 0) {
            braces.removeLast();
            mode = Mode::Template;
            start = i;
            ++i;
        } else if (c == QLatin1Char('/') && expressionMayStart && regularExpressionEnd(text, i) > 0) {
            // A regular expression, where an expression may start: no string, whatever quotes it holds.
            i = regularExpressionEnd(text, i);
            expressionMayStart = false;
        } else if ((pairAt(text, i, '+', '+') || pairAt(text, i, '-', '-')) && !expressionMayStart) {
            // After an operand these are its increment or decrement: an operand still ends there.
            setFormat(i, 2, m_keywordFormat);
            i += 2;
        } else {
            if (isNameCharacter(c)) {
                if (i == 0 || !isNameCharacter(text.at(i - 1))) {
                    int end = i;
                    while (end < length && isNameCharacter(text.at(end)))
                        ++end;
                    expressionMayStart = precedesExpression(QStringRef(&text, i, end - i));
                }
            } else if (!c.isSpace()) {
                expressionMayStart = c != QLatin1Char(')') && c != QLatin1Char(']') && c != QLatin1Char('}');
                if (!braces.isEmpty() && c == QLatin1Char('{'))
                    ++braces.last();
                else if (!braces.isEmpty() && c == QLatin1Char('}'))
                    --braces.last();
            }
            const int keywordLength = keywordLengthAt(text, i);
            if (keywordLength == 0) {
                ++i;
            } else {
                setFormat(i, keywordLength, m_keywordFormat);
                i += keywordLength;
            }
        }
    }

    if (mode == Mode::Comment)
        setFormat(start, length - start, m_commentFormat);
    const int substitutions = qMin(braces.size(), DeepestSubstitution) * SubstitutionStep;
    if (mode == Mode::Comment)
        setCurrentBlockState(InsideComment + substitutions);
    else if (mode == Mode::Template)
        setCurrentBlockState(InsideTemplate + substitutions);
    else if (continuedQuote >= 0)
        setCurrentBlockState(continuedQuote + substitutions);
    else if (!expressionMayStart)
        setCurrentBlockState(AfterOperand + substitutions);
    else
        setCurrentBlockState(substitutions == 0 ? PlainCode : InsideSubstitution + substitutions);
}

} // namespace QMMistlark
