#include "app/JavaScriptEvaluator.h"
#include "MUI/MUITabBarItem.h"
#include "scripting/editor/DocWindow.h"
#include "scripting/editor/Editor.h"

#include "ChildRun.h"
#include "HangBound.h"
#include "TestApp.h"
#include "XvfbRun.h"

#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QScriptEngine>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

using QMMistlark::Editor;

namespace {

MUITabBarItem *toolBarItem(JavaScriptEvaluator *window, const QString &caption)
{
    for (MUITabBarItem *item : window->findChildren<MUITabBarItem *>()) {
        if (item->text() == caption)
            return item;
    }
    return nullptr;
}

// A click as the user makes it: through the window system, which drops it while a modal dialog blocks the window.
void userClicks(JavaScriptEvaluator *window, const QString &caption)
{
    MUITabBarItem *item = toolBarItem(window, caption);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      item->mapTo(window, item->rect().center()));
}

// The Stop key as the user presses it: through the window system, to the window that has the keyboard.
void userPressesStopKey(JavaScriptEvaluator *window)
{
    QWindow *target = QGuiApplication::focusWindow();
    if (QWidget *popup = QApplication::activePopupWidget())
        target = popup->windowHandle();
    else if (QWidget *modal = QApplication::activeModalWidget())
        target = modal->windowHandle();
    if (!target)
        target = window->windowHandle();
    QTest::keyClick(target, Qt::Key_Escape, Qt::ShiftModifier);
}

QDialog *shownDialog()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QDialog *>(window))
            return static_cast<QDialog *>(window);
    }
    return nullptr;
}

QString printed(JavaScriptEvaluator *window)
{
    QTextDocument output;
    output.setHtml(window->findChild<Editor *>()->outputHtml());
    return output.toPlainText();
}

enum class Stopping { Key, Click, ByItself };

// Plays the user while a run goes: once the script has printed that it loops, and the dialog or pop-up it keeps
// opening has come the given number of times, stops it. A Stop that does not arrive leaves the run to a last
// resort, so that the row fails instead of hanging.
class User : public QObject
{
public:
    User(JavaScriptEvaluator *window, int dialogsBeforeStop, Stopping stopping)
        : m_window(window)
        , m_dialogsBeforeStop(dialogsBeforeStop)
        , m_stopping(stopping)
    {
        connect(&m_tick, &QTimer::timeout, this, [this] { look(); });
        m_tick.start(20);
        QTimer::singleShot(HangBoundMs, this, [this] {
            m_gaveUp = true;
            m_tick.stop();
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            while (QDialog *dialog = shownDialog())
                dialog->reject();
            m_window->findChild<QScriptEngine *>()->abortEvaluation();
        });
    }

    bool gaveUp() const { return m_gaveUp; }

private:
    void look()
    {
        if (m_stopping == Stopping::ByItself || !printed(m_window).contains(QLatin1String("looping")))
            return;
        QWidget *dialog = QApplication::activePopupWidget();
        if (!dialog)
            dialog = shownDialog();
        // Each one seen is closed at once: one still up is the next that the script opened.
        if (m_dialogsBeforeStop > 0) {
            if (!dialog)
                return;
            if (++m_dialogs < m_dialogsBeforeStop) {
                dialog->close();
                return;
            }
        }
        m_tick.stop();
        if (m_stopping == Stopping::Key)
            userPressesStopKey(m_window);
        else
            userClicks(m_window, QStringLiteral("Stop"));
    }

    JavaScriptEvaluator *m_window;
    int m_dialogsBeforeStop;
    Stopping m_stopping;
    int m_dialogs = 0;
    QTimer m_tick;
    bool m_gaveUp = false;
};

const char s_itemsOf[] = "function items(w) {\n"
                         "    var a = w.findChildren(), r = [];\n"
                         "    for (var i = 0; i < a.length; i++) if (className(a[i]) == 'MUITabBarItem') r.push(a[i]);\n"
                         "    return r;\n"
                         "}\n"
                         "var me = parentByClassName(output, 'JavaScriptEvaluator');\n"
                         "var bar = getSubWidgetByClassName(me, 'MUITabBar');\n"
                         "var menus = [], all = me.findChildren();\n"
                         "for (var i = 0; i < all.length; i++) if (/Menu$/.test(className(all[i]))) menus.push(all[i]);\n";

