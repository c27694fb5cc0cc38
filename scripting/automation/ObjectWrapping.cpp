#include "scripting/automation/ObjectWrapping.h"

#include "scripting/engine/ScriptEngine.h"
#include "scripting/automation/TextWrites.h"
#include "scripting/engine/ScriptMadeObjects.h"
#include "scripting/automation/GuardedWrite.h"
#include "scripting/automation/HeldObjectWrites.h"
#include "scripting/automation/LayoutWrites.h"
#include "scripting/automation/ObjectTypes.h"
#include "scripting/automation/StandInMembers.h"
#include "scripting/automation/WidgetWrites.h"
#include "scripting/automation/WindowExtentGuard.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMetaType>
#include <QScriptClass>
#include <QScriptClassPropertyIterator>
#include <QScriptContext>
#include <QScriptEngine>
#include <QScriptString>
#include <QScriptValueIterator>
#include <QWidget>

namespace QMMistlark {

namespace {

// The objects scripts made, in whichever engine: any script may delete them.
bool isScriptMade(const QObject *object)
{
    return ScriptMadeObjects::contains(object);
}

// The wrapper that does the work; the stand-in passes reads to it. Children are reached by name through the
// stand-in, and deleteLater() is the stand-in's, so the wrapper exposes neither: its own deleteLater() would act on
// any object it is called with.
QScriptValue plainWrapper(QScriptEngine *engine, QObject *object, QScriptEngine::ValueOwnership ownership)
{
    QScriptValue wrapper = engine->newQObject(object, ownership,
                                              QScriptEngine::ExcludeChildObjects | QScriptEngine::ExcludeDeleteLater);
    // The stand-in answers what the shared QObject prototype would; a setter a script put on Object.prototype
    // would be called with the wrapper as "this".
    wrapper.setPrototype(QScriptValue(QScriptValue::NullValue));
    return wrapper;
}

void watchSignalTypes(QScriptEngine *engine, QObject *object, const QString &signal);

// What a function that the stand-in makes for a member of the object keeps with it, by name: the object's wrapper,
// the member's name and the wrapper's own function for it; for connect() and disconnect() of a signal, which of the
// two it passes on; for a slot whose argument is checked, the property it sets (-1 for one that adds to a text) and
// its form that takes one text (-1 for none). Kept as a script object, so that the engine sees what it holds.
struct MemberData
{
    QScriptValue wrapper;
    QString member;
    QScriptValue function;
    QString forwarded;
    int propertyIndex = -1;
    int textSlotIndex = -1;

