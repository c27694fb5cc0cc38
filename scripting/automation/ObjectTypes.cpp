#include "scripting/automation/ObjectTypes.h"

#include "scripting/automation/ObjectWrapping.h"
#include "scripting/engine/ScriptEngine.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMetaType>
#include <QScriptEngine>
#include <QSet>
#include <QWidget>

namespace QMMistlark {

namespace {

QScriptValue objectToScript(QScriptEngine *engine, const void *pointer)
{
    return wrapObject(engine, *static_cast<QObject *const *>(pointer));
}

void objectFromScript(const QScriptValue &value, void *pointer)
{
    *static_cast<QObject **>(pointer) = scriptObject(value);
}

void widgetFromScript(const QScriptValue &value, void *pointer)
{
    *static_cast<QWidget **>(pointer) = qobject_cast<QWidget *>(scriptObject(value));
}

// Lists of objects, which the engine would otherwise hand over as plain wrappers.
QScriptValue objectListToScript(QScriptEngine *engine, const void *list)
{
    return wrapObjects(engine, *static_cast<const QObjectList *>(list));
}

void objectListFromScript(const QScriptValue &value, void *list)
{
    auto *objects = static_cast<QObjectList *>(list);
    objects->clear();
    const quint32 length = value.property(QStringLiteral("length")).toUInt32();
    for (quint32 i = 0; i < length; ++i)
        objects->append(scriptObject(value.property(i)));
}

QScriptValue widgetListToScript(QScriptEngine *engine, const void *list)
{
    const auto *widgets = static_cast<const QWidgetList *>(list);
    return wrapObjects(engine, QObjectList(widgets->cbegin(), widgets->cend()));
}

void widgetListFromScript(const QScriptValue &value, void *list)
{
    auto *widgets = static_cast<QWidgetList *>(list);
    widgets->clear();
    const quint32 length = value.property(QStringLiteral("length")).toUInt32();
    for (quint32 i = 0; i < length; ++i)
        widgets->append(qobject_cast<QWidget *>(scriptObject(value.property(i))));
}

// For each engine, the first custom type that registerObjectTypes has not looked at; none before its first call.
QHash<const QScriptEngine *, int> &typesSeen()
{
    static QHash<const QScriptEngine *, int> seen;
    return seen;
}

// The classes whose types are registered.
QSet<const QMetaObject *> &preparedClasses()
{
    static QSet<const QMetaObject *> prepared;
    return prepared;
}

// The class of that name among the class and its bases, or null.
const QMetaObject *classNamed(const QMetaObject *meta, const QByteArray &name)
{
    for (; meta; meta = meta->superClass()) {
        if (name == meta->className())
            return meta;
    }
    return nullptr;
}

// A pointer to a class of the chain, as Qt would register it itself: a slot that returns its own class is the case
// Qt leaves out (it registers the types of arguments only, and only on demand).
void registerPointerTo(const QMetaObject *chain, const QByteArray &typeName)
{
    if (!typeName.endsWith('*') || QMetaType::type(typeName.constData()) != QMetaType::UnknownType)
        return;
    const QMetaObject *pointee = classNamed(chain, typeName.left(typeName.size() - 1).trimmed());
    if (!pointee)
        return;
    using Helper = QtMetaTypePrivate::QMetaTypeFunctionHelper<QObject *>;
    QMetaType::registerNormalizedType(QMetaObject::normalizedType(typeName.constData()), Helper::Destruct,
                                      Helper::Construct, int(sizeof(QObject *)),
                                      QMetaType::TypeFlags(QtPrivate::QMetaTypeTypeFlags<QObject *>::Flags)
                                          | QMetaType::WasDeclaredAsMetaType,
                                      pointee);
}

void registerMethodTypes(const QMetaObject *meta, const QMetaObject *chain, int index)
{
    const QMetaMethod method = meta->method(index);
    for (int argument = 0; argument < method.parameterCount(); ++argument) {
        if (method.parameterType(argument) != QMetaType::UnknownType)
            continue;
        // The class's own code registers the pointer types of its arguments on demand.
        int registered = -1;
        int which = argument;
        void *arguments[] = {&registered, &which};
        meta->static_metacall(QMetaObject::RegisterMethodArgumentMetaType, index - meta->methodOffset(), arguments);
        if (registered <= 0)
            registerPointerTo(chain, method.parameterTypes().at(argument));
    }
    if (method.returnType() == QMetaType::UnknownType)
        registerPointerTo(chain, QByteArray(method.typeName()));
}

} // namespace

void registerObjectTypes(QScriptEngine *engine)
{
    if (!qobject_cast<ScriptEngine *>(engine))
        return;
    const int widgetType = qMetaTypeId<QWidget *>();
    auto seen = typesSeen().find(engine);
    if (seen == typesSeen().end()) {
        qScriptRegisterMetaType_helper(engine, QMetaType::QObjectStar, objectToScript, objectFromScript,
                                       QScriptValue());
        qScriptRegisterMetaType_helper(engine, widgetType, objectToScript, widgetFromScript, QScriptValue());
        qScriptRegisterMetaType_helper(engine, qMetaTypeId<QObjectList>(), objectListToScript, objectListFromScript,
                                       QScriptValue());
        qScriptRegisterMetaType_helper(engine, qMetaTypeId<QWidgetList>(), widgetListToScript, widgetListFromScript,
                                       QScriptValue());
        seen = typesSeen().insert(engine, QMetaType::User);
        QObject::connect(engine, &QObject::destroyed, [engine] { typesSeen().remove(engine); });
    }
    // Custom types are numbered on from User without gaps: those registered since the last call are new. Any other
    // pointer type converts from a stand-in as the engine would from a plain wrapper, since a conversion cannot
    // tell which type it makes.
    int type = seen.value();
    if (!QMetaType::isRegistered(type))
        return;
    for (; QMetaType::isRegistered(type); ++type) {
        if (type != widgetType && (QMetaType::typeFlags(type) & QMetaType::PointerToQObject))
            qScriptRegisterMetaType_helper(engine, type, objectToScript, nullptr, QScriptValue());
    }
    typesSeen()[engine] = type;
}

void registerClassTypes(QScriptEngine *engine, const QMetaObject *meta)
{
    for (const QMetaObject *base = meta; base && !preparedClasses().contains(base); base = base->superClass()) {
        preparedClasses().insert(base);
        for (int index = base->methodOffset(); index < base->methodCount(); ++index)
            registerMethodTypes(base, meta, index);
        for (int index = base->propertyOffset(); index < base->propertyCount(); ++index)
            base->property(index).userType();
    }
    registerObjectTypes(engine);
}

SignalTypeWatch::SignalTypeWatch(QScriptEngine *engine)
    : m_engine(engine)
{
}

void SignalTypeWatch::watch(QObject *object, const QString &signal)
{
    if (!object)
        return;
    const QMetaMethod look = staticMetaObject.method(staticMetaObject.indexOfSlot("lookForTypes()"));
    const QMetaObject *meta = object->metaObject();
    const QByteArray name = signal.toLatin1();
    const bool withSignature = name.contains('(');
    const QByteArray signature = withSignature ? QMetaObject::normalizedSignature(name.constData()) : QByteArray();
    for (int index = 0; index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        if (withSignature ? method.methodSignature() == signature : method.name() == name)
            connect(object, method, this, look, Qt::UniqueConnection);
    }
}

void SignalTypeWatch::lookForTypes()
{
    registerObjectTypes(m_engine);
}

} // namespace QMMistlark
