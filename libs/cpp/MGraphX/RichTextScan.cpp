#include "MGraphX/RichTextScan.h"

#include "MGraphX/ResourceLoading.h"

#include <QCoreApplication>
#include <QVector>

namespace MGraphX {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("MGraphX::RichTextScan", text);
}

// The elements whose place Qt's parser decides by a rule of its own (QTextHtmlParserNode): Other for any
// other name. Void elements never hold another (mayNotHaveChildren).
enum class Element { Other, P, Li, Td, Th, Tr, Table, Section, Caption, Dl, Dt, Dd, Body, Head, Void };

struct Known
{
    const char *name;
    Element element;
    bool block; // shown as a block, where a new paragraph's search for the one it closes stops
};

// Qt's own table of elements, as far as it decides where an element goes. A style sheet changes none of it:
// Qt's parser places elements before it applies their style, and takes no display property.
const Known s_known[] = {
    {"p", Element::P, true},          {"li", Element::Li, true},        {"td", Element::Td, true},
    {"th", Element::Th, true},        {"tr", Element::Tr, false},       {"table", Element::Table, false},
    {"thead", Element::Section, false}, {"tbody", Element::Section, false}, {"tfoot", Element::Section, false},
    {"caption", Element::Caption, true}, {"dl", Element::Dl, true},     {"dt", Element::Dt, true},
    {"dd", Element::Dd, true},        {"body", Element::Body, true},    {"qt", Element::Body, true},
    {"head", Element::Head, false},   {"img", Element::Void, false},    {"br", Element::Void, false},
    {"hr", Element::Void, true},      {"meta", Element::Void, false},   {"ul", Element::Other, true},
    {"ol", Element::Other, true},     {"div", Element::Other, true},    {"blockquote", Element::Other, true},
    {"pre", Element::Other, true},    {"h1", Element::Other, true},     {"h2", Element::Other, true},
    {"h3", Element::Other, true},     {"h4", Element::Other, true},     {"h5", Element::Other, true},
    {"h6", Element::Other, true},     {"center", Element::Other, true},
};

Known knownOf(const QString &name)
{
    for (const Known &known : s_known) {
        if (name == QLatin1String(known.name))
            return known;
    }
    return {"", Element::Other, false};
}

// An element open in the parse, as Qt's parser nests it.
struct Open
{
    QString name;
    Element element;
    bool block;
    int items = 0; // of a list: the items opened inside it
};

// Qt's HTML lexer (QTextHtmlParser), followed character for character where it decides what a tag is: its
// blanks stop before a paragraph separator, a word may be quoted at its start only, a single quote ends a word
// unless a backslash stands before it or the text ends right after it, and a tag ends at the next '>'
// whatever stands between.
class Lexer
{
public:
    explicit Lexer(const QString &text)
        : m_text(text)
        , m_length(text.size())
    {
    }

    bool atEnd() const { return m_pos >= m_length; }
    int position() const { return m_pos; }

    // Moves to the next '<' and past it; false at the end.
    bool nextTag()
    {
        const int at = m_text.indexOf(QLatin1Char('<'), m_pos);
        if (at < 0) {
            m_pos = m_length;
            return false;
        }
        m_pos = at + 1;
        return true;
    }

    void eatSpace()
    {
        while (m_pos < m_length && isSpace(m_text.at(m_pos)) && m_text.at(m_pos) != QChar::ParagraphSeparator)
            ++m_pos;
    }

    bool hasPrefix(QChar c, int offset = 0) const
    {
        return m_pos + offset < m_length && m_text.at(m_pos + offset) == c;
    }

    void skip(int count) { m_pos = qMin(m_length, m_pos + count); }

