/*
 * Drives the input functions of InputSynthesis and Support::shortCutPress against widgets that
 * record what reaches them, then checks the events, clicks, typed text and drops that result. Many
 * checks compare the shared s_log list with the entries an EventRecorder, DropTarget or slot
 * appended, after QCoreApplication::sendPostedEvents has delivered what was posted. Data rows
 * carry the call as a std::function, so one test body serves every mouse, key and sendEvent
 * variant. The shortcut tests first name a target main widget. The drag test runs twice: here
 * offscreen, and under an X server in a child that dragAndDropUnderXvfb starts.
 */
#include "HangBound.h"
#include "ShortcutWindow.h"
#include "AutomationFixtures.h"

#include "DropTarget.h"
#include "XvfbRun.h"

#include "scripting/automation/InputSynthesis.h"
#include "scripting/editor/DocWindow.h"
#include "scripting/automation/KeyNameTable.h"
#include "scripting/automation/TargetMainWidget.h"
#include "TestApp.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QWidgetAction>

#include <climits>

using QMMistlark::InputSynthesis;
using QMMistlark::Support;
using namespace SupportTest;

namespace {
// An input operation on the widget of a row.
using Input = std::function<void(QWidget *)>;
// Many rows pass it twice: as the button that acts and as the buttons held.
constexpr Qt::MouseButton leftButton = Qt::LeftButton;
} // namespace
// Registers the std::function alias so that QTest::addColumn<Input> and QFETCH can hold it as a
// row value.
Q_DECLARE_METATYPE(Input)

class tst_InputSynthesis : public QObject
{
    Q_OBJECT

private slots:
    // The Editor fills the key name table in a running program.
    void initTestCase() { QMMistlark::initKeyNameTable(); }
    // startTest and endTest bracket every test function and each of its data rows.
    void init() { startTest(); }
    void cleanup() { endTest(); }

    void inputEvents_data();
    void inputEvents();
    void sendEventPaintsThroughQt();
    void mouseClickClicksButton();
    void keyPressTypesIntoLineEdit();
    void keyPressTypesLinesIntoTheEditor_data();
    void keyPressTypesLinesIntoTheEditor();
    void clickMenuItem_data();
    void clickMenuItem();
    void shortCutPressParsesText_data();
    void shortCutPressParsesText();
    void shortCutPressReachesShortcut_data();
    void shortCutPressReachesShortcut();
    void shortCutPressReenablesEditor_data();
    void shortCutPressReenablesEditor();
    void dragAndDropDropsOnTarget_data();
    void dragAndDropDropsOnTarget();
    void dragAndDropUnderXvfb();

private:
    // One Support object serves every shortcut test, with the target main widget set just before
    // shortCutPress is called on it.
    QMMistlark::Support m_support;
};

