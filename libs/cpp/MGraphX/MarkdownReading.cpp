#include "MGraphX/MarkdownReading.h"

#include "MGraphX/LayoutCost.h"
#include "MGraphX/RichTextJudge.h"

#include <QCoreApplication>
#include <QVector>

#include <md4c.h>

namespace MGraphX {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("MGraphX::MarkdownReading", text);
}

// The document that Qt's reader has made so far, as far as its layout's cost goes.
struct Walk
{
    struct List
    {
        qint64 startCharacters; // the document's when the list began
        qint64 startBlocks;
    };
    struct Table
    {
        qint64 cells = 0;
        qint64 characters = 0;
    };

    MarkdownReading reading;
    int nesting = 0;       // quotes and lists open
    QVector<List> lists;   // the lists open
    QVector<Table> tables; // the tables open
    bool itemStarts = false; // the next block is the first of a list item
    bool needsBlock = false; // Qt's reader makes a block before the next piece
    qint64 characters = 0;   // of the document
    qint64 blocks = 0;
    qint64 blockCharacters = 0; // of the block being read
    qint64 links = 0;
    qint64 htmlDepth = 0;   // tags of HTML pieces open, as Qt's reader counts them
    qint64 pendingHtml = 0; // the HTML that Qt's reader holds until its tags close

    int refuse(const QString &why)
    {
        reading.refusal = why;
        return 1; // ends md4c's walk
    }

    int add(qint64 cost)
    {
        reading.cost += cost;
        return reading.cost > ShowingBudget ? refuse(tooCostly(reading.cost)) : 0;
    }

    // What the layout spends on a change in the table being read: it lays all the table's cells out again, twice.
    qint64 tableCost() const
    {
        const Table &table = tables.last();
        return table.cells * (ChangedCellCost + 2 * BlockCost) + 2 * CharacterCost * table.characters;
    }

    // A new block: the layout lays out the block before, which it ends, and the new one; an item's first block
    // joins its list, whose every block the layout lays out again.
    int newBlock()
    {
        qint64 cost = ChangeCost + 2 * BlockCost + CharacterCost * blockCharacters;
        if (itemStarts && !lists.isEmpty()) {
            const List &list = lists.last();
            cost += CharacterCost * (characters - list.startCharacters) + BlockCost * (blocks - list.startBlocks);
        }
        itemStarts = false;
        needsBlock = false;
        ++blocks;
        blockCharacters = 0;
        return add(cost);
    }

    // A piece of text: the layout lays out its block again, or its whole table, and in a list the block once more
    // for the format Qt gives it after each piece.
    int piece(qint64 size)
    {
        if (needsBlock && newBlock() != 0)
            return 1;
        characters += size;
        blockCharacters += size;
        if (!tables.isEmpty()) {
            tables.last().characters += size;
            return add(ChangeCost + tableCost());
        }
        const qint64 block = ChangeCost + BlockCost + CharacterCost * blockCharacters;
        return add(lists.isEmpty() ? block : 2 * block);
    }
};

int enterBlock(MD_BLOCKTYPE type, void *, void *data)
{
    Walk *walk = static_cast<Walk *>(data);
    switch (type) {
    case MD_BLOCK_QUOTE:
    case MD_BLOCK_UL:
    case MD_BLOCK_OL:
        if (++walk->nesting > MaximumNesting)
            return walk->refuse(translated("The text puts tables, lists or quotes more than %1 deep inside each other")
                                    .arg(MaximumNesting));
        if (type != MD_BLOCK_QUOTE)
            walk->lists.append({walk->characters, walk->blocks});
        return 0;
    case MD_BLOCK_LI:
        walk->itemStarts = true;
        walk->needsBlock = true;
        return 0;
    case MD_BLOCK_TABLE:
        walk->tables.append(Walk::Table());
        return walk->newBlock();
    case MD_BLOCK_TH:
    case MD_BLOCK_TD:
        // Qt formats each cell as it reaches it: the layout lays the table out again.
        if (walk->tables.isEmpty())
            return 0;
        ++walk->tables.last().cells;
        return walk->add(ChangeCost + walk->tableCost());
    case MD_BLOCK_P:
    case MD_BLOCK_CODE:
    case MD_BLOCK_HTML:
        // As Qt's reader, which makes the block with the first piece that goes into it.
        walk->needsBlock = true;
        return 0;
    case MD_BLOCK_H:
    case MD_BLOCK_HR:
        return walk->newBlock();
    default:
        return 0;
    }
}

