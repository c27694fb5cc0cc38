/*
 * Checks that a script cannot swap the documents held by the editor's script window and its output
 * pane. Each row runs one assignment inside a try, which must throw a TypeError, while the editor
 * keeps the same QTextDocument with the script's text and no modified mark.
 */
#include "scripting/editor/DocWindow.h"
#include "scripting/editor/Editor.h"

#include "ChildRun.h"
#include "EditorRun.h"
#include "HangBound.h"
#include "TestApp.h"

#include <QTextDocument>
#include <QtTest>

using QMMistlark::Editor;

class tst_HeldObjectWrites : public QObject
{
    Q_OBJECT

private slots:
    void objectsTheProgramHoldsAreNotReplaced_data();
    void objectsTheProgramHoldsAreNotReplaced();
};

void tst_HeldObjectWrites::objectsTheProgramHoldsAreNotReplaced_data()
{
    // The write is pasted into the try block, so a refused write appears in the output as its
    // error's name.
    QTest::addColumn<QString>("write");
    QTest::newRow("the output pane's document") << "doc.document = output.document;";
    QTest::newRow("a document of the script's own") << "doc.document = newObject('QLabel');";
    QTest::newRow("no document") << "doc.document = null;";
    QTest::newRow("the pane's document for the script's") << "output.document = doc.document;";
}

// The editor holds the user's script in its document: a script cannot put another object in its place, and the text
// stays as the user left it, unmodified.
void tst_HeldObjectWrites::objectsTheProgramHoldsAreNotReplaced()
{
    QFETCH(QString, write);
    RUN_ROW_IN_CHILD(HangBoundMs);
    Editor editor;
    // The script reaches its own editor window from output, through the enclosing Editor.
    const QString script = QStringLiteral("var doc = getSubWidgetByClassName(parentByClassName(output, 'Editor'), "
                                          "'QMMistlark::DocWindow');\n"
                                          "try { %1 } catch (e) { printout(e.name); }\nprintout(doc.plainText.length);")
                               .arg(write);
    editor.setText(script);
    QTextDocument *document = editor.document()->document();
    // Cleared after setText, so any change the script makes shows in isModified.
    document->setModified(false);
    editor.run();
    // After TypeError, the printed length must equal the script's full size, which shows the
    // window still holds this script's text.
    QCOMPARE(outputText(editor).trimmed(), QStringLiteral("TypeError\n%1").arg(script.size()));
    QCOMPARE(editor.document()->document(), document);
    QCOMPARE(editor.document()->toPlainText(), script);
    QVERIFY(!document->isModified());
}

TARSEL_APP_TEST_MAIN(tst_HeldObjectWrites)

#include "tst_HeldObjectWrites.moc"
