#include "app/JavaScriptEvaluator.h"
#include "scripting/editor/DocWindow.h"
#include "scripting/editor/Editor.h"
#include "scripting/editor/OutputArea.h"
#include "scripting/engine/ScriptBounds.h"

#include "ChildRun.h"
#include "EditorRun.h"
#include "HangBound.h"
#include "TestApp.h"

#include <QtTest>

using QMMistlark::Editor;

// What comes back to a script through the signals of the objects it holds: its own refusals, loops through the
// program's slots, and the signals of its engine.
class tst_ObjectWrappingSignals : public QObject
{
    Q_OBJECT

private slots:
    void refusalsDoNotCallThemselves_data();
    void refusalsDoNotCallThemselves();
    void signalLoopsEndInAScriptError_data();
    void signalLoopsEndInAScriptError();
    void engineSignalsAreNotTheScripts_data();
    void engineSignalsAreNotTheScripts();
};

void tst_ObjectWrappingSignals::refusalsDoNotCallThemselves_data()
{
    QTest::addColumn<QString>("connection");
    QTest::newRow("the pane's text to deleteLater") << "output.textChanged.connect(bar.deleteLater);";
    QTest::newRow("the pane's document to deleteLater") << "output.document.contentsChanged.connect(bar.deleteLater);";
    QTest::newRow("the pane's text to its own deleteLater") << "output.textChanged.connect(output.deleteLater);";
    QTest::newRow("the pane's text to destroyed") << "output.textChanged.connect(bar.destroyed);";
    QTest::newRow("the pane's document to destroyed") << "output.document.contentsChanged.connect(output.destroyed);";
}

// The refusal's report changes the output pane, whose change calls the refused deleteLater or destroyed again: each
// refusal is reported once, and the program lives on with every object.
void tst_ObjectWrappingSignals::refusalsDoNotCallThemselves()
{
    QFETCH(QString, connection);
    RUN_ROW_IN_CHILD(HangBoundMs);
    JavaScriptEvaluator window(nullptr);
    window.show();
    const int widgets = window.findChildren<QWidget *>().size();
    Editor *editor = window.findChild<Editor *>();
    window.setText(QStringLiteral("var bar = getSubWidgetByClassName(parentByClassName(output, 'JavaScriptEvaluator'), "
                                  "'QStatusBar');\n%1\nprintout('go');\nprintout('again');")
                       .arg(connection));
    editor->run();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString shown = outputText(window);
    QVERIFY2(shown.contains(QLatin1String("go")) && shown.contains(QLatin1String("again")),
             qPrintable(shown.left(2000)));
    const int reports = shown.count(QStringLiteral("A script may not"));
    QVERIFY2(reports >= 2 && reports <= 4, qPrintable(shown.left(2000)));
    QCOMPARE(window.findChildren<QWidget *>().size(), widgets);
    // The next run clears the pane, which calls the handler once more.
    window.setText(QStringLiteral("printout('next');"));
    editor->run();
    QVERIFY2(outputText(window).contains(QLatin1String("next")), qPrintable(outputText(window)));
}

void tst_ObjectWrappingSignals::signalLoopsEndInAScriptError_data()
{
    QTest::addColumn<QString>("connection");
    // Clearing an empty pane changes nothing, and emits textChanged all the same.
    QTest::newRow("the pane's text to its clear") << "output.textChanged.connect(output.clear);";
    QTest::newRow("the pane's document to the pane's clear") << "output.document.contentsChanged.connect(output.clear);";
    QTest::newRow("the pane's text to printout") << "output.textChanged.connect(printout);";
}

// A signal connected to a slot or function of the program that emits it again: no code of the script runs between the
// calls, and they went on until the stack overflowed. Past the bound the call is a script error where the loop
// began, and the loop, still connected after the run, ends the same way when the program emits its signal.
void tst_ObjectWrappingSignals::signalLoopsEndInAScriptError()
{
    QFETCH(QString, connection);
    RUN_ROW_IN_CHILD(HangBoundMs);
    JavaScriptEvaluator window(nullptr);
    window.show();
    const int widgets = window.findChildren<QWidget *>().size();
    Editor *editor = window.findChild<Editor *>();
    // The pane is cleared by the loop: what the script caught goes to the window's tool tip.
    window.setText(QStringLiteral("var me = parentByClassName(output, 'JavaScriptEvaluator');\n%1\n"
                                  "try { printout('go'); me.toolTip = 'nothing caught'; }\n"
                                  "catch (e) { me.toolTip = String(e); }")
                       .arg(connection));
    const QString text = window.findChild<QMMistlark::DocWindow *>()->toPlainText();
    editor->run();
    const QString caught = window.toolTip();
    QVERIFY2(caught.startsWith(QLatin1String("RangeError"))
                 && caught.contains(QStringLiteral("nested %1 deep").arg(QMMistlark::NestedCallBound)),
             qPrintable(caught));
    window.findChild<QMMistlark::OutputArea *>()->append(QStringLiteral("the program's own line"));
    QCOMPARE(window.findChildren<QWidget *>().size(), widgets);
    QCOMPARE(window.findChild<QMMistlark::DocWindow *>()->toPlainText(), text);
    QVERIFY(!editor->isRunning());
}

void tst_ObjectWrappingSignals::engineSignalsAreNotTheScripts_data()
{
    QTest::addColumn<QString>("emitting");
    QTest::newRow("a report of a megabyte") << "e.refusalReported(s);";
    QTest::newRow("a stop of the script's own") << "e.stopRequested();";
    QTest::newRow("the end of every wait") << "e.waitsCancelled();";
}

// The Editor's engine is one of its children, which a script finds: what the engine tells its Editor and the script's
// waits cannot come from the script. The script emits from a timer while it waits, so that a wait it could end would
// end early.
void tst_ObjectWrappingSignals::engineSignalsAreNotTheScripts()
{
    QFETCH(QString, emitting);
    RUN_ROW_IN_CHILD(HangBoundMs);
    Editor editor;
    const QString shown = runScript(editor, QStringLiteral(
        "var s = 'x'; while (s.length < 1024 * 1024) s += s;\n"
        "var all = parentByClassName(output, 'Editor').findChildren(), e = null;\n"
        "for (var i = 0; i < all.length; i++) if (className(all[i]) == 'QMMistlark::ScriptEngine') e = all[i];\n"
        "printout(className(e));\n"
        "var emitted = false;\n"
        "singleShotTimer(0).timeout.connect(function() { emitted = true; try { %1 } catch (x) {} });\n"
        "var started = new Date();\n"
        "delay(300);\n"
        "var waited = new Date() - started;\n"
        "printout(emitted ? (waited >= 300 ? 'waited in full' : 'waited ' + waited) : 'not emitted');\n"
        "printout('goes on');").arg(emitting));
    QVERIFY2(shown.startsWith(QLatin1String("QMMistlark::ScriptEngine")), qPrintable(shown.left(300)));
    QVERIFY2(shown.contains(QLatin1String("waited in full")), qPrintable(shown.right(300)));
    QVERIFY2(shown.endsWith(QLatin1String("goes on")), qPrintable(shown.right(300)));
    QVERIFY2(shown.size() < QMMistlark::ShownTextBound, qPrintable(shown.right(300)));
    QVERIFY(!editor.hasError());
}

TARSEL_APP_TEST_MAIN(tst_ObjectWrappingSignals)
#include "tst_ObjectWrappingSignals.moc"
