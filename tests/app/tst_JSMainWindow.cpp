/*
 * Checks the script window that holds an Editor as its central widget: Ctrl+S on an unnamed
 * document, the row and column shown in the status bar, relayed titles, commands invoked by name,
 * undo and redo, the About box, reuse of the find bar and the modal options dialog. Every test
 * builds its own window with no parent. Prompts are answered by handlers that answerNextModal arms
 * before the triggering call, because those prompts block until they are answered. Tests that send
 * keys first make the window active with showActive, or the keys would not reach the document.
 */
#include "HangBound.h"
#include "app/JSMainWindow.h"
#include "scripting/editor/DocWindow.h"
#include "scripting/editor/Editor.h"
#include "scripting/editor/FindDialog.h"
#include "scripting/editor/OptionsDialog.h"

#include "ButtonLookup.h"
#include "ChildRun.h"
#include "ModalAnswer.h"
#include "TestApp.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextCursor>

namespace {

QMMistlark::Editor *editorOf(JSMainWindow &window)
{
    // qobject_cast gives null when the central widget is not an Editor; the save test checks for
    // that before using it.
    return qobject_cast<QMMistlark::Editor *>(window.centralWidget());
}

void showActive(JSMainWindow &window)
{
    window.resize(463, 515);
    window.show();
    QApplication::setActiveWindow(&window);
    // QVERIFY returns only from this helper: a failure is recorded, but the caller goes on.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class tst_JSMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void ctrlSOnUnnamedDocumentAsksForFile_data();
    void ctrlSOnUnnamedDocumentAsksForFile();
    void statusBarFollowsCursor();
    void titleIsRelayed();
    void commandsReachEditor_data();
    void commandsReachEditor();
    void undoAndRedoReachDocument();
    void aboutShowsHeading();
    void findShowsTheSameBarAgain();
    void optionsRunsModally_data();
    void optionsRunsModally();
};

void tst_JSMainWindow::ctrlSOnUnnamedDocumentAsksForFile_data()
{
    QTest::addColumn<bool>("accept");
    // The two rows share one setup and differ only in whether the file dialog is accepted.
    QTest::newRow("file chosen: text written, title becomes its name") << true;
    QTest::newRow("dialog cancelled: nothing written, still changed")  << false;
}

void tst_JSMainWindow::ctrlSOnUnnamedDocumentAsksForFile()
{
    QFETCH(bool, accept);

    // A new folder per row, so demo.js cannot be left over from the other row.
    QTemporaryDir folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    const QString path = folder.filePath(QStringLiteral("demo.js"));

    JSMainWindow window(nullptr);
    showActive(window);
    QMMistlark::Editor *editor = editorOf(window);
    QVERIFY(editor);
    window.setText(QStringLiteral("printout(1);"));
    QVERIFY(editor->fileName().isEmpty());
    // Preconditions: with no file name and unsaved changes, Ctrl+S has to ask where to save.
    QVERIFY(window.isModified());
    // Created after setText, so only titles sent during the save are counted.
    QSignalSpy titles(&window, &JSMainWindow::changeWindowTitle);

    QObject context;
    bool askedToSave = false;
    answerNextModal(&context, [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // Only a file dialog in save mode counts as being asked to save.
        askedToSave = dialog && dialog->acceptMode() == QFileDialog::AcceptSave;
        if (!dialog) {
            // Any other modal is closed so that the key click returns.
            modal->close();
            return;
        }
        if (accept) {
            dialog->selectFile(path);
            // QFileDialog::accept is protected; through QDialog it still checks the chosen name.
            static_cast<QDialog *>(dialog)->accept();
        } else {
            dialog->reject();
        }
    });
    // The shortcut is sent to the focused document, as a user's key would be.
    editor->document()->setFocus();
    QTest::keyClick(editor->document(), Qt::Key_S, Qt::ControlModifier);

    QVERIFY(askedToSave);
    QCOMPARE(QFile::exists(path), accept);
    // The modified flag is cleared only when the file was actually written.
    QCOMPARE(window.isModified(), !accept);
    if (accept) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        // The bytes must match exactly: nothing added, not even a final newline.
        QCOMPARE(file.readAll(), QByteArray("printout(1);"));
        QVERIFY(!titles.isEmpty());
        // After the save, the title is the full path of the new file.
        QCOMPARE(titles.last().at(0).toString(), path);
        QCOMPARE(window.titleText(), path);
    } else {
        // A cancelled save sends no title at all.
        QVERIFY(titles.isEmpty());
    }
}

