#include "scripting/editor/EditorKeyboard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

namespace QMMistlark {

namespace {

// What the user clicks to give a command, not to type into.
bool isCommand(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QTabBar *>(widget)
           || qobject_cast<const QMenuBar *>(widget) || qobject_cast<const QToolBar *>(widget);
}

// What holds for the keyboard in every window of the program, decided here for all of them.
// - A click on a button, bar or menu button gives it no focus (the Tab key still reaches it): the keyboard stays in
//   the text field the user types in, the script of a script window or the field of a dialog.
// - Most window managers give a window the keyboard back when a dialog over it closes; some leave it with nobody,
//   and what the user typed next went nowhere. When a window of the program that has the keyboard hides, the
//   dialog still open below it takes it back, or else the script window that had it last.
class ProgramKeyboard : public QObject
{
public:
    static ProgramKeyboard *instance()
    {
        static QPointer<ProgramKeyboard> only;
        if (!only)
            only = new ProgramKeyboard;
        return only;
    }

    void addScriptWindow(QWidget *window) { m_scriptWindows << window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Looked at each time a window shows: a command added to it since takes no click focus either.
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            const QList<QWidget *> widgets = watched->findChildren<QWidget *>();
            for (QWidget *widget : widgets) {
                const Qt::FocusPolicy policy = widget->focusPolicy();
                if (isCommand(widget) && (policy & Qt::ClickFocus))
                    widget->setFocusPolicy(policy & Qt::TabFocus ? Qt::TabFocus : Qt::NoFocus);
            }
        }
        return false;
    }

private:
    ProgramKeyboard()
        : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ProgramKeyboard::focusMoved);
    }

    void focusMoved(QWindow *focus)
    {
        if (!focus)
            return;
        m_scriptWindows.removeAll(nullptr);
        for (const QPointer<QWidget> &window : qAsConst(m_scriptWindows)) {
            if (window->windowHandle() == focus)
                m_lastScriptWindow = window;
        }
        disconnect(m_hiding);
        if (!m_lastScriptWindow || focus == m_lastScriptWindow->windowHandle())
            return;
        m_hiding = connect(focus, &QWindow::visibleChanged, this, [this, focus](bool visible) {
            const QWindow *now = QGuiApplication::focusWindow();
            if (visible || (now && now != focus))
                return;
            // A dialog that another one opened gives the keyboard back to that one.
            QWindow *modal = QGuiApplication::modalWindow();
            if (modal && modal != focus && modal->isVisible())
                modal->requestActivate();
            else if (m_lastScriptWindow && m_lastScriptWindow->isVisible())
                m_lastScriptWindow->activateWindow();
        });
    }

    QList<QPointer<QWidget>> m_scriptWindows;
    QPointer<QWidget> m_lastScriptWindow;
    QMetaObject::Connection m_hiding;
};

} // namespace

EditorKeyboard::EditorKeyboard(QWidget *script)
    : m_script(script)
{
    ProgramKeyboard::instance();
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
        if (window != m_script) {
            window->installEventFilter(this);
            ProgramKeyboard::instance()->addScriptWindow(window);
        }
    }
    settle();
}

void EditorKeyboard::settle()
{
    if (!m_window)
        return;
    // A window that first shows has no focus at all, and Qt would give it to the first button of the window.
    const QWidget *focus = m_window->focusWidget();
    if (!focus || isCommand(focus))
        m_script->setFocus(Qt::OtherFocusReason);
}

} // namespace QMMistlark