void tst_InputSynthesis::inputEvents_data()
{
    // The log writes mouse events as kind, position and button/buttons, where 1 is left, 2 is
    // right and 3 is both; it writes key events as key code and modifiers in hex, then the text.
    QTest::addColumn<Input>("call");
    QTest::addColumn<QStringList>("expected");

    // The recorder is 100 by 60.
    QTest::newRow("mouseClick at the centre for a negative point")
        << Input([](QWidget *w) { InputSynthesis::mouseClick(w, -1, -1, leftButton, leftButton); })
        << QStringList{"press (50,30) 1/1", "release (50,30) 1/1"};
    // Only negative coordinates mean the centre: (0,0) is a real corner point and is logged as
    // given.
    QTest::newRow("mouseClick at (0, 0) is not the centre")
        << Input([](QWidget *w) { InputSynthesis::mouseClick(w, 0, 0, leftButton, leftButton); })
        << QStringList{"press (0,0) 1/1", "release (0,0) 1/1"};
    QTest::newRow("mouseClick with the right button")
        << Input([](QWidget *w) { InputSynthesis::mouseClick(w, 10, 20, Qt::RightButton, Qt::RightButton); })
        << QStringList{"press (10,20) 2/2", "release (10,20) 2/2"};
    QTest::newRow("mousePress at (1, 1)")
        << Input([](QWidget *w) { InputSynthesis::mousePress(w, 1, 1, leftButton, leftButton); }) << QStringList{"press (1,1) 1/1"};
    // The held buttons are passed on unchanged even though they include the released left button:
    // Left|Right logs as 1/3.
    QTest::newRow("mouseRelease keeps the held buttons as given")
        << Input([](QWidget *w) { InputSynthesis::mouseRelease(w, 3, 4, leftButton, leftButton | Qt::RightButton); })
        << QStringList{"release (3,4) 1/3"};
    QTest::newRow("mouseMove with the left button held")
        << Input([](QWidget *w) { InputSynthesis::mouseMove(w, 8, 9, leftButton, leftButton); }) << QStringList{"move (8,9) 1/1"};
    // A double click is logged as one event, with no press or release around it.
    QTest::newRow("mouseDoubleClick without press or release")
        << Input([](QWidget *w) { InputSynthesis::mouseDoubleClick(w, 1, 1, leftButton, leftButton); })
        << QStringList{"double (1,1) 1/1"};
    // -1 is no Qt::MouseButton value, so the click falls back to the left button and logs 1/1.
    QTest::newRow("mouseClick with a number that names no button: left")
        << Input([](QWidget *w) { InputSynthesis::mouseClick(w, 5, 6, Qt::MouseButton(-1), Qt::LeftButton); })
        << QStringList{"press (5,6) 1/1", "release (5,6) 1/1"};
    // The move of the drag gesture is seven pixels on, but never past the largest int.
    QTest::newRow("dragAndDrop near the largest int")
        << Input([](QWidget *w) { InputSynthesis::dragAndDrop(w, INT_MAX - 3, INT_MAX, nullptr, 0, 0); })
        << QStringList{"press (2147483644,2147483647) 1/1", "move (2147483647,2147483647) 1/1"};
    // Every character is sent as key A (0x41) with the character itself as the text, except the
    // line break, which becomes Return (0x1000004) with '\r'.
    QTest::newRow("keyPress text: key A for every character, the character as text")
        << Input([](QWidget *w) { InputSynthesis::typeText(w, QStringLiteral("a b\n"), nullptr); })
        << QStringList{"key 41 0 'a'", "key 41 0 ' '", "key 41 0 'b'", "key 1000004 0 '\r'"};
    // A line break is the Return key that makes one, whichever way the text writes it.
    QTest::newRow("keyPress text: each line break is one Return key")
        << Input([](QWidget *w) { InputSynthesis::typeText(w, QStringLiteral("\r\n\r\n\n"), nullptr); })
        << QStringList{"key 1000004 0 '\r'", "key 1000004 0 '\r'", "key 1000004 0 '\r'"};
    // A key code alone carries no text: Enter (0x1000005) logs with ''.
    QTest::newRow("keyPress key code: no text")
        << Input([](QWidget *w) { InputSynthesis::keyPress(w, Qt::Key_Enter); }) << QStringList{"key 1000005 0 ''"};
    // The numbers are QEvent types: 2, 3 and 4 are mouse press, release and double click, filled
    // in at the point (1,1).
    QTest::newRow("sendEvent MouseButtonPress")
        << Input([](QWidget *w) { InputSynthesis::sendEvent(w, 2); }) << QStringList{"press (1,1) 1/1"};
    QTest::newRow("sendEvent MouseButtonRelease")
        << Input([](QWidget *w) { InputSynthesis::sendEvent(w, 3); }) << QStringList{"release (1,1) 1/1"};
    QTest::newRow("sendEvent MouseButtonDblClick")
        << Input([](QWidget *w) { InputSynthesis::sendEvent(w, 4); }) << QStringList{"double (1,1) 1/1"};
    // 17 is Show: the recorder gets the event but is not made visible, which inputEvents checks
    // afterwards.
    QTest::newRow("sendEvent Show delivers the event only")
        << Input([](QWidget *w) { InputSynthesis::sendEvent(w, 17); }) << QStringList{"show"};
    QTest::newRow("sendEvent Hide")
        << Input([](QWidget *w) { InputSynthesis::sendEvent(w, 18); }) << QStringList{"hide"};
    QTest::newRow("sendEvent Close")
        << Input([](QWidget *w) { InputSynthesis::sendEvent(w, 19); }) << QStringList{"close"};
    // Move (13) and None (0) leave the log empty.
    QTest::newRow("sendEvent Move is ignored")
        << Input([](QWidget *w) { InputSynthesis::sendEvent(w, 13); }) << QStringList();
    QTest::newRow("sendEvent None is ignored")
        << Input([](QWidget *w) { InputSynthesis::sendEvent(w, 0); }) << QStringList();
}