// Runs the script in the window and lets the user stop it; false when Stop did not reach the run.
bool runAndStop(JavaScriptEvaluator *window, const QString &script, int dialogsBeforeStop, Stopping stopping)
{
    window->setText(QLatin1String(s_itemsOf) + script);
    User user(window, dialogsBeforeStop, stopping);
    QTest::mouseClick(toolBarItem(window, QStringLiteral("Run")), Qt::LeftButton);
    return !user.gaveUp();
}

} // namespace

Q_DECLARE_METATYPE(Stopping)

class tst_RunDialogs : public QObject
{
    Q_OBJECT

private slots:
    void stopReachesTheRun_data();
    void stopReachesTheRun();
    void stopKeyOnX11();
    void stopCancelsTheQuestionOfAScriptsClose();
    void closeEventThenHideStopsTheRun();
    void sentCloseEventsActAsTheWidgetTakesThem_data();
    void sentCloseEventsActAsTheWidgetTakesThem();
    void stopKeyEndsWhatHandlersOpen_data();
    void stopKeyEndsWhatHandlersOpen();
    void stopKeyEndsHandlerLocksOnX11_data();
    void stopKeyEndsHandlerLocksOnX11();
    void stopKeyClosesTheScriptsBlockingWindow_data();
    void stopKeyClosesTheScriptsBlockingWindow();
};

void tst_RunDialogs::stopReachesTheRun_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("dialogsBeforeStop");
    QTest::addColumn<Stopping>("stopping");
    // The tool bar's items in order, the hidden menu item first: 4 is Save As, 11 Stop, 13 Compress.
    const QString loop = QStringLiteral("printout('looping');\nwhile (true) { delay(50); }");
    // A dialog of the program, modal as it was made, reopened at once: only the key reaches past it.
    QTest::newRow("Compress dialog reopened over Stop")
        << QStringLiteral("printout('looping');\nwhile (true) { mouseClick(items(me)[13]); delay(10); }") << 3
        << Stopping::Key;
    QTest::newRow("Save As dialog reopened over Stop")
        << QStringLiteral("printout('looping');\nwhile (true) { mouseClick(items(me)[4]); delay(10); }") << 3
        << Stopping::Key;
    // A pop-up takes every click and key of the application.
    QTest::newRow("pop-up menu reopened") << QStringLiteral("printout('looping');\nwhile (true) { menus[0].show(); delay(10); }")
                                          << 3 << Stopping::Key;
    QTest::newRow("Stop greyed: clicked") << "items(me)[11].enabled = false;\n" + loop << 0 << Stopping::Click;
    QTest::newRow("Stop greyed: key") << "items(me)[11].enabled = false;\n" + loop << 0 << Stopping::Key;
    QTest::newRow("Stop hidden") << "items(me)[11].hide();\n" + loop << 0 << Stopping::Click;
    QTest::newRow("tool bar hidden") << "bar.hide();\n" + loop << 0 << Stopping::Click;
    QTest::newRow("tool bar disabled") << "bar.setEnabled(false);\n" + loop << 0 << Stopping::Click;
    QTest::newRow("window disabled: clicked") << "me.enabled = false;\n" + loop << 0 << Stopping::Click;
    QTest::newRow("window disabled: key") << "me.enabled = false;\n" + loop << 0 << Stopping::Key;
    // The only window gone would leave nothing to stop the run from: hiding it stops the run.
    QTest::newRow("only window hidden") << "me.hide();\n" + loop << 0 << Stopping::ByItself;
}

// Whatever the script did to the windows, the user stops it as the README says, the window is back with its
// text and its controls, and the next run can be stopped as well.
void tst_RunDialogs::stopReachesTheRun()
{
    QFETCH(QString, script);
    QFETCH(int, dialogsBeforeStop);
    QFETCH(Stopping, stopping);
    RUN_ROW_IN_CHILD(3 * HangBoundMs);
    verifyPlatformOfTheXRun();
    if (QTest::currentTestFailed())
        return;
    JavaScriptEvaluator window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(runAndStop(&window, script, dialogsBeforeStop, stopping), "Stop did not reach the run");
    const QString text = window.findChild<QMMistlark::DocWindow *>()->toPlainText();

    QVERIFY(!window.findChild<Editor *>()->isRunning());
    QVERIFY2(printed(&window).contains(QLatin1String("stopped by user")), qPrintable(printed(&window)));
    QTRY_VERIFY_WITH_TIMEOUT(!shownDialog() && !QApplication::activePopupWidget(), HangBoundMs);
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible() && window.isEnabled(), HangBoundMs);
    MUITabBarItem *stop = toolBarItem(&window, QStringLiteral("Stop"));
    QTRY_VERIFY_WITH_TIMEOUT(stop->isVisible() && stop->isEnabled(), HangBoundMs);
    // The key that the README names is shown where the user looks for Stop.
    QVERIFY2(stop->toolTip().contains(QKeySequence(Qt::SHIFT | Qt::Key_Escape).toString(QKeySequence::NativeText)),
             qPrintable(stop->toolTip()));
    QVERIFY(toolBarItem(&window, QStringLiteral("Run"))->isEnabled());
    QCOMPARE(window.findChild<QMMistlark::DocWindow *>()->toPlainText(), text);

    QVERIFY2(runAndStop(&window, QStringLiteral("printout('looping');\nwhile (true) { delay(50); }"), 0,
                        Stopping::Click),
             "Stop did not reach the next run");
    QVERIFY(!window.findChild<Editor *>()->isRunning());
}

