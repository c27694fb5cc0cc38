#pragma once

#include <QtGlobal>

class QTextDocument;

// What Qt's document layout spends on a text, in nanoseconds of one desktop core, modelled on what Qt 5.15 was
// measured to spend: so that a text is refused when showing it would hold the window for over a second, and
// shown otherwise.
namespace MGraphX {

// The most that showing a text may cost: a second.
constexpr qint64 ShowingBudget = qint64(1000) * 1000 * 1000;

// One layout of a block: a fixed part and a part for each character. A block inside tables is laid out twice
// for each table around it (once to find the table's column widths, once at the widths found).
constexpr qint64 BlockCost = 3000;
constexpr qint64 CharacterCost = 200;
// A cell of a table, besides its blocks, for each layout of its table: a table inside a cell is laid out as
// often as that cell, so its cost doubles with each table around it (fifteen tables inside each other, 226
// characters, held a label 3.4 s). A change in a table lays it out once; a whole text's layout lays its tables
// out again for each step of a text edit's lazy layout, and for each width a label tries.
constexpr qint64 ChangedCellCost = 3000;
constexpr qint64 CellCost = 30000;
// A word wider than the line is broken by a search from its start for each line: its cost grows with its
// square (a word of 300,000 letters took 3 s to lay out once), a nanosecond for every WordSquareShare of it.
constexpr qint64 WordSquareShare = 10;

// How often a receiver lays out a whole text it is given. A text edit lays it out once, and lazily; a label
// and the other widgets that size themselves to their text lay it out at several widths for each size they
// are asked (a word-wrapped label in a scroll area took some twenty times one layout of a page).
constexpr int TextEditLayouts = 1;
constexpr int WidgetLayouts = 20;

// The cost of laying the whole document out as often as a receiver does (TextEditLayouts, WidgetLayouts).
qint64 layoutCost(const QTextDocument &document, int layouts);

} // namespace MGraphX
