#pragma once

#include <QPointer>
#include <QScriptEngine>
#include <QString>

#include <memory>

class QDialog;
class QScriptContext;
class QTextEdit;

namespace QMMistlark {

class ScriptEngineEvents;

// The engine of one Editor; its native functions reach the running script's file name and the output pane
// through it.
class ScriptEngine : public QScriptEngine
{
    Q_OBJECT

public:
    // State of the script interface that holds values of this engine: it goes before the engine does.
    class Extension
    {
    public:
        virtual ~Extension() = default;
    };

    // A call of the program that the engine's script makes (a slot, a signal, a property write, a function of the
    // program), counted for as long as it runs. Past NestedCallBound of them under way one inside the other, the call
    // is refused: refused() is true, with a RangeError thrown to the script.
    class NestedCall
    {
    public:
        NestedCall(QScriptContext *context, QScriptEngine *engine);
        ~NestedCall();
        NestedCall(const NestedCall &) = delete;
        NestedCall &operator=(const NestedCall &) = delete;
        bool refused() const { return m_refused; }

    private:
        // The call may close the window and delete the engine.
        QPointer<ScriptEngine> m_engine;
        bool m_refused = false;
    };

    explicit ScriptEngine(QObject *parent = nullptr);
    ~ScriptEngine() override;

    void setExtension(std::unique_ptr<Extension> extension);
    Extension *extension() const;

    // What the engine tells its Editor and the script's waits.
    ScriptEngineEvents *events() const;

    // Something the script asked for was refused without ending the script: its window shows why in red. A
    // refusal made while one is being reported is not reported: writing the report may call the script's handler
    // that was refused (a handler of the output pane's changes), and it would report again for ever.
    void reportRefusal(const QString &text);
    // The script's own call asks for its run to end as Stop would end it.
    void requestStop();

    // Set by the Editor from the start of a run or debug to its end.
    void setRunning(bool running);
    bool isRunning() const;
    // The script can act: it runs, code of it runs (a handler, a callback), a timer of it is pending, or input it
    // posted is being handled.
    bool isLive() const;
    // Every engine whose script is live.
    static QList<ScriptEngine *> liveEngines();
    // Every engine with script code under way, waits included.
    static QList<ScriptEngine *> evaluatingEngines();
    // Every engine whose script may still act (mayAct()).
    static QList<ScriptEngine *> actingEngines();

    void setScriptFileName(const QString &fileName);
    QString scriptFileName() const;

    void setOutputArea(QTextEdit *outputArea);
    QTextEdit *outputArea() const;

    // Ends every delay(), dialog and include check the running script waits in, so that a stopped script
    // unwinds at once instead of after its wait.
    void cancelWaits();

    // Set by Stop until the next run: the script's timers no longer call it back, and its waits and dialogs
    // end at once.
    void setStopped(bool stopped);
    bool isStopped() const;
    // The script ran and was not stopped since: a handler or a slot it connected may still act.
    bool mayAct() const;

private:
    static QList<ScriptEngine *> enginesWhere(bool (ScriptEngine::*test)() const);

    QString m_scriptFileName;
    QTextEdit *m_outputArea = nullptr;
    bool m_stopped = false;
    bool m_running = false;
    bool m_hasRun = false;
    bool m_reportingRefusal = false;
    int m_nestedCalls = 0;
    std::unique_ptr<ScriptEngineEvents> m_events;
    std::unique_ptr<Extension> m_extension;
};

// True, with the stop thrown to the script, while the engine's script is stopped (from Stop to its next run): a
// handler of it that still runs, or a slot it connected to a signal, acts on nothing of the program.
bool scriptIsStopped(QScriptContext *context, QScriptEngine *engine);

// The wait of the script functions delay and Support.delay: events go on being handled, and when the
// engine is a ScriptEngine, its cancelWaits() ends the wait early.
void waitCancellably(QScriptEngine *engine, int milliseconds);

// Runs a script's dialog to its end and gives its result. The dialog blocks no other window, so the script
// window's Stop and close stay in reach; cancelWaits() rejects it as the user's Cancel would. The dialog may
// be gone on return.
int execCancellably(QScriptEngine *engine, QDialog *dialog);

} // namespace QMMistlark