    // A function of the engine that calls native with this data.
    QScriptValue makeFunction(QScriptEngine *engine, QScriptEngine::FunctionSignature native, int length) const;
    // The data of the function that the context calls.
    static MemberData of(QScriptContext *context);
};

QScriptValue MemberData::makeFunction(QScriptEngine *engine, QScriptEngine::FunctionSignature native, int length) const
{
    QScriptValue data = engine->newObject();
    data.setProperty(QStringLiteral("wrapper"), wrapper);
    data.setProperty(QStringLiteral("member"), member);
    data.setProperty(QStringLiteral("function"), function);
    data.setProperty(QStringLiteral("forwarded"), forwarded);
    data.setProperty(QStringLiteral("propertyIndex"), propertyIndex);
    data.setProperty(QStringLiteral("textSlotIndex"), textSlotIndex);
    QScriptValue made = engine->newFunction(native, length);
    made.setData(data);
    return made;
}

MemberData MemberData::of(QScriptContext *context)
{
    const QScriptValue data = context->callee().data();
    MemberData member;
    member.wrapper = data.property(QStringLiteral("wrapper"));
    member.member = data.property(QStringLiteral("member")).toString();
    member.function = data.property(QStringLiteral("function"));
    member.forwarded = data.property(QStringLiteral("forwarded")).toString();
    member.propertyIndex = data.property(QStringLiteral("propertyIndex")).toInt32();
    member.textSlotIndex = data.property(QStringLiteral("textSlotIndex")).toInt32();
    return member;
}

// connect() and disconnect() of a signal that scripts hold, passed on to the signal's own.
QScriptValue forwardToSignal(QScriptContext *context, QScriptEngine *engine)
{
    const MemberData data = MemberData::of(context);
    QScriptValue signal = data.function;
    if (data.forwarded == QLatin1String("connect"))
        watchSignalTypes(engine, data.wrapper.toQObject(), data.member);
    return signal.property(data.forwarded).call(signal, context->argumentsObject());
}

// A slot or signal of an object, called on its wrapper whatever "this" it is called with, as the wrapper's own methods
// act on their object.
QScriptValue callMethod(QScriptContext *context, QScriptEngine *engine)
{
    if (scriptIsStopped(context, engine))
        return engine->undefinedValue();
    const ScriptEngine::NestedCall nested(context, engine);
    if (nested.refused())
        return engine->undefinedValue();
    // A type that Qt registered since reaches the script as the others, the value the method gives among them.
    registerObjectTypes(engine);
    const MemberData data = MemberData::of(context);
    QScriptValue method = data.function;
    return method.call(data.wrapper, context->argumentsObject());
}

// A slot whose argument is checked before the object's own slot gets it. It acts on the object it was read
// from, whatever "this" it is called with, as the object's own slots do.
QScriptValue guardedCall(QScriptContext *context, QScriptEngine *engine)
{
    const MemberData data = MemberData::of(context);
    QScriptValue wrapper = data.wrapper;
    QObject *object = wrapper.toQObject();
    if (scriptIsStopped(context, engine))
        return engine->undefinedValue();
    const ScriptEngine::NestedCall nested(context, engine);
    if (nested.refused())
        return engine->undefinedValue();
    if (!object)
        return context->throwError(QScriptContext::TypeError,
                                   QStringLiteral("%1: the object has been deleted").arg(data.member));
    QScriptValueList given;
    for (int i = 0; i < context->argumentCount(); ++i)
        given << context->argument(i);
    QScriptValueList passed;
    const TextCheck text = checkTextCall(object, data.member, given, &passed);
    if (text.threw)
        return engine->undefinedValue();
    if (!text.refusal.isEmpty())
        return context->throwError(QScriptContext::RangeError, text.refusal);
    // A slot that sets a property is taken back through it; one that only adds text grows no window.
    const QMetaProperty property =
        data.propertyIndex >= 0 ? object->metaObject()->property(data.propertyIndex) : QMetaProperty();
    const QVariant before = property.isValid() ? property.read(object) : QVariant();
    // A widget's slot that takes one text is called as the wrapper would call it, without the engine's call in
    // between; the script objects' own slots read the script's context for their refusals, which only the
    // engine's call gives them.
    const int textSlot = passed.size() == 1 && object->isWidgetType() ? data.textSlotIndex : -1;
    QScriptValue result = engine->undefinedValue();
    bool threw = false;
    const auto call = [&] {
        if (textSlot >= 0) {
            object->metaObject()->method(textSlot).invoke(object, Qt::DirectConnection,
                                                          Q_ARG(QString, passed.first().toString()));
            return true;
        }
        QScriptValue arguments = engine->newArray(uint(passed.size()));
        for (int i = 0; i < passed.size(); ++i)
            arguments.setProperty(quint32(i), passed.at(i));
        result = QScriptValue(data.function).call(wrapper, arguments);
        threw = engine->hasUncaughtException();
        return !threw;
    };
    const QString tooLarge = guardedWrite(object, text, property.isValid() ? object : nullptr, call,
                                          [&] { property.write(object, before); });
    // What the method threw (a refusal of the object's own) is thrown on to the script.
    if (threw)
        return context->throwValue(engine->uncaughtException());
    if (!tooLarge.isEmpty())
        return context->throwError(QScriptContext::RangeError, tooLarge);
    return result;
}

// Gives the function the connect() and disconnect() of the signal, the object's of that name, passed on to the
// signal's own.
void forwardConnections(QScriptValue *function, const QScriptValue &signal, const QScriptValue &wrapper,
                        const QString &name)
{
    QScriptEngine *engine = function->engine();
    for (const char *forwarded : {"connect", "disconnect"}) {
        MemberData data;
        data.wrapper = wrapper;
        data.member = name;
        data.function = signal;
        data.forwarded = QLatin1String(forwarded);
        function->setProperty(QLatin1String(forwarded), data.makeFunction(engine, forwardToSignal, 1),
                              QScriptValue::ReadOnly | QScriptValue::Undeletable | QScriptValue::SkipInEnumeration);
    }
}

bool hasMethodNamed(const QMetaObject *meta, const QByteArray &name)
{
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.access() != QMetaMethod::Private && method.name() == name)
            return true;
    }
    return false;
}