// The rows where only the key reaches the run, again on an X server: there the dialog and the pop-up hold the
// keyboard as the X platform gives it to them.
void tst_RunDialogs::stopKeyOnX11()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("Runs only as the parent of the X run");
    const QStringList rows = {QStringLiteral("stopReachesTheRun:Compress dialog reopened over Stop"),
                              QStringLiteral("stopReachesTheRun:pop-up menu reopened"),
                              QStringLiteral("stopReachesTheRun:window disabled: key"),
                              QStringLiteral("stopKeyClosesTheScriptsBlockingWindow:modal over the whole screen"),
                              QStringLiteral("stopKeyClosesTheScriptsBlockingWindow:made full screen once shown")};
    const XvfbRun run = runUnderXvfb(rows);
    if (!run.started)
        QSKIP("xvfb-run is not installed (package xvfb)");
    QVERIFY2(run.passed, qPrintable(run.output));
    QVERIFY2(run.output.count(QLatin1String("PASS   : tst_RunDialogs::stopReachesTheRun(")) == 3,
             qPrintable(run.output));
    QVERIFY2(run.output.count(QLatin1String("PASS   : tst_RunDialogs::stopKeyClosesTheScriptsBlockingWindow(")) == 2,
             qPrintable(run.output));
}

// close() from a script asks about the unsaved text; the Stop key answers the question as Cancel, and the window
// stays with its text.
void tst_RunDialogs::stopCancelsTheQuestionOfAScriptsClose()
{
    RUN_ROW_IN_CHILD(2 * HangBoundMs);
    JavaScriptEvaluator window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(runAndStop(&window, QStringLiteral("printout('looping');\nme.close();\nprintout('after close');"), 1,
                        Stopping::Key),
             "Stop did not reach the run");
    QVERIFY(!shownDialog());
    QVERIFY(window.isVisible());
    QVERIFY(!printed(&window).contains(QLatin1String("after close")));
}

// A saved script sends its only window a close event, which closes nothing; a later run hides the window: the hide is
// the script's, not a close's, so the run stops and the window is back.
void tst_RunDialogs::closeEventThenHideStopsTheRun()
{
    RUN_ROW_IN_CHILD(3 * HangBoundMs);
    JavaScriptEvaluator window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Editor *editor = window.findChild<Editor *>();
    const auto runSaved = [&](const QString &script) {
        QFile file(TestApp::homePath() + QStringLiteral("/saved.js"));
        QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(script.toUtf8()) == script.toUtf8().size(),
                 qPrintable(file.errorString()));
        file.close();
        QString error;
        QVERIFY2(editor->load(file.fileName(), &error), qPrintable(error));
        User user(&window, 0, Stopping::ByItself);
        QTest::mouseClick(toolBarItem(&window, QStringLiteral("Run")), Qt::LeftButton);
        QVERIFY2(!user.gaveUp(), "the run went on with its window hidden");
    };
    runSaved(QStringLiteral("sendEvent(parentByClassName(output, 'JavaScriptEvaluator'), 19);"));
    QVERIFY(window.isVisible());
    runSaved(QStringLiteral("printout('looping');\nparentByClassName(output, 'JavaScriptEvaluator').hide();\n"
                            "while (true) { delay(50); }"));
    QVERIFY(!editor->isRunning());
    QVERIFY2(printed(&window).contains(QLatin1String("stopped by user")), qPrintable(printed(&window)));
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), HangBoundMs);
}