// Runs the row's call on a fresh recorder and flushes posted events before comparing, because
// mouse input is posted rather than sent.
void tst_InputSynthesis::inputEvents()
{
    QFETCH(Input, call);
    QFETCH(QStringList, expected);

    // Never shown, so the toolkit sends it no events of its own.
    EventRecorder recorder;
    recorder.resize(100, 60);
    call(&recorder);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(s_log, expected);
    // The Show row must not have made the recorder visible.
    QVERIFY(!recorder.isVisible());
}

// A paint from a script is Qt's own: the widget is painted at once where it shows, and not at all while hidden.
void tst_InputSynthesis::sendEventPaintsThroughQt()
{
    // While the recorder is hidden, a paint request logs nothing.
    EventRecorder recorder;
    recorder.resize(100, 60);
    InputSynthesis::sendEvent(&recorder, QEvent::Paint);
    QCOMPARE(s_log, QStringList());

    recorder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recorder));
    // Cleared of whatever showing logged, so that only the script's paint, covering the whole
    // 100x60, remains.
    s_log.clear();
    InputSynthesis::sendEvent(&recorder, QEvent::Paint);
    QCOMPARE(s_log, QStringList{"paint 0,0 100x60"});
}

void tst_InputSynthesis::mouseClickClicksButton()
{
    QPushButton button(QStringLiteral("Press"));
    button.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);

    // -1, -1 aims at the button's centre; the click is posted, so clicked fires only once wait
    // runs the event loop, within HangBoundMs.
    InputSynthesis::mouseClick(&button, -1, -1, leftButton, leftButton);
    QCOMPARE(clicked.count(), 0); // posted, not sent
    QVERIFY(clicked.wait(HangBoundMs));
    QCOMPARE(clicked.count(), 1);
}

void tst_InputSynthesis::keyPressTypesIntoLineEdit()
{
    QLineEdit edit;
    edit.show();

    InputSynthesis::typeText(&edit, QStringLiteral("Hello, world 1"), nullptr);
    // Waits because the typed keys are posted and arrive only as the event loop runs.
    QTRY_COMPARE_WITH_TIMEOUT(edit.text(), QStringLiteral("Hello, world 1"), HangBoundMs);
}

void tst_InputSynthesis::keyPressTypesLinesIntoTheEditor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // Tabs, a comment, an empty line and a trailing line break, so indentation and blank lines are
    // typed too.
    const QString lines = QStringLiteral("var a = 1; // one\n\tif (a) {\n\t\tprintout('a');\n\t}\n\n");
    QTest::newRow("lines, posted key by key") << lines << lines;
    // \r\n and a lone \r each become one line break, '\n' in the editor's plain text.
    QTest::newRow("line breaks of every kind") << "var a;\r\nvar b;\rvar c;\n" << "var a;\nvar b;\nvar c;\n";
    // Forty copies exceed what is posted key by key, so this row takes the path that types the
    // text at once, with the same result expected.
    QTest::newRow("lines, too many to post: typed at once") << lines.repeated(40) << lines.repeated(40);
}

// The editor gets the text as the keyboard would type it: each line on a line of its own, its undo takes the typing
// back, and its highlighting colours the lines as it colours the same text put there at once.
void tst_InputSynthesis::keyPressTypesLinesIntoTheEditor()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QMMistlark::DocWindow editor;
    // Starts empty, so the text after typing is exactly what was typed.
    editor.setPlainText(QString());
    editor.resize(600, 400);
    editor.show();

    InputSynthesis::typeText(&editor, typed, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(editor.toPlainText(), text, HangBoundMs);

    QMMistlark::DocWindow setAtOnce;
    setAtOnce.setPlainText(text);
    // Walks the blocks of the document set at once and compares each with the typed block at the
    // same index: equal layout formats mean the highlighter coloured both alike.
    QTextBlock block = editor.document()->firstBlock();
    for (QTextBlock same = setAtOnce.document()->firstBlock(); same.isValid(); same = same.next()) {
        QVERIFY(block.isValid());
        QVERIFY2(block.layout()->formats() == same.layout()->formats(), qPrintable(block.text()));
        block = block.next();
    }
    // Undo must exist and, undone step by step, must bring the editor back to empty: no part of
    // the typing escapes the undo stack.
    QVERIFY(editor.document()->isUndoAvailable());
    while (editor.document()->isUndoAvailable())
        editor.undo();
    QCOMPARE(editor.toPlainText(), QString());
}

