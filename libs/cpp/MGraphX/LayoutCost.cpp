#include "MGraphX/LayoutCost.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <limits>

namespace MGraphX {

namespace {

// Past this many tables around a text the cost is past any bound: a shift further would overflow.
constexpr int DeepestCounted = 30;

// A block laid out `layouts` times: the search through a long word is made once, whatever the layouts (a label
// tries its widths without breaking words first).
qint64 blockCost(const QTextBlock &block, int layouts)
{
    const QString text = block.text();
    qint64 squares = 0;
    qint64 run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            squares += run * run;
            run = 0;
        } else {
            ++run;
        }
    }
    squares += run * run;
    return layouts * (BlockCost + CharacterCost * block.length()) + squares / WordSquareShare;
}

// The cost of one layout of the frame with all inside it, the frame standing inside `tables` tables, itself
// included.
qint64 frameCost(QTextFrame *frame, int tables, qint64 cellCost, int layouts, qint64 bound)
{
    if (tables > DeepestCounted)
        return bound + 1;
    qint64 cost = 0;
    if (const auto *table = qobject_cast<const QTextTable *>(frame))
        cost += (layouts * qint64(table->rows()) * table->columns() * cellCost) << qMax(0, tables - 1);
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd() && cost <= bound; ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            const int around = tables + (qobject_cast<QTextTable *>(child) ? 1 : 0);
            cost += frameCost(child, around, cellCost, layouts, bound - cost);
        } else {
            cost += blockCost(it.currentBlock(), layouts) << tables;
        }
    }
    return cost;
}

} // namespace

qint64 layoutCost(const QTextDocument &document, int layouts)
{
    return frameCost(document.rootFrame(), 0, CellCost, layouts, std::numeric_limits<qint64>::max() / 2);
}

} // namespace MGraphX
