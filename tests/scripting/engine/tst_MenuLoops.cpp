#include "app/JavaScriptEvaluator.h"
#include "MUI/MUITabBarItem.h"
#include "scripting/editor/Editor.h"

#include "JavaScriptEvaluatorFixtures.h"

#include "ChildRun.h"
#include "EditorRun.h"
#include "HangBound.h"
#include "TestApp.h"
#include "XvfbRun.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using QMMistlark::Editor;
using namespace EvaluatorTest;

namespace {

bool menuShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

enum class Stopping { Key, Item };

// Plays the user while the run goes on: once the script has started and the window has handled its events for a
// while (the script's clicks handled, or the script held in a wait by the menu they opened), stops the run as the
// user does, through the window system: the Stop key to whatever has the keyboard, or clicks on the Stop item, each
// press and release apart.
class User : public QObject
{
public:
    User(JavaScriptEvaluator *window, Stopping stopping)
        : m_window(window)
        , m_stopping(stopping)
    {
        connect(&m_tick, &QTimer::timeout, this, [this] { look(); });
        m_tick.start(20);
    }

    bool stopped() const { return m_sinceStop.isValid(); }
    bool menuShownAtStop() const { return m_menuShownAtStop; }
    qint64 millisecondsSinceStop() const { return m_sinceStop.elapsed(); }

private:
    void look()
    {
        if (!outputOf(m_window).contains(QLatin1String("started")) || ++m_ticks < 40)
            return;
        if (!m_sinceStop.isValid())
            m_menuShownAtStop = menuShown();
        if (m_stopping == Stopping::Key) {
            m_tick.stop();
            m_sinceStop.start();
            QWindow *target = QGuiApplication::focusWindow();
            if (QWidget *popup = QApplication::activePopupWidget())
                target = popup->windowHandle();
            QTest::keyClick(target ? target : m_window->windowHandle(), Qt::Key_Escape, Qt::ShiftModifier);
            return;
        }
        // A click beside an open menu only closes it: the user clicks again.
        MUITabBarItem *stop = toolBarItem(m_window, QStringLiteral("Stop"));
        const QPoint at = stop->mapTo(m_window, stop->rect().center());
        if (!m_sinceStop.isValid())
            m_sinceStop.start();
        m_pressed = !m_pressed;
        if (m_pressed)
            QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }

    JavaScriptEvaluator *m_window;
    Stopping m_stopping;
    QTimer m_tick;
    int m_ticks = 0;
    bool m_pressed = false;
    bool m_menuShownAtStop = false;
    QElapsedTimer m_sinceStop;
};

// A button of the script's own, with a menu of two entries, beside the editor that runs the script; the script
// finds the button as "b".
struct MenuButton
{
    explicit MenuButton(bool toolButton)
    {
        menu.addAction(QStringLiteral("one"));
        menu.addAction(QStringLiteral("two"));
        if (toolButton) {
            auto *tool = new QToolButton(&window);
            tool->setPopupMode(QToolButton::InstantPopup);
            tool->setMenu(&menu);
            button = tool;
        } else {
            auto *push = new QPushButton(&window);
            push->setMenu(&menu);
            button = push;
        }
        button->setText(QStringLiteral("menu"));
        button->setGeometry(20, 20, 80, 30);
        editor.setParent(&window);
        editor.setGeometry(0, 60, 300, 140);
        window.resize(300, 200);
        window.show();
        editor.addScriptObject(button, QStringLiteral("b"));
    }

    QWidget window;
    QMenu menu;
    QAbstractButton *button = nullptr;
    Editor editor;
};

} // namespace

Q_DECLARE_METATYPE(Stopping)

class tst_MenuLoops : public QObject
{
    Q_OBJECT

private slots:
    void clicksOnTheWindowsMenuButtonsThenStop_data();
    void clicksOnTheWindowsMenuButtonsThenStop();
    void clicksOnTheWindowsMenuButtonsOnX11_data();
    void clicksOnTheWindowsMenuButtonsOnX11();
    void openingAnOpenMenuClosesIt_data();
    void openingAnOpenMenuClosesIt();
};

void tst_MenuLoops::clicksOnTheWindowsMenuButtonsThenStop_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("waits");
    QTest::addColumn<bool>("fromTimer");
    QTest::addColumn<Stopping>("stopping");
    const struct
    {
        const char *label;
        const char *objectName;
    } buttons[] = {{"Examples", "PushButton"}, {"application menu", "AppButton"}, {"promotion bar's More", "MoreButton"}};
    for (const auto &button : buttons) {
        for (int clicks = 1; clicks <= 3; ++clicks) {
            for (const bool waits : {false, true}) {
                for (const bool fromTimer : {false, true}) {
                    QTest::addRow("%s, %d clicks, %s, from %s", button.label, clicks,
                                  waits ? "waits between" : "no waits", fromTimer ? "a timer" : "the run")
                        << QString::fromLatin1(button.objectName) << clicks << waits << fromTimer << Stopping::Key;
                }
            }
        }
    }
    // The Stop item, clicked as often as it takes: a click beside an open menu only closes the menu.
    QTest::newRow("Examples, 2 clicks, no waits, Stop item")
        << QStringLiteral("PushButton") << 2 << false << false << Stopping::Item;
    QTest::newRow("Examples, 1 click, Stop item") << QStringLiteral("PushButton") << 1 << false << false
                                                 << Stopping::Item;
}

