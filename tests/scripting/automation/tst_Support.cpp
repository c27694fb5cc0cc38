/*
 * Tests Support, the object scripts reach as "Support": its waits let posted events run,
 * grabAndSave writes PNG, quitApplication asks each window before quitting, and null or non-widget
 * arguments are harmless. Some rows call the C++ member directly; others go through a
 * QScriptEngine on which publishSupportFunctions is called for m_support, or through an Editor via
 * runScript. Events on EventRecorder widgets are logged to s_log, and rows compare that log with
 * what they expect. Each row runs between the fixtures' startTest and endTest.
 */
#include "AutomationFixtures.h"
#include "PngFile.h"
#include "TestApp.h"

#include "EditorRun.h"
#include "scripting/automation/InputSynthesis.h"
#include "scripting/automation/KeyNameTable.h"
#include "scripting/automation/TargetMainWidget.h"
#include "scripting/editor/Editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QScriptEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using QMMistlark::Support;
using namespace SupportTest;

class tst_Support : public QObject
{
    Q_OBJECT

private slots:
    // The Editor fills the key name table in a running program.
    void initTestCase() { QMMistlark::initKeyNameTable(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }

    void waitsLetPostedEventsRun_data();
    void waitsLetPostedEventsRun();
    void grabAndSaveWritesPng();
    void quitAsksEveryWindowFirst_data();
    void quitAsksEveryWindowFirst();
    void nonWidgetsAreIgnored_data();
    void nonWidgetsAreIgnored();
    void scriptCallsWithNonWidgets_data();
    void scriptCallsWithNonWidgets();
    void argumentsAsScriptsPassThem_data();
    void argumentsAsScriptsPassThem();

private:
    // One Support for every row, called directly and also exposed to the engines as "Support".
    QMMistlark::Support m_support;
};

void tst_Support::waitsLetPostedEventsRun_data()
{
    QTest::addColumn<SupportCall>("wait");

    // Each row is a SupportCall receiving the Support and the pressed button.
    QTest::newRow("waitForDialogTermination") << SupportCall([](Support &s, QWidget *) { s.waitForDialogTermination(); });
    QTest::newRow("delay") << SupportCall([](Support &s, QWidget *) { s.delay(20); });
}

void tst_Support::waitsLetPostedEventsRun()
{
    QFETCH(SupportCall, wait);

    QPushButton button(QStringLiteral("Press"));
    button.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);

    QMMistlark::InputSynthesis::mouseClick(&button, -1, -1, Qt::LeftButton, Qt::LeftButton);
    wait(m_support, &button);
    // The click is counted once the wait lets its events reach the button.
    QCOMPARE(clicked.count(), 1);
}

void tst_Support::grabAndSaveWritesPng()
{
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    QWidget widget;
    // A filled red background, so the centre pixel can be checked after the grab.
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::red);
    widget.setPalette(palette);
    widget.resize(40, 30);

    // The extension does not choose the format.
    const QString path = dir.filePath(QStringLiteral("shot.jpg"));
    m_support.grabAndSave(&widget, path);

    QString why;
    // Reads the file as PNG whatever its name; on failure the reason is in why.
    const QImage image = readPngFile(path, &why);
    QVERIFY2(!image.isNull(), qPrintable(why));
    QCOMPARE(image.size(), QSize(40, 30));
    // (20,15) is the centre of the 40 by 30 widget.
    QCOMPARE(image.pixelColor(20, 15), QColor(Qt::red));
}

namespace {

// A window with unsaved text: asked to close, it keeps its text when the user says so.
class ChangedWindow : public QWidget
{
public:
    explicit ChangedWindow(bool keep)
        : m_keep(keep)
    {
    }

    // Counts close events: quitApplication must ask this window exactly once.
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++asked;
        // Ignoring the close keeps the window open, which is what stops the quit.
        if (m_keep)
            event->ignore();
    }

private:
    bool m_keep;
};

} // namespace

void tst_Support::quitAsksEveryWindowFirst_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("every window closes") << false;
    QTest::newRow("a window keeps its text") << true;
}

