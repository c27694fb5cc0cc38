#include "scripting/automation/Support.h"

#include "scripting/automation/InputSynthesis.h"
#include "scripting/automation/ObjectWrapping.h"
#include "scripting/automation/ScriptDialogs.h"
#include "scripting/automation/WidgetFinder.h"
#include "scripting/automation/WidgetGrab.h"
#include "scripting/engine/ScriptBounds.h"
#include "scripting/engine/ScriptEngine.h"

#include <QApplication>
#include <QScriptContext>
#include <QScriptEngine>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <variant>

namespace QMMistlark {

Support::Support(QObject *parent)
    : QObject(parent)
{
}

void Support::shortCutPress(const QString &text, QObject *peditor)
{
    if (!refused(patternRefusal(QStringLiteral("A shortcut text"), text)))
        InputSynthesis::shortCutPress(text, peditor);
}

void Support::informationDialog(const QString &text)
{
    if (!refused(ScriptDialogs::refusal(text)))
        ScriptDialogs::information(callingEngine(), text);
}

void Support::messageDialog(int milliseconds, const QString &text)
{
    if (!refused(ScriptDialogs::refusal(text)))
        ScriptDialogs::message(callingEngine(), milliseconds, text);
}

QString Support::textDialog(const QString &label, const QString &text)
{
    if (refused(ScriptDialogs::refusal(label)))
        return QString();
    return ScriptDialogs::enteredText(callingEngine(), label, text);
}

int Support::intDialog(const QString &label, int value)
{
    if (refused(ScriptDialogs::refusal(label)))
        return value;
    return ScriptDialogs::enteredNumber(callingEngine(), label, value);
}

QPixmap Support::grab(QObject *w)
{
    QPixmap picture;
    grabbed(qobject_cast<QWidget *>(w), &picture);
    return picture;
}

void Support::grabAndSave(QObject *w, const QString &fileName)
{
    QPixmap picture;
    if (!grabbed(qobject_cast<QWidget *>(w), &picture))
        return;
    // Not reported, as before; but a pipe or a full disk in the way costs no earlier file.
    WidgetGrab::save(picture, fileName);
}

bool Support::grabbed(QWidget *widget, QPixmap *picture)
{
    if (!widget || refused(grabRefusal(widget)))
        return false;
    *picture = WidgetGrab::picture(widget);
    return true;
}

void Support::quitApplication()
{
    // As the application menu's Quit: every window with unsaved text asks first, and the last window closed ends
    // the program. quit() alone would end it without asking and lose that text.
    QApplication::closeAllWindows();
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool kept = std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return window->isVisible() && !window->testAttribute(Qt::WA_DontShowOnScreen)
            && window->windowType() != Qt::Desktop;
    });
    // A question answered with No keeps the program, and the script that asked to quit ends as Stop ends it.
    if (kept) {
        if (auto *scriptEngine = qobject_cast<ScriptEngine *>(callingEngine()))
            scriptEngine->requestStop();
    }
}

void Support::delay(int milliseconds)
{
    // The engine of the calling script, or none for a call from C++.
    waitCancellably(engine(), milliseconds);
}

void Support::waitForDialogTermination()
{
    QCoreApplication::processEvents();
}

void Support::setEngine(QScriptEngine *engine)
{
    m_engine = engine;
}

QScriptEngine *Support::callingEngine() const
{
    return engine() ? engine() : m_engine.data();
}

bool Support::refused(const QString &refusal)
{
    if (refusal.isEmpty())
        return false;
    // A script's call of a slot has a context; a global function's call names its engine, whose current context
    // is the global function's. Called from C++ rather than from a script, there is nobody to tell: the call just
    // does nothing.
    if (context())
        context()->throwError(QScriptContext::RangeError, refusal);
    else if (m_engine && m_engine->isEvaluating())
        m_engine->currentContext()->throwError(QScriptContext::RangeError, refusal);
    return true;
}