// However often a script clicks a button of its window that opens a menu, with or without waits, in its run or in a
// timer's callback, Stop ends the run at once, no menu is left, and Run is on again.
void tst_MenuLoops::clicksOnTheWindowsMenuButtonsThenStop()
{
    QFETCH(QString, button);
    QFETCH(int, clicks);
    QFETCH(bool, waits);
    QFETCH(bool, fromTimer);
    QFETCH(Stopping, stopping);
    RUN_ROW_IN_SHARED_CHILD(3 * HangBoundMs);
    verifyPlatformOfTheXRun();
    if (QTest::currentTestFailed())
        return;
    JavaScriptEvaluator window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *opener = window.findChild<QPushButton *>(button);
    QVERIFY(opener && opener->isVisible() && opener->menu());

    QString clicking;
    for (int click = 0; click < clicks; ++click)
        clicking += QStringLiteral("mouseClick(b);") + (waits && click + 1 < clicks ? "delay(200);" : "");
    const QString script = QStringLiteral("var me = parentByClassName(output, 'JavaScriptEvaluator');\n"
                                          "var b = getSubWidgetByObjectName(getSubWidgetByObjectName(me, 'MenuBar'), "
                                          "'%1');\n"
                                          "printout('started');\n")
                               .arg(button)
        + (fromTimer ? QStringLiteral("singleShotTimer(0).timeout.connect(function() { %1 });\n").arg(clicking)
                     : clicking + QLatin1Char('\n'))
        + QStringLiteral("while (true) delay(50);");
    window.setText(script);
    Editor *editor = window.findChild<Editor *>();
    User user(&window, stopping);
    QTest::mouseClick(toolBarItem(&window, QStringLiteral("Run")), Qt::LeftButton);

    QVERIFY(user.stopped());
    // Each click opens the menu or closes it; a wait after a click that opened it lasts until the menu closes.
    QCOMPARE(user.menuShownAtStop(), waits || clicks % 2 == 1);
    // A bound on a hang, far above what Stop takes.
    QVERIFY2(user.millisecondsSinceStop() < 1000, qPrintable(QString::number(user.millisecondsSinceStop())));
    QVERIFY(!editor->isRunning());
    QVERIFY2(outputOf(&window).contains(QLatin1String("stopped by user")), qPrintable(outputOf(&window)));
    QVERIFY(!menuShown());
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(toolBarItem(&window, QStringLiteral("Run"))->isEnabled());
}

void tst_MenuLoops::clicksOnTheWindowsMenuButtonsOnX11_data()
{
    addXvfbPartRows(3);
}

// The same on an X server, where the menus hold the mouse and the keyboard as the window system gives them.
void tst_MenuLoops::clicksOnTheWindowsMenuButtonsOnX11()
{
    QFETCH(int, part);
    QFETCH(int, parts);
    verifyRowsPassUnderXvfb(QStringLiteral("clicksOnTheWindowsMenuButtonsThenStop"), part, parts);
}

void tst_MenuLoops::openingAnOpenMenuClosesIt_data()
{
    QTest::addColumn<bool>("toolButton");
    QTest::addColumn<QString>("script");
    // The menu opens in the first click and holds the wait; the handler opens it again while it is up.
    const QString opened = QStringLiteral("singleShotTimer(100).timeout.connect(function() { %1 });\n"
                                          "mouseClick(b);\n"
                                          "delay(50);\n"
                                          "printout('done');");
    QTest::newRow("push button: a second click") << false << QStringLiteral("mouseClick(b); mouseClick(b); delay(50);\n"
                                                                        "printout('done');");
    QTest::newRow("push button: a second click from a timer") << false << opened.arg(QStringLiteral("mouseClick(b);"));
    QTest::newRow("push button: click()") << false << opened.arg(QStringLiteral("b.click();"));
    QTest::newRow("push button: showMenu()") << false << opened.arg(QStringLiteral("b.showMenu();"));
    QTest::newRow("push button: pressed()") << false << opened.arg(QStringLiteral("b.pressed();"));
    QTest::newRow("tool button: a second click") << true << QStringLiteral("mouseClick(b); mouseClick(b); delay(50);\n"
                                                                        "printout('done');");
    QTest::newRow("tool button: a second click from a timer") << true << opened.arg(QStringLiteral("mouseClick(b);"));
}

// A menu that a script's button holds open is closed by the next opening, whichever way it comes, as a click on the
// button closes it: the run goes on and ends by itself, with no menu left.
void tst_MenuLoops::openingAnOpenMenuClosesIt()
{
    QFETCH(bool, toolButton);
    QFETCH(QString, script);
    RUN_ROW_IN_SHARED_CHILD(HangBoundMs);
    MenuButton fixture(toolButton);
    QMenu &menu = fixture.menu;
    Editor &editor = fixture.editor;
    int shows = 0;
    connect(&menu, &QMenu::aboutToShow, this, [&shows] { ++shows; });

    editor.setText(script);
    // A last resort, so that a run held for ever fails instead of hanging.
    QTimer::singleShot(HangBoundMs, &editor, [&editor] { editor.stopEvaluation(); });
    editor.run();
    QVERIFY2(outputText(editor).contains(QLatin1String("done")), qPrintable(outputText(editor)));
    QVERIFY(!editor.hasError());
    QVERIFY(shows >= 1);
    QVERIFY(!menu.isVisible());
    QVERIFY(!QApplication::activePopupWidget());
}

TARSEL_APP_TEST_MAIN(tst_MenuLoops)
#include "tst_MenuLoops.moc"
