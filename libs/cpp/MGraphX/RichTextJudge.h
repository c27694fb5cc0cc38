#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include "MGraphX/LayoutCost.h"

class QTextDocument;

// Rich text is judged as Qt will read it: parsed by Qt's own parsers into a scratch document whose resources
// are judged and never loaded, then measured on what Qt made of it, whatever markup or style produced it.
namespace MGraphX {

// The deepest that tables (and other frames), lists and quotes may stand inside each other.
constexpr int MaximumNesting = 16;
// The longest length a text may ask for (a margin, a padding, a border, a width or height, an indent, a
// spacing, any length of any format, whatever property of a style produced it), in pixels, and the largest
// font: far beyond any page, far below where Qt's layout of a document spins for minutes (a margin of
// 3,000,000 px, a border of 4,500,000 px).
constexpr qreal MaximumTextLength = 100000;
constexpr qreal MaximumFontSize = 2000;

// How the receiver reads the text.
enum class TextFormat { Html, Markdown };

// What a receiving document brings to each text it parses.
struct TextContext
{
    QString defaultStyleSheet; // applied to all HTML it parses
    QUrl baseUrl;              // against which its names resolve
    qreal indentWidth = 40;    // in pixels, of one step of an indent
    int wholeLayouts = WidgetLayouts; // how often it lays out the whole text it is given (LayoutCost)

    static TextContext of(const QTextDocument *document);
};

// What judging a text found.
struct TextJudgement
{
    QString refusal;                   // empty when the text may be shown
    QHash<QByteArray, qint64> pictures; // the pictures it shows: identity to decoded pixels
};

// Judges the text in the format, for a receiver with the context: refused for a text longer than
// MaximumRichTextLength, whose elements nest deeper than Qt's parser should go or whose lists are longer than
// it reads fast (RichTextScan), or whose data URLs are too long, before Qt's parser sees it, and so is Markdown
// whose quotes and lists nest deeper than MaximumNesting or whose lists and tables alone would cost the receiver
// more than ShowingBudget to read in (MarkdownReading); after parsing, for frames, lists or quotes nested deeper
// than MaximumNesting, a cost of reading in and laying out over ShowingBudget for the receiver (LayoutCost), any
// length over MaximumTextLength or font over MaximumFontSize in any format, more than MaximumShownPictures
// pictures, a picture over MaximumPicturePixels or pictures over MaximumShownPixels in all (decoded sizes read
// from the pictures' headers, a GIF by its logical screen), and any resource that names a file the bounded
// reader refuses or more files or bytes than MaximumNamedFiles and MaximumNamedBytes, under any name Qt may open
// for it. Running out of memory while judging is a refusal.
TextJudgement judgeText(const QString &text, TextFormat format, const TextContext &context = TextContext());

// Judges a document's default style sheet: its url()s as the document's resources.
TextJudgement judgeDocumentStyleSheet(const QString &styleSheet, const TextContext &context = TextContext());

} // namespace MGraphX
