/*
 * Keeps a list of every engine so that the static queries can scan it, and holds the per-engine
 * state that the Editor and Stop set: running, stopped and has-run. Construction registers the
 * engine and starts the dialog and menu watchers. Destruction unregisters it and clears its
 * entries in RunDialogs and ScriptInput. NestedCall counts one engine's calls of the program
 * nested inside each other. The free functions let native functions wait, or run a dialog, so that
 * cancelWaits() ends either at once.
 */
#include "scripting/engine/ScriptEngine.h"

#include "MTools/Delay.h"
#include "scripting/engine/MenuLoops.h"
#include "scripting/engine/RunDialogs.h"
#include "scripting/engine/ScriptBounds.h"
#include "scripting/engine/ScriptEngineEvents.h"
#include "scripting/engine/ScriptInput.h"
#include "scripting/engine/ScriptRun.h"
#include "scripting/engine/Timer.h"

#include <QDialog>
#include <QPointer>
#include <QScriptContext>
#include <QVector>

namespace QMMistlark {

namespace {

QVector<ScriptEngine *> &allEngines()
{
    // Built on first use. It holds raw pointers, so each engine must remove itself in its
    // destructor.
    static QVector<ScriptEngine *> engines;
    return engines;
}

} // namespace

ScriptEngine::ScriptEngine(QObject *parent)
    : QScriptEngine(parent)
    , m_events(new ScriptEngineEvents)
{
    allEngines().append(this);
    // Each engine calls these, but only the first call starts watching.
    RunDialogs::watch();
    MenuLoops::watch();
}

ScriptEngine::~ScriptEngine()
{
    allEngines().removeOne(this);
    RunDialogs::forget(this);
    ScriptInput::forget(this);
    m_extension.reset();
}

void ScriptEngine::setRunning(bool running)
{
    m_running = running;
    // Latches on the first run and stays true, so an engine that never ran never counts under
    // mayAct().
    m_hasRun = m_hasRun || running;
}

bool ScriptEngine::isRunning() const
{
    return m_running;
}

bool ScriptEngine::isLive() const
{
    // Stays true after the run ends while a handler evaluates, a timer waits or posted input is
    // handled.
    return m_running || isEvaluating() || Timer::hasPending(this) || ScriptInput::isDelivering(this);
}

QList<ScriptEngine *> ScriptEngine::liveEngines()
{
    return enginesWhere(&ScriptEngine::isLive);
}

QList<ScriptEngine *> ScriptEngine::evaluatingEngines()
{
    return enginesWhere(&ScriptEngine::isEvaluating);
}

QList<ScriptEngine *> ScriptEngine::actingEngines()
{
    return enginesWhere(&ScriptEngine::mayAct);
}

// Tests each registered engine through the member-function pointer and keeps those that pass, in
// registration order.
QList<ScriptEngine *> ScriptEngine::enginesWhere(bool (ScriptEngine::*test)() const)
{
    QList<ScriptEngine *> engines;
    for (ScriptEngine *engine : qAsConst(allEngines())) {
        if ((engine->*test)())
            engines << engine;
    }
    return engines;
}

ScriptEngine::NestedCall::NestedCall(QScriptContext *context, QScriptEngine *engine)
    : m_engine(qobject_cast<ScriptEngine *>(engine))
{
    if (!m_engine)
        return;
    // With NestedCallBound at 40, a call that finds 40 under way is refused.
    if (m_engine->m_nestedCalls >= NestedCallBound) {
        m_refused = true;
        // Cleared so that the destructor takes nothing off a count this call never raised.
        m_engine = nullptr;
        context->throwError(QScriptContext::RangeError,
                            QStringLiteral("Calls of the program nested %1 deep, as a signal does that calls back what "
                                           "emitted it: this call was not made.")
                                .arg(NestedCallBound));
        return;
    }
    ++m_engine->m_nestedCalls;
}

ScriptEngine::NestedCall::~NestedCall()
{
    if (m_engine)
        --m_engine->m_nestedCalls;
}

ScriptEngineEvents *ScriptEngine::events() const
{
    return m_events.get();
}

void ScriptEngine::setExtension(std::unique_ptr<Extension> extension)
{
    m_extension = std::move(extension);
}

ScriptEngine::Extension *ScriptEngine::extension() const
{
    return m_extension.get();
}

void ScriptEngine::reportRefusal(const QString &text)
{
    // Drops a refusal made while another is being reported, which ends a handler that would report
    // again and again.
    if (m_reportingRefusal)
        return;
    // The report may end in the script's handlers, which may close the window and delete this engine.
    const QPointer<ScriptEngine> alive(this);
    m_reportingRefusal = true;
    emit m_events->refusalReported(text);
    // The handler may have deleted this engine, so the flag is reset only if it still exists.
    if (alive)
        m_reportingRefusal = false;
}

void ScriptEngine::requestStop()
{
    emit m_events->stopRequested();
}

void ScriptEngine::setScriptFileName(const QString &fileName)
{
    m_scriptFileName = fileName;
}

QString ScriptEngine::scriptFileName() const
{
    return m_scriptFileName;
}

void ScriptEngine::setOutputArea(QTextEdit *outputArea)
{
    m_outputArea = outputArea;
}

QTextEdit *ScriptEngine::outputArea() const
{
    return m_outputArea;
}

void ScriptEngine::cancelWaits()
{
    // The dialogs are rejected first, while the engine is certain to still exist.
    RunDialogs::cancelOpenedFor(this);
    // Last: a wait that ends may end what holds the engine.
    emit m_events->waitsCancelled();
}

void ScriptEngine::setStopped(bool stopped)
{
    m_stopped = stopped;
}

bool ScriptEngine::isStopped() const
{
    return m_stopped;
}

bool ScriptEngine::mayAct() const
{
    return m_hasRun && !m_stopped;
}

bool scriptIsStopped(QScriptContext *context, QScriptEngine *engine)
{
    const auto *scriptEngine = qobject_cast<const ScriptEngine *>(engine);
    if (!scriptEngine || !scriptEngine->isStopped())
        return false;
    // The thrown error carries the stop text, so the script's code unwinds instead of acting.
    context->throwError(QScriptContext::UnknownError, QLatin1String(ScriptRun::StoppedByUser));
    return true;
}

void waitCancellably(QScriptEngine *engine, int milliseconds)
{
    auto *scriptEngine = qobject_cast<ScriptEngine *>(engine);
    // A stopped script returns at once rather than waiting.
    if (scriptEngine && scriptEngine->isStopped())
        return;
    MTools::Delay wait;
    // Stop reaches the Editor while the script sits in this wait; it must not have to sit out the rest of it.
    if (scriptEngine)
        QObject::connect(scriptEngine->events(), &ScriptEngineEvents::waitsCancelled, &wait,
                         &MTools::Delay::cancel);
    wait.wait(milliseconds);
}

int execCancellably(QScriptEngine *engine, QDialog *dialog)
{
    const QPointer<QDialog> guarded = dialog;
    auto *scriptEngine = qobject_cast<ScriptEngine *>(engine);
    // A stopped script's dialog is not shown and counts as cancelled.
    if (scriptEngine && scriptEngine->isStopped())
        return QDialog::Rejected;
    if (scriptEngine)
        QObject::connect(scriptEngine->events(), &ScriptEngineEvents::waitsCancelled, dialog, &QDialog::reject);
    // Window-modal without a parent: the dialog holds the script, not the windows.
    dialog->setWindowModality(Qt::WindowModal);
    const int result = guarded->exec();
    // If the dialog was deleted during exec(), its result is reported as Rejected.
    return guarded ? result : int(QDialog::Rejected);
}

} // namespace QMMistlark
