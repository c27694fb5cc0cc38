#include "scripting/engine/ScriptInput.h"

#include "scripting/engine/PopupInput.h"
#include "scripting/engine/ScriptEngine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QVector>

#include <memory>

namespace QMMistlark {

namespace {

struct Owner
{
    QPointer<ScriptEngine> engine;
    quint64 epoch;
};

// How often each engine's input was dropped; input posted before the last drop is not delivered.
QHash<const QScriptEngine *, quint64> &epochs()
{
    static QHash<const QScriptEngine *, quint64> counts;
    return counts;
}

// How many deliveries of each engine's input are under way (a delivery may run a dialog's loop and nest).
QHash<const QScriptEngine *, int> &deliveries()
{
    static QHash<const QScriptEngine *, int> counts;
    return counts;
}

int s_sending = 0;

QVector<ScriptEngine *> &callers()
{
    static QVector<ScriptEngine *> stack;
    return stack;
}

const QEvent::Type s_carrierType = QEvent::Type(QEvent::registerEventType());

// The script's event on its way: posted in its place, to keep its order among the other posted events.
class Carrier : public QEvent
{
public:
    Carrier(QObject *receiver, QEvent *event, QVector<Owner> owners)
        : QEvent(s_carrierType)
        , receiver(receiver)
        , event(event)
        , owners(std::move(owners))
    {
    }

    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
    QVector<Owner> owners;
};

// Marks the owners as handling their input for as long as it takes, a dialog's loop included.
class Delivery
{
public:
    explicit Delivery(const QVector<Owner> &owners)
    {
        for (const Owner &owner : owners) {
            if (owner.engine) {
                m_engines << owner.engine;
                ++deliveries()[owner.engine];
            }
        }
    }

    ~Delivery()
    {
        // An engine that went meanwhile has lost its count already.
        for (const QPointer<ScriptEngine> &engine : qAsConst(m_engines)) {
            if (engine && --deliveries()[engine] <= 0)
                deliveries().remove(engine);
        }
    }

private:
    QVector<QPointer<ScriptEngine>> m_engines;
};

class Relay : public QObject
{
public:
    using QObject::QObject;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != s_carrierType)
            return QObject::event(event);
        auto *carrier = static_cast<Carrier *>(event);
        for (const Owner &owner : qAsConst(carrier->owners)) {
            if (owner.engine && epochs().value(owner.engine) != owner.epoch)
                return true;
        }
        if (!carrier->receiver)
            return true;
        const Delivery delivery(carrier->owners);
        PopupInput::deliver(carrier->receiver, carrier->event.get());
        return true;
    }
};

Relay *relay()
{
    static QPointer<Relay> relay;
    if (!relay && QCoreApplication::instance())
        relay = new Relay(QCoreApplication::instance());
    return relay;
}

QVector<Owner> callingScripts()
{
    QVector<Owner> owners;
    if (!callers().isEmpty()) {
        if (ScriptEngine *engine = callers().constLast())
            owners.append({engine, epochs().value(engine)});
        return owners;
    }
    // A slot of an object that the script holds names no engine: every engine with code under way is taken, so that
    // whichever of them stops drops the input.
    for (ScriptEngine *engine : ScriptEngine::evaluatingEngines())
        owners.append({engine, epochs().value(engine)});
    return owners;
}

} // namespace

ScriptInput::Caller::Caller(QScriptEngine *engine)
{
    callers().append(qobject_cast<ScriptEngine *>(engine));
}

ScriptInput::Caller::~Caller()
{
    callers().removeLast();
}

ScriptInput::Sending::Sending()
{
    ++s_sending;
}

ScriptInput::Sending::~Sending()
{
    --s_sending;
}

bool ScriptInput::isSending()
{
    return s_sending > 0;
}

void ScriptInput::post(QObject *receiver, QEvent *event)
{
    QVector<Owner> owners = callingScripts();
    Relay *carrierRelay = relay();
    if (!carrierRelay) {
        QCoreApplication::postEvent(receiver, event);
        return;
    }
    for (const Owner &owner : qAsConst(owners)) {
        if (owner.engine->isStopped()) {
            delete event;
            return;
        }
    }
    QCoreApplication::postEvent(carrierRelay, new Carrier(receiver, event, std::move(owners)));
}

bool ScriptInput::isDelivering(const QScriptEngine *engine)
{
    return deliveries().value(engine) > 0;
}

void ScriptInput::drop(const QScriptEngine *engine)
{
    ++epochs()[engine];
}

void ScriptInput::forget(const QScriptEngine *engine)
{
    epochs().remove(engine);
    deliveries().remove(engine);
}

} // namespace QMMistlark