namespace {

// Plays the user after a run whose handlers and posted clicks go on opening dialogs or pop-ups: each one seen is
// closed as the user would close it, and once the given number has come, the user presses the Stop key. The last
// resort of a Stop that never arrives is left to the child's time-out: nothing here could end such a loop.
class LockedUser : public QObject
{
public:
    LockedUser(JavaScriptEvaluator *window, int opensBeforeStop)
        : m_window(window)
        , m_opensBeforeStop(opensBeforeStop)
    {
        qApp->installEventFilter(this);
        connect(&m_tick, &QTimer::timeout, this, [this] { look(); });
        m_tick.start(20);
    }

    bool stopPressed() const { return m_stopPressed; }
    // A dialog or pop-up was still up once the Stop key had been pressed; the user closed it.
    bool outlivedTheKey() const { return m_outlived; }
    bool done() const { return m_done; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->windowType() == Qt::Popup || qobject_cast<QDialog *>(widget))
                ++m_shows;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The same dialog or menu may come back: each time it is shown counts.
    void look()
    {
        // The innermost first: dialogs that clicks left behind open one inside the other.
        QWidget *open = QApplication::activePopupWidget();
        if (!open)
            open = QApplication::activeModalWidget();
        if (!open)
            open = shownDialog();
        if (m_stopPressed) {
            m_tick.stop();
            m_done = true;
            if (open) {
                m_outlived = true;
                open->close();
            }
            return;
        }
        if (!open || m_shows == m_opens)
            return;
        m_opens = m_shows;
        if (m_opens < m_opensBeforeStop) {
            open->close();
            return;
        }
        userPressesStopKey(m_window);
        m_stopPressed = true;
    }

    JavaScriptEvaluator *m_window;
    int m_opensBeforeStop;
    int m_shows = 0;
    int m_opens = 0;
    QTimer m_tick;
    bool m_stopPressed = false;
    bool m_outlived = false;
    bool m_done = false;
};

// The event loop goes on for a while, long enough for a dialog or a pop-up that a handler or a posted click would
// bring back to come.
void letTheLoopRun()
{
    QTimer tick;
    QSignalSpy ticks(&tick, &QTimer::timeout);
    tick.start(10);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 30, HangBoundMs);
}

// The tool bar's Compress item (its last) and the Examples button with its menu, found without a walk over the whole
// window: the clicks that the scripts post go out before the engine first handles events.
const char s_openersOf[] = "var me = parentByClassName(output, 'JavaScriptEvaluator');\n"
                           "var barItems = getSubWidgetByClassName(me, 'MUITabBar').findChildren();\n"
                           "var compress = null;\n"
                           "for (var i = 0; i < barItems.length; i++)\n"
                           "    if (className(barItems[i]) == 'MUITabBarItem') compress = barItems[i];\n"
                           "var examples = getWidgetByObjectName('PushButton');\n"
                           "var examplesMenu = getSubWidgetByClassName(examples, 'QMenu');\n";

} // namespace

void tst_RunDialogs::sentCloseEventsActAsTheWidgetTakesThem_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("outcome");
    // A visible dialog takes a close event as Cancel, whoever sent it.
    QTest::newRow("the script's information dialog")
        << QStringLiteral("singleShotTimer(0).timeout.connect(function() { sendEvent(Support.findVisibleDialog(), 19); });\n"
                          "Support.informationDialog('hello');\n"
                          "printout('the dialog returned');")
        << QStringLiteral("the dialog returned");
    QTest::newRow("the Compress dialog")
        << QLatin1String(s_openersOf)
               + QStringLiteral("var closer = createTimer(10);\n"
                                "closer.timeout.connect(function() {\n"
                                "    var d = Support.findVisibleDialog();\n"
                                "    if (!d) return;\n"
                                "    closer.stop();\n"
                                "    sendEvent(d, 19);\n"
                                "    printout(d.visible ? 'still shown' : 'hidden');\n"
                                "});\n"
                                "closer.start();\n"
                                "mouseClick(compress);\n"
                                "delay(50);")
        << QStringLiteral("hidden");
    // The window takes it as its close, which stops the script, but stays: the question about the unsaved text would
    // have nothing to decide.
    QTest::newRow("the script's own window, its text unsaved")
        << QStringLiteral("printout('before');\n"
                          "sendEvent(parentByClassName(output, 'JavaScriptEvaluator'), 19);\n"
                          "printout('after');")
        << QStringLiteral("stopped by user");
}

