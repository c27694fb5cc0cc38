#pragma once

#include <QString>

class QMetaObject;
class QMetaProperty;
class QObject;
class QScriptValue;
class QWidget;

namespace QMMistlark {

// A script's writes to a layout. Its spacings and margins are lengths in pixels that Qt adds up over every item it
// lays out without a check: 2^31 - 1 held the window in Qt's geometry code for good, before any look at the window's
// size could take it back. So they are bounded as a widget's sizes are, before the write; what they add up to is
// looked at as for a widget, on the widget that the layout lays out.
class LayoutWrites
{
public:
    // True for a whole-number property of a layout class: a spacing or a margin.
    static bool isLength(const QMetaObject *meta, const QMetaProperty &property);
    // Empty while the value lies within widgetExtentBound() either way; otherwise the script error.
    static QString refusal(const QString &property, const QScriptValue &value);
    // The widget that the layout lays out, or null for anything else.
    static QWidget *laidOut(const QObject *layout);
};

} // namespace QMMistlark