bool isSignalNamed(const QMetaObject *meta, const QString &name)
{
    const QByteArray wanted = name.toLatin1();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == wanted)
            return true;
    }
    return false;
}

// The index of the object's slot of that name that takes one text and returns nothing, or -1.
int textSlotIndex(const QObject *object, const QString &slot)
{
    if (!object)
        return -1;
    const QMetaObject *meta = object->metaObject();
    const QByteArray signature = (slot + QStringLiteral("(QString)")).toLatin1();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature.constData()));
    if (index < 0 || meta->method(index).returnType() != QMetaType::Void
        || meta->method(index).access() == QMetaMethod::Private)
        return -1;
    return index;
}

// The name of a method without its signature: "setText" of "setText(QString)" or of "setText( QString )", as the
// wrapper would find it.
QString methodNameOf(const QString &name)
{
    if (!name.contains(QLatin1Char('(')))
        return name;
    const QByteArray normalized = QMetaObject::normalizedSignature(name.toLatin1().constData());
    const int bracket = normalized.indexOf('(');
    return QString::fromLatin1(normalized.left(bracket));
}

// The names of the object's wrapper that a for-in loop over the stand-in lists, read through the stand-in.
class ForwardingIterator : public QScriptClassPropertyIterator
{
public:
    explicit ForwardingIterator(const QScriptValue &object)
        : QScriptClassPropertyIterator(object)
    {
        QScriptValueIterator names(object.data());
        while (names.hasNext()) {
            names.next();
            if (!(names.flags() & QScriptValue::SkipInEnumeration))
                m_names << names.scriptName();
        }
    }

    bool hasNext() const override { return m_index + 1 < m_names.size(); }
    void next() override { ++m_index; }
    bool hasPrevious() const override { return m_index > 0; }
    void previous() override { --m_index; }
    void toFront() override { m_index = -1; }
    void toBack() override { m_index = m_names.size(); }
    QScriptString name() const override { return m_names.at(m_index); }

private:
    QList<QScriptString> m_names;
    int m_index = -1;
};

// The stand-in that scripts hold. Its data is the object's own wrapper, which no script can reach: the stand-in's
// prototype is the script's Object.prototype, and every read that the wrapper answers is passed on from here, so
// no route of a script (the prototype chain, __proto__, a method called on another object, a signature form,
// findChild and findChildren) ends at the wrapper. Writes of the object's properties, deleteLater(), the slots
// whose argument is checked and the QObject functions that need the real object as "this" are taken here, and so
// are the object's other slots and signals, which act no more while the script is stopped.
class GuardedObjectClass : public QScriptClass
{
public:
    enum Member : uint {
        Forwarded = 1,
        FindChild,
        FindChildren,
        ToString,
        DeleteLater,
        GuardedSlot,
        DestroyedSignal,
        Method,
        Deleted
    };

    explicit GuardedObjectClass(QScriptEngine *engine)
        : QScriptClass(engine)
        , m_findChildFunction(engine->newFunction(findChildNative, 1))
        , m_findChildrenFunction(engine->newFunction(findChildrenNative, 1))
        , m_toStringFunction(engine->newFunction(toStringNative, 0))
        , m_protoName(engine->toStringHandle(QStringLiteral("__proto__")))
    {
    }

    QueryFlags queryProperty(const QScriptValue &object, const QScriptString &name, QueryFlags flags,
                             uint *id) override
    {
        if (m_keeping)
            return QueryFlags();
        // Every write is taken here: one that the engine made itself would be remembered for the stand-ins that
        // follow, and they would be written without being asked.
        const QueryFlags handled = flags & HandlesWriteAccess;
        if (!(flags & HandlesReadAccess))
            return handled;
        const QScriptValue wrapper = object.data();
        const Lookup lookup = memberOf(wrapper, wrapper.toQObject(), name);
        if (lookup.member == 0)
            return handled;
        m_lastRead = {object, name, lookup.found};
        *id = lookup.member;
        return handled | HandlesReadAccess;
    }

