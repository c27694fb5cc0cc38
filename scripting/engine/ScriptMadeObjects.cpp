/*
 * Keeps one static set of the objects passed to add(). Each object leaves the set as it sends
 * destroyed.
 */
#include "scripting/engine/ScriptMadeObjects.h"

#include <QObject>
#include <QSet>

namespace QMMistlark {

namespace {

QSet<const QObject *> &objects()
{
    static QSet<const QObject *> made;
    return made;
}

} // namespace

void ScriptMadeObjects::add(QObject *object)
{
    // Null and repeated objects are ignored, so each object gets only one destroyed connection.
    if (!object || objects().contains(object))
        return;
    objects().insert(object);
    QObject::connect(object, &QObject::destroyed, [](QObject *gone) { objects().remove(gone); });
}

bool ScriptMadeObjects::contains(const QObject *object)
{
    return objects().contains(object);
}

} // namespace QMMistlark
