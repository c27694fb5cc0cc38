#include "XSession.h"

#include "HangBound.h"
#include "JavaScriptEvaluatorFixtures.h"
#include "TestApp.h"

#include "MUI/MUITabBarItem.h"
#include "app/JavaScriptEvaluator.h"
#include "resources/Resources.h"
#include "scripting/editor/DocWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPair>

#include <sys/stat.h>

#include <memory>

using namespace EvaluatorTest;

namespace {

// Where the controls of a script window lie in a window of the given size: a window of the program's class, with
// the program's style sheet, laid out here as the program lays out its own.
class Layout
{
public:
    explicit Layout(const QSize &size)
    {
        Resources::init();
        qApp->setStyleSheet(Resources::styleSheet());
        m_window = std::make_unique<JavaScriptEvaluator>(nullptr);
        // Laid out, but not shown: the screen here may be smaller than the program's.
        m_window->setAttribute(Qt::WA_DontShowOnScreen);
        m_window->resize(size);
        m_window->show();
    }
    ~Layout() { qApp->setStyleSheet(QString()); }

    QSize size() const { return m_window->size(); }
    QPoint item(const QString &caption) const { return centreOf(toolBarItem(m_window.get(), caption)); }
    QPoint button(const QString &objectName) const
    {
        return centreOf(m_window->findChild<QAbstractButton *>(objectName));
    }
    // Low in the script's text, where a click puts the cursor at the end of a short text.
    QPoint editor() const
    {
        const QWidget *document = m_window->findChild<QMMistlark::DocWindow *>();
        return document ? document->mapTo(m_window.get(), QPoint(document->width() / 2, document->height() - 20))
                        : QPoint();
    }

private:
    QPoint centreOf(const QWidget *widget) const
    {
        return widget ? widget->mapTo(m_window.get(), widget->rect().center()) : QPoint();
    }

    std::unique_ptr<JavaScriptEvaluator> m_window;
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Which file lies under the name, and since when: every save puts a new one in place.
QPair<quint64, qint64> stampOf(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {0, 0};
    return {quint64(status.st_ino), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// Finds every button of the window it runs in as the window shows it, and writes where each lies to its log: the
// program's own way of looking at its widgets.
const char probeScript[] = R"(var me = parentByClassName(output, 'JavaScriptEvaluator');
function place(w) {
    var x = 0, y = 0;
    while (className(w) != 'JavaScriptEvaluator') { x += w.x; y += w.y; w = parent(w); }
    return x + ' ' + y;
}
var all = me.findChildren();
for (var i = 0; i < all.length; i++) {
    var w = all[i];
    // Open, Run and Debug are off while this script runs: every button shown counts.
    if (w.visible && w.autoExclusive !== undefined)
        printToScriptLog('button ' + place(w) + ' ' + w.width + ' ' + w.height + ' ' + className(w) + ':' + w.objectName + ':' + w.text + ':' + w.toolTip);
}
printToScriptLog('done');
)";

struct ProbedButton
{
    QRect area;
    QString name;
};

QList<ProbedButton> probedButtons(const QByteArray &log)
{
    QList<ProbedButton> buttons;
    for (const QByteArray &line : log.split('\n')) {
        const int start = line.indexOf(": button ");
        if (start < 0)
            continue;
        const QStringList parts = QString::fromUtf8(line.mid(start + 9)).split(QLatin1Char(' '));
        if (parts.size() < 5)
            continue;
        const QRect area(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt());
        buttons.append({area, parts.mid(4).join(QLatin1Char(' '))
                                  + QStringLiteral(" at %1,%2").arg(area.center().x()).arg(area.center().y())});
    }
    return buttons;
}

} // namespace

class tst_UserSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typeRunStopKeepTypingAndSave();
    void saveAsOverAnExistingName_data();
    void saveAsOverAnExistingName();
    void openNewAndAnExample();
    void compressAndSaveTheCompressedScript();
    void findGoesRoundAndKeepsTheKeyboard();
    void closeWithUnsavedTextAndQuit();
    void windowsFitTheScreen();
    void keyboardStaysInTheEditor_data();
    void keyboardStaysInTheEditor();

private:
    // Starts the desktop and the program; the test skips on a machine without the packages.
    bool startSession(const QByteArray &settings = QByteArray());
    QString work(const QString &name) const { return m_session->programHome() + QStringLiteral("/work/") + name; }
    QString log(const QString &name) const
    {
        return m_session->programHome() + QStringLiteral("/.local/share/Borlune/Tarsel/protocol/") + name;
    }
    // Where the window now lies: the window manager or the program itself may have moved it since it was seen.
    QPoint at(const XWindow &window, const QPoint &local)
    {
        const XWindow now = m_session->window(window.id);
        return (now.isValid() ? now : window).client.topLeft() + local;
    }
    void clickItem(const XWindow &window, const QString &caption);
    void clickButton(const XWindow &window, const QString &objectName);
    void clickEditor(const XWindow &window);
    void pointAtEditor(const XWindow &window);
    // The program's windows now shown.
    QList<quint32> ids();
    // The window that opened besides those known, a menu only when asked for; invalid when none did.
    XWindow opened(const QList<quint32> &known, bool popup = false);
    // Waits until the program shows just these windows.
    bool shows(const QList<quint32> &windows);
    // Types the path into the file dialog that opened, as the user would, and takes it; the dialog joins known.
    void chooseFile(QList<quint32> *known, const QString &path);
    // Types text line by line: the Return key breaks them.
    void typeLines(const QStringList &lines);
    // Saves the named script with Ctrl+S and waits until its file is written again, or until a window besides those
    // known shows; that window, or an invalid one. Either way, the program has handled what came before.
    XWindow saveOrOpened(const QString &file, const QList<quint32> &known);