void tst_InputSynthesis::clickMenuItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // 'Open' matches only the entry written Open, not &Open: the ampersand is compared as part of
    // the text.
    QTest::newRow("entry by its exact text") << "Open" << QStringList{"Open"};
    QTest::newRow("the mnemonic ampersand is part of the text") << "&Open" << QStringList{"&Open"};
    // The slots log a button by its text in lower case, so 'reset' means the Reset button matched
    // through its tool tip 'Reset all'.
    QTest::newRow("a widget in the menu by its tool tip") << "Reset all" << QStringList{"reset"};
    QTest::newRow("a button in the menu by its text") << "Apply" << QStringList{"apply"};
    // Save is both an entry and a button; the entry wins, logged as 'Save', not 'save'.
    QTest::newRow("an entry comes before a button of the same text") << "Save" << QStringList{"Save"};
    QTest::newRow("nothing matches") << "Close" << QStringList();
}

void tst_InputSynthesis::clickMenuItem()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    QMenu menu;
    // Both &Open and Open are added so the rows can tell whether the mnemonic ampersand is
    // stripped before matching.
    for (const QString &entry : {QStringLiteral("&Open"), QStringLiteral("Open"), QStringLiteral("Save")}) {
        QAction *action = menu.addAction(entry);
        connect(action, &QAction::triggered, [entry] { s_log << entry; });
    }
    auto *panel = new QWidget;
    auto *layout = new QHBoxLayout(panel);
    auto *reset = new QPushButton(QStringLiteral("Reset"));
    reset->setToolTip(QStringLiteral("Reset all"));
    auto *apply = new QPushButton(QStringLiteral("Apply"));
    auto *save = new QPushButton(QStringLiteral("Save"));
    for (QPushButton *button : {reset, apply, save}) {
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, [button] { s_log << button->text().toLower(); });
    }
    // The panel of buttons becomes one menu entry through a QWidgetAction, which takes ownership
    // of it as its default widget.
    auto *widgetAction = new QWidgetAction(&menu);
    widgetAction->setDefaultWidget(panel);
    menu.addAction(widgetAction);
    menu.popup(QPoint(0, 0));

    InputSynthesis::clickMenuItem(&menu, text);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(s_log, expected);
}

void tst_InputSynthesis::shortCutPressParsesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // F5 is 0x1000034, and Ctrl|Shift is 0x4000000|0x2000000 = 0x6000000.
    QTest::newRow("two modifiers and a function key") << "Ctrl+Shift+F5" << QStringList{"key 1000034 6000000 ''"};
    QTest::newRow("modifier after the key") << "A+Ctrl" << QStringList{"key 41 4000000 ''"};
    // After Ctrl+, the second + is the key itself, 0x2b.
    QTest::newRow("plus as the key") << "Ctrl++" << QStringList{"key 2b 4000000 ''"};
    QTest::newRow("empty text is the plus key") << "" << QStringList{"key 2b 0 ''"};
    // Meta 0x10000000 plus Alt 0x8000000 gives 0x18000000; Del is Delete, 0x1000007.
    QTest::newRow("Meta and Alt") << "Meta+Alt+Del" << QStringList{"key 1000007 18000000 ''"};
    // With two plain keys, the last one is sent: B, 0x42.
    QTest::newRow("a later key replaces an earlier one") << "A+B" << QStringList{"key 42 0 ''"};
    // Names are matched case by case, and any unknown part, or no key at all, posts nothing.
    QTest::newRow("lower-case names are unknown") << "ctrl+a" << QStringList();
    QTest::newRow("an unknown key after a known one") << "Ctrl+A+Foo" << QStringList();
    QTest::newRow("a modifier alone") << "Shift" << QStringList();
}

void tst_InputSynthesis::shortCutPressParsesText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    EventRecorder mainWidget;
    // shortCutPress sends to the target main widget, here the recorder, so the posted key lands in
    // s_log.
    QMMistlark::setTargetMainWidget(&mainWidget);
    m_support.shortCutPress(text);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(s_log, expected);
}

void tst_InputSynthesis::shortCutPressReachesShortcut_data()
{
    QTest::addColumn<bool>("withTarget");
    QTest::addColumn<int>("triggered");

    QTest::newRow("target main widget set") << true << 1;
    QTest::newRow("no target main widget: nothing happens") << false << 0;
}

