#include "scripting/engine/MenuLoops.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QVector>

#include <QtWidgets/private/qmenu_p.h>

namespace QMMistlark {

namespace {

// The loops that exec() runs for each menu, outermost first.
QHash<const QObject *, QVector<QPointer<QEventLoop>>> &loopsOf()
{
    static QHash<const QObject *, QVector<QPointer<QEventLoop>>> loops;
    return loops;
}

// The loop of the exec() that shows the menu now; null for a menu shown without one (popup(), show()). Qt exports no
// type information of its private classes, which the sanitizer's check of the type would need.
__attribute__((no_sanitize("vptr"))) QEventLoop *execLoop(QMenu *menu)
{
    return QMenuPrivate::get(menu)->eventLoop;
}

// False when the loop was known already.
bool note(QMenu *menu, QEventLoop *loop)
{
    QVector<QPointer<QEventLoop>> &loops = loopsOf()[menu];
    loops.removeAll(nullptr);
    if (loops.contains(loop))
        return false;
    loops.append(loop);
    return true;
}

} // namespace

MenuLoops::MenuLoops(QObject *parent)
    : QObject(parent)
{
}

void MenuLoops::watch()
{
    static QPointer<MenuLoops> watcher;
    if (watcher || !qApp)
        return;
    watcher = new MenuLoops(qApp);
    qApp->installEventFilter(watcher);
}

bool MenuLoops::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return QObject::eventFilter(watched, event);
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show) {
        if (QEventLoop *loop = execLoop(menu))
            note(menu, loop);
        // A second exec() shows nothing: the menu only says it is about to show.
        connect(menu, &QMenu::aboutToShow, this, &MenuLoops::openedAgain, Qt::UniqueConnection);
        connect(menu, &QObject::destroyed, this, &MenuLoops::forget, Qt::UniqueConnection);
        return QObject::eventFilter(watched, event);
    }
    // The menu ends the innermost loop itself; the outer ones would wait for a hide that has come.
    const QVector<QPointer<QEventLoop>> loops = loopsOf().take(menu);
    for (const QPointer<QEventLoop> &loop : loops) {
        if (loop)
            loop->exit();
    }
    return QObject::eventFilter(watched, event);
}

void MenuLoops::forget(QObject *menu)
{
    loopsOf().remove(menu);
}

void MenuLoops::openedAgain()
{
    auto *menu = qobject_cast<QMenu *>(sender());
    if (!menu || !menu->isVisible())
        return;
    QEventLoop *loop = execLoop(menu);
    if (!loop || !note(menu, loop))
        return;
    // The new loop starts only after this: it is the one that takes the close.
    const QPointer<QMenu> opened = menu;
    QMetaObject::invokeMethod(
        this,
        [opened] {
            if (opened)
                opened->hide();
        },
        Qt::QueuedConnection);
}

} // namespace QMMistlark
