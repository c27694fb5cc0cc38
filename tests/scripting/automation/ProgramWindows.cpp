#include "ProgramWindows.h"

#include "app/DlgJSCompressed.h"
#include "app/JavaScriptEvaluator.h"
#include "scripting/automation/ClassAliases.h"
#include "scripting/editor/AliasesWidget.h"
#include "scripting/editor/DocWindow.h"
#include "scripting/editor/Editor.h"
#include "scripting/editor/FindDialog.h"
#include "scripting/editor/OptionsDialog.h"
#include "scripting/windows/MainWindow.h"

#include "QMWidgets/app/AppHandlers.h"
#include "QMWidgets/css/CssEditor.h"
#include "QMWidgets/dialogs/AboutDialog.h"
#include "QMWidgets/dialogs/AppUpdateDialog.h"
#include "QMWidgets/dialogs/JoinDialog.h"
#include "QMWidgets/dialogs/JoinReminderDialog.h"
#include "QMWidgets/dialogs/RateAppStoreDialog.h"
#include "QMWidgets/dialogs/TellDialog.h"
#include "QMWidgets/dialogs/TellReminderDialog.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QScriptEngineDebugger>
#include <QSet>
#include <QTextDocument>

namespace SupportTest {

ProgramWindows::ProgramWindows()
    : m_styleSheet(qApp->styleSheet())
{
    // Styled as the program styles them: the style sheet draws the widgets otherwise.
    Resources::init();
    qApp->setStyleSheet(Resources::styleSheet());
    auto *top = new JavaScriptEvaluator(nullptr);
    m_windows.emplace_back(top);
    auto *editor = top->findChild<QMMistlark::Editor *>();
    m_windows.emplace_back(new QMMistlark::FindDialog(editor, nullptr));
    m_windows.emplace_back(new DlgJSCompressed(nullptr));
    m_windows.emplace_back(new QMMistlark::OptionsDialog(nullptr));
    m_windows.emplace_back(new QMMistlark::AliasesWidget(QMMistlark::classAliases(), nullptr));
    m_windows.emplace_back(new QMessageBox(QMessageBox::Information, QStringLiteral("Information"), QStringLiteral("x")));
    m_windows.emplace_back(new QInputDialog);
    m_windows.emplace_back(new QMMistlark::MainWindow(nullptr));
    // What the application object opens through the handlers that the program fills in: About, help, the reminders,
    // the share and join prompts, the update check's answer and the style-sheet editor.
    m_windows.emplace_back(new QMWidgets::AboutDialog(nullptr));
    m_windows.emplace_back(QMWidgets::AppHandlers::instance().createHelp(nullptr, {}, QString()));
    m_windows.emplace_back(new QMWidgets::RateAppStoreDialog(nullptr));
    m_windows.emplace_back(new QMWidgets::TellReminderDialog(nullptr));
    m_windows.emplace_back(new QMWidgets::JoinReminderDialog(nullptr));
    m_windows.emplace_back(new QMWidgets::TellDialog(nullptr));
    m_windows.emplace_back(new QMWidgets::JoinDialog(nullptr));
    m_windows.emplace_back(QMWidgets::createUpdateDialog(QMWidgets::UpdateStatus::Latest));
    m_windows.emplace_back(new QMWidgets::CssEditor(nullptr));
    // The file dialog of Open and Save As, with Qt's own widgets, as on a platform without a dialog of its own.
    auto *files = new QFileDialog(nullptr, QStringLiteral("Open"));
    files->setOption(QFileDialog::DontUseNativeDialog);
    m_windows.emplace_back(files);
    auto *debugger = new QScriptEngineDebugger;
    m_debugger.reset(debugger);
    show();
}

void ProgramWindows::show()
{
    // Saved as far as the closing question knows: a close event closes at once.
    for (const auto &window : m_windows) {
        for (QMMistlark::DocWindow *document : window->findChildren<QMMistlark::DocWindow *>())
            document->document()->setModified(false);
        window->show();
    }
    static_cast<QScriptEngineDebugger *>(m_debugger.get())->standardWindow()->show();
    // The menus are shown as they are when the user opens them.
    for (QMenu *menu : m_windows.front()->findChildren<QMenu *>())
        menu->popup(QPoint(0, 0));
}

// The debugger's window is its own; the menus go with their buttons.
ProgramWindows::~ProgramWindows()
{
    m_windows.clear();
    m_debugger.reset();
    qApp->setStyleSheet(m_styleSheet);
}

QList<QWidget *> ProgramWindows::widgets() const
{
    QList<QWidget *> all;
    QList<QWidget *> windows;
    for (const auto &window : m_windows)
        windows << window.get();
    windows << static_cast<QScriptEngineDebugger *>(m_debugger.get())->standardWindow();
    for (QWidget *window : qAsConst(windows)) {
        all << window;
        all << window->findChildren<QWidget *>();
    }
    return all;
}

QStringList ProgramWindows::classNames() const
{
    QStringList names;
    QSet<QString> seen;
    for (const QWidget *widget : widgets()) {
        const QString name = QString::fromLatin1(widget->metaObject()->className());
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

} // namespace SupportTest
