/*
 * Runs a virtual X server, a window manager and one program under test, and lets a test find that
 * program's windows, drive pointer and keyboard input, and wait until the screen has caught up.
 * start() must succeed first: it launches Xvfb, reads the display it chose, connects over xcb,
 * creates a hidden barrier window and starts twm, waiting until twm manages the root.
 * startProgram() then launches the program with a home and XDG folders of its own and waits for
 * its first window. programWindows() walks the root's children and up to two levels below each,
 * keeping the windows whose _NET_WM_PID is the program's process id. Each input helper runs
 * xdotool and then settle(), which resizes the barrier window and waits for the answer, so earlier
 * window manager work is done before the test looks again.
 */
#include "XSession.h"

#include "HangBound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// The window manager places windows itself, frames dialogs too, and closes a window with the button at the left of
// its title bar. Its own fonts are the X server's built-in one, so that it needs no font package.
const char windowManagerSettings[] = R"(NoDefaults
RandomPlacement
NoGrabServer
DecorateTransients
TitleFont "fixed"
ResizeFont "fixed"
MenuFont "fixed"
IconFont "fixed"
IconManagerFont "fixed"
LeftTitleButton ":xlogo" = f.delete
)";

// xcb replies are allocated with malloc and must be released with free; this pointer does that
// when it leaves scope, and it holds null when the request failed.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> own(Reply *reply)
{
    return Owned<Reply>(reply, &std::free);
}

// Waits, looking again every few milliseconds, until the condition holds; false when it did not within the hang
// bound. As QTRY_VERIFY does: the other process has no signal to wait on.
bool waitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is checked before the clock is, so a condition that already holds returns true
    // at once.
    while (!condition()) {
        if (clock.elapsed() > HangBoundMs)
            return false;
        // qWait runs the event loop, which is what lets a QProcess read its output and notice its
        // exit while the loop waits; a plain sleep would leave canReadLine and state() unchanged.
        QTest::qWait(10);
    }
    return true;
}

} // namespace

XSession::XSession(const QSize &screen)
    : m_screenSize(screen)
{
}

XSession::~XSession()
{
    // The program and the window manager are stopped while the display still exists, and the
    // server is stopped last. Each gets SIGTERM and five seconds, then SIGKILL.
    for (QProcess *process : {&m_program, &m_windowManager}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished();
        }
    }
    // Null when start() failed before it connected.
    if (m_connection)
        xcb_disconnect(m_connection);
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
}

// Returns the first of the three tools not found on PATH, or an empty string when all are present.
QString XSession::missingTool()
{
    for (const char *tool : {"Xvfb", "twm", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    }
    return QString();
}

// Copies the test's own environment and points DISPLAY at this session's server; before start()
// has read the display, the value is empty.
QProcessEnvironment XSession::displayEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    return environment;
}

QString XSession::start()
{
    if (!m_folder.isValid())
        return QStringLiteral("no temporary folder: ") + m_folder.errorString();
    // The server picks a free display itself and writes its number to the descriptor named.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    // With -displayfd 1 the server writes its display number to stdout, kept apart from stderr so
    // log messages cannot mix into that line. A 1280x800 screen gives the argument "1280x800x24".
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(m_screenSize.width()).arg(m_screenSize.height()),
                    QStringLiteral("-dpi"), QStringLiteral("96"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(HangBoundMs))
        return QStringLiteral("Xvfb did not start: ") + m_server.errorString();
    // The wait also ends if Xvfb exits; then no line can be read and its stderr explains why.
    if (!waitUntil([this] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; })
        || !m_server.canReadLine())
        return QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
    // A line "99\n" gives the display ":99".
    m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();

    // xcb_connect returns a connection object even when it fails, so failure shows only through
    // xcb_connection_has_error.
    m_connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(m_connection))
        return QStringLiteral("cannot connect to the X server at ") + m_display;
    // Only the first screen is used, the only one Xvfb is given.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_root = screen->root;
    // Never shown: the window manager answers a change of its size after all it was asked before.
    m_barrier = xcb_generate_id(m_connection);
    // StructureNotify makes the server send this client a ConfigureNotify whenever the barrier's
    // size changes.
    const quint32 barrierEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_barrier, m_root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &barrierEvents);
    // Flushed so the barrier exists before the window manager starts.
    xcb_flush(m_connection);

    const QString settings = m_folder.filePath(QStringLiteral("twmrc"));
    QFile file(settings);
    if (!file.open(QIODevice::WriteOnly) || file.write(windowManagerSettings) < 0)
        return QStringLiteral("cannot write the window manager's settings: ") + file.errorString();
    file.close();
    QProcessEnvironment environment = displayEnvironment();
    // The C locale for twm.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
    m_windowManager.start(QStringLiteral("twm"), {QStringLiteral("-f"), settings});
    if (!m_windowManager.waitForStarted(HangBoundMs))
        return QStringLiteral("twm did not start: ") + m_windowManager.errorString();
    // It manages the screen once it redirects what is shown on it.
    const bool managing = waitUntil([this] {
        // Each check is a round trip to the server.
        auto attributes = own(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr));
        // twm selecting SubstructureRedirect on the root is the sign that it manages the screen;
        // the wait also ends if twm exits, and its output is returned then.
        return m_windowManager.state() == QProcess::NotRunning
               || (attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT));
    });
    if (!managing || m_windowManager.state() == QProcess::NotRunning)
        return QStringLiteral("twm does not manage the screen: ") + QString::fromLocal8Bit(m_windowManager.readAll());
    return QString();
}

