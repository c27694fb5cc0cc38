#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The receivers that show a script's text, as the program has them, and the real pages they are given.

// The output pane (a text edit, which lays a text out once and lazily) and a word-wrapped label in a scroll area
// (which lays it out at each width it tries: the heaviest receiver).
enum class ShownIn { TextEdit, WrappedLabel };

// Shows the text in a new receiver of the kind, on screen, and lets it lay the text out and paint; true when the
// receiver then shows something.
bool showText(ShownIn where, const QString &text, bool markdown);

// The Markdown pages that the installed packages ship under /usr/share (plain or compressed), sorted.
QStringList documentationPages();

// The page's text, uncompressed where its name ends in ".gz"; empty when it cannot be read.
QString readDocumentationPage(const QString &path);

// What Qt was measured to take to read a page in and show it in each receiver (ms, release, best of three runs on
// one core), from tests/data/markdown/qt-showing-times.txt; -1 where not measured.
struct QtShowingTimes
{
    double paneMs = -1;
    double labelMs = -1;
};

// The measured pages, by pageKey of their text: a page of another version of a package is not held to the times
// of this one.
QHash<QString, QtShowingTimes> measuredShowingTimes();

// The SHA-1 of the page's text in UTF-8, in hexadecimal.
QString pageKey(const QString &text);