    QScriptValue property(const QScriptValue &object, const QScriptString &name, uint id) override
    {
        const QScriptValue found = foundFor(object, name);
        if (id == Forwarded)
            return found;
        const QScriptValue wrapper = object.data();
        switch (Member(id)) {
        case Forwarded:
            break;
        case FindChild:
            return m_findChildFunction;
        case FindChildren:
            return m_findChildrenFunction;
        case ToString:
            return m_toStringFunction;
        case DestroyedSignal: {
            // The signal to connect to, which no script may emit: the engine would let go of the object's
            // wrappers while the object lives on, and crash on their next use.
            QScriptValue signal = engine()->newFunction(refuseDestroyed, 0);
            signal.setData(wrapper);
            forwardConnections(&signal, found, wrapper, QStringLiteral("destroyed"));
            return keep(object, name, signal);
        }
        case DeleteLater: {
            const bool own = isScriptMade(wrapper.toQObject());
            QScriptValue deletion = engine()->newFunction(own ? deleteOwnObject : refuseDeletion, 0);
            deletion.setData(wrapper);
            return keep(object, name, deletion);
        }
        case GuardedSlot: {
            const QString slot = methodNameOf(name.toString());
            const QString property = propertyOfSlot(slot);
            const QObject *target = wrapper.toQObject();
            MemberData data;
            data.wrapper = wrapper;
            data.member = slot;
            data.function = wrapper.property(slot);
            data.propertyIndex = property.isEmpty() || !target
                ? -1
                : target->metaObject()->indexOfProperty(property.toLatin1().constData());
            data.textSlotIndex = textSlotIndex(target, slot);
            QScriptValue call = data.makeFunction(engine(), guardedCall, 1);
            // A signal that takes a text is emitted through the check, and connected to as the signal itself.
            if (target && isSignalNamed(target->metaObject(), slot))
                forwardConnections(&call, data.function, wrapper, slot);
            return keep(object, name, call);
        }
        case Method:
            return keep(object, name, stoppableMethod(wrapper, found, name.toString()));
        case Deleted:
            return engine()->currentContext()->throwError(
                QScriptContext::TypeError,
                QStringLiteral("cannot access member `%1' of deleted QObject").arg(name.toString()));
        }
        return engine()->undefinedValue();
    }

    void setProperty(QScriptValue &object, const QScriptString &name, uint id, const QScriptValue &value) override
    {
        Q_UNUSED(id)
        QScriptValue wrapper = object.data();
        QObject *target = wrapper.toQObject();
        if (name == m_protoName) {
            if (value.isObject() || value.isNull())
                object.setPrototype(value);
            return;
        }
        if (!target) {
            engine()->currentContext()->throwError(
                QScriptContext::TypeError,
                QStringLiteral("cannot access member `%1' of deleted QObject").arg(name.toString()));
            return;
        }
        // A property write shows, moves and sizes things as a slot does.
        if (static_cast<ScriptEngine *>(engine())->isStopped()) {
            scriptIsStopped(engine()->currentContext(), engine());
            return;
        }
        const ScriptEngine::NestedCall nested(engine()->currentContext(), engine());
        if (nested.refused())
            return;
        // A name of the script's own is kept by the wrapper, which has no prototype whose setter could get it.
        const PropertyKind kind = propertyKind(target, name);
        if (kind == PropertyKind::None) {
            wrapper.setProperty(name, value);
            return;
        }
        const QString property = name.toString();
        if (kind == PropertyKind::HoldsObject) {
            engine()->currentContext()->throwError(QScriptContext::TypeError,
                                                   HeldObjectWrites::refusal(target, property));
            return;
        }
        if (kind == PropertyKind::LayoutLength) {
            const QString refusal = LayoutWrites::refusal(property, value);
            if (!refusal.isEmpty()) {
                engine()->currentContext()->throwError(QScriptContext::RangeError, refusal);
                return;
            }
        }
        const uchar plan = writePlanOf(target, name);
        QScriptValue written = value;
        TextCheck text;
        if (plan & CheckedWrite) {
            QString refusal = writeRefusal(target, property, value);
            if (refusal.isEmpty()) {
                text = checkTextWrite(target, property, value, &written);
                if (text.threw)
                    return;
                refusal = text.refusal;
            }
            if (!refusal.isEmpty()) {
                engine()->currentContext()->throwError(QScriptContext::RangeError, refusal);
                return;
            }
        }
        // A layout sizes the widget it lays out: its window is looked at as for a write to that widget.
        const QObject *sized = kind == PropertyKind::LayoutLength ? LayoutWrites::laidOut(target) : target;
        if (!sized || !sized->isWidgetType() || !(plan & SizedWrite))
            sized = nullptr;
        const QScriptValue before = sized ? wrapper.property(name) : QScriptValue();
        const QString tooLarge = guardedWrite(
            target, text, sized,
            [&] {
                wrapper.setProperty(name, written);
                return true;
            },
            [&] { wrapper.setProperty(name, before); });
        if (!tooLarge.isEmpty())
            engine()->currentContext()->throwError(QScriptContext::RangeError, tooLarge);
    }