int leaveBlock(MD_BLOCKTYPE type, void *, void *data)
{
    Walk *walk = static_cast<Walk *>(data);
    switch (type) {
    case MD_BLOCK_QUOTE:
        --walk->nesting;
        break;
    case MD_BLOCK_UL:
    case MD_BLOCK_OL:
        --walk->nesting;
        if (!walk->lists.isEmpty())
            walk->lists.removeLast();
        break;
    case MD_BLOCK_TABLE:
        if (!walk->tables.isEmpty())
            walk->tables.removeLast();
        break;
    default:
        break;
    }
    return 0;
}

int enterSpan(MD_SPANTYPE type, void *, void *data)
{
    Walk *walk = static_cast<Walk *>(data);
    return type == MD_SPAN_A ? walk->add(LinkCost * walk->links++) : 0;
}

int leaveSpan(MD_SPANTYPE, void *, void *)
{
    return 0;
}

// Qt's reader counts "<" before a letter as a tag opened, "</" and "/>" as one closed.
qint64 tagsOpened(const MD_CHAR *characters, MD_SIZE size)
{
    qint64 opened = 0;
    for (MD_SIZE i = 0; i + 1 < size; ++i) {
        const char next = characters[i + 1];
        if (characters[i] == '<' && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')))
            ++opened;
        if ((characters[i] == '<' && next == '/') || (characters[i] == '/' && next == '>'))
            --opened;
    }
    return opened;
}

int text(MD_TEXTTYPE type, const MD_CHAR *characters, MD_SIZE size, void *data)
{
    Walk *walk = static_cast<Walk *>(data);
    // Qt's reader holds pieces of HTML, and the text between, until their tags close, and inserts them at once.
    if (type == MD_TEXT_HTML || walk->htmlDepth > 0) {
        if (type == MD_TEXT_HTML)
            walk->htmlDepth += tagsOpened(characters, size);
        walk->pendingHtml += size;
        if (walk->htmlDepth > 0)
            return 0;
        walk->htmlDepth = 0;
        const qint64 pending = walk->pendingHtml;
        walk->pendingHtml = 0;
        return walk->piece(pending);
    }
    const int result = walk->piece(size);
    // Qt inserts a line break of code, or a hard one, as a new block: the pieces after it lay out that block.
    if (type == MD_TEXT_BR || (type == MD_TEXT_CODE && size > 0 && characters[size - 1] == '\n')) {
        walk->blockCharacters = 0;
        ++walk->blocks;
    }
    return result;
}

} // namespace

MarkdownReading readingOfMarkdown(const QString &markdown)
{
    // As QTextDocument::setMarkdown reads it: GitHub's dialect.
    MD_PARSER parser = {0, MD_DIALECT_GITHUB, &enterBlock, &leaveBlock, &enterSpan, &leaveSpan, &text, nullptr, nullptr};
    Walk walk;
    const QByteArray bytes = markdown.toUtf8();
    md_parse(bytes.constData(), MD_SIZE(bytes.size()), &parser, &walk);
    return walk.reading;
}

QString tooCostly(qint64 cost)
{
    return translated("Qt would take about %1 ms to read the text in and lay it out, more than the %2 ms a text may "
                      "take: it is too long, or holds too much in long lists, in tables or in tables inside tables")
        .arg(cost / 1000000)
        .arg(ShowingBudget / 1000000);
}

} // namespace MGraphX
