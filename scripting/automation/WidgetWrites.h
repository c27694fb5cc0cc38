#pragma once

#include <QScriptValue>
#include <QString>

class QObject;

namespace QMMistlark {

// What a script may write to a widget through a property: a size over widgetExtentBound() is refused, with the
// script error as the text. The texts a script hands any object are judged in TextWrites. An empty text lets
// the write go on.
QString writeRefusal(const QObject *object, const QString &property, const QScriptValue &value);
// False for a property whose size writeRefusal lets through as it is, whatever the value.
bool isCheckedWrite(const QString &property);

// The property that a slot sets, as Qt names a setter after it ("text" of "setText"), to take back; empty for a
// slot of another name.
QString propertyOfSlot(const QString &slot);

// Empty while the window of the object is laid out within widgetExtentBound(); otherwise the script error. Sizes
// within the bound add up in a layout, and a style sheet or a text can give a widget its size: a write is looked
// at once its window's layout has followed it, and taken back when it went too far. The layouts follow at once,
// before anything is painted.
QString windowExtentRefusal(const QObject *object);
// False for a property of a widget's state (enabled, toolTip, ...), whose write gives it no other size.
bool canChangeSize(const QString &property);
// Lets every layout that waits to be redone follow the changes made so far.
void settleLayouts();

} // namespace QMMistlark