    QScriptValue::PropertyFlags propertyFlags(const QScriptValue &object, const QScriptString &name,
                                              uint id) override
    {
        Q_UNUSED(object)
        Q_UNUSED(name)
        Q_UNUSED(id)
        return QScriptValue::ReadOnly | QScriptValue::Undeletable | QScriptValue::SkipInEnumeration;
    }

    QScriptClassPropertyIterator *newIterator(const QScriptValue &object) override
    {
        return new ForwardingIterator(object);
    }

    QString name() const override
    {
        return QStringLiteral("QObject");
    }

private:
    // What the stand-in answers for a name alone, known once per name.
    enum class NameKind : uchar { Other, FindChild, FindChildren, ToString, DeleteLater, Destroyed, CheckedSlot };

    NameKind kindOf(const QScriptString &name)
    {
        const auto known = m_kinds.constFind(name);
        if (known != m_kinds.constEnd())
            return known.value();
        const QString method = methodNameOf(name.toString());
        NameKind kind = NameKind::Other;
        if (method == QLatin1String("findChild"))
            kind = NameKind::FindChild;
        else if (method == QLatin1String("findChildren"))
            kind = NameKind::FindChildren;
        else if (method == QLatin1String("toString"))
            kind = NameKind::ToString;
        else if (method == QLatin1String("deleteLater"))
            kind = NameKind::DeleteLater;
        else if (method == QLatin1String("destroyed"))
            kind = NameKind::Destroyed;
        else
            kind = NameKind::CheckedSlot; // when the object has a method of the name that takes a text
        // Names a script makes up in a loop would otherwise pile up here.
        if (m_kinds.size() >= s_keptNames)
            m_kinds.clear();
        m_kinds.insert(name, kind);
        return kind;
    }

    // What a read of a name gives: the member, and the value of the object's wrapper (or the child) it found.
    struct Lookup
    {
        Member member;
        QScriptValue found;
    };

    Lookup memberOf(const QScriptValue &wrapper, QObject *target, const QScriptString &name)
    {
        // A value that is no function is the object's to give, whatever its name: the most common read is
        // answered without looking at the name.
        const QScriptValue found = target ? wrapper.property(name, QScriptValue::ResolveLocal) : QScriptValue();
        if (found.isValid() && !found.isFunction())
            return {Forwarded, found};
        switch (kindOf(name)) {
        case NameKind::FindChild:
            return {FindChild, found};
        case NameKind::FindChildren:
            return {FindChildren, found};
        case NameKind::ToString:
            return {ToString, found};
        case NameKind::DeleteLater:
            return {target ? DeleteLater : Deleted, found};
        case NameKind::Destroyed:
            return {target && found.isFunction() ? DestroyedSignal : Deleted, found};
        case NameKind::CheckedSlot:
            if (target && takesText(target->metaObject(), methodNameOf(name.toString())))
                return {GuardedSlot, found};
            break;
        case NameKind::Other:
            break;
        }
        if (!target)
            return {Deleted, found};
        if (found.isValid())
            return {hasMethodNamed(target->metaObject(), methodNameOf(name.toString()).toLatin1()) ? Method : Forwarded,
                    found};
        // A child by its object name, as the wrapper would give it, when no member of the object has that name.
        const QString text = name.toString();
        if (text.isEmpty())
            return {Member(0), found};
        const QObjectList children = target->children();
        for (QObject *child : children) {
            if (child->objectName() == text)
                return {Forwarded, wrapObject(engine(), child)};
        }
        return {Member(0), found};
    }

