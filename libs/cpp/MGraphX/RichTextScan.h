#pragma once

#include <QString>
#include <QVector>

// A look at a text before Qt's parsers see it, in one pass whatever the text: Qt's HTML parser takes time in
// proportion to the text times the depth of its elements ('<b><i>' 50,000 times held the program for minutes),
// so a text that nests too deep is refused before it is parsed.
namespace MGraphX {

// The longest rich text, Markdown or style sheet that a check reads, in characters.
constexpr int MaximumRichTextLength = 2 * 1000 * 1000;
// The deepest that the elements of rich text may stand inside each other, as Qt's HTML parser nests them.
constexpr int MaximumElementDepth = 256;
// Qt parses each piece of HTML in Markdown on its own: the HTML elements that a Markdown text may open in all.
constexpr int MaximumMarkdownElements = 1024;
// The most cells that the tables of a text may make, counted as Qt makes them: each row as wide as the widest
// row of its table, spans included (Qt makes a table at most 20,480 columns wide).
constexpr qint64 MaximumTableCells = 62500;

// What one pass over a text found.
struct MarkupScan
{
    QString refusal;      // empty when the text may be parsed
    int depth = 0;        // the deepest its elements stand (HTML), or the elements it opens (Markdown)
    int pictures = 0;     // the picture tags and Markdown pictures
};

// Reads the text as Qt's HTML parser reads its tags: a tag where it sees one, whatever quotes or attributes
// stand around, an element nested where Qt's rules nest it (a <td> without a row gets the table and the row Qt
// makes for it), and closed where Qt closes it: the depth is the depth Qt's parser reaches.
MarkupScan scanHtml(const QString &text);

// The same for Markdown, whose HTML pieces Qt parses one by one: every element they open counts.
MarkupScan scanMarkdown(const QString &text);

// What the lines of a Markdown text hold, read before Qt's reader sees it, each counted so that it is never less than
// what that reader makes of the text: the weight of reading it in follows from these (RichTextJudge).
struct MarkdownShape
{
    // A run of lines that no blank line parts (a line of blanks and '>' only parts them, unless the next line
    // begins with '<', which Qt reads into the block before): where Qt's reader puts its pieces into one block.
    struct Paragraph
    {
        qint64 marks = 0;  // its line breaks and ASCII punctuation
        qint64 length = 0; // in characters, its line breaks included
    };

    int nesting = 0;       // the most quotes and list items that a line opens or stands in: each '>' and list
                           // marker at its start, and one for every two columns of blanks that may indent it
                           // into the items of lines before (see lineNesting)
    qint64 marks = 0;      // the line breaks and ASCII punctuation of the whole text: each piece that Qt's reader
                           // inserts begins at one (a span, a link, an entity, an escape, a line break)
    qint64 listItems = 0;  // the list markers at the starts of lines
    qint64 tableCells = 0; // the lines of paragraphs holding '|', times the most '|' in a line plus one
    QVector<Paragraph> paragraphs;
};

// The shape of the Markdown text, in one pass; the pass stops, with marks past the bound, once the text holds more
// than markBound marks.
MarkdownShape markdownShape(const QString &text, qint64 markBound);

// Empty while every data: URL of the text is within MaximumDataUrlLength, counted up to the first quote,
// parenthesis or angle bracket that could end it.
QString dataUrlRefusal(const QString &text);

} // namespace MGraphX