QString XSession::programHome() const
{
    return m_folder.filePath(QStringLiteral("home"));
}

QString XSession::startProgram(const QString &program)
{
    // A home of the program's own, as a user's: its settings, logs and the files it saves lie there.
    const QString home = programHome();
    // mkpath also creates the home folder itself and any missing parents.
    for (const char *folder : {"work", ".config", ".local/share", ".cache", "runtime", "tmp"}) {
        if (!QDir().mkpath(home + QLatin1Char('/') + QLatin1String(folder)))
            return QStringLiteral("cannot make the program's folder ") + QLatin1String(folder);
    }
    // The XDG base directory rules ask for a runtime folder only its owner can use (0700).
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = displayEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    m_program.setWorkingDirectory(home + QStringLiteral("/work"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("TARSEL_EXPECT_PLATFORM"));
    // As the test programs run: QtScript's collector scans the native stack, which leak checks trip over.
    if (!environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_stack_use_after_return=0:detect_leaks=0"));
    // Settings the caller already has are kept.
    if (!environment.contains(QStringLiteral("UBSAN_OPTIONS")))
        environment.insert(QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("print_stacktrace=1:halt_on_error=1"));
    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(program, QStringList());
    if (!m_program.waitForStarted(HangBoundMs))
        return program + QStringLiteral(" did not start: ") + m_program.errorString();
    // Waits until programWindows() reports a window or the program ends; in the second case the
    // output gathered so far goes into the message.
    XWindow first;
    const bool shown = waitUntil([&] {
        const QList<XWindow> windows = programWindows();
        if (!windows.isEmpty())
            first = windows.first();
        return first.isValid() || m_program.state() == QProcess::NotRunning;
    });
    if (!shown || !first.isValid())
        return QStringLiteral("the program showed no window: ") + programOutput();
    return QString();
}

bool XSession::waitForProgramEnd(int *exitCode)
{
    // On timeout the exit code is left unwritten; an abnormal exit gives -1.
    if (!m_program.waitForFinished(HangBoundMs))
        return false;
    *exitCode = m_program.exitStatus() == QProcess::NormalExit ? m_program.exitCode() : -1;
    return true;
}

QString XSession::programOutput()
{
    // readAll drains the buffer, so a later call returns only output written since.
    return QString::fromLocal8Bit(m_program.readAll());
}

QString XSession::programReport()
{
    // A zero wait lets QProcess take note of an exit that has already happened, so the state read
    // next is current.
    m_program.waitForFinished(0);
    const QString state = m_program.state() != QProcess::NotRunning
        ? QStringLiteral("the program runs")
        : QStringLiteral("the program ended (%1, code %2)")
              .arg(m_program.exitStatus() == QProcess::NormalExit ? QStringLiteral("normally")
                                                                   : QStringLiteral("crashed"))
              .arg(m_program.exitCode());
    return state + QStringLiteral("; it wrote:\n") + programOutput();
}

quint32 XSession::atom(const char *name)
{
    // only_if_exists 0 creates the atom when it does not exist yet; a failed reply gives 0. Each
    // call is a round trip.
    auto reply = own(xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, quint16(qstrlen(name)), name),
                                           nullptr));
    return reply ? reply->atom : 0;
}