void tst_InputSynthesis::shortCutPressReachesShortcut()
{
    QFETCH(bool, withTarget);
    QFETCH(int, triggered);

    ShortcutWindow window(QKeySequence(QStringLiteral("Ctrl+Shift+F5")));
    QVERIFY(window.showActive());
    // Only the first row sets a target; with none, the press must leave the window's shortcut
    // untriggered.
    if (withTarget)
        QMMistlark::setTargetMainWidget(&window);

    m_support.shortCutPress(QStringLiteral("Ctrl+Shift+F5"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(window.triggered(), triggered);
}

void tst_InputSynthesis::shortCutPressReenablesEditor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabledAfter");

    QTest::newRow("a key is posted: the editor ends enabled") << "F5" << true;
    QTest::newRow("nothing posted: the editor is left alone") << "Foo" << false;
}

void tst_InputSynthesis::shortCutPressReenablesEditor()
{
    QFETCH(QString, text);
    QFETCH(bool, enabledAfter);

    EventRecorder mainWidget;
    QMMistlark::setTargetMainWidget(&mainWidget);
    QWidget editor;
    editor.setEnabled(false);

    // The editor starts disabled and is checked without flushing events, so its state reflects the
    // call alone: enabled again only when a key was posted.
    m_support.shortCutPress(text, &editor);
    QCOMPARE(editor.isEnabled(), enabledAfter);
}

void tst_InputSynthesis::dragAndDropDropsOnTarget_data()
{
    QTest::addColumn<DragSource::Start>("start");
    QTest::newRow("drag left pending with its source") << DragSource::Start::LeavePending;
    // Offscreen, exec returns at once and the drag deletes itself; under X, exec waits for a real release.
    QTest::newRow("drag run by QDrag::exec in mouseMoveEvent") << DragSource::Start::Execute;
}

void tst_InputSynthesis::dragAndDropDropsOnTarget()
{
    QFETCH(DragSource::Start, start);
    // The child run under Xvfb makes sure that it tests the X platform, not the offscreen one.
    const QString expectedPlatform = qEnvironmentVariable("TARSEL_EXPECT_PLATFORM");
    if (!expectedPlatform.isEmpty())
        QCOMPARE(QGuiApplication::platformName(), expectedPlatform);

    QStringList sourceLog;
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *source = new DragSource(&sourceLog, nullptr, start);
    auto *target = new DropTarget(&s_log);
    layout->addWidget(source);
    layout->addWidget(target);
    // Away from the middle of the screen, where an X server keeps its pointer: only the simulated drop counts.
    window.setGeometry(0, 0, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Press at (10,12) on the source and drop at (30,40) on the target; the source logs its press
    // and the gesture's move seven pixels on, at (17,19).
    InputSynthesis::dragAndDrop(source, 10, 12, target, 30, 40);
    // The target must log enter, move and drop, in that order, all at the drop point and with the
    // payload.
    QTRY_COMPARE_WITH_TIMEOUT(s_log,
                              (QStringList{"enter (30,40) payload", "move (30,40) payload", "drop (30,40) payload"}),
                              HangBoundMs);
    QStringList expectedSource{"source press (10,12)", "source move (17,19)"};
    if (start == DragSource::Start::Execute)
        expectedSource << "source exec over";
    // An exec still waiting for a release would keep the source, and the script behind it, waiting for ever.
    QTRY_COMPARE_WITH_TIMEOUT(sourceLog, expectedSource, HangBoundMs);
    // With exec, the QDrag child of the source must disappear, showing that the drag ended and
    // deleted itself.
    if (start == DragSource::Start::Execute)
        QTRY_VERIFY_WITH_TIMEOUT(source->findChildren<QDrag *>().isEmpty(), HangBoundMs);
}

// The same gesture on an X server: this test's own executable, started under xvfb-run.
void tst_InputSynthesis::dragAndDropUnderXvfb()
{
    // Only the offscreen parent starts the X run, so the child, running on X, skips this test
    // instead of starting another.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("Runs only as the parent of the X run");
    // Runs this executable under xvfb-run for the one test function; started is false when
    // xvfb-run could not be launched.
    const XvfbRun run = runUnderXvfb({QStringLiteral("dragAndDropDropsOnTarget")});
    if (!run.started)
        QSKIP("xvfb-run is not installed (package xvfb)");
    QVERIFY2(run.passed, qPrintable(run.output));
    // A passing run could still hide a skipped row, so the Execute row must be reported as passed
    // by name.
    QVERIFY2(run.output.contains(QLatin1String(
                 "PASS   : tst_InputSynthesis::dragAndDropDropsOnTarget(drag run by QDrag::exec in mouseMoveEvent)")),
             qPrintable(run.output));
}

TARSEL_APP_TEST_MAIN(tst_InputSynthesis)
#include "tst_InputSynthesis.moc"