    QString word()
    {
        if (hasPrefix(QLatin1Char('"'))) {
            const int start = ++m_pos;
            const int end = m_text.indexOf(QLatin1Char('"'), start);
            m_pos = end < 0 ? m_length : end + 1;
            return m_text.mid(start, (end < 0 ? m_length : end) - start);
        }
        if (hasPrefix(QLatin1Char('\''))) {
            const int start = ++m_pos;
            while (m_pos < m_length) {
                const QChar c = m_text.at(m_pos++);
                if (c == QLatin1Char('\'') && m_length > m_pos + 1 && m_text.at(m_pos - 2) != QLatin1Char('\\'))
                    return m_text.mid(start, m_pos - 1 - start);
            }
            return m_text.mid(start);
        }
        const int start = m_pos;
        while (m_pos < m_length) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('>') || (c == QLatin1Char('/') && hasPrefix(QLatin1Char('>'), 1))
                || c == QLatin1Char('<') || c == QLatin1Char('=') || isSpace(c))
                break;
            ++m_pos;
        }
        return m_text.mid(start, m_pos - start);
    }

    // Past the attributes of an open tag; the value of its colspan, if it has one.
    QString skipAttributes()
    {
        QString columns;
        while (m_pos < m_length) {
            eatSpace();
            if (hasPrefix(QLatin1Char('>')) || hasPrefix(QLatin1Char('/')))
                break;
            const QString key = word().toLower();
            if (key.isEmpty())
                break;
            eatSpace();
            if (hasPrefix(QLatin1Char('='))) {
                ++m_pos;
                eatSpace();
                const QString value = word();
                if (key == QLatin1String("colspan"))
                    columns = value;
            }
        }
        return columns;
    }

    // Past the '>' that ends a tag; true when a '/' stood before it.
    bool finishTag()
    {
        bool closed = false;
        while (m_pos < m_length && m_text.at(m_pos) != QLatin1Char('>')) {
            if (m_text.at(m_pos) == QLatin1Char('/'))
                closed = true;
            ++m_pos;
        }
        if (m_pos < m_length)
            ++m_pos;
        return closed;
    }

    void skipDeclaration()
    {
        ++m_pos; // the '!'
        if (hasPrefix(QLatin1Char('-')) && hasPrefix(QLatin1Char('-'), 1)) {
            const int end = m_text.indexOf(QLatin1String("-->"), m_pos + 2);
            m_pos = end < 0 ? m_length : end + 3;
            return;
        }
        finishTag();
    }

    bool isSpace(QChar c) const { return c.isSpace(); }

private:
    const QString &m_text;
    const int m_length;
    int m_pos = 0;
};

// Qt makes a table at most this many columns wide, whatever the cells span.
constexpr int WidestTable = 20480;

// The columns a cell spans, as Qt reads its colspan; the widest a table may be where an entity may hide digits.
int spannedColumns(const QString &value)
{
    if (value.isEmpty())
        return 1;
    if (value.contains(QLatin1Char('&')))
        return WidestTable;
    bool isNumber = false;
    const int columns = value.toInt(&isNumber);
    return isNumber ? qBound(1, columns, WidestTable) : 1;
}

// The open elements, as Qt's parser has them at each point, and the cells of the tables they make.
class ElementStack
{
public:
    int depth() const { return m_open.size(); }
    int deepest() const { return m_deepest; }
    qint64 cells() const { return m_cells; }
    int longestList() const { return m_longestList; }