    std::unique_ptr<XSession> m_session;
    std::unique_ptr<Layout> m_layout;
    XWindow m_first;
};

void tst_UserSession::init()
{
    m_session = std::make_unique<XSession>();
}

void tst_UserSession::cleanup()
{
    // What the program said, and whether it still ran, tells a failure of the program from one of the session.
    if (QTest::currentTestFailed() && m_session) {
        qWarning("%s", qPrintable(m_session->programReport()));
        for (const XWindow &window : m_session->programWindows()) {
            qWarning("shown: \"%s\", %d x %d at %d,%d%s", qPrintable(window.title), window.client.width(),
                     window.client.height(), window.client.x(), window.client.y(), window.popup ? ", a menu" : "");
        }
    }
    m_layout.reset();
    m_session.reset();
}

bool tst_UserSession::startSession(const QByteArray &settings)
{
    const QString missing = XSession::missingTool();
    if (!missing.isEmpty()) {
        QTest::qSkip(qPrintable(missing + QStringLiteral(" is not installed (packages xvfb, twm, xdotool)")),
                     __FILE__, __LINE__);
        return false;
    }
    const QString problem = m_session->start();
    if (!problem.isEmpty()) {
        QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
        return false;
    }
    if (!settings.isEmpty()) {
        const QString folder = m_session->programHome() + QStringLiteral("/.config/Borlune");
        if (!QDir().mkpath(folder) || !putFile(folder + QStringLiteral("/Tarsel.conf"), settings)) {
            QTest::qFail("cannot write the program's settings", __FILE__, __LINE__);
            return false;
        }
    }
    const QString notStarted = m_session->startProgram(QStringLiteral(TARSEL_PROGRAM));
    if (!notStarted.isEmpty()) {
        QTest::qFail(qPrintable(notStarted), __FILE__, __LINE__);
        return false;
    }
    m_first = m_session->programWindows().value(0);
    m_layout = std::make_unique<Layout>(m_first.client.size());
    if (m_layout->size() != m_first.client.size()) {
        QTest::qFail("the window's layout cannot be made at its size here", __FILE__, __LINE__);
        return false;
    }
    return true;
}

QList<quint32> tst_UserSession::ids()
{
    QList<quint32> list;
    for (const XWindow &window : m_session->programWindows()) {
        if (!window.toolTip)
            list << window.id;
    }
    return list;
}

void tst_UserSession::clickItem(const XWindow &window, const QString &caption)
{
    m_session->clickAt(at(window, m_layout->item(caption)));
}

void tst_UserSession::clickButton(const XWindow &window, const QString &objectName)
{
    m_session->clickAt(at(window, m_layout->button(objectName)));
}

void tst_UserSession::clickEditor(const XWindow &window)
{
    m_session->clickAt(at(window, m_layout->editor()));
}

void tst_UserSession::pointAtEditor(const XWindow &window)
{
    m_session->pointAt(at(window, m_layout->editor()));
}

XWindow tst_UserSession::opened(const QList<quint32> &known, bool popup)
{
    return m_session->waitForWindow([&known, popup](const XWindow &window) {
        return !known.contains(window.id) && !window.toolTip && window.popup == popup;
    });
}

bool tst_UserSession::shows(const QList<quint32> &windows)
{
    const auto sorted = [](QList<quint32> list) {
        std::sort(list.begin(), list.end());
        return list;
    };
    return m_session->waitFor([&] { return sorted(ids()) == sorted(windows); });
}

// The dialogs take the keyboard as they open: the user types into them without pointing at them first.
void tst_UserSession::chooseFile(QList<quint32> *known, const QString &path)
{
    const XWindow dialog = opened(*known);
    QVERIFY2(dialog.isValid(), "no file dialog opened");
    *known << dialog.id;
    m_session->key(QStringLiteral("ctrl+a"));
    m_session->type(path);
    m_session->key(QStringLiteral("Return"));
}

void tst_UserSession::typeLines(const QStringList &lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            m_session->key(QStringLiteral("Return"));
        m_session->type(lines.at(i));
    }
}