namespace {

// The arities of the functions that hand their arguments on: a text; an object and a text; nothing; an object;
// an object and a text or a number; the drag's six; the mouse's object and point, with the point's default;
// a key press by code or by text.
using TextLookup = QObject *(*)(const QString &);
using LookupFrom = QObject *(*)(QObject *, const QString &);
using Finder = QWidget *(*)();
using ObjectAction = void (*)(QObject *);
using ObjectCount = int (*)(QObject *);
using ObjectTextAction = void (*)(QObject *, const QString &);
using ObjectNumberAction = void (*)(QObject *, int);
using Drag = void (*)(QObject *, int, int, QObject *, int, int);
struct MouseInput
{
    void (*input)(QObject *, int, int, Qt::MouseButton, Qt::MouseButtons);
    int defaultPoint;
};
struct KeyPress
{
};
using Target = std::variant<TextLookup, LookupFrom, Finder, ObjectAction, ObjectCount, ObjectTextAction,
                            ObjectNumberAction, Drag, MouseInput, KeyPress>;

// A row names the function, its arity (the target's type) and its target. Rows brace their targets, so that a
// target of another arity does not compile.
struct SupportFunction
{
    const char *name;
    Target target;
};

// The argument lists a function of each arity takes, as the engine names them in its errors: a mouse function's
// trailing arguments may be left out.
struct Signatures
{
    QStringList operator()(TextLookup) const { return {QStringLiteral("QString")}; }
    QStringList operator()(LookupFrom) const { return {QStringLiteral("QObject*,QString")}; }
    QStringList operator()(Finder) const { return {QString()}; }
    QStringList operator()(ObjectAction) const { return {QStringLiteral("QObject*")}; }
    QStringList operator()(ObjectCount) const { return {QStringLiteral("QObject*")}; }
    QStringList operator()(ObjectTextAction) const { return {QStringLiteral("QObject*,QString")}; }
    QStringList operator()(ObjectNumberAction) const { return {QStringLiteral("QObject*,int")}; }
    QStringList operator()(Drag) const { return {QStringLiteral("QObject*,int,int,QObject*,int,int")}; }
    QStringList operator()(MouseInput) const
    {
        return {QStringLiteral("QObject*"), QStringLiteral("QObject*,int"), QStringLiteral("QObject*,int,int"),
                QStringLiteral("QObject*,int,int,Qt::MouseButton"),
                QStringLiteral("QObject*,int,int,Qt::MouseButton,Qt::MouseButtons")};
    }
    QStringList operator()(KeyPress) const
    {
        return {QStringLiteral("QObject*,int"), QStringLiteral("QObject*,QString")};
    }
};

QString candidates(const char *name, const QStringList &signatures)
{
    QString text;
    for (const QString &signature : signatures)
        text += QStringLiteral("\n    %1(%2)").arg(QLatin1String(name), signature);
    return text;
}

// The one reading of a function's arguments, as the engine reads a slot's.
struct Forward
{
    QScriptContext *context;
    QScriptEngine *engine;

    QObject *object(int index) const { return scriptObject(context->argument(index)); }
    int number(int index) const { return context->argument(index).toInt32(); }

    // False when the conversion threw (an object whose toString throws): the exception then reaches the script.
    bool text(int index, QString *text) const
    {
        const QScriptValue value = context->argument(index);
        *text = value.isUndefined() || value.isNull() ? QString() : value.toString();
        return !engine->hasUncaughtException();
    }

    QScriptValue operator()(TextLookup lookup) const
    {
        QString name;
        if (!text(0, &name))
            return engine->undefinedValue();
        return wrapObject(engine, lookup(name));
    }

    QScriptValue operator()(LookupFrom lookup) const
    {
        QString name;
        if (!text(1, &name))
            return engine->undefinedValue();
        return wrapObject(engine, lookup(object(0), name));
    }

    QScriptValue operator()(Finder find) const { return wrapObject(engine, find()); }

    QScriptValue operator()(ObjectAction action) const
    {
        action(object(0));
        return engine->undefinedValue();
    }

    QScriptValue operator()(ObjectCount count) const { return QScriptValue(count(object(0))); }

    QScriptValue operator()(ObjectTextAction action) const
    {
        QString argument;
        if (text(1, &argument))
            action(object(0), argument);
        return engine->undefinedValue();
    }

    QScriptValue operator()(ObjectNumberAction action) const
    {
        action(object(0), number(1));
        return engine->undefinedValue();
    }

    QScriptValue operator()(Drag drag) const
    {
        drag(object(0), number(1), number(2), object(3), number(4), number(5));
        return engine->undefinedValue();
    }

    QScriptValue operator()(MouseInput mouse) const
    {
        const int count = context->argumentCount();
        const int x = count > 1 ? number(1) : mouse.defaultPoint;
        const int y = count > 2 ? number(2) : mouse.defaultPoint;
        // Buttons come as the numbers of Qt's flags (Qt.RightButton), which the engine's own slot call would not
        // convert: read here, so that the button a script names is the one pressed.
        const auto button = count > 3 ? Qt::MouseButton(number(3)) : Qt::LeftButton;
        const auto buttons = count > 4 ? Qt::MouseButtons(number(4)) : Qt::MouseButtons(Qt::LeftButton);
        mouse.input(object(0), x, y, button, buttons);
        return engine->undefinedValue();
    }

