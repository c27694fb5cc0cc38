#pragma once

#include <QString>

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
// The most items of one list: Qt's parser has each item it adds lay every item of its list out again, so that a
// list of 10,000 items took it 1.8 s to read.
constexpr int MaximumListItems = 4000;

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

// Empty while every data: URL of the text is within MaximumDataUrlLength, counted up to the first quote,
// parenthesis or angle bracket that could end it.
QString dataUrlRefusal(const QString &text);

} // namespace MGraphX