void tst_JSMainWindow::statusBarFollowsCursor()
{
    JSMainWindow window(nullptr);
    showActive(window);
    QMMistlark::DocWindow *document = editorOf(window)->document();
    window.setText(QStringLiteral("ab\ncde"));
    document->setFocus();

    QTest::keyClick(document, Qt::Key_Home, Qt::ControlModifier);
    // Rows and columns count from 1, and a cursor after the last character is at that line's
    // length plus 1. Here Ctrl+End after "cde" gives column 4; Up moves to the end of "ab", column
    // 3; typing "xy" gives column 5; Return starts row 2 at column 1.
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Row:1; Column:1"));
    QTest::keyClick(document, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Row:2; Column:4"));
    QTest::keyClick(document, Qt::Key_Up);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Row:1; Column:3"));
    QTest::keyClicks(document, QStringLiteral("xy"));
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Row:1; Column:5"));
    QTest::keyClick(document, Qt::Key_Return);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Row:2; Column:1"));
}

void tst_JSMainWindow::titleIsRelayed()
{
    JSMainWindow window(nullptr);
    QMMistlark::Editor *editor = editorOf(window);
    // A fresh window has no title text until the editor sends one.
    QVERIFY(window.titleText().isEmpty());
    QSignalSpy fromEditor(editor, &QMMistlark::Editor::changeWindowTitle);
    QSignalSpy fromWindow(&window, &JSMainWindow::changeWindowTitle);

    window.setText(QStringLiteral("var a = 1;"));
    QVERIFY(!fromEditor.isEmpty());
    // Every title the editor sends must reach the window's own signal, in the same order and with
    // the same text.
    QCOMPARE(fromWindow.count(), fromEditor.count());
    for (int i = 0; i < fromEditor.count(); ++i)
        QCOMPARE(fromWindow.at(i).at(0).toString(), fromEditor.at(i).at(0).toString());
    const QString title = fromEditor.last().at(0).toString();
    // setText leaves the document changed, and the title marks this with "[modified]".
    QVERIFY2(title.endsWith(QStringLiteral("[modified]")), qPrintable(title));
    QCOMPARE(window.titleText(), title);

    // The window keeps the last title it passed on, whatever sent it.
    window.slotChangeWindowTitle(QStringLiteral("demo.js"));
    QCOMPARE(fromWindow.last().at(0).toString(), QStringLiteral("demo.js"));
    QCOMPARE(window.titleText(), QStringLiteral("demo.js"));
}

void tst_JSMainWindow::commandsReachEditor_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expectedOutput");
    QTest::addColumn<bool>("expectedError");

    // 6 * 7 makes the printed line "six sevens: 42". A call to an undefined function must print
    // its name and set the error flag.
    QTest::newRow("run evaluates the document") << QStringLiteral("printout('six sevens: ' + 6 * 7);")
                                                << QByteArray("run") << QString() << QStringLiteral("six sevens: 42")
                                                << false;
    QTest::newRow("run reports a script error") << QStringLiteral("undefinedFunction();") << QByteArray("run")
                                                << QString() << QStringLiteral("undefinedFunction") << true;
    // The two display rows have no script; only displayError sets the flag.
    QTest::newRow("displayError marks the run failed") << QString() << QByteArray("displayError")
                                                       << QStringLiteral("disk full") << QStringLiteral("disk full")
                                                       << true;
    QTest::newRow("displayWarning leaves the flag") << QString() << QByteArray("displayWarning")
                                                    << QStringLiteral("slow disk") << QStringLiteral("slow disk")
                                                    << false;
}

void tst_JSMainWindow::commandsReachEditor()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, slot);
    QFETCH(QString, argument);
    QFETCH(QString, expectedOutput);
    QFETCH(bool, expectedError);

    JSMainWindow window(nullptr);
    QMMistlark::Editor *editor = editorOf(window);
    window.setText(script);
    // The output must not already hold the expected text, so a pass shows that this call put it
    // there.
    QVERIFY(!editor->outputHtml().contains(expectedOutput));

    // Callers reach the slots by name through the meta-object system.
    const bool invoked = argument.isNull() ? QMetaObject::invokeMethod(&window, slot.constData())
                                           : QMetaObject::invokeMethod(&window, slot.constData(), Q_ARG(QString, argument));
    // Rows with no argument hold a null QString, so the slot is invoked without one; the others
    // pass their string.
    QVERIFY(invoked);
    // A run may still be evaluating when the call returns; the wait is bounded by HangBoundMs.
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isEvaluating(), HangBoundMs);
    QVERIFY2(editor->outputHtml().contains(expectedOutput), qPrintable(editor->outputHtml()));
    QCOMPARE(editor->hasError(), expectedError);
}