XWindow tst_UserSession::saveOrOpened(const QString &file, const QList<quint32> &known)
{
    const auto before = stampOf(file);
    m_session->key(QStringLiteral("ctrl+s"));
    XWindow other;
    m_session->waitFor([&] {
        for (const XWindow &window : m_session->programWindows()) {
            if (!known.contains(window.id) && !window.toolTip)
                other = window;
        }
        return other.isValid() || stampOf(file) != before;
    });
    return other;
}

// The user types a script that runs on, runs it, goes on typing while it runs, stops it and saves: every key is in
// the file, and the script stopped.
void tst_UserSession::typeRunStopKeepTypingAndSave()
{
    if (!startSession())
        return;
    clickEditor(m_first);
    m_session->key(QStringLiteral("ctrl+a"));
    const QStringList script{QStringLiteral("var n = 0;"),
                             QStringLiteral("while (true) { printToScriptLog('tick ' + n++); delay(50); }")};
    typeLines(script);
    clickItem(m_first, QStringLiteral("Run"));
    const QString ticks = log(QStringLiteral("Untitled.log"));
    QTRY_VERIFY_WITH_TIMEOUT(contentOf(ticks).contains("tick 1"), HangBoundMs);
    m_session->key(QStringLiteral("Return"));
    m_session->type(QStringLiteral("// typed while it ran"));
    clickItem(m_first, QStringLiteral("Stop"));

    QList<quint32> known = ids();
    m_session->key(QStringLiteral("ctrl+s"));
    // The dialog shows once the program has handled the Stop before it.
    const XWindow dialog = opened(known);
    QVERIFY2(dialog.isValid(), "Ctrl+S opened no save dialog");
    const int ticked = contentOf(ticks).count('\n');
    chooseFile(&known, work(QStringLiteral("first")));
    const QString saved = script.join(QLatin1Char('\n')) + QStringLiteral("\n// typed while it ran");
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(contentOf(work(QStringLiteral("first.js")))), saved, HangBoundMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_session->window(m_first.id).title, work(QStringLiteral("first.js")), HangBoundMs);
    // The save took longer than a few of its ticks: a script that ran on would have written more.
    QCOMPARE(contentOf(ticks).count('\n'), ticked);
}

void tst_UserSession::saveAsOverAnExistingName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("yes");
    // The suffix was added after the file dialog had looked at the name: other.js was replaced unasked.
    QTest::newRow("without suffix, Yes replaces") << "other" << true;
    QTest::newRow("without suffix, No keeps the file and asks for another name") << "other" << false;
    QTest::newRow("with suffix, Yes replaces") << "other.js" << true;
    QTest::newRow("with suffix, No keeps the file and asks for another name") << "other.js" << false;
}

