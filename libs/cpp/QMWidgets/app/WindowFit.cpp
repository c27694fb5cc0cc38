#include "QMWidgets/app/WindowFit.h"

#include <QEvent>
#include <QGuiApplication>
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
    }

    // The window manager moves a window it frames into its frame, and tells it where that lies: only then is the
    // window's place known along with its frame. Looked at before, the frame was known but the place was not yet,
    // and the window was moved from where the window manager had put it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && watched == m_window && event->type() == QEvent::Move && hasOwnFrame(m_window)) {
            m_done = true;
            fitIntoScreen(m_window);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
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
        // The place of a window is that of its frame.
        const QRect outer(window->pos(), window->size() + frameSize);
        const QPoint inside(
            qBound(available.left(), outer.left(), qMax(available.left(), available.right() - outer.width() + 1)),
            qBound(available.top(), outer.top(), qMax(available.top(), available.bottom() - outer.height() + 1)));
        if (inside != outer.topLeft())
            window->move(inside);
    }
    if (!hasOwnFrame(window) && !window->findChild<QObject *>(QLatin1String(FrameFitName), Qt::FindDirectChildrenOnly))
        new FrameFit(window);
}

} // namespace QMWidgets
