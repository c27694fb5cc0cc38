#pragma once

class QEvent;
class QObject;
class QScriptEngine;

namespace QMMistlark {

// The input that scripts post (clicks, key presses): it takes effect when the event loop next runs, often after the
// script's own code has returned, and what it makes the program do (open a dialog, a menu) is still the script's
// doing. So posted input belongs to the scripts whose code posted it: while it is handled those scripts count as
// live (Stop reaches what it opens), and a Stop of any of them drops what they posted and is not yet handled.
// GUI thread only.
class ScriptInput
{
public:
    // Names the engine whose global function runs, until the scope ends: what it posts is that script's.
    class Caller
    {
    public:
        explicit Caller(QScriptEngine *engine);
        ~Caller();
        Caller(const Caller &) = delete;
        Caller &operator=(const Caller &) = delete;
    };

    // Marks an event that a script sends (a close event, a show event) as it is delivered, until the scope ends: the
    // event is no act of the window system or of the program, whatever it says.
    class Sending
    {
    public:
        Sending();
        ~Sending();
        Sending(const Sending &) = delete;
        Sending &operator=(const Sending &) = delete;
    };
    static bool isSending();

    // Posts the event (and takes it) as the input of the script calling now: the named caller, else every script
    // whose code is being evaluated; with no script calling, as nobody's. A stopped script's input is dropped. It is
    // delivered as the window system delivers input while a pop-up is up (PopupInput).
    static void post(QObject *receiver, QEvent *event);

    // True while input that the engine's script posted is being handled.
    static bool isDelivering(const QScriptEngine *engine);
    // The input that the engine's script posted and that is still waiting is dropped when its turn comes.
    static void drop(const QScriptEngine *engine);
    // The engine goes.
    static void forget(const QScriptEngine *engine);
};

} // namespace QMMistlark