void tst_UserSession::saveAsOverAnExistingName()
{
    QFETCH(QString, typed);
    QFETCH(bool, yes);
    if (!startSession())
        return;
    QVERIFY(putFile(work(QStringLiteral("other.js")), "PRECIOUS\n"));
    clickEditor(m_first);
    m_session->key(QStringLiteral("ctrl+a"));
    m_session->type(QStringLiteral("var kept = 1;"));

    const QList<quint32> before = ids();
    QList<quint32> known = before;
    clickItem(m_first, QStringLiteral("Save As"));
    chooseFile(&known, work(typed));
    const XWindow question = opened(known);
    QVERIFY2(question.isValid(), "nothing asked before the file was replaced");
    QCOMPARE(question.title, QStringLiteral("Save"));
    known << question.id;
    m_session->key(yes ? QStringLiteral("y") : QStringLiteral("n"));
    if (yes) {
        QTRY_COMPARE_WITH_TIMEOUT(contentOf(work(QStringLiteral("other.js"))), QByteArray("var kept = 1;"), HangBoundMs);
    } else {
        const XWindow again = opened(known);
        QVERIFY2(again.isValid(), "No did not ask for another name");
        m_session->key(QStringLiteral("Escape"));
    }
    QVERIFY(shows(before));
    QCOMPARE(contentOf(work(QStringLiteral("other.js"))), yes ? QByteArray("var kept = 1;") : QByteArray("PRECIOUS\n"));
    QCOMPARE(QDir(work(QString())).entryList(QDir::Files), QStringList{QStringLiteral("other.js")});
}

// A script opened from a file runs beside it; New and an example open windows of their own, which take the keyboard.
void tst_UserSession::openNewAndAnExample()
{
    if (!startSession())
        return;
    QVERIFY(putFile(work(QStringLiteral("opened.js")), "printToScriptLog('opened ran');\n"));
    QList<quint32> known = ids();
    clickItem(m_first, QStringLiteral("Open"));
    chooseFile(&known, work(QStringLiteral("opened.js")));
    QTRY_COMPARE_WITH_TIMEOUT(m_session->window(m_first.id).title, work(QStringLiteral("opened.js")), HangBoundMs);
    clickItem(m_first, QStringLiteral("Run"));
    QTRY_VERIFY_WITH_TIMEOUT(contentOf(work(QStringLiteral("protocol/opened.log"))).contains("opened ran"), HangBoundMs);

    clickItem(m_first, QStringLiteral("New"));
    const XWindow second = opened(known);
    QVERIFY2(second.isValid(), "New opened no window");
    known << second.id;
    QCOMPARE(second.outer.topLeft(), m_session->window(m_first.id).outer.topLeft() + QPoint(25, 25));
    pointAtEditor(second);
    m_session->type(QStringLiteral("/*new*/"));
    m_session->key(QStringLiteral("ctrl+s"));
    chooseFile(&known, work(QStringLiteral("new")));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(work(QStringLiteral("new.js"))), HangBoundMs);
    QVERIFY2(contentOf(work(QStringLiteral("new.js"))).startsWith("/*new*/printout(\"Hello World 1\");"),
             contentOf(work(QStringLiteral("new.js"))).constData());

    clickButton(second, QStringLiteral("PushButton"));
    QVERIFY2(opened(known, true).isValid(), "the Examples button opened no menu");
    m_session->key(QStringLiteral("Down Return"));
    const XWindow example = opened(known);
    QVERIFY2(example.isValid(), "the first example opened no window");
    known << example.id;
    pointAtEditor(example);
    m_session->type(QStringLiteral("/*example*/"));
    m_session->key(QStringLiteral("ctrl+s"));
    chooseFile(&known, work(QStringLiteral("example")));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(work(QStringLiteral("example.js"))), HangBoundMs);
    QVERIFY2(contentOf(work(QStringLiteral("example.js"))).startsWith("/*example*/function fib(n)"),
             contentOf(work(QStringLiteral("example.js"))).constData());
}

