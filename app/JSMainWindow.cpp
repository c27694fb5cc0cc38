/*
 * Connects the tool bar's commands to the Editor that ScriptWindow provides, and shows that Editor
 * as the central widget. Most slots forward the call unchanged. The Editor's title, cursor and
 * running signals come back through this window: the title is cached in m_titleText and
 * re-emitted, the cursor position goes to the status bar, and runningChanged is passed straight
 * on. The find dialog is the only other state, made on first use.
 */
#include "app/JSMainWindow.h"

#include "app/DlgJSCompressed.h"
#include "app/ScriptCompressor.h"
#include "QMWidgets/app/ModalRun.h"
#include "scripting/editor/DocWindow.h"
#include "scripting/editor/Editor.h"
#include "scripting/editor/FindDialog.h"
#include "scripting/editor/OptionsDialog.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QStatusBar>

JSMainWindow::JSMainWindow(QWidget *parent)
    : QMMistlark::ScriptWindow(parent)
{
    // The action has no text and no menu; added to the window itself, it lets Ctrl+S reach save
    // whenever this window's top-level window is active.
    auto *saveAction = new QAction(this);
    saveAction->setShortcut(QKeySequence(QStringLiteral("CTRL+S")));
    connect(saveAction, &QAction::triggered, this, &JSMainWindow::save);
    addAction(saveAction);

    setCentralWidget(editor());

    connect(editor(), &QMMistlark::Editor::changeWindowTitle, this, &JSMainWindow::slotChangeWindowTitle);
    connect(editor(), &QMMistlark::Editor::cursorPositionChanged, this, &JSMainWindow::updateCursorPosition);
    // Signal to signal: the top window learns of run changes without knowing the Editor.
    connect(editor(), &QMMistlark::Editor::runningChanged, this, &JSMainWindow::runningChanged);

    statusBar()->setStyleSheet(QStringLiteral("QStatusBar{background-color: #303030; color: #FFFFFF}"));
    // "Ready" disappears after 2000 ms, while the cursor messages below have no timeout and stay
    // until the next move.
    statusBar()->showMessage(tr("Ready"), 2000);
}

bool JSMainWindow::isModified() const
{
    return editor()->isModified();
}

bool JSMainWindow::isRunning() const
{
    return editor()->isRunning();
}

QString JSMainWindow::titleText() const
{
    return m_titleText;
}

QString JSMainWindow::documentName() const
{
    return editor()->document()->shownName();
}

void JSMainWindow::about()
{
    QMessageBox::about(this, tr("About"), QStringLiteral("<H2>Mistlark Internal Script Editor</H2>"));
}

void JSMainWindow::slotChangeWindowTitle(const QString &title)
{
    // Cached before re-emitting, so titleText also answers callers that connect after the change.
    m_titleText = title;
    emit changeWindowTitle(title);
}

void JSMainWindow::updateCursorPosition(int row, int column)
{
    // A cursor at row 3, column 14 shows "Row:3; Column:14".
    statusBar()->showMessage(QStringLiteral("Row:%1; Column:%2").arg(row).arg(column));
}

void JSMainWindow::stayOnTop()
{
}

void JSMainWindow::open()
{
    editor()->open();
}

void JSMainWindow::saveAs()
{
    editor()->saveAs();
}

void JSMainWindow::save()
{
    editor()->save();
}

void JSMainWindow::find()
{
    if (!m_findDialog)
        m_findDialog = new QMMistlark::FindDialog(editor(), this);
    m_findDialog->show();
}

void JSMainWindow::batch()
{
}

void JSMainWindow::options()
{
    // On the heap: a script may find the dialog among the windows and delete it while it runs. It belongs to this
    // window, which closes it as it closes itself.
    QMWidgets::runModal(new QMMistlark::OptionsDialog(this));
}

void JSMainWindow::run()
{
    editor()->run();
}

void JSMainWindow::stop()
{
    editor()->stopEvaluation();
}

void JSMainWindow::debug()
{
    editor()->debug();
}

void JSMainWindow::newFile()
{
    editor()->newFile();
}

void JSMainWindow::zoomIn()
{
    editor()->zoomIn();
}

void JSMainWindow::zoomOut()
{
    editor()->zoomOut();
}

void JSMainWindow::setText(const QString &text)
{
    editor()->setText(text);
}

void JSMainWindow::showCompressedContent()
{
    auto *dialog = new DlgJSCompressed(this);
    // The text is compressed once, here; edits made while the dialog is open do not reach it.
    dialog->setCompressedText(ScriptCompressor(editor()));
    // From the file name, not the title, which may carry " [modified]" or nothing at all.
    dialog->setBaseName(QFileInfo(editor()->fileName()).baseName());
    QMWidgets::runModal(dialog);
}
