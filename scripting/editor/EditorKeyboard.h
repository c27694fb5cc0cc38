#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace QMMistlark {

// Keeps the keyboard in the script of the window that shows it, whichever window that is: the window hands the
// script the keyboard as it shows, and as it becomes active again after a menu, pop-up or dialog of it closed,
// unless a text field of the window holds it. With the first of them, what holds for every window of the program
// comes into force: its buttons, bars and menu buttons take no focus from a click (the Tab key still reaches them),
// and a dialog that had the keyboard gives it back to the script window as it closes.
class EditorKeyboard : public QObject
{
    Q_OBJECT

public:
    // The script's text field: it may be placed in its window only later.
    explicit EditorKeyboard(QWidget *script);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followWindow();
    void settle();

    QWidget *m_script;
    QPointer<QWidget> m_window;
};

} // namespace QMMistlark