// A close event that a script sends is handled by the widget as its own: it closes no window by itself, and a widget
// that acts on it acts as on the window system's.
void tst_RunDialogs::sentCloseEventsActAsTheWidgetTakesThem()
{
    QFETCH(QString, script);
    QFETCH(QString, outcome);
    RUN_ROW_IN_CHILD(HangBoundMs);
    JavaScriptEvaluator window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setText(script);
    const QString text = window.findChild<QMMistlark::DocWindow *>()->toPlainText();
    Editor *editor = window.findChild<Editor *>();
    QVERIFY(editor->isModified());
    int questions = 0;
    QTimer answering;
    connect(&answering, &QTimer::timeout, &window, [&questions] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->text().contains(QLatin1String("without saving"))) {
            ++questions;
            box->reject();
        }
    });
    answering.start(20);
    QTest::mouseClick(toolBarItem(&window, QStringLiteral("Run")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isRunning(), HangBoundMs);
    const QString shown = printed(&window);
    QVERIFY2(shown.contains(outcome), qPrintable(shown));
    QVERIFY2(!shown.contains(QLatin1String("after")), qPrintable(shown));
    QCOMPARE(questions, 0);
    QVERIFY(!shownDialog());
    QVERIFY(window.isVisible());
    QCOMPARE(window.findChild<QMMistlark::DocWindow *>()->toPlainText(), text);
}

void tst_RunDialogs::stopKeyEndsWhatHandlersOpen_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("opensBeforeStop");
    QTest::addColumn<QString>("nextSignal");
    QTest::addColumn<bool>("outlivesTheKey");
    QTest::newRow("handler clicks Compress again")
        << QStringLiteral("compress.clicked.connect(function() { mouseClick(compress); });\n"
                          "mouseClick(compress);")
        << 3 << QStringLiteral("Compress") << false;
    QTest::newRow("handler reopens Compress at once")
        << QStringLiteral("compress.clicked.connect(function() { compress.click(); });\n"
                          "singleShotTimer(0).timeout.connect(function() { compress.click(); });")
        << 3 << QStringLiteral("Compress") << false;
    // The Qt idiom: a slot connected to a signal runs no code of the script, and must act no more all the same.
    QTest::newRow("slot connected to its own signal")
        << QStringLiteral("compress.clicked.connect(compress.click);\n"
                          "singleShotTimer(0).timeout.connect(compress.click);")
        << 3 << QStringLiteral("Compress") << false;
    // The button's own timer clicks it, while no code of the script runs: the dialog is not the script's, and the
    // user closes it; the stopped handler opens no other.
    QTest::newRow("handler clicks Compress on the button's timer")
        << QStringLiteral("compress.clicked.connect(function() { compress.animateClick(); });\n"
                          "compress.animateClick();")
        << 3 << QStringLiteral("Compress") << true;
    QTest::newRow("menu reopened as it hides")
        << QStringLiteral("examplesMenu.aboutToHide.connect(function() { mousePress(examples); });\n"
                          "mousePress(examples);")
        << 3 << QStringLiteral("Examples") << false;
    QTest::newRow("300 clicks left behind")
        << QStringLiteral("for (var i = 0; i < 300; i++) mouseClick(compress);") << 5 << QString() << false;
    // Support's functions act no more than the global ones once the script is stopped: the handler types into the
    // editor through Support when the stop is thrown to it, a text too long to be posted, which is typed at once.
    QTest::newRow("handler types through Support after the stop")
        << QStringLiteral("var doc = getSubWidgetByClassName(me, 'QMMistlark::DocWindow');\n"
                          "var typed = new Array(1200).join('x');\n"
                          "compress.clicked.connect(function() {\n"
                          "    try { mouseClick(compress); } catch (e) { Support.keyPress(doc, typed); }\n"
                          "});\n"
                          "mouseClick(compress);")
        << 3 << QStringLiteral("Compress") << false;
}