void tst_JSMainWindow::undoAndRedoReachDocument()
{
    JSMainWindow window(nullptr);
    showActive(window);
    QMMistlark::DocWindow *document = editorOf(window)->document();
    window.setText(QStringLiteral("a"));
    // The cursor goes to the end so that the typed text follows the "a".
    document->moveCursor(QTextCursor::End);
    document->setFocus();
    QTest::keyClicks(document, QStringLiteral("bc"));
    QCOMPARE(document->toPlainText(), QStringLiteral("abc"));

    // One undo removes both typed characters ("abc" back to "a"), so they form a single undo step.
    window.undo();
    QCOMPARE(document->toPlainText(), QStringLiteral("a"));
    window.redo();
    QCOMPARE(document->toPlainText(), QStringLiteral("abc"));
}

void tst_JSMainWindow::aboutShowsHeading()
{
    JSMainWindow window(nullptr);
    QObject context;
    QString title;
    QString text;
    // Whatever modal comes is recorded and closed, so that about() returns.
    answerNextModal(&context, [&](QWidget *modal) {
        title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            text = box->text();
        modal->close();
    });
    window.about();

    QCOMPARE(title, QStringLiteral("About"));
    // The heading's markup is part of the message text and is compared as written.
    QCOMPARE(text, QStringLiteral("<H2>Mistlark Internal Script Editor</H2>"));
}

void tst_JSMainWindow::findShowsTheSameBarAgain()
{
    JSMainWindow window(nullptr);
    showActive(window);
    window.setText(QStringLiteral("one two"));

    // Invoked by name through the meta-object system, as in the command test.
    QVERIFY(QMetaObject::invokeMethod(&window, "find"));
    QMMistlark::FindDialog *bar = window.findChild<QMMistlark::FindDialog *>();
    QVERIFY(bar);
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), HangBoundMs);
    QTest::keyClicks(bar->findChild<QLineEdit *>(), QStringLiteral("two"));
    // Escape hides the bar; the next check waits for it to go.
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), HangBoundMs);

    window.find();
    // The second find must reuse the bar instead of creating another one, and the bar keeps the
    // text typed into it.
    QCOMPARE(window.findChildren<QMMistlark::FindDialog *>().size(), 1);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->findChild<QLineEdit *>()->text(), QStringLiteral("two"));
    QTest::mouseClick(buttonWithText(bar, QStringLiteral("Find Next")), Qt::LeftButton);
    // Find Next from the start of "one two" selects the word searched for.
    QCOMPARE(editorOf(window)->document()->textCursor().selectedText(), QStringLiteral("two"));
}

void tst_JSMainWindow::optionsRunsModally_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Ok accepts")      << "Ok";
    QTest::newRow("Cancel closes")   << "Cancel";
    // A script may find the dialog among the windows and delete it: it lay on the stack, and freeing it aborted
    // (in a process of its own: that aborts the sanitizer build).
    QTest::newRow("deleted while it runs") << "";
}

// The dialog keeps nothing: the window's document is the same afterwards, and the call returns.
void tst_JSMainWindow::optionsRunsModally()
{
    QFETCH(QString, button);
    // Only the deletion row runs in a process of its own.
    if (button.isEmpty() && ranRowInChild())
        return;

    JSMainWindow window(nullptr);
    window.setText(QStringLiteral("unchanged"));
    QObject context;
    bool sawOptions = false;
    answerNextModal(&context, [&](QWidget *modal) {
        // The options dialog must be the modal, with this window as its parent.
        sawOptions = qobject_cast<QMMistlark::OptionsDialog *>(modal) && modal->parentWidget() == &window;
        // Text typed into the dialog must leave the document unchanged, whichever way the dialog
        // ends.
        QTest::keyClicks(modal->findChild<QLineEdit *>(), QStringLiteral("typed"));
        QPushButton *target = buttonWithText(modal, button);
        if (button.isEmpty())
            modal->deleteLater();
        else if (target)
            QTest::mouseClick(target, Qt::LeftButton);
        else
            modal->close();
    });
    // The options dialog runs inside this call, so by the time it returns the handler has answered
    // it.
    QVERIFY(QMetaObject::invokeMethod(&window, "options"));

    QVERIFY(sawOptions);
    // No modal may be left open once the call returns.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(editorOf(window)->document()->toPlainText(), QStringLiteral("unchanged"));
}

TARSEL_APP_TEST_MAIN(tst_JSMainWindow)
#include "tst_JSMainWindow.moc"
