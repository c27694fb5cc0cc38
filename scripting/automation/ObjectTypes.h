#pragma once

#include <QObject>

class QMetaObject;
class QScriptEngine;
class QString;

namespace QMMistlark {

// Which pointer types a script's engine knows, and that it converts them through the stand-ins of ObjectWrapping.
// The engine converts a pointer type only once it is registered with Qt, and Qt registers the pointer types of
// signals, slots and properties only where it needs them itself: unregistered, a signal's object reached a
// handler as undefined and a slot returning one failed; registered without a conversion of this engine, the
// object reached the script as a plain wrapper, which deletes the object on deleteLater().

// Makes the engine convert every pointer to a QObject class registered so far through wrapObject; cheap when no
// type came since the last call. An engine that is not a ScriptEngine is left with the plain wrappers.
void registerObjectTypes(QScriptEngine *engine);

// Registers the pointer types that the class and its bases use in their signals, slots and properties (a slot
// returning a pointer to its own class among them), and has the engine convert them. Once per class for the
// registration, which holds for the whole process.
void registerClassTypes(QScriptEngine *engine, const QMetaObject *meta);

// Has the engine look for pointer types registered since its last look whenever a watched signal is emitted, before
// the script's handlers get its arguments: other code may register a type at any time, after the engine last looked,
// and the handler would get a plain wrapper. The watch is connected to the signal before the first handler and so
// runs before each of them.
class SignalTypeWatch : public QObject
{
    Q_OBJECT

public:
    explicit SignalTypeWatch(QScriptEngine *engine);

    // The object's signals of that name ("clicked", or "clicked(bool)" for that one alone); once each.
    void watch(QObject *object, const QString &signal);

private slots:
    void lookForTypes();

private:
    QScriptEngine *m_engine;
};

} // namespace QMMistlark