// The compressed script is saved as a file of its own, after a question about a file of the name with its suffix.
void tst_UserSession::compressAndSaveTheCompressedScript()
{
    if (!startSession())
        return;
    QVERIFY(putFile(work(QStringLiteral("min.js")), "PRECIOUS\n"));
    clickEditor(m_first);
    m_session->key(QStringLiteral("ctrl+a"));
    typeLines({QStringLiteral("var total = 0; // the sum"), QStringLiteral("printout(total);")});
    const QList<quint32> before = ids();
    QList<quint32> known = before;
    clickItem(m_first, QStringLiteral("Compress"));
    const XWindow compressor = opened(known);
    QVERIFY2(compressor.isValid(), "Compress opened no dialog");
    QCOMPARE(compressor.title, QStringLiteral("Compressor Dialog"));
    known << compressor.id;
    m_session->key(QStringLiteral("alt+s"));
    chooseFile(&known, work(QStringLiteral("min")));
    const XWindow question = opened(known);
    QVERIFY2(question.isValid(), "nothing asked before min.js was replaced");
    known << question.id;
    m_session->key(QStringLiteral("n"));
    chooseFile(&known, work(QStringLiteral("fresh")));
    const XWindow saved = opened(known);
    QVERIFY2(saved.isValid(), "the save said nothing");
    QCOMPARE(saved.title, QStringLiteral("Information"));
    m_session->key(QStringLiteral("Return"));
    QVERIFY(shows(before));
    QCOMPARE(contentOf(work(QStringLiteral("min.js"))), QByteArray("PRECIOUS\n"));
    QCOMPARE(contentOf(work(QStringLiteral("fresh.js"))), QByteArray("var total=0;printout(total);"));
}

// The find bar takes the keyboard as it opens, goes round to the first hit past the end, and gives the keyboard
// back to the script as it closes: the user's next key replaces the hit.
void tst_UserSession::findGoesRoundAndKeepsTheKeyboard()
{
    if (!startSession())
        return;
    clickEditor(m_first);
    m_session->key(QStringLiteral("ctrl+a"));
    m_session->type(QStringLiteral("one two one three"));
    m_session->key(QStringLiteral("ctrl+End"));
    const QList<quint32> before = ids();
    clickItem(m_first, QStringLiteral("Find"));
    QVERIFY2(opened(before).isValid(), "Find opened no bar");
    m_session->type(QStringLiteral("one"));
    m_session->key(QStringLiteral("Return Escape"));
    QVERIFY(shows(before));
    m_session->type(QStringLiteral("X"));
    QList<quint32> known = before;
    m_session->key(QStringLiteral("ctrl+s"));
    chooseFile(&known, work(QStringLiteral("found")));
    QTRY_COMPARE_WITH_TIMEOUT(contentOf(work(QStringLiteral("found.js"))), QByteArray("X two one three"), HangBoundMs);
}

// Closing a window with unsaved text asks; No keeps it with its find bar, Yes closes both. Quit asks once more for
// the first window's text and ends the program.
void tst_UserSession::closeWithUnsavedTextAndQuit()
{
    if (!startSession())
        return;
    const QList<quint32> alone = ids();
    clickItem(m_first, QStringLiteral("New"));
    const XWindow second = opened(alone);
    QVERIFY(second.isValid());
    pointAtEditor(second);
    m_session->type(QStringLiteral("unsaved"));
    const QList<quint32> two = alone + QList<quint32>{second.id};
    clickItem(second, QStringLiteral("Find"));
    const XWindow findBar = opened(two);
    QVERIFY2(findBar.isValid(), "Find opened no bar");
    const QList<quint32> withBar = two + QList<quint32>{findBar.id};

    m_session->closeByWindowManager(second);
    XWindow question = opened(withBar);
    QVERIFY2(question.isValid(), "closing unsaved text asked nothing");
    QCOMPARE(question.title, QStringLiteral("Warning"));
    m_session->key(QStringLiteral("n"));
    QVERIFY(shows(withBar));

    m_session->closeByWindowManager(second);
    question = opened(withBar);
    QVERIFY(question.isValid());
    m_session->key(QStringLiteral("y"));
    // The window's find bar went with it.
    QVERIFY(shows(alone));

    pointAtEditor(m_first);
    m_session->type(QStringLiteral("typed"));
    clickButton(m_first, QStringLiteral("AppButton"));
    QVERIFY2(opened(alone, true).isValid(), "the application button opened no menu");
    // Quit is the menu's last entry.
    m_session->key(QStringLiteral("Up Return"));
    question = opened(alone);
    QVERIFY2(question.isValid(), "quitting over unsaved text asked nothing");
    m_session->key(QStringLiteral("y"));
    int exitCode = -1;
    QVERIFY2(m_session->waitForProgramEnd(&exitCode), "the program did not end");
    QCOMPARE(exitCode, 0);
}