// quitApplication() quits as the application menu does: every window is asked to close first, and the program
// goes on when one keeps its text. The script that asked to quit then ends, as Stop would end it.
void tst_Support::quitAsksEveryWindowFirst()
{
    QFETCH(bool, keep);
    // Off for the run, so closing windows cannot quit the test program itself.
    const bool quitsOnLastWindow = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    ChangedWindow changed(keep);
    changed.show();
    QMMistlark::Editor editor;
    editor.show();
    const QString output = runScript(editor, QStringLiteral("quitApplication();\nprintout('after quit');"));
    // Restored before any compare, so a failing compare does not leave it off.
    QApplication::setQuitOnLastWindowClosed(quitsOnLastWindow);
    // keep=false: the window is hidden, there is no error, and "after quit" is printed. keep=true:
    // it stays visible, and the script ends with "stopped by user" before that line.
    QCOMPARE(changed.asked, 1);
    QCOMPARE(changed.isVisible(), keep);
    QCOMPARE(editor.hasError(), keep);
    QCOMPARE(output.contains(QLatin1String("after quit")), !keep);
    QCOMPARE(output.contains(QLatin1String("stopped by user")), keep);
}
void tst_Support::nonWidgetsAreIgnored_data()
{
    QTest::addColumn<bool>("useAction");

    QTest::newRow("null") << false;
    QTest::newRow("an action, as a lookup may return") << true;
}

// No call crashes; lookups and walks give null and the actions do nothing. The action sits in a window
// with a button and a menu, so a walk or search that took it for a widget would find them.
void tst_Support::nonWidgetsAreIgnored()
{
    QFETCH(bool, useAction);

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("a"), &window);
    auto *menu = new QMenu(&window);
    QAction *action = menu->addAction(QStringLiteral("a"));
    // Parented to the window and added to its actions, so the window is both its parent and the
    // owner of the button and menu that a wrong walk would find.
    action->setParent(&window);
    window.addAction(action);
    window.show();
    QSignalSpy triggered(action, &QAction::triggered);
    QSignalSpy clicked(button, &QPushButton::clicked);
    EventRecorder mainWidget;
    // Shortcuts reach this recorder, so the one expected key shows in s_log.
    QMMistlark::setTargetMainWidget(&mainWidget);
    QObject *object = useAction ? static_cast<QObject *>(action) : nullptr;

    // A non-widget gives a null image, and grabAndSave writes no file.
    QVERIFY(m_support.grab(object).isNull());
    const QString path = dir.filePath(QStringLiteral("shot.png"));
    m_support.grabAndSave(object, path);
    QVERIFY(!QFile::exists(path));

    // The functions of the table, as a script calls them.
    QScriptEngine engine;
    QScriptValue support = engine.newQObject(&m_support);
    QMMistlark::publishSupportFunctions(support);
    engine.globalObject().setProperty(QStringLiteral("Support"), support);
    engine.globalObject().setProperty(QStringLiteral("object"),
                                      object ? engine.newQObject(object) : engine.nullValue());
    engine.globalObject().setProperty(QStringLiteral("button"), engine.newQObject(button));
    const QString lookups = QStringLiteral(
        "[Support.numOfParents(object), Support.parentByClassNameSkipNS(object, 'Widget'),\n"
        " Support.parentByClassName(object, 'QWidget'), Support.parentByObjectName(object, ''),\n"
        " Support.parentByInherits(object, 'QObject'), Support.getSubWidgetByObjectName(object, ''),\n"
        " Support.getVisibleSubWidgetByClassName(object, 'QPushButton'),\n"
        " Support.getSubWidgetByClassName(object, 'QPushButton'),\n"
        " Support.getSubWidgetByInheritClassName(object, 'QObject'),\n"
        " Support.getSubWidgetByToolTip(object, ''),\n"
        " Support.getParentWidgetByClassName(object, 'QWidget')].map(String)");
    // numOfParents gives -1 and every lookup null; map(String) turns each into text.
    QCOMPARE(engine.evaluate(lookups).toString(),
             QStringLiteral("-1,null,null,null,null,null,null,null,null,null,null"));
    // dumpHierarchy prints nothing for a non-widget.
    QCOMPARE(messagesOf([&] { engine.evaluate(QStringLiteral("Support.dumpHierarchy(object)")); }), QStringList());
    engine.evaluate(QStringLiteral(
        "Support.mouseMove(object); Support.mousePress(object); Support.mouseRelease(object);\n"
        "Support.mouseClick(object); Support.mouseDoubleClick(object);\n"
        "Support.keyPress(object, 0x01000005); Support.keyPress(object, 'a');\n"
        "[2, 3, 4, 12, 17, 18, 19].forEach(function(type) { Support.sendEvent(object, type); });\n"
        "Support.clickMenuItem(object, 'a');\n"
        "Support.dragAndDrop(object, 1, 1, object, 1, 1); Support.dragAndDrop(button, 1, 1, object, 1, 1);"));
    // None of these calls throws; their lack of effect is checked by the spies below.
    QVERIFY2(!engine.hasUncaughtException(), qPrintable(engine.uncaughtException().toString()));

    m_support.shortCutPress(QStringLiteral("F5"), object);
    // Then posted events are delivered, so anything the calls queued has had its chance to arrive
    // before the counts.
    m_support.delay(-1);
    QCoreApplication::sendPostedEvents();

    QCOMPARE(triggered.count(), 0);
    QCOMPARE(clicked.count(), 0);
    // The shortcut alone reaches the target main widget: the object as its editor changes nothing.
    QCOMPARE(s_log, QStringList{"key 1000034 0 ''"});
}

