#pragma once

#include <QString>

class QMetaProperty;
class QObject;

namespace QMMistlark {

// A property that holds an object (a text edit's document, a view's model) is the program's hold on it: a script
// that wrote another object there put it in the program's place, and the editor showed the output pane's document,
// the user's script gone and marked modified, with no undo. Such a write is refused, whatever the object.
class HeldObjectWrites
{
public:
    // True for a property whose value is a pointer to an object.
    static bool holdsObject(const QMetaProperty &property);
    // The script error for a write to such a property.
    static QString refusal(const QObject *object, const QString &property);
};

} // namespace QMMistlark
