#pragma once

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

struct xcb_connection_t;

// A top-level window of the program as the X server has it.
struct XWindow
{
    quint32 id = 0;
    QString title;
    // The window's own area and, with the window manager's frame, its whole extent, both on the screen.
    QRect client;
    QRect outer;
    // Menus and tool tips, which the window manager neither frames nor places.
    bool popup = false;
    bool toolTip = false;
    // A dialog, which stands over another window of the program.
    bool transient = false;

    QPoint centre() const { return client.center(); }
    bool isValid() const { return id != 0; }
};

// A user's desktop for the real program: an X server, a window manager and the program, each started here and
// ended by its process id. Input goes through the X server as a user's does (xdotool); each step waits until the
// window manager has handled it. The program answers nothing that would tell when it has handled an event: what
// it did shows in its windows and its files, which the tests wait for.
class XSession
{
public:
    explicit XSession(const QSize &screen = QSize(1024, 768));
    ~XSession();

    // Empty when the X server and the window manager run, otherwise why not; missingTool() tells a machine without
    // the packages apart from a failure.
    QString start();
    static QString missingTool();
    QSize screenSize() const { return m_screenSize; }

    // The program's home, in which it starts: its settings, logs and working folder ("work") lie in it.
    QString programHome() const;
    // Starts the program in a home of its own; empty when its first window shows, otherwise why not.
    QString startProgram(const QString &program);
    // True when the program ended within the hang bound; its exit code then goes to *exitCode.
    bool waitForProgramEnd(int *exitCode);
    QString programOutput();
    // Whether the program still runs, or how it ended, with what it wrote.
    QString programReport();

    // The program's shown top-level windows, frames and popups included, in the window manager's stacking order.
    QList<XWindow> programWindows();
    XWindow window(quint32 id);
    // Waits, settling between looks, until the condition holds; false when it did not within the hang bound.
    bool waitFor(const std::function<bool()> &condition);
    // The same for a shown window of the program: the first that meets the condition, or an invalid one.
    XWindow waitForWindow(const std::function<bool(const XWindow &)> &condition);

    // Returns once the window manager has handled every event and request that reached it so far: it has framed
    // and shown the windows the program asked to show, and given the keyboard to the window under the pointer.
    void settle();

    // The user's hand: the pointer moves, clicks and keys go through the X server; each settles afterwards.
    void pointAt(const QPoint &onScreen);
    void clickAt(const QPoint &onScreen);
    void type(const QString &text);
    // Key names as xdotool reads them ("ctrl+s", "Return").
    void key(const QString &keys);
    // The window manager's close: the button at the left of the window's title bar.
    void closeByWindowManager(const XWindow &window);

private:
    bool runTool(const QString &tool, const QStringList &arguments);
    quint32 atom(const char *name);
    bool programOwns(quint32 window);
    bool waitForEvent(const std::function<bool(const void *event)> &wanted);
    void passThroughWindowManager();
    QProcessEnvironment displayEnvironment() const;

    QSize m_screenSize;
    QTemporaryDir m_folder;
    QProcess m_server;
    QProcess m_windowManager;
    QProcess m_program;
    QString m_display;
    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    quint32 m_barrier = 0;
    quint32 m_barrierWidth = 1;
};