    // The value that queryProperty found for the read that property() answers: the engine asks the two in turn for
    // one read. Looked up again should they ever not follow each other.
    QScriptValue foundFor(const QScriptValue &object, const QScriptString &name)
    {
        Read read;
        std::swap(read, m_lastRead);
        if (read.name == name && read.object.strictlyEquals(object))
            return read.found;
        const QScriptValue wrapper = object.data();
        return memberOf(wrapper, wrapper.toQObject(), name).found;
    }

    enum WritePlan : uchar { CheckedWrite = 1, SizedWrite = 2 };

    // How a write of the name is looked at, known once per name and class: a size or a text is checked.
    uchar writePlanOf(const QObject *object, const QScriptString &name)
    {
        const QPair<const QMetaObject *, QScriptString> key(object->metaObject(), name);
        const auto known = m_writePlans.constFind(key);
        if (known != m_writePlans.constEnd())
            return known.value();
        const QString property = name.toString();
        const bool checked = isCheckedWrite(property) || isTextProperty(object, property);
        const uchar plan = (checked ? CheckedWrite : 0) | (canChangeSize(property) ? SizedWrite : 0);
        if (m_writePlans.size() >= s_keptNames)
            m_writePlans.clear();
        m_writePlans.insert(key, plan);
        return plan;
    }

    // What a property of that name is to a write, as the wrapper would write it: none of the object's (a name of the
    // script's own), one that holds an object, a layout's length, or any other. Its class's properties are looked up
    // once per name.
    enum class PropertyKind : uchar { None, Plain, HoldsObject, LayoutLength };

    PropertyKind propertyKind(const QObject *object, const QScriptString &name)
    {
        const QPair<const QMetaObject *, QScriptString> key(object->metaObject(), name);
        auto known = m_classProperties.constFind(key);
        if (known == m_classProperties.constEnd()) {
            if (m_classProperties.size() >= s_keptNames)
                m_classProperties.clear();
            const QMetaObject *meta = key.first;
            const int index = meta->indexOfProperty(name.toString().toLatin1().constData());
            PropertyKind kind = PropertyKind::None;
            if (index >= 0) {
                const QMetaProperty metaProperty = meta->property(index);
                if (HeldObjectWrites::holdsObject(metaProperty))
                    kind = PropertyKind::HoldsObject;
                else if (LayoutWrites::isLength(meta, metaProperty))
                    kind = PropertyKind::LayoutLength;
                else
                    kind = PropertyKind::Plain;
            }
            known = m_classProperties.insert(key, kind);
        }
        if (known.value() == PropertyKind::None && object->dynamicPropertyNames().contains(name.toString().toLatin1()))
            return PropertyKind::Plain;
        return known.value();
    }

    // A slot or a signal of the object as the script holds it: a call acts only while the script is not stopped, so
    // that a handler of a stopped script, or a slot it connected to a signal, reopens nothing. A signal keeps its
    // connect() and disconnect().
    QScriptValue stoppableMethod(const QScriptValue &wrapper, const QScriptValue &method, const QString &name)
    {
        MemberData data;
        data.wrapper = wrapper;
        data.member = name;
        data.function = method;
        QScriptValue call = data.makeFunction(engine(), callMethod, 0);
        if (method.property(QStringLiteral("connect")).isFunction())
            forwardConnections(&call, method, wrapper, name);
        return call;
    }

    // A function made for a name of this stand-in, kept as its own so that the next read finds it at once.
    QScriptValue keep(const QScriptValue &object, const QScriptString &name, const QScriptValue &function)
    {
        QScriptValue standIn = object;
        m_keeping = true;
        standIn.setProperty(name, function,
                            QScriptValue::ReadOnly | QScriptValue::Undeletable | QScriptValue::SkipInEnumeration);
        m_keeping = false;
        return function;
    }

    static constexpr int s_keptNames = 4096;

    QScriptValue m_findChildFunction;
    QScriptValue m_findChildrenFunction;
    QScriptValue m_toStringFunction;
    QScriptString m_protoName;
    QHash<QScriptString, NameKind> m_kinds;
    QHash<QPair<const QMetaObject *, QScriptString>, uchar> m_writePlans;
    QHash<QPair<const QMetaObject *, QScriptString>, PropertyKind> m_classProperties;
    bool m_keeping = false;
    // The last read that queryProperty answered.
    struct Read
    {
        QScriptValue object;
        QScriptString name;
        QScriptValue found;
    };
    Read m_lastRead;
};

