#pragma once

#include <QString>

// Qt's reader of Markdown (QTextMarkdownImporter over md4c) inserts each piece of the text into the document as
// it goes, outside an edit block: the receiver's layout lays out again, for every piece, the block it goes into,
// every block of a list it adds an item to, and every cell of a table it writes in; and each link it makes costs
// it a walk through the links before. What that costs is judged on the pieces that md4c, the parser Qt reads with,
// hands Qt's reader, before Qt reads anything.
namespace MGraphX {

// What a receiver spends for each piece besides its layout: its signals, its cursor and its scroll bars.
constexpr qint64 ChangeCost = 30000;
// What Qt's reader spends on each link for each link before it in the text.
constexpr qint64 LinkCost = 300;

// What md4c's walk through a Markdown text found.
struct MarkdownReading
{
    QString refusal; // empty while the quotes and lists nest within MaximumNesting and reading costs within budget
    qint64 cost = 0; // what reading the text in costs the receiver, in nanoseconds (LayoutCost)
};

// Walks the text as Qt's reader will, and stops once its quotes and lists nest deeper than MaximumNesting or the
// cost passes ShowingBudget.
MarkdownReading readingOfMarkdown(const QString &text);

// The refusal of a text whose showing would cost more than ShowingBudget.
QString tooCostly(qint64 cost);

} // namespace MGraphX
