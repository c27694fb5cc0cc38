#include "app/JavaScriptEvaluator.h"
#include "scripting/editor/Editor.h"

#include "ChildRun.h"
#include "EditorRun.h"
#include "HangBound.h"
#include "LatePointerType.h"
#include "TestApp.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using QMMistlark::Editor;

namespace {

// An object that a signal hands over, of a type that nothing registers until the host is asked to.
class Payload : public QObject
{
    Q_OBJECT
};

class PayloadHost : public QObject
{
    Q_OBJECT

public:
    QPointer<Payload> payload = new Payload;

public slots:
    void registerPayload() { qRegisterMetaType<Payload *>(); }
    void send() { emit sent(payload); }

signals:
    void sent(Payload *payload);
};

int refusals(const QWidget &editorOrWindow)
{
    return outputText(editorOrWindow).count(QStringLiteral("A script may not delete"));
}

} // namespace

class tst_ObjectTypes : public QObject
{
    Q_OBJECT

private slots:
    void signalsCarryGuardedObjects();
    void typesRegisteredDuringARunConvertTheSame();
    void slotsReturnTheProgramsTypes();
};

// Objects of the program's own types and of types registered only later reach a handler as every object does:
// guarded, so that the script cannot delete them.
void tst_ObjectTypes::signalsCarryGuardedObjects()
{
    RUN_ROW_IN_CHILD(HangBoundMs);
    Editor editor;
    QMenu menu;
    QAction *action = menu.addAction(QStringLiteral("Open"));
    PayloadHost host;
    editor.addScriptObject(&menu, QStringLiteral("Menu"));
    editor.addScriptObject(&host, QStringLiteral("Host"));
    runScript(editor, QStringLiteral("Menu.triggered.connect(function(a) { printout(className(a) + ' ' + a.text); "
                                     "a.deleteLater(); });\n"
                                     "Host.sent.connect(function(p) { printout(className(p)); p.deleteLater(); });\n"
                                     "Host.registerPayload();"));
    QVERIFY2(!editor.hasError(), qPrintable(outputText(editor)));
    action->trigger();
    host.send();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString shown = outputText(editor);
    QVERIFY2(shown.contains(QLatin1String("QAction Open")) && shown.contains(QLatin1String("Payload")),
             qPrintable(shown));
    QCOMPARE(refusals(editor), 2);
    QCOMPARE(menu.actions().size(), 1);
    QVERIFY(host.payload);
    delete host.payload.data();
}

// Other code registers a pointer type while the script waits, after the engine last looked for new types: the
// script's handler gets the object of that type guarded all the same.
void tst_ObjectTypes::typesRegisteredDuringARunConvertTheSame()
{
    RUN_ROW_IN_CHILD(HangBoundMs);
    Editor editor;
    LatePayloadHost host;
    editor.addScriptObject(&host, QStringLiteral("Host"));
    bool registeredLate = false;
    QTimer::singleShot(0, &host, [&host, &registeredLate] {
        registeredLate = !LatePayloadHost::payloadTypeRegistered();
        LatePayloadHost::registerPayloadType();
        host.send();
    });
    runScript(editor, QStringLiteral("Host.sent.connect(function(p) { printout(className(p)); p.deleteLater(); });\n"
                                     "delay(100);"));
    QVERIFY2(!editor.hasError(), qPrintable(outputText(editor)));
    QVERIFY(registeredLate);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(outputText(editor).contains(QLatin1String("LatePayload")), qPrintable(outputText(editor)));
    QVERIFY(host.payload());
    QCOMPARE(refusals(editor), 1);
}

// A slot of the program that returns a window of the program gives it to the script, guarded.
void tst_ObjectTypes::slotsReturnTheProgramsTypes()
{
    RUN_ROW_IN_CHILD(HangBoundMs);
    JavaScriptEvaluator window(nullptr);
    window.show();
    Editor *editor = window.findChild<Editor *>();
    window.setText(QStringLiteral("var me = parentByClassName(output, 'JavaScriptEvaluator');\n"
                                  "var next = me.slotCreateNewWindow();\n"
                                  "printout(className(next));\nnext.deleteLater();"));
    editor->run();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString shown = outputText(window);
    QVERIFY2(!editor->hasError(), qPrintable(shown));
    QVERIFY2(shown.startsWith(QLatin1String("JavaScriptEvaluator")), qPrintable(shown));
    QCOMPARE(refusals(window), 1);
    QList<QPointer<JavaScriptEvaluator>> opened;
    for (QWidget *shownWindow : QApplication::topLevelWidgets()) {
        auto *other = qobject_cast<JavaScriptEvaluator *>(shownWindow);
        if (other && other != &window && other->isVisible())
            opened << other;
    }
    QCOMPARE(opened.size(), 1);
    delete opened.first().data();
}

TARSEL_APP_TEST_MAIN(tst_ObjectTypes)

#include "tst_ObjectTypes.moc"
