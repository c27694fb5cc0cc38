#pragma once

class QMetaObject;
class QScriptEngine;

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

} // namespace QMMistlark
