#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

class QTextDocument;

// Rich text is judged as Qt will read it: parsed by Qt's own parsers into a scratch document whose resources
// are judged and never loaded, then measured on what Qt made of it, whatever markup or style produced it.
namespace MGraphX {

// The deepest that tables (and other frames), lists and quotes may stand inside each other: Qt lays out a
// table's cells twice for every table around it, so that twenty tables inside each other took it 30 s.
constexpr int MaximumNesting = 16;
// What laying out a text may cost, in characters of plain paragraphs: a character counts twice for each table
// around it (counting from the second), and so does each cell of a table, as CellWeight characters. A million
// characters of paragraphs weigh a million; a table of 300,000 characters some 1.6 million.
constexpr qint64 MaximumLayoutWeight = 4 * 1000 * 1000;
constexpr int CellWeight = 64;
// The longest length a text may ask for (a margin, a padding, a border, a width or height, an indent, a
// spacing, any length of any format, whatever property of a style produced it), in pixels, and the largest
// font: far beyond any page, far below where Qt's layout of a document spins for minutes (a margin of
// 3,000,000 px, a border of 4,500,000 px).
constexpr qreal MaximumTextLength = 100000;
constexpr qreal MaximumFontSize = 2000;

// Qt's reader of Markdown inserts each piece into the document as it goes, outside an edit block: the receiver
// lays the whole block out again for every piece, marks each block of a list anew for every piece of a list,
// and lays out a whole table again for every cell. Measured in a label, a paragraph of 2,000 short lines took
// 9.5 s, a list of 2,000 items 8.6 s, a table of 400 cells 4.2 s, where HTML of the same content takes
// milliseconds. The weight of reading a Markdown text in, in about a microsecond each at worst: for each
// paragraph its marks times its length (at most the longest block the text makes), the marks of the whole text
// times its list items, and TableCellWeight times the square of its table cells (see MarkdownShape). A text of
// more than MaximumMarkdownMarks marks, or heavier than MaximumMarkdownWeight, is refused: its check stays
// within about a second (Qt's reader in an edit block is linear but for lists and tables, which the weight
// bounds first), and so does its reading by the receiver.
constexpr qint64 MaximumMarkdownMarks = 50 * 1000;
constexpr qint64 MaximumMarkdownWeight = 500 * 1000;
constexpr qint64 TableCellWeight = 16;

// How the receiver reads the text.
enum class TextFormat { Html, Markdown };

// What a receiving document brings to each text it parses.
struct TextContext
{
    QString defaultStyleSheet; // applied to all HTML it parses
    QUrl baseUrl;              // against which its names resolve
    qreal indentWidth = 40;    // in pixels, of one step of an indent

    static TextContext of(const QTextDocument *document);
};

// What judging a text found.
struct TextJudgement
{
    QString refusal;                   // empty when the text may be shown
    QHash<QByteArray, qint64> pictures; // the pictures it shows: identity to decoded pixels
};

// Judges the text in the format, for a receiver with the context: refused for a text longer than
// MaximumRichTextLength, whose elements nest deeper than Qt's parser should go (RichTextScan), or whose data
// URLs are too long, before Qt's parser sees it, and so is Markdown whose lines nest quotes and lists deeper
// than MaximumNesting or that passes the Markdown bounds above; after parsing, for frames, lists or quotes
// nested deeper than MaximumNesting, a layout weight over MaximumLayoutWeight, a Markdown weight over
// MaximumMarkdownWeight, any length over MaximumTextLength or font over MaximumFontSize in any format, more than
// MaximumShownPictures pictures, a picture over MaximumPicturePixels or pictures over MaximumShownPixels in all
// (decoded sizes read from the pictures' headers, a GIF by its logical screen), and any resource that names a
// file the bounded reader refuses or more files or bytes than MaximumNamedFiles and MaximumNamedBytes, under any
// name Qt may open for it. Running out of memory while judging is a refusal.
TextJudgement judgeText(const QString &text, TextFormat format, const TextContext &context = TextContext());

// Judges a document's default style sheet: its url()s as the document's resources.
TextJudgement judgeDocumentStyleSheet(const QString &styleSheet, const TextContext &context = TextContext());

} // namespace MGraphX