    QScriptValue operator()(KeyPress) const
    {
        const QScriptValue key = context->argument(1);
        if (key.isNumber())
            InputSynthesis::keyPress(object(0), key.toInt32());
        else if (key.isString())
            InputSynthesis::typeText(object(0), key.toString(), engine);
        else
            return context->throwError(
                QScriptContext::TypeError,
                QStringLiteral("ambiguous call of overloaded function keyPress(); candidates were")
                    + candidates("keyPress", Signatures()(KeyPress())));
        return engine->undefinedValue();
    }
};

// The fewest arguments a function takes, which scripts read as its length: fewer is a SyntaxError.
int neededArguments(const SupportFunction &function)
{
    int needed = INT_MAX;
    for (const QString &signature : std::visit(Signatures(), function.target))
        needed = std::min(needed, signature.isEmpty() ? 0 : int(signature.count(QLatin1Char(','))) + 1);
    return needed;
}

QScriptValue callSupportFunction(QScriptContext *context, QScriptEngine *engine, void *row)
{
    // As the global functions: a handler of a stopped script acts no more. The input it would post is dropped
    // anyway, but a long text is typed at once, and sent events and a drag act at once.
    if (scriptIsStopped(context, engine))
        return engine->undefinedValue();
    const ScriptEngine::NestedCall nested(context, engine);
    if (nested.refused())
        return engine->undefinedValue();
    const auto *function = static_cast<const SupportFunction *>(row);
    if (context->argumentCount() < neededArguments(*function)) {
        return context->throwError(QScriptContext::SyntaxError,
                                   QStringLiteral("too few arguments in call to %1(); candidates are")
                                           .arg(QLatin1String(function->name))
                                       + candidates(function->name, std::visit(Signatures(), function->target)));
    }
    return std::visit(Forward{context, engine}, function->target);
}

// Support's functions that hand their arguments on, published in this order.
static const SupportFunction s_supportFunctions[] = {
    {"findVisiblePopup", Finder{&WidgetFinder::findVisiblePopup}},
    {"findVisibleDialog", Finder{&WidgetFinder::findVisibleDialog}},
    {"dumpHierarchy", ObjectAction{&WidgetFinder::dumpHierarchy}},
    {"numOfParents", ObjectCount{&WidgetFinder::numOfParents}},
    {"keyPress", KeyPress{}},
    {"parentByClassNameSkipNS", LookupFrom{&WidgetFinder::parentByClassNameSkipNS}},
    {"parentByClassName", LookupFrom{&WidgetFinder::parentByClassName}},
    {"parentByObjectName", LookupFrom{&WidgetFinder::parentByObjectName}},
    {"parentByInherits", LookupFrom{&WidgetFinder::parentByInherits}},
    {"getWidgetByObjectName", TextLookup{&WidgetFinder::getWidgetByObjectName}},
    {"getWidgetByWindowTitle", TextLookup{&WidgetFinder::getWidgetByWindowTitle}},
    {"getWidgetByClassName", TextLookup{&WidgetFinder::getWidgetByClassName}},
    {"getWidgetByToolTip", TextLookup{&WidgetFinder::getWidgetByToolTip}},
    {"getVisibleWidgetByToolTip", TextLookup{&WidgetFinder::getVisibleWidgetByToolTip}},
    {"getVisibleWidgetByClassName", TextLookup{&WidgetFinder::getVisibleWidgetByClassName}},
    {"getSubWidgetByObjectName", LookupFrom{&WidgetFinder::getSubWidgetByObjectName}},
    {"getVisibleSubWidgetByClassName", LookupFrom{&WidgetFinder::getVisibleSubWidgetByClassName}},
    {"getSubWidgetByClassName", LookupFrom{&WidgetFinder::getSubWidgetByClassName}},
    {"getSubWidgetByInheritClassName", LookupFrom{&WidgetFinder::getSubWidgetByInheritClassName}},
    {"getSubWidgetByToolTip", LookupFrom{&WidgetFinder::getSubWidgetByToolTip}},
    {"getParentWidgetByClassName", LookupFrom{&WidgetFinder::getParentWidgetByClassName}},
    {"clickMenuItem", ObjectTextAction{&InputSynthesis::clickMenuItem}},
    {"sendEvent", ObjectNumberAction{&InputSynthesis::sendEvent}},
    {"dragAndDrop", Drag{&InputSynthesis::dragAndDrop}},
    {"mouseMove", MouseInput{&InputSynthesis::mouseMove, 1}},
    {"mousePress", MouseInput{&InputSynthesis::mousePress, 1}},
    {"mouseRelease", MouseInput{&InputSynthesis::mouseRelease, 1}},
    // A negative point stands for the middle of the widget.
    {"mouseClick", MouseInput{&InputSynthesis::mouseClick, -1}},
    {"mouseDoubleClick", MouseInput{&InputSynthesis::mouseDoubleClick, 1}},
};

} // namespace

void publishSupportFunctions(QScriptValue object)
{
    QScriptEngine *engine = object.engine();
    for (const SupportFunction &function : s_supportFunctions) {
        // The engine keeps the row's address, which lives as long as the program.
        QScriptValue value = engine->newFunction(callSupportFunction, const_cast<SupportFunction *>(&function));
        value.setProperty(QStringLiteral("length"), neededArguments(function),
                          QScriptValue::ReadOnly | QScriptValue::Undeletable | QScriptValue::SkipInEnumeration);
        object.setProperty(QLatin1String(function.name), value);
    }
}

} // namespace QMMistlark
