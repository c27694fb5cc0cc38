#include "scripting/editor/EditorKeyboard.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>

namespace QMMistlark {

namespace {

// What the user clicks to give a command, not to type into.
bool isCommand(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QTabBar *>(widget)
           || qobject_cast<const QMenuBar *>(widget) || qobject_cast<const QToolBar *>(widget);
}

} // namespace

EditorKeyboard::EditorKeyboard(QWidget *script)
    : m_script(script)
{
    script->installEventFilter(this);
}

bool EditorKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_script && type == QEvent::Show)
        followWindow();
    else if (watched == m_window && (type == QEvent::Show || type == QEvent::WindowActivate))
        settle();
    return false;
}

// The script shows before its window does: the window's show and activation are heard from then on.
void EditorKeyboard::followWindow()
{
    QWidget *window = m_script->window();
    if (window != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        if (window != m_script)
            window->installEventFilter(this);
    }
    settle();
}

void EditorKeyboard::settle()
{
    if (!m_window)
        return;
    // Looked at each time: a command added to the window since takes no click focus either.
    const QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const Qt::FocusPolicy policy = widget->focusPolicy();
        if (isCommand(widget) && (policy & Qt::ClickFocus))
            widget->setFocusPolicy(policy & Qt::TabFocus ? Qt::TabFocus : Qt::NoFocus);
    }
    // A window that first shows has no focus at all, and Qt would give it to the first button of the window.
    const QWidget *focus = m_window->focusWidget();
    if (!focus || isCommand(focus))
        m_script->setFocus(Qt::OtherFocusReason);
}

} // namespace QMMistlark
