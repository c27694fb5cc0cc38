#pragma once

class QObject;

namespace QMMistlark {

// The objects that scripts made (newObject, createTimer, singleShotTimer, grab), in whichever engine: the program
// holds none of them, so a script may delete them, and the Stop key may close a window of them. GUI thread only.
class ScriptMadeObjects
{
public:
    // Noted until the object goes.
    static void add(QObject *object);
    static bool contains(const QObject *object);
};

} // namespace QMMistlark
