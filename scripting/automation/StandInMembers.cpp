#include "scripting/automation/StandInMembers.h"

#include "scripting/automation/ObjectWrapping.h"
#include "scripting/engine/ScriptEngine.h"

#include <QRegularExpression>
#include <QScriptContext>
#include <QScriptEngine>
#include <QWidget>

namespace QMMistlark {

namespace {

// Picks the report text. A widget counts as part of a script window when its window, or any widget
// inside that window, inherits QMMistlark::Editor.
QString refusalText(const QObject *object)
{
    if (!object->isWidgetType())
        return QStringLiteral("A script may not delete an object of the program: it stays.");
    const auto *widget = static_cast<const QWidget *>(object);
    const QWidget *window = widget->window();
    bool inScriptWindow = window->inherits("QMMistlark::Editor");
    const QList<QWidget *> descendants = window->findChildren<QWidget *>();
    for (const QWidget *descendant : descendants)
        inScriptWindow = inScriptWindow || descendant->inherits("QMMistlark::Editor");
    if (!inScriptWindow)
        return QStringLiteral("A script may not delete a part of the program: it stays.");
    // A top-level widget in such a window that is not itself an Editor gets the text that points
    // to close().
    if (widget->isWindow() && !widget->inherits("QMMistlark::Editor"))
        return QStringLiteral("A script may not delete a script window: it stays; close() closes it.");
    return QStringLiteral("A script may not delete a part of the script window: it stays.");
}

} // namespace

// deleteLater() of an object of the program.
QScriptValue refuseDeletion(QScriptContext *context, QScriptEngine *engine)
{
    // The object comes from the callee's data rather than "this", so the report is about the
    // object this native was made for.
    const QObject *object = context->callee().data().toQObject();
    // Under an engine that is not a ScriptEngine, or with no object in the data, nothing is
    // reported; the object is not deleted either way.
    if (auto *scriptEngine = qobject_cast<ScriptEngine *>(engine); scriptEngine && object)
        scriptEngine->reportRefusal(refusalText(object));
    return engine->undefinedValue();
}

// destroyed() emitted by a script.
QScriptValue refuseDestroyed(QScriptContext *context, QScriptEngine *engine)
{
    if (auto *scriptEngine = qobject_cast<ScriptEngine *>(engine))
        scriptEngine->reportRefusal(
            QStringLiteral("A script may not emit destroyed() of an object that is still there: it was not emitted."));
    Q_UNUSED(context)
    return engine->undefinedValue();
}

namespace {

QObject *thisObject(QScriptContext *context)
{
    return scriptObject(context->thisObject());
}

} // namespace

QScriptValue findChildNative(QScriptContext *context, QScriptEngine *engine)
{
    QObject *object = thisObject(context);
    if (!object)
        return context->throwError(QScriptContext::TypeError, QStringLiteral("this object is not a QObject"));
    // With no argument the name is null, which Qt matches against every object name, so the first
    // child found is returned.
    const QString name = context->argumentCount() > 0 ? context->argument(0).toString() : QString();
    return wrapObject(engine, object->findChild<QObject *>(name));
}

QScriptValue findChildrenNative(QScriptContext *context, QScriptEngine *engine)
{
    QObject *object = thisObject(context);
    if (!object)
        return context->throwError(QScriptContext::TypeError, QStringLiteral("this object is not a QObject"));
    QList<QObject *> found;
    const QScriptValue argument = context->argument(0);
    // Of a script RegExp, only the pattern and case-insensitivity are carried over to the
    // QRegularExpression.
    if (argument.isRegExp()) {
        const QRegExp pattern = argument.toRegExp();
        QRegularExpression expression(pattern.pattern());
        if (pattern.caseSensitivity() == Qt::CaseInsensitive)
            expression.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
        found = object->findChildren<QObject *>(expression);
    } else {
        // With no argument every child is matched, searching recursively.
        found = object->findChildren<QObject *>(context->argumentCount() > 0 ? argument.toString() : QString());
    }
    return wrapObjects(engine, found);
}

QScriptValue toStringNative(QScriptContext *context, QScriptEngine *engine)
{
    Q_UNUSED(engine)
    const QObject *object = thisObject(context);
    // Unlike findChild(), a "this" that stands for no object gives a text rather than an error.
    if (!object)
        return QStringLiteral("QObject(this = 0x0)");
    // For example, a QPushButton named "ok" gives QPushButton(name = "ok").
    return QStringLiteral("%1(name = \"%2\")")
        .arg(QString::fromLatin1(object->metaObject()->className()), object->objectName());
}

// deleteLater() of an object the script made: it deletes that object, whatever "this" it is called with.
QScriptValue deleteOwnObject(QScriptContext *context, QScriptEngine *engine)
{
    // When the data holds no object, nothing is deleted.
    if (QObject *object = context->callee().data().toQObject())
        object->deleteLater();
    return engine->undefinedValue();
}

} // namespace QMMistlark
