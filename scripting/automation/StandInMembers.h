#pragma once

#include <QScriptValue>

class QScriptContext;
class QScriptEngine;

namespace QMMistlark {

// The members that a stand-in answers with in place of the plain wrapper's: natives of the engine, each acting on
// the object it was made for or on its "this".

// deleteLater() of an object of the program: refused with a red report; the callee's data is the object.
QScriptValue refuseDeletion(QScriptContext *context, QScriptEngine *engine);
// destroyed() emitted by a script: refused with a red report.
QScriptValue refuseDestroyed(QScriptContext *context, QScriptEngine *engine);
// findChild(name), findChildren(name or regular expression) and toString() of "this".
QScriptValue findChildNative(QScriptContext *context, QScriptEngine *engine);
QScriptValue findChildrenNative(QScriptContext *context, QScriptEngine *engine);
QScriptValue toStringNative(QScriptContext *context, QScriptEngine *engine);
// deleteLater() of an object the script made: it deletes that object (the callee's data), whatever "this" it is
// called with.
QScriptValue deleteOwnObject(QScriptContext *context, QScriptEngine *engine);

} // namespace QMMistlark
