/*
 * Routes a script's input event so it arrives the way the window system delivers it while a pop-up
 * is up. Mouse events are re-aimed at the pop-up's widget under the same screen point, keys go to
 * the pop-up's focus widget, and anything else reaches the receiver unchanged.
 */
#include "scripting/engine/PopupInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace QMMistlark {

namespace {

bool isMouseEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

bool isKeyEvent(const QEvent *event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

// The click at the same place on the screen, for the pop-up's widget there.
void deliverMouse(const QWidget *meant, QWidget *popup, const QMouseEvent *event)
{
    // The event's position is relative to the meant widget, so it goes through screen coordinates
    // to find the pop-up's child at that point.
    const QPoint global = meant->mapToGlobal(event->pos());
    QWidget *target = popup->childAt(popup->mapFromGlobal(global));
    // A point beside the pop-up or between its children goes to the pop-up itself, as a click
    // beside it would.
    if (!target)
        target = popup;
    QMouseEvent routed(event->type(), target->mapFromGlobal(global), target->window()->mapFromGlobal(global), global,
                       event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(target, &routed);
}

} // namespace

void PopupInput::deliver(QObject *receiver, QEvent *event)
{
    QWidget *popup = QApplication::activePopupWidget();
    const auto *widget = qobject_cast<QWidget *>(receiver);
    // With no pop-up, a receiver that is no widget, or one inside the pop-up, nothing is
    // redirected.
    if (!popup || !widget || widget == popup || popup->isAncestorOf(widget)) {
        QCoreApplication::sendEvent(receiver, event);
        return;
    }
    if (isMouseEvent(event)) {
        deliverMouse(widget, popup, static_cast<QMouseEvent *>(event));
    } else if (isKeyEvent(event)) {
        QWidget *focus = popup->focusWidget();
        QCoreApplication::sendEvent(focus ? focus : popup, event);
    } else {
        QCoreApplication::sendEvent(receiver, event);
    }
}

} // namespace QMMistlark
