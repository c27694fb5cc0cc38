#include "scripting/engine/RunDialogs.h"

#include "scripting/engine/ScriptEngine.h"
#include "scripting/engine/ScriptMadeObjects.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <algorithm>

namespace QMMistlark {

namespace {

// Shift+Esc: on every keyboard, and a plain Escape stays the dialogs' Cancel.
constexpr int s_stopKey = Qt::Key_Escape;
constexpr Qt::KeyboardModifiers s_stopModifiers = Qt::ShiftModifier;

// The dialogs and pop-ups each engine's script was live for when they opened.
QHash<const QScriptEngine *, QVector<QPointer<QWidget>>> &openedFor()
{
    static QHash<const QScriptEngine *, QVector<QPointer<QWidget>>> dialogs;
    return dialogs;
}

// What holds the user away from Stop: a pop-up, a dialog that blocks other windows, or a window of the script's
// own that covers the screen. A window-modal dialog without a parent (the script's own dialogs are shown so) blocks
// nothing.
bool holdsTheUser(const QWidget *widget)
{
    if (!widget->isWindow() || widget->windowType() == Qt::ToolTip)
        return false;
    if (widget->windowType() == Qt::Popup)
        return true;
    if (widget->isFullScreen() && ScriptMadeObjects::contains(widget))
        return true;
    if (widget->windowModality() == Qt::WindowModal)
        return widget->parentWidget() != nullptr;
    return widget->windowModality() == Qt::ApplicationModal || widget->testAttribute(Qt::WA_ShowModal);
}

bool isStopKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == s_stopKey && (key->modifiers() & ~Qt::KeypadModifier) == s_stopModifiers;
}

bool hasOpenedWidgetUp(const QScriptEngine *engine)
{
    const QVector<QPointer<QWidget>> dialogs = openedFor().value(engine);
    return std::any_of(dialogs.cbegin(), dialogs.cend(),
                       [](const QPointer<QWidget> &dialog) { return dialog && dialog->isVisible(); });
}

// The scripts that the Stop key stops: those that are live, those whose code opened a dialog, a pop-up or a window
// that is still up, whenever that code ran (a handler's or a posted click's after the run included), and those whose
// handlers may still act: a handler may have started what opens a dialog while no code of it runs (a button's
// animateClick()), and it would open it again.
QVector<QPointer<ScriptEngine>> enginesToStop()
{
    QVector<QPointer<ScriptEngine>> engines;
    for (ScriptEngine *engine : ScriptEngine::liveEngines())
        engines << engine;
    for (ScriptEngine *engine : ScriptEngine::actingEngines()) {
        if (!engines.contains(engine))
            engines << engine;
    }
    // An engine forgets its list as it goes: each one listed is there.
    for (auto opened = openedFor().cbegin(); opened != openedFor().cend(); ++opened) {
        auto *engine = const_cast<ScriptEngine *>(qobject_cast<const ScriptEngine *>(opened.key()));
        if (engine && !engines.contains(engine) && hasOpenedWidgetUp(engine))
            engines << engine;
    }
    return engines;
}

// The scripts first: stopped, their handlers can open nothing more while their pop-ups close. A pop-up that will not
// close is left after a bound.
void stopScripts(const QVector<QPointer<ScriptEngine>> &engines)
{
    // A stop ends waits, and what ends may delete another engine's window.
    for (const QPointer<ScriptEngine> &engine : engines) {
        if (engine)
            engine->requestStop();
    }
    for (int round = 0; round < 100; ++round) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
    }
}

} // namespace

RunDialogs::RunDialogs(QObject *parent)
    : QObject(parent)
{
}

QString RunDialogs::stopKeyText()
{
    return QKeySequence(int(s_stopModifiers) | s_stopKey).toString(QKeySequence::NativeText);
}

void RunDialogs::watch()
{
    static QPointer<RunDialogs> watcher;
    if (watcher || !qApp)
        return;
    watcher = new RunDialogs(qApp);
    qApp->installEventFilter(watcher);
}

void RunDialogs::cancelOpenedFor(const QScriptEngine *engine)
{
    const QVector<QPointer<QWidget>> dialogs = openedFor().take(engine);
    // The innermost first: a dialog that an outer one opened runs its own loop above the outer one's.
    for (int i = dialogs.size() - 1; i >= 0; --i) {
        QWidget *dialog = dialogs.at(i);
        if (!dialog || !dialog->isVisible())
            continue;
        if (auto *asking = qobject_cast<QDialog *>(dialog))
            asking->reject();
        else
            dialog->close();
    }
}

void RunDialogs::forget(const QScriptEngine *engine)
{
    openedFor().remove(engine);
}

bool RunDialogs::eventFilter(QObject *watched, QEvent *event)
{
    if (isStopKey(event)) {
        const QVector<QPointer<ScriptEngine>> engines = enginesToStop();
        if (!engines.isEmpty()) {
            // Taken before any shortcut of a window or of a script can claim it; the press that follows stops.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                stopScripts(engines);
            return true;
        }
    }
    // A window of the script's own covers the screen when it is shown so, or when it is made so later.
    const bool showing = event->type() == QEvent::Show
        || (event->type() == QEvent::WindowStateChange && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isVisible());
    if (!showing || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (!holdsTheUser(widget))
        return QObject::eventFilter(watched, event);
    for (ScriptEngine *engine : ScriptEngine::liveEngines()) {
        QVector<QPointer<QWidget>> &dialogs = openedFor()[engine];
        dialogs.removeAll(nullptr);
        if (!dialogs.contains(widget))
            dialogs.append(widget);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace QMMistlark
