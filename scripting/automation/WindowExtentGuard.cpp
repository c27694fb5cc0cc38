#include "scripting/automation/WindowExtentGuard.h"

#include "scripting/engine/ScriptBounds.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QVector>
#include <QWidget>

namespace QMMistlark {

namespace {

quint64 s_layoutRequests = 0;

// A window whose minimum the guard lowered, and the part of its minimum that was its own.
struct Bounded
{
    QPointer<QWidget> window;
    QSize ownMinimum;
};

QVector<Bounded> &boundedWindows()
{
    static QVector<Bounded> windows;
    return windows;
}

// The guard's minimum holds the window at the bound for good: its layout, which would give it a smaller one again,
// never overrides a minimum set from outside. Once the layout asks for no more than the bound, the window gets
// back its own minimum, and the layout its say.
void releaseIfLaidOutWithin(QWidget *window)
{
    QVector<Bounded> &windows = boundedWindows();
    for (int i = windows.size() - 1; i >= 0; --i) {
        if (!windows.at(i).window) {
            windows.remove(i);
            continue;
        }
        if (windows.at(i).window != window)
            continue;
        const QLayout *layout = window->layout();
        const int bound = widgetExtentBound();
        const QSize needed = layout ? layout->totalMinimumSize() : QSize();
        if (needed.width() > bound || needed.height() > bound)
            return;
        const QSize ownMinimum = windows.at(i).ownMinimum;
        windows.remove(i);
        window->setMinimumSize(ownMinimum);
        // Laid out again, the layout gives the window its minimum where the window has none of its own.
        if (QLayout *windowLayout = window->layout())
            windowLayout->invalidate();
        return;
    }
}

} // namespace

quint64 WindowExtentGuard::layoutRequestsHandled()
{
    return s_layoutRequests;
}

void WindowExtentGuard::install()
{
    static WindowExtentGuard *guard = nullptr;
    if (guard || !QCoreApplication::instance())
        return;
    guard = new WindowExtentGuard;
    guard->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(guard);
}

bool WindowExtentGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        ++s_layoutRequests;
        if (!boundedWindows().isEmpty() && watched->isWidgetType())
            releaseIfLaidOutWithin(static_cast<QWidget *>(watched));
    }
    if (event->type() != QEvent::Resize || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return false;
    const int bound = widgetExtentBound();
    const QSize size = window->size();
    if (size.width() <= bound && size.height() <= bound)
        return false;
    const QSize largest(bound, bound);
    // A minimum over the bound would grow the window again at once. A side within the bound that its layout did not
    // give it is the window's own and is kept; any other side the layout takes over again (a minimum of 0).
    const QSize minimum = window->minimumSize();
    if (minimum.width() > bound || minimum.height() > bound) {
        const QSize laidOut = window->layout() ? window->layout()->totalMinimumSize() : QSize();
        const QSize ownMinimum(minimum.width() > bound || minimum.width() == laidOut.width() ? 0 : minimum.width(),
                               minimum.height() > bound || minimum.height() == laidOut.height() ? 0 : minimum.height());
        bool known = false;
        for (const Bounded &bounded : qAsConst(boundedWindows()))
            known = known || bounded.window == window;
        if (!known)
            boundedWindows().append({window, ownMinimum});
        window->setMinimumSize(minimum.boundedTo(largest));
    }
    window->resize(size.boundedTo(largest));
    // The window has had the resize to its bounded size; this one's size is gone.
    return true;
}

} // namespace QMMistlark