void tst_Support::scriptCallsWithNonWidgets_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    QTest::newRow("lookup below an action") << "Support.getSubWidgetByClassName(action, 'QPushButton')" << "null";
    QTest::newRow("walk up from an action") << "Support.parentByClassName(action, 'QWidget')" << "null";
    QTest::newRow("parents of an action") << "Support.numOfParents(action)" << "-1";
    QTest::newRow("click on an action") << "Support.mouseClick(action)" << "undefined";
    QTest::newRow("click on null") << "Support.mouseClick(null)" << "undefined";
    QTest::newRow("typing into null") << "Support.keyPress(null, 'abc')" << "undefined";
    // A real widget argument still resolves: the button's parent is the window named "window".
    QTest::newRow("a widget still works") << "Support.parentByClassName(button, 'QWidget').objectName" << "window";
}

// Scripts reach the object as "Support": an action a lookup returned is an ordinary argument, not a type error.
void tst_Support::scriptCallsWithNonWidgets()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);

    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    auto *button = new QPushButton(&window);
    auto *action = new QAction(&window);
    QScriptEngine engine;
    QScriptValue support = engine.newQObject(&m_support);
    QMMistlark::publishSupportFunctions(support);
    engine.globalObject().setProperty(QStringLiteral("Support"), support);
    engine.globalObject().setProperty(QStringLiteral("action"), engine.newQObject(action));
    engine.globalObject().setProperty(QStringLiteral("button"), engine.newQObject(button));

    const QScriptValue result = engine.evaluate(script);
    QVERIFY2(!engine.hasUncaughtException(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), expected);
    QCoreApplication::sendPostedEvents();
}