// A small screen, and a stored size as large as it: the first window, the one New opens and the dialogs lie on the
// screen, frame included.
void tst_UserSession::windowsFitTheScreen()
{
    m_session = std::make_unique<XSession>(QSize(640, 480));
    const QSize screen = m_session->screenSize();
    if (!startSession(QStringLiteral("[Tarsel]\nWidth=%1\nHeight=%2\n").arg(screen.width()).arg(screen.height()).toUtf8()))
        return;
    const QRect onScreen(QPoint(0, 0), screen);
    // Fitted again once the window manager has framed it.
    const auto fitted = [&](const XWindow &opened) {
        return m_session->waitForWindow([&](const XWindow &window) {
            return window.id == opened.id && onScreen.contains(window.outer);
        }).isValid();
    };
    const auto described = [&](const XWindow &opened) {
        const XWindow window = m_session->window(opened.id);
        return QStringLiteral("\"%1\" lies off the screen: %2 x %3 at %4,%5 with its frame")
            .arg(window.title).arg(window.outer.width()).arg(window.outer.height())
            .arg(window.outer.x()).arg(window.outer.y());
    };
    QVERIFY2(fitted(m_first), qPrintable(described(m_first)));
    m_layout = std::make_unique<Layout>(m_session->window(m_first.id).client.size());
    const QList<quint32> alone = ids();
    clickItem(m_first, QStringLiteral("New"));
    const XWindow second = opened(alone);
    QVERIFY(second.isValid());
    QVERIFY2(fitted(second), qPrintable(described(second)));

    const QList<quint32> two = ids();
    clickItem(second, QStringLiteral("Compress"));
    const XWindow compressor = opened(two);
    QVERIFY2(compressor.isValid(), "Compress opened no dialog");
    QVERIFY2(fitted(compressor), qPrintable(described(compressor)));
    m_session->key(QStringLiteral("alt+s"));
    const XWindow fileDialog = opened(two + QList<quint32>{compressor.id});
    QVERIFY2(fileDialog.isValid(), "the compressed script's Save opened no dialog");
    QVERIFY2(fitted(fileDialog), qPrintable(described(fileDialog)));
}

void tst_UserSession::keyboardStaysInTheEditor_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("first window") << "first";
    QTest::newRow("window that New opens") << "New";
    QTest::newRow("window that an example opens") << "example";
}