bool XSession::programOwns(quint32 window)
{
    auto reply = own(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // The value length is in bytes, so 4 means exactly one 32-bit process id; a window without the
    // property, or with another type, is not the program's.
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return false;
    return *static_cast<const quint32 *>(xcb_get_property_value(reply.get())) == quint32(m_program.processId());
}

QList<XWindow> XSession::programWindows()
{
    QList<XWindow> found;
    // Once the program has ended this returns nothing, even if its windows still exist.
    if (m_program.state() != QProcess::Running)
        return found;
    // Viewable means the window and all its ancestors are mapped. The override-redirect flag is
    // reported only for top-level windows, which twm does not frame.
    const auto viewable = [this](quint32 window, bool *overrideRedirect) {
        auto attributes = own(
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        if (overrideRedirect && attributes)
            *overrideRedirect = attributes->override_redirect;
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    };
    const auto children = [this](quint32 window) {
        QList<quint32> list;
        auto tree = own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree)
            return list;
        const xcb_window_t *ids = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            list << ids[i];
        return list;
    };
    // Reads at most 1024 32-bit units, so text longer than 4096 bytes is cut; an absent property
    // gives an empty string.
    const auto text = [this](quint32 window, const char *property, quint32 type) {
        auto reply = own(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom(property), type, 0, 1024), nullptr));
        return reply ? QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply.get())),
                                         xcb_get_property_value_length(reply.get()))
                     : QString();
    };
    // The translated origin is inside the border, so the border is added on every side: a 300x200
    // window at (100,50) with a 2-pixel border gives QRect(98,48,304,204).
    const auto onScreen = [this](quint32 window) {
        auto geometry = own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        auto place = own(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
        if (!geometry || !place)
            return QRect();
        const int border = geometry->border_width;
        return QRect(place->dst_x - border, place->dst_y - border, geometry->width + 2 * border,
                     geometry->height + 2 * border);
    };
    const quint32 toolTipType = atom("_NET_WM_WINDOW_TYPE_TOOLTIP");
    // The root's children come in stacking order from bottom to top, so the list is ordered the
    // same way.
    for (const quint32 top : children(m_root)) {
        bool popup = false;
        if (!viewable(top, &popup))
            continue;
        // A window that the window manager frames lies one or two levels below its frame.
        quint32 client = 0;
        if (programOwns(top)) {
            client = top;
        } else {
            // A matching child replaces any earlier match, while a grandchild is taken only when
            // nothing has matched yet.
            for (const quint32 inner : children(top)) {
                if (programOwns(inner) && viewable(inner, nullptr))
                    client = inner;
                for (const quint32 deeper : children(inner)) {
                    if (!client && programOwns(deeper) && viewable(deeper, nullptr))
                        client = deeper;
                }
            }
        }
        if (!client)
            continue;
        XWindow window;
        window.id = client;
        // The UTF-8 name is preferred; WM_NAME is read only when it is empty.
        window.title = text(client, "_NET_WM_NAME", atom("UTF8_STRING"));
        if (window.title.isEmpty())
            window.title = text(client, "WM_NAME", XCB_ATOM_STRING);
        window.popup = popup;
        auto types = own(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, client, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 16), nullptr));
        if (types) {
            const auto *values = static_cast<const quint32 *>(xcb_get_property_value(types.get()));
            // The value length is in bytes; up to 16 types are read, and one tooltip type among
            // them is enough.
            for (int i = 0; i < xcb_get_property_value_length(types.get()) / 4; ++i)
                window.toolTip = window.toolTip || values[i] == toolTipType;
        }
        auto transientFor = own(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, client, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr));
        // Transient only when WM_TRANSIENT_FOR holds exactly one non-zero window id.
        window.transient = transientFor && xcb_get_property_value_length(transientFor.get()) == 4
                           && *static_cast<const quint32 *>(xcb_get_property_value(transientFor.get())) != 0;
        // The client's area without its border, which the frame's extent holds.
        auto geometry = own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, client), nullptr));
        auto place = own(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, client, m_root, 0, 0), nullptr));
        if (!geometry || !place)
            continue;
        // The translated origin excludes the border, so this area is the inside of the client
        // only, whereas outer is the frame's whole extent.
        window.client = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
        window.outer = onScreen(top);
        found << window;
    }
    return found;
}

// Takes a fresh snapshot; an invalid XWindow when the id is not among the program's viewable
// windows.
XWindow XSession::window(quint32 id)
{
    const QList<XWindow> windows = programWindows();
    for (const XWindow &window : windows) {
        if (window.id == id)
            return window;
    }
    return XWindow();
}

bool XSession::waitFor(const std::function<bool()> &condition)
{
    // Settles before each check, so the condition sees the screen after twm handled everything
    // asked before.
    return waitUntil([&] {
        settle();
        return condition();
    });
}

XWindow XSession::waitForWindow(const std::function<bool(const XWindow &)> &condition)
{
    XWindow match;
    waitFor([&] {
        const QList<XWindow> windows = programWindows();
        for (const XWindow &window : windows) {
            // The first match in stacking order is kept, even if later passes would find others.
            if (!match.isValid() && condition(window))
                match = window;
        }
        // Also stops once the program ends; the result is then invalid unless a match was already
        // found.
        return match.isValid() || m_program.state() != QProcess::Running;
    });
    return match;
}