void tst_Support::argumentsAsScriptsPassThem_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QStringList>("events");

    // Prefix the rows share; r is the recorder, whose only parent is the window.
    const QString recorder = QStringLiteral("var r = Support.getWidgetByObjectName('recorder');\n");
    QTest::newRow("a lookup by text") << "printout(Support.getWidgetByObjectName('recorder').objectName)"
                                      << "recorder" << QStringList();
    QTest::newRow("a lookup below an object")
        << "printout(Support.getSubWidgetByObjectName(Support.getWidgetByObjectName('window'), 'recorder').objectName)"
        << "recorder" << QStringList();
    // Both undefined and null become an empty name, which finds nothing.
    QTest::newRow("undefined and null texts are empty")
        << "var w = Support.getWidgetByObjectName('window');\n"
           "printout(String(Support.getSubWidgetByObjectName(w, undefined)) + ' '\n"
           "         + String(Support.getSubWidgetByObjectName(w, null)))"
        << "null null" << QStringList();
    // 5 is looked up as the name "5", which no widget has.
    QTest::newRow("a number as a text") << "printout(Support.getWidgetByObjectName(5))" << "null" << QStringList();
    // r has one parent (the window), so 1; a number and undefined are not objects, so -1.
    QTest::newRow("anything but an object is null")
        << recorder + "printout([Support.numOfParents(r), Support.numOfParents(5), Support.numOfParents(undefined)])"
        << "1,-1,-1" << QStringList();
    QTest::newRow("arguments past the last are ignored") << recorder + "printout(Support.numOfParents(r, 'more'))"
                                                         << "1" << QStringList();
    QTest::newRow("nothing comes back from an action")
        << recorder + "printout(typeof Support.dumpHierarchy(r))" << "undefined" << QStringList();
    // The engine's own error for a call with too few arguments, as for a slot.
    QTest::newRow("too few arguments")
        << "Support.getSubWidgetByObjectName(Support.getWidgetByObjectName('window'))"
        << "SyntaxError: too few arguments in call to getSubWidgetByObjectName()" << QStringList();
    // The recorder is 100 by 60, so the default point is (50,30).
    QTest::newRow("a click in the middle by default")
        << recorder + "Support.mouseClick(r)" << QString() << QStringList{"press (50,30) 1/1", "release (50,30) 1/1"};
    // '7' is read as 7 and 8.9 as 8; mouseMove given only 3 gets the default for y, here logged as
    // 1.
    QTest::newRow("numbers from texts and fractions, missing ones by default")
        << recorder + "Support.mousePress(r, '7', 8.9);\nSupport.mouseMove(r, 3)" << QString()
        << QStringList{"press (7,8) 1/1", "move (3,1) 1/1"};
    QTest::newRow("buttons from a script") << recorder + "Support.mouseRelease(r, 5, 6, Qt.RightButton, Qt.RightButton)"
                                           << QString() << QStringList{"release (5,6) 2/2"};
    QTest::newRow("the held buttons left to their default")
        << recorder + "Support.mouseClick(r, 5, 6, Qt.MiddleButton)" << QString()
        << QStringList{"press (5,6) 4/1", "release (5,6) 4/1"};
    // 65 is one key code; 'ab' sends one key event for each character, with its text.
    QTest::newRow("a key by its code and keys by their text")
        << recorder + "Support.keyPress(r, 65);\nSupport.keyPress(r, 'ab')" << QString()
        << QStringList{"key 41 0 ''", "key 41 0 'a'", "key 41 0 'b'"};
    // A boolean is neither a code nor a text, so the engine cannot choose between the overloads.
    QTest::newRow("neither a code nor a text")
        << recorder + "Support.keyPress(r, true)" << "TypeError: ambiguous call of overloaded function keyPress()"
        << QStringList();
    // The text '2' is read as the event type, logged here as a press at (1,1).
    QTest::newRow("an event type from a text") << recorder + "Support.sendEvent(r, '2')" << QString()
                                               << QStringList{"press (1,1) 1/1"};
}

// Support's functions read their arguments as the script engine reads a slot's.
void tst_Support::argumentsAsScriptsPassThem()
{
    QFETCH(QString, script);
    QFETCH(QString, printed);
    QFETCH(QStringList, events);

    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    // Sized so the default click lands at (50,30); found by name through the window.
    auto *recorder = new EventRecorder;
    recorder->setParent(&window);
    recorder->setObjectName(QStringLiteral("recorder"));
    recorder->resize(100, 60);
    QMMistlark::Editor editor;
    const QString output = runScript(editor, script);
    // Delivers posted events before s_log is read.
    QCoreApplication::sendPostedEvents();

    // A null printed is contained in any output, so those rows check only the events.
    QVERIFY2(output.contains(printed), qPrintable(output));
    QCOMPARE(s_log, events);
}

TARSEL_APP_TEST_MAIN(tst_Support)
#include "tst_Support.moc"
