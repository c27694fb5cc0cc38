#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

namespace SupportTest {

// The windows and dialogs of the program, shown side by side: the top window with its script window, its menus and
// dialogs, the standalone script window, the debugger's window, the file dialog and what the application object opens
// (About, help, the reminders, the style-sheet editor). All of them go with the object.
class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();

    // Shows every window again and opens the menus, as after construction.
    void show();
    // Every widget of them, the windows themselves included.
    QList<QWidget *> widgets() const;
    // Their class names, each once, in order.
    QStringList classNames() const;

private:
    QString m_styleSheet;
    std::vector<std::unique_ptr<QWidget>> m_windows;
    std::unique_ptr<QObject> m_debugger;
};

} // namespace SupportTest