    // As QTextHtmlParser::resolveParent places a new element.
    void open(const QString &name, bool closedAtOnce, const QString &columns = QString())
    {
        const Known known = knownOf(name);
        const Element element = known.element;
        // A cell without a row gets the table and the row Qt makes for it; a heading cell gets none.
        if (element == Element::Td) {
            if (!contains(Element::Tr)) {
                push({QStringLiteral("table"), Element::Table, false});
                push({QStringLiteral("tr"), Element::Tr, false});
            }
        } else if (element == Element::Tr && !contains(Element::Table)) {
            push({QStringLiteral("table"), Element::Table, false});
        }
        if (element == Element::P) {
            // A new paragraph closes the one it stands in, with the elements between that are no blocks.
            int block = m_open.size() - 1;
            while (block >= 0 && !m_open.at(block).block)
                --block;
            if (block >= 0 && m_open.at(block).element == Element::P)
                shrink(block);
        } else if (element == Element::Li && !m_open.isEmpty() && m_open.last().element == Element::Li) {
            shrink(m_open.size() - 1);
        }
        while (!m_open.isEmpty() && !allowedIn(element, m_open.last().element))
            shrink(m_open.size() - 1);
        if (element == Element::Li)
            addItem();
        if (element == Element::Void || closedAtOnce)
            return;
        push({name, element, known.block});
        if (element == Element::Td || element == Element::Th)
            addCell(spannedColumns(columns));
    }

    // As QTextHtmlParser::parseCloseTag: the nearest open element of the name closes with all inside it; a name
    // that is open nowhere changes nothing.
    void close(const QString &name)
    {
        for (int i = m_open.size() - 1; i >= 0; --i) {
            if (m_open.at(i).name == name) {
                shrink(i);
                return;
            }
        }
    }

private:
    static bool allowedIn(Element element, Element parent)
    {
        switch (element) {
        case Element::Dd:
        case Element::Dt:
            return parent == Element::Dl;
        case Element::Tr:
            return parent == Element::Table || parent == Element::Section;
        case Element::Td:
        case Element::Th:
            return parent == Element::Tr;
        case Element::Section:
        case Element::Caption:
            return parent == Element::Table;
        case Element::Body:
            return parent != Element::Head;
        default:
            return true;
        }
    }

    bool contains(Element element) const
    {
        for (const Open &open : m_open) {
            if (open.element == element)
                return true;
        }
        return false;
    }

    void push(const Open &open)
    {
        m_open.append(open);
        m_deepest = qMax(m_deepest, m_open.size());
        if (open.element == Element::Table) {
            m_openTables.append({m_open.size() - 1, m_tables.size()});
            m_tables.append(Table());
        } else if (open.element == Element::Tr && !m_openTables.isEmpty()) {
            Table &table = m_tables[m_openTables.last().table];
            ++table.rows;
            table.width = 0;
            count(table);
        }
    }

    void shrink(int size)
    {
        m_open.resize(size);
        while (!m_openTables.isEmpty() && m_openTables.last().place >= size)
            m_openTables.removeLast();
    }

    // An item of the innermost list open; one outside any list counts for a list of its own that never ends.
    void addItem()
    {
        int *items = &m_looseItems;
        for (int i = m_open.size() - 1; i >= 0; --i) {
            if (m_open.at(i).name == QLatin1String("ul") || m_open.at(i).name == QLatin1String("ol")) {
                items = &m_open[i].items;
                break;
            }
        }
        m_longestList = qMax(m_longestList, ++*items);
    }

    // The cells a table makes: its rows times the widest of them.
    struct Table
    {
        qint64 rows = 0;
        int width = 0;
        int widest = 0;
        qint64 counted = 0;
    };

    void addCell(int columns)
    {
        if (m_openTables.isEmpty())
            return;
        Table &table = m_tables[m_openTables.last().table];
        table.width = qMin(WidestTable, table.width + columns);
        table.widest = qMax(table.widest, table.width);
        count(table);
    }

    void count(Table &table)
    {
        const qint64 cells = table.rows * table.widest;
        m_cells += cells - table.counted;
        table.counted = cells;
    }

    QVector<Open> m_open;
    int m_deepest = 0;
    int m_looseItems = 0;
    int m_longestList = 0;
    // Where in m_open each open table stands, and its cells.
    struct OpenTable
    {
        int place;
        int table;
    };
    QVector<OpenTable> m_openTables;
    QVector<Table> m_tables;
    qint64 m_cells = 0;
};