// The user types into a window as it opens, then clicks each button the window shows, closes whatever that opened
// (a menu or dialog with Escape, a window with the window manager's close) and types on: every key lands in the
// script. The buttons are found by a script run in the window itself.
void tst_UserSession::keyboardStaysInTheEditor()
{
    QFETCH(QString, kind);
    if (!startSession())
        return;
    XWindow window = m_first;
    if (kind != QLatin1String("first")) {
        const QList<quint32> alone = ids();
        if (kind == QLatin1String("New")) {
            clickItem(m_first, QStringLiteral("New"));
        } else {
            clickButton(m_first, QStringLiteral("PushButton"));
            QVERIFY2(opened(alone, true).isValid(), "the Examples button opened no menu");
            m_session->key(QStringLiteral("Down Return"));
        }
        window = opened(alone);
        QVERIFY2(window.isValid(), "no window opened");
    }
    const QList<quint32> windows = ids();
    // As the window opens, without a click.
    pointAtEditor(window);
    m_session->type(QStringLiteral("/*start*/"));
    QList<quint32> known = windows;
    clickItem(window, QStringLiteral("Save As"));
    chooseFile(&known, work(QStringLiteral("start")));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(work(QStringLiteral("start.js"))), HangBoundMs);
    QVERIFY2(contentOf(work(QStringLiteral("start.js"))).startsWith("/*start*/"),
             "typing into a window as it opened was lost");

    const QString probe = work(QStringLiteral("probe.js"));
    QVERIFY(putFile(probe, probeScript));
    QVERIFY(shows(windows));
    clickItem(window, QStringLiteral("Open"));
    chooseFile(&known, probe);
    QTRY_COMPARE_WITH_TIMEOUT(m_session->window(window.id).title, probe, HangBoundMs);
    clickItem(window, QStringLiteral("Run"));
    const QString probeLog = work(QStringLiteral("protocol/probe.log"));
    QTRY_VERIFY_WITH_TIMEOUT(contentOf(probeLog).contains(": done"), HangBoundMs);
    const QList<ProbedButton> buttons = probedButtons(contentOf(probeLog));
    QVERIFY2(buttons.size() >= 10, contentOf(probeLog).constData());
    // The layout made here stands for the program's own: its Run lies where the program's does.
    bool runFound = false;
    for (const ProbedButton &button : buttons)
        runFound = runFound || button.area.contains(m_layout->item(QStringLiteral("Run")));
    QVERIFY2(runFound, qPrintable(QStringLiteral("the window's layout here, with Run at %1,%2, differs from the program's:\n")
                                      .arg(m_layout->item(QStringLiteral("Run")).x())
                                      .arg(m_layout->item(QStringLiteral("Run")).y())
                                  + QString::fromUtf8(contentOf(probeLog))));

    clickEditor(window);
    m_session->key(QStringLiteral("ctrl+a"));
    m_session->type(QStringLiteral("//"));
    QVERIFY(!saveOrOpened(probe, windows).isValid());
    QTRY_COMPARE_WITH_TIMEOUT(contentOf(probe), QByteArray("//"), HangBoundMs);

    for (int index = 0; index < buttons.size(); ++index) {
        const ProbedButton &button = buttons.at(index);
        clickEditor(window);
        m_session->key(QStringLiteral("ctrl+End"));
        m_session->clickAt(at(window, button.area.center()));
        // Until a save goes through with nothing left open: the program has handled the click and all it opened.
        for (int round = 0;; ++round) {
            QVERIFY2(round < 12, qPrintable(QStringLiteral("windows keep opening after %1").arg(button.name)));
            XWindow other;
            for (const XWindow &shown : m_session->programWindows()) {
                if (!windows.contains(shown.id) && !shown.toolTip)
                    other = shown;
            }
            if (!other.isValid()) {
                // Back over the script, where the window manager's close left the pointer elsewhere.
                pointAtEditor(window);
                if (!saveOrOpened(probe, windows).isValid())
                    break;
                continue;
            }
            // A menu or a dialog goes with Escape, a window with the window manager's close.
            const QList<quint32> before = ids();
            if (other.popup || other.transient) {
                m_session->key(QStringLiteral("Escape"));
            } else {
                m_session->closeByWindowManager(other);
            }
            QVERIFY2(m_session->waitFor([&] { return ids() != before; }),
                     qPrintable(QStringLiteral("\"%1\" stays open after %2").arg(other.title, button.name)));
        }
        pointAtEditor(window);
        // Undo and Redo change the text before it: each click's own mark must be found.
        const QByteArray mark = QStringLiteral("k%1").arg(index).toLatin1();
        m_session->type(QString::fromLatin1(mark));
        const XWindow other = saveOrOpened(probe, windows);
        QVERIFY2(!other.isValid(), qPrintable(QStringLiteral("\"%1\" opened on typing after %2")
                                                  .arg(other.title, button.name)));
        QVERIFY2(contentOf(probe).contains(mark),
                 qPrintable(QStringLiteral("typing after a click on %1 was lost").arg(button.name)));
    }
}

TARSEL_APP_TEST_MAIN(tst_UserSession)
#include "tst_UserSession.moc"
