/*
 * Checks a find dialog that searches an Editor's document. The search is typed into the dialog's
 * line edit and run by clicking its Find Next button. The result is read back from the editor's
 * text cursor, from the dialog's visible labels and from what later typing changes. Widgets are
 * reached by their type or by a button's text, not through members. The last test sends its click
 * and keys to the dialog's window, so the widget holding focus takes them as it would a user's.
 */
#include "HangBound.h"
#include "ButtonLookup.h"
#include "TestApp.h"

#include "scripting/editor/DocWindow.h"
#include "scripting/editor/Editor.h"
#include "scripting/editor/FindDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

using QMMistlark::Editor;
using QMMistlark::FindDialog;

class tst_FindDialog : public QObject
{
    Q_OBJECT

private slots:
    void findNextThenType_data();
    void findNextThenType();
    void closeAndEscapeOnlyHide();
    void findNextLeavesTheKeyboardInTheField();
};

// Each row gives the text, the search, how many times Find Next is clicked, the selection expected
// after the last click and the one message expected in view ("" for none). With the cursor at 1,
// "abc test def test" gives 4..8, then 13..17, then 4..8 again with the wrap message. In "tx" the
// only "t" is at 0, behind the cursor, so a single click already wraps.
void tst_FindDialog::findNextThenType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<QString>("said");

    // The cursor starts at position 1 with no selection.
    QTest::newRow("first press selects first hit")
        << "abc test def test" << "test" << 1 << 4 << 8 << "";
    QTest::newRow("second press selects second hit")
        << "abc test def test" << "test" << 2 << 13 << 17 << "";
    QTest::newRow("third press goes round to the first hit")
        << "abc test def test" << "test" << 3 << 4 << 8 << "Found again from the top.";
    QTest::newRow("letters compared without case") << "a TEST b" << "test" << 1 << 2 << 6 << "";
    QTest::newRow("hit inside a word") << "contest" << "test" << 1 << 3 << 7 << "";
    QTest::newRow("miss: said so, cursor stays, editor takes keys")
        << "abc" << "zz" << 1 << 1 << 1 << "\"zz\" was not found.";
    QTest::newRow("the only hit found again from the top")
        << "a test" << "test" << 3 << 2 << 6 << "Found again from the top.";
    QTest::newRow("empty text: cursor stays, nothing said") << "abc" << "" << 2 << 1 << 1 << "";
    QTest::newRow("hit before the cursor found from the top") << "tx" << "t" << 1 << 0 << 1
                                                               << "Found again from the top.";
}

// After every search the editor must still take typing at the cursor: a null cursor would swallow it.
void tst_FindDialog::findNextThenType()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(int, presses);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(QString, said);

    Editor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setText(text);
    // The cursor goes to position 1 before the dialog opens, so every row's search starts after
    // the first character.
    QTextCursor start(editor.document()->document());
    start.setPosition(1);
    editor.document()->setTextCursor(start);

    FindDialog dialog(&editor, &editor);
    dialog.show();
    QLineEdit *edit = dialog.findChild<QLineEdit *>();
    QVERIFY(edit);
    QTest::keyClicks(edit, search);
    QPushButton *findNext = buttonWithText(&dialog, QStringLiteral("Find Next"));
    QVERIFY(findNext);
    for (int i = 0; i < presses; ++i)
        QTest::mouseClick(findNext, Qt::LeftButton);

    const QTextCursor cursor = editor.document()->textCursor();
    QVERIFY(!cursor.isNull());
    QCOMPARE(cursor.selectionStart(), selectionStart);
    QCOMPARE(cursor.selectionEnd(), selectionEnd);
    // The text of every visible label is gathered, so an extra or stale message fails as surely as
    // a missing one.
    QStringList shown;
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->isVisible())
            shown << label->text();
    }
    QCOMPARE(shown, said.isEmpty() ? QStringList() : QStringList{said});

    // A typed key replaces the selection, or goes in at the cursor when nothing is selected: the
    // first row gives "abc X def test", the miss row "aXbc".
    QTest::keyClicks(editor.document(), QStringLiteral("X"));
    QCOMPARE(editor.document()->toPlainText(), text.left(selectionStart) + "X" + text.mid(selectionEnd));
}

void tst_FindDialog::closeAndEscapeOnlyHide()
{
    Editor editor;
    FindDialog dialog(&editor, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *edit = dialog.findChild<QLineEdit *>();
    QTest::keyClicks(edit, QStringLiteral("needle"));

    // Escape must hide the dialog within HangBoundMs, and showing it again finds the search text
    // still in the field.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), HangBoundMs);
    dialog.show();
    QCOMPARE(edit->text(), QStringLiteral("needle"));

    QTest::mouseClick(buttonWithText(&dialog, QStringLiteral("Close")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(edit->text(), QStringLiteral("needle"));
}

// The user clicks Find Next, then goes on typing the search text: the click leaves the keyboard in the field. The
// click and the keys go through the window, as the user's do.
void tst_FindDialog::findNextLeavesTheKeyboardInTheField()
{
    Editor editor;
    editor.setText(QStringLiteral("one two one"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    FindDialog dialog(&editor, &editor);
    dialog.show();
    // Its parent's activation counts as its own for qWaitForWindowActive().
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &dialog, HangBoundMs);
    // Keys go to the dialog's window rather than to a widget, so whichever widget has focus takes
    // them.
    const auto type = [&dialog](const char *text) {
        for (const char *key = text; *key; ++key)
            QTest::keyClick(dialog.windowHandle(), *key);
    };
    type("one");
    QPushButton *findNext = buttonWithText(&dialog, QStringLiteral("Find Next"));
    // The click lands on the button's centre, mapped into the dialog's coordinates because it is
    // sent to the window.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      findNext->mapTo(&dialog, findNext->rect().center()));
    QCOMPARE(editor.document()->textCursor().selectedText(), QStringLiteral("one"));
    type(" two");
    // The field holding "one two" shows that the keys after the click reached it, not the button
    // or the editor.
    QCOMPARE(dialog.findChild<QLineEdit *>()->text(), QStringLiteral("one two"));
}

TARSEL_APP_TEST_MAIN(tst_FindDialog)
#include "tst_FindDialog.moc"