// One engine's stand-ins. Those of the program's objects are kept, so that a script that finds an object
// twice holds the same value; they go when their object does.
class Wrapping : public ScriptEngine::Extension
{
public:
    explicit Wrapping(ScriptEngine *engine)
        : m_class(engine)
        , m_typeWatch(engine)
    {
    }

    ~Wrapping() override
    {
        // The stand-ins are values of the engine: they go before it does.
        m_standIns.clear();
    }

    QScriptValue standIn(QObject *object)
    {
        const auto known = m_standIns.constFind(object);
        if (known != m_standIns.constEnd())
            return known.value();
        QScriptValue value = make(object, QScriptEngine::QtOwnership);
        m_standIns.insert(object, value);
        QObject::connect(object, &QObject::destroyed, &m_context, [this](QObject *gone) { m_standIns.remove(gone); });
        return value;
    }

    // Not kept: a stand-in held here would keep an engine-owned object from ever being collected.
    QScriptValue make(QObject *object, QScriptEngine::ValueOwnership ownership)
    {
        QScriptEngine *engine = m_class.engine();
        // The objects that its signals, slots and properties give reach the script as this one does.
        registerClassTypes(engine, object->metaObject());
        const QScriptValue wrapper = plainWrapper(engine, object, ownership);
        // Its prototype is the script's Object.prototype, as for any object the script makes.
        return engine->newObject(&m_class, wrapper);
    }

    bool isStandIn(const QScriptValue &value) const
    {
        return value.scriptClass() == &m_class;
    }

    SignalTypeWatch *signalTypeWatch() { return &m_typeWatch; }

private:
    GuardedObjectClass m_class;
    SignalTypeWatch m_typeWatch;
    QHash<QObject *, QScriptValue> m_standIns;
    // Ends the watch for gone objects with the cache.
    QObject m_context;
};

Wrapping *wrappingOf(QScriptEngine *engine)
{
    auto *scriptEngine = qobject_cast<ScriptEngine *>(engine);
    if (!scriptEngine)
        return nullptr;
    if (!scriptEngine->extension()) {
        scriptEngine->setExtension(std::make_unique<Wrapping>(scriptEngine));
        WindowExtentGuard::install();
    }
    return static_cast<Wrapping *>(scriptEngine->extension());
}

// A handler of the script gets the signal's objects through the stand-ins, whenever their type was registered.
void watchSignalTypes(QScriptEngine *engine, QObject *object, const QString &signal)
{
    if (Wrapping *wrapping = wrappingOf(engine))
        wrapping->signalTypeWatch()->watch(object, signal);
}

} // namespace

QScriptValue wrapObject(QScriptEngine *engine, QObject *object)
{
    if (!object)
        return engine->nullValue();
    Wrapping *wrapping = wrappingOf(engine);
    if (!wrapping)
        return engine->newQObject(object, QScriptEngine::QtOwnership);
    return wrapping->standIn(object);
}

QScriptValue wrapObjects(QScriptEngine *engine, const QObjectList &objects)
{
    QScriptValue array = engine->newArray(uint(objects.size()));
    for (int i = 0; i < objects.size(); ++i)
        array.setProperty(quint32(i), wrapObject(engine, objects.at(i)));
    return array;
}

QScriptValue wrapScriptMade(QScriptEngine *engine, QObject *object, bool engineOwned)
{
    if (!object)
        return engine->nullValue();
    ScriptMadeObjects::add(object);
    const auto ownership = engineOwned ? QScriptEngine::AutoOwnership : QScriptEngine::QtOwnership;
    Wrapping *wrapping = wrappingOf(engine);
    if (!wrapping)
        return engine->newQObject(object, ownership);
    return engineOwned ? wrapping->make(object, ownership) : wrapping->standIn(object);
}

QObject *scriptObject(const QScriptValue &value)
{
    if (QObject *object = value.toQObject())
        return object;
    QScriptEngine *engine = value.engine();
    if (!engine || !value.isObject())
        return nullptr;
    Wrapping *wrapping = wrappingOf(engine);
    if (!wrapping || !wrapping->isStandIn(value))
        return nullptr;
    return value.data().toQObject();
}

} // namespace QMMistlark