// A script's handlers stay connected after its run, and the clicks it posted come after it: what they open, the
// Stop key ends, whenever it opened, and nothing comes back, not even when the user gives the handler its signal
// again.
void tst_RunDialogs::stopKeyEndsWhatHandlersOpen()
{
    QFETCH(QString, script);
    QFETCH(int, opensBeforeStop);
    QFETCH(QString, nextSignal);
    QFETCH(bool, outlivesTheKey);
    RUN_ROW_IN_CHILD(3 * HangBoundMs);
    verifyPlatformOfTheXRun();
    if (QTest::currentTestFailed())
        return;
    JavaScriptEvaluator window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setText(QLatin1String(s_openersOf) + script);
    const QString text = window.findChild<QMMistlark::DocWindow *>()->toPlainText();
    auto *editor = window.findChild<Editor *>();

    LockedUser user(&window, opensBeforeStop);
    QTest::mouseClick(toolBarItem(&window, QStringLiteral("Run")), Qt::LeftButton);
    QVERIFY2(!editor->hasError(), qPrintable(printed(&window)));
    QTRY_VERIFY_WITH_TIMEOUT(user.done(), HangBoundMs);
    QCOMPARE(user.outlivedTheKey(), outlivesTheKey);
    QTRY_VERIFY_WITH_TIMEOUT(!shownDialog() && !QApplication::activePopupWidget(), HangBoundMs);
    letTheLoopRun();
    QVERIFY(!shownDialog());
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(window.isVisible() && window.isEnabled());
    QVERIFY(toolBarItem(&window, QStringLiteral("Run"))->isEnabled());
    QCOMPARE(window.findChild<QMMistlark::DocWindow *>()->toPlainText(), text);

    if (nextSignal.isEmpty())
        return;
    // The user opens it again: it opens once, and closed, it stays closed.
    QWidget *opener = nextSignal == QLatin1String("Examples")
        ? static_cast<QWidget *>(window.findChild<QPushButton *>(QStringLiteral("PushButton")))
        : toolBarItem(&window, nextSignal);
    bool closed = false;
    QTimer closing;
    connect(&closing, &QTimer::timeout, &window, [&closed] {
        QWidget *open = QApplication::activePopupWidget();
        if (!open)
            open = shownDialog();
        if (open && !closed) {
            open->close();
            closed = true;
        }
    });
    closing.start(20);
    QTimer::singleShot(0, &window, [opener] { QTest::mouseClick(opener, Qt::LeftButton); });
    QTRY_VERIFY_WITH_TIMEOUT(closed, HangBoundMs);
    closing.stop();
    letTheLoopRun();
    QVERIFY(!shownDialog());
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(window.findChild<QMMistlark::DocWindow *>()->toPlainText(), text);
}

void tst_RunDialogs::stopKeyEndsHandlerLocksOnX11_data()
{
    addXvfbPartRows(3);
}

// The same on an X server, where the dialogs and the pop-ups hold the keyboard as the window system gives it them.
void tst_RunDialogs::stopKeyEndsHandlerLocksOnX11()
{
    QFETCH(int, part);
    QFETCH(int, parts);
    verifyRowsPassUnderXvfb(QStringLiteral("stopKeyEndsWhatHandlersOpen"), part, parts);
}

void tst_RunDialogs::stopKeyClosesTheScriptsBlockingWindow_data()
{
    QTest::addColumn<QString>("script");
    const QString made = QStringLiteral("var w = newObject('QWidget');\n");
    QTest::newRow("modal over the whole screen") << made + "w.windowModality = 2;\nw.showFullScreen();";
    QTest::newRow("modal") << made + "w.windowModality = 2;\nw.show();";
    QTest::newRow("over the whole screen") << made + "w.showFullScreen();";
    QTest::newRow("made full screen once shown") << made + "w.show();\nw.showFullScreen();";
}

// A window that a script made and left blocking every window, or covering them, after its run: the Stop key closes
// it, and the next run starts.
void tst_RunDialogs::stopKeyClosesTheScriptsBlockingWindow()
{
    QFETCH(QString, script);
    RUN_ROW_IN_CHILD(3 * HangBoundMs);
    JavaScriptEvaluator window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Editor *editor = window.findChild<Editor *>();
    window.setText(script);
    userClicks(&window, QStringLiteral("Run"));
    QVERIFY2(!editor->hasError(), qPrintable(printed(&window)));
    QWidget *made = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget != &window && !widget->inherits("QMenu")
            && widget->windowType() != Qt::ToolTip)
            made = widget;
    }
    QVERIFY(made);
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() == made->windowHandle(), HangBoundMs);

    userPressesStopKey(&window);
    QTRY_VERIFY_WITH_TIMEOUT(!made->isVisible(), HangBoundMs);
    QVERIFY(!QApplication::activeModalWidget());
    window.setText(QStringLiteral("printout('next run');"));
    userClicks(&window, QStringLiteral("Run"));
    QTRY_VERIFY_WITH_TIMEOUT(printed(&window).contains(QLatin1String("next run")), HangBoundMs);
}

TARSEL_APP_TEST_MAIN(tst_RunDialogs)
#include "tst_RunDialogs.moc"
