#include "QMWidgets/app/WindowFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace QMWidgets {

namespace {

const char FrameFitName[] = "FrameFit";

// The frame that the window manager puts round the window: its own once it has one; before, that of another
// shown window of the program, which the same window manager frames alike.
QMargins frameOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    if (handle && handle->isVisible() && !handle->frameMargins().isNull())
        return handle->frameMargins();
    const QWindowList others = QGuiApplication::topLevelWindows();
    for (const QWindow *other : others) {
        if (other != handle && other->isVisible() && other->type() != Qt::Popup && other->type() != Qt::ToolTip
            && !other->frameMargins().isNull())
            return other->frameMargins();
    }
    return {};
}

bool hasOwnFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && handle->isVisible() && !handle->frameMargins().isNull();
}

// Fits the window once more when the window manager has framed it, which it learns only after the window shows.
class FrameFit : public QObject
{
public:
    explicit FrameFit(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QLatin1String(FrameFitName));
        window->installEventFilter(this);
        watchNativeWindow();
    }

    // The frame shows in the native window's first exposure, or as the window manager moves the window into it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_window && type == QEvent::Show)
            watchNativeWindow();
        if (!m_done && (type == QEvent::Move || type == QEvent::Expose) && hasOwnFrame(m_window)) {
            m_done = true;
            fitIntoScreen(m_window);
            deleteLater();
        }
        return false;
    }

private:
    // The native window exists once the window is about to show.
    void watchNativeWindow()
    {
        QWindow *handle = m_window->windowHandle();
        if (handle && handle != m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    bool m_done = false;
};

} // namespace

void fitIntoScreen(QWidget *window)
{
    const bool shown = window->isVisible();
    // A window placed by its owner, or shown and so placed by the window manager, stays on the screen at its
    // place; one that the window manager is still to place, on its own screen.
    const bool placed = shown || window->testAttribute(Qt::WA_Moved);
    QScreen *screen = placed ? QGuiApplication::screenAt(window->frameGeometry().center()) : nullptr;
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The style sheet's fonts and margins decide the minimum size: measured before, it comes out larger.
    window->ensurePolished();
    const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint());
    const QSize fitted = window->size().boundedTo(available.size() - frameSize).expandedTo(minimum);
    if (fitted != window->size())
        window->resize(fitted);
    if (placed) {
        // The place of a window is that of its frame. Once the window manager has framed the window, the window
        // system is asked where it lies: the place the window was told may be older than its frame.
        const bool framed = hasOwnFrame(window);
        QPoint place = window->pos();
        if (framed)
            place = window->windowHandle()->mapToGlobal(QPoint(0, 0)) - QPoint(frame.left(), frame.top());
        const QRect outer(place, window->size() + frameSize);
        const QPoint inside(
            qBound(available.left(), outer.left(), qMax(available.left(), available.right() - outer.width() + 1)),
            qBound(available.top(), outer.top(), qMax(available.top(), available.bottom() - outer.height() + 1)));
        // A framed window is placed by its own area, which the frame it has surrounds: the widget may still count
        // an older frame for its place.
        if (inside != outer.topLeft() && framed)
            window->setGeometry(QRect(inside + QPoint(frame.left(), frame.top()), window->size()));
        else if (inside != outer.topLeft())
            window->move(inside);
    }
    if (!hasOwnFrame(window) && !window->findChild<QObject *>(QLatin1String(FrameFitName), Qt::FindDirectChildrenOnly))
        new FrameFit(window);
}

} // namespace QMWidgets