QString tooLong(int length)
{
    return translated("The text has %1 characters, more than the %2 a rich text, Markdown text or style sheet "
                      "may have")
        .arg(length)
        .arg(MaximumRichTextLength);
}

QString tooDeep(int bound)
{
    return translated("The text nests its elements more than %1 deep").arg(bound);
}

QString tooManyPictures()
{
    return translated("The text shows more than %1 pictures").arg(MaximumShownPictures);
}

// Counts the tags of the text; every element that opens goes on the stack and, with countOpens, none ever
// leaves it.
MarkupScan scan(const QString &text, ElementStack *stack, int bound, bool countOpens)
{
    MarkupScan found;
    if (text.size() > MaximumRichTextLength) {
        found.refusal = tooLong(text.size());
        return found;
    }
    Lexer lexer(text);
    int opened = 0;
    while (lexer.nextTag()) {
        lexer.eatSpace();
        if (lexer.hasPrefix(QLatin1Char('!'))) {
            lexer.skipDeclaration();
            continue;
        }
        if (lexer.hasPrefix(QLatin1Char('/'))) {
            lexer.skip(1);
            const QString name = lexer.word().toLower().trimmed();
            lexer.finishTag();
            if (!countOpens)
                stack->close(name);
            continue;
        }
        const QString name = lexer.word().toLower();
        QString columns;
        if (!lexer.atEnd() && lexer.isSpace(text.at(lexer.position())))
            columns = lexer.skipAttributes();
        const bool closedAtOnce = lexer.finishTag();
        if (name.isEmpty())
            continue; // Qt's parser never nests anything in an element without a name
        if (name == QLatin1String("img"))
            ++found.pictures;
        const int before = stack->depth();
        stack->open(name, closedAtOnce, columns);
        if (countOpens)
            opened += qMax(0, stack->depth() - before);
        found.depth = countOpens ? opened : stack->deepest();
        if (found.depth > bound) {
            found.refusal = tooDeep(bound);
            return found;
        }
        if (found.pictures > MaximumShownPictures) {
            found.refusal = tooManyPictures();
            return found;
        }
        if (stack->longestList() > MaximumListItems) {
            found.refusal = translated("A list of the text has more than %1 items").arg(MaximumListItems);
            return found;
        }
        if (stack->cells() > MaximumTableCells) {
            found.refusal = translated("The tables of the text have more than %1 cells").arg(MaximumTableCells);
            return found;
        }
    }
    return found;
}

} // namespace

MarkupScan scanHtml(const QString &text)
{
    ElementStack stack;
    MarkupScan found = scan(text, &stack, MaximumElementDepth, false);
    if (found.refusal.isEmpty())
        found.refusal = dataUrlRefusal(text);
    return found;
}

MarkupScan scanMarkdown(const QString &text)
{
    // Pieces of HTML do not close each other's elements: each element opened counts, however it is closed.
    ElementStack stack;
    MarkupScan found = scan(text, &stack, MaximumMarkdownElements, true);
    if (!found.refusal.isEmpty())
        return found;
    found.pictures += text.count(QLatin1String("!["));
    if (found.pictures > MaximumShownPictures)
        found.refusal = tooManyPictures();
    else
        found.refusal = dataUrlRefusal(text);
    return found;
}

QString dataUrlRefusal(const QString &text)
{
    for (int at = text.indexOf(QLatin1String("data:"), 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(QLatin1String("data:"), at + 5, Qt::CaseInsensitive)) {
        int end = at + 5;
        while (end < text.size() && end - at <= MaximumDataUrlLength) {
            const QChar c = text.at(end);
            if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('(') || c == QLatin1Char(')')
                || c == QLatin1Char('<') || c == QLatin1Char('>'))
                break;
            ++end;
        }
        if (end - at > MaximumDataUrlLength)
            return translated("A data URL is longer than %1 characters, the most a text may hold")
                .arg(MaximumDataUrlLength);
        at = end - 5;
    }
    return QString();
}

} // namespace MGraphX