bool XSession::waitForEvent(const std::function<bool(const void *event)> &wanted)
{
    // Flushed so that queued requests, such as the barrier's resize, reach the server before the
    // wait.
    xcb_flush(m_connection);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < HangBoundMs) {
        // Events not wanted are freed and lost to every other reader of this connection.
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            const bool found = wanted(event);
            std::free(event);
            if (found)
                return true;
        }
        if (xcb_connection_has_error(m_connection))
            return false;
        // Sleeps at most 50 ms until the connection has data, then polls again.
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&descriptor, 1, 50);
    }
    return false;
}

// The window manager handles the requests it is asked in turn: once it has answered a change of the barrier
// window, it has handled every window that the program showed before.
void XSession::passThroughWindowManager()
{
    // Alternating between 1 and 2 makes each request a real change with its own width, so the
    // notify from this round cannot be mistaken for one from the round before, e.g. after width 1
    // the wait is for width 2.
    m_barrierWidth = m_barrierWidth == 1 ? 2 : 1;
    const quint32 width = m_barrierWidth;
    xcb_configure_window(m_connection, m_barrier, XCB_CONFIG_WINDOW_WIDTH, &width);
    // The result is not checked: after the hang bound settle returns anyway.
    waitForEvent([&](const void *event) {
        const auto *generic = static_cast<const xcb_generic_event_t *>(event);
        // The mask clears the bit set on events sent with SendEvent, so a synthetic
        // ConfigureNotify from the window manager matches as well.
        if ((generic->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
            return false;
        const auto *configure = static_cast<const xcb_configure_notify_event_t *>(event);
        return configure->window == m_barrier && configure->width == width;
    });
}

void XSession::settle()
{
    passThroughWindowManager();
}

bool XSession::runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(displayEnvironment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    // Success needs the tool to end within the hang bound with code 0; a tool that does not start
    // fails as well, and its output is logged.
    const bool done = process.waitForFinished(HangBoundMs) && process.exitCode() == 0;
    if (!done)
        qWarning("%s %s: %s", qPrintable(tool), qPrintable(arguments.join(QLatin1Char(' '))),
                 process.readAll().constData());
    return done;
}

void XSession::pointAt(const QPoint &onScreen)
{
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(onScreen.x()),
                                        QString::number(onScreen.y())});
    settle();
}

void XSession::clickAt(const QPoint &onScreen)
{
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(onScreen.x()),
                                        QString::number(onScreen.y()), QStringLiteral("click"), QStringLiteral("1")});
    settle();
}

void XSession::type(const QString &text)
{
    // Two milliseconds between keys; "--" keeps text that starts with '-' from being read as an
    // option.
    runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("2"),
                                        QStringLiteral("--"), text});
    settle();
}

void XSession::key(const QString &keys)
{
    // Keys are split at spaces, so "ctrl+s Return" becomes two key arguments.
    runTool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2")}
                                           + keys.split(QLatin1Char(' ')));
    settle();
}

void XSession::closeByWindowManager(const XWindow &window)
{
    // The frame holds the window and its title bar, which holds the close button at its left.
    const auto childrenOf = [this](quint32 parent) {
        QList<quint32> list;
        auto tree = own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr));
        if (tree) {
            const xcb_window_t *ids = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
                list << ids[i];
        }
        return list;
    };
    // The client's parent is taken to be the frame twm made around it.
    auto tree = own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window.id), nullptr));
    QRect button;
    if (tree) {
        for (const quint32 bar : childrenOf(tree->parent)) {
            for (const quint32 inside : childrenOf(bar)) {
                auto geometry = own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, inside), nullptr));
                auto place = own(xcb_translate_coordinates_reply(
                    m_connection, xcb_translate_coordinates(m_connection, inside, m_root, 0, 0), nullptr));
                const QRect area = geometry && place ? QRect(place->dst_x, place->dst_y, geometry->width, geometry->height)
                                                     : QRect();
                // The button is the leftmost grandchild of the frame, under a child other than the
                // client, lying wholly above the client's top edge.
                if (bar != window.id && area.isValid() && area.bottom() < window.client.top()
                    && (!button.isValid() || area.left() < button.left()))
                    button = area;
            }
        }
    }
    // On failure QVERIFY2 records it and returns from this function, so nothing is clicked.
    QVERIFY2(button.isValid(), "the window has no close button");
    clickAt(button.center());
}
