/*
 * Keeps an ordered list of script file names and runs them one by one through the Editor. For each
 * name, a run loads the file into the Editor, runs it, and stores the Editor's output by name;
 * showOutput later opens that output in a window of its own. Each row's State column shows Error,
 * Running... or Done. While m_batchRunning is set, the list-editing slots refuse, and stop() only
 * raises a flag that the loop checks between scripts. The list is stored in the app's settings as
 * one ';'-joined value, and it can also be read from or written to a .jslst file with one name per
 * line.
 */
#include "scripting/windows/BatchArea.h"

#include "MTools/FileReading.h"
#include "MTools/FileWriting.h"
#include "QMWidgets/app/App.h"
#include "QMWidgets/app/FileDialog.h"
#include "QMWidgets/dialogs/GuardedMessageBox.h"
#include "scripting/editor/Editor.h"

#include <QAction>
#include <QBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextCodec>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

namespace QMMistlark {

namespace {

// Both list dialogs filter on this suffix, and the save dialog also gets it as the suffix to use.
const char listExtension[] = ".jslst";

// May be null, so every settings read and write below checks it and falls back to defaults.
QMWidgets::App *app()
{
    return QMWidgets::App::instance();
}

} // namespace

BatchArea::BatchArea(Editor *editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    m_listDirectory = app() ? app()->value(QStringLiteral("path"), QStringLiteral("/tmp/")).toString()
                            : QStringLiteral("/tmp/");

    const QStringList texts = {QStringLiteral("Start"), QStringLiteral("Add JS"), QStringLiteral("Remove JS"),
                               QStringLiteral("Load List"), QStringLiteral("Save List As"),
                               QStringLiteral("Show Output")};
    // Paired by index with texts: button i connects to targets[i], so both arrays must keep the
    // same order and length.
    const char *targets[] = {SLOT(run()), SLOT(addJS()), SLOT(removeJS()), SLOT(loadList()), SLOT(saveListAs()),
                           SLOT(showOutput())};
    QList<QPushButton *> buttons;
    for (int i = 0; i < texts.size(); ++i) {
        auto *button = new QPushButton(texts.at(i));
        connect(button, SIGNAL(clicked()), this, targets[i]);
        buttons << button;
    }

    m_list = new QTreeWidget;
    m_list->setHeaderLabels({QStringLiteral("State"), QStringLiteral("ScriptName")});
    // Rows keep their insertion order, which is both the run order and the order of the saved
    // list.
    m_list->setSortingEnabled(false);

    // Delete and Backspace share one slot, which removes a row only when the list has focus.
    for (int key : {int(Qt::Key_Delete), int(Qt::Key_Backspace)}) {
        auto *action = new QAction(this);
        action->setShortcut(QKeySequence(key));
        connect(action, SIGNAL(triggered()), this, SLOT(removeJSOnKey()));
        addAction(action);
    }
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &BatchArea::itemDoubleClicked);

    loadBatchFiles();

    auto *row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    column->addLayout(row);
    column->addWidget(m_list);
    setLayout(column);
}

bool BatchArea::isBatchRunning() const
{
    return m_batchRunning;
}

void BatchArea::stop()
{
    m_stopRequested = m_batchRunning;
}

void BatchArea::appendRow(const QString &name)
{
    m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), name}));
}

void BatchArea::run()
{
    if (m_batchRunning || m_editor->isRunning())
        return;
    if (m_list->topLevelItemCount() == 0)
        return;
    // The save that the question may start tells the Editor's title to receivers that may delete this area.
    const QPointer<BatchArea> alive(this);
    // Declining to save cancels the batch. The pointers are checked because the save may delete
    // this area or its parts.
    if (!m_editor->maybeSaveChanges() || !alive || !m_editor || !m_list)
        return;
    const int count = m_list->topLevelItemCount();
    // The list slots refuse while a batch runs, but a script reaches the list all the same and may clear it or
    // take rows out. The names are taken now; each row is held by a persistent index, which follows the row and
    // goes invalid when the row goes. Rows that are gone are skipped.
    QStringList names;
    QList<QPersistentModelIndex> rows;
    for (int i = 0; i < count; ++i) {
        names << m_list->topLevelItem(i)->text(1);
        rows << QPersistentModelIndex(m_list->model()->index(i, 0));
    }
    // Set before any row is touched, so the list slots and stop() see the batch as running.
    m_batchRunning = true;
    m_stopRequested = false;
    // Clears the states and selection that an earlier batch left on every row.
    for (const QPersistentModelIndex &row : qAsConst(rows))
        setRowState(row, QString(), false);
    for (int i = 0; i < count; ++i) {
        const QPersistentModelIndex &row = rows.at(i);
        // stop() takes effect only here, before the next script starts.
        if (m_stopRequested || !m_list || !m_editor)
            break;
        if (!row.isValid())
            continue;
        // Outputs are keyed by file name, so two rows naming one file share the output of
        // whichever ran last.
        const QString &name = names.at(i);
        QString error;
        // A file that cannot be loaded gets its error as its output, HTML-escaped with line breaks
        // turned into <br>; for example "a<b\nc" becomes "a&lt;b<br>c". The batch then goes on to
        // the next row.
        if (!m_editor->load(name, &error)) {
            m_outputs.insert(name, error.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
            setRowState(row, QStringLiteral("Error"), false);
            continue;
        }
        setRowState(row, QStringLiteral("Running..."), true);
        // A syntax error is reported without clearing the pane: the row's output must not begin with the last one's.
        m_editor->clearOutput();
        // The output and the error state are read as soon as run() returns.
        m_editor->run();
        // The script may have deleted this area: nothing of it is read then.
        if (!alive)
            return;
        if (!m_editor)
            break;
        // Most scripts print nothing: their output is kept as an empty text, not as a page of empty HTML.
        m_outputs.insert(name, m_editor->hasOutput() ? m_editor->outputHtml() : QString());
        setRowState(row, m_editor->hasError() ? QStringLiteral("Error") : QStringLiteral("Done"), false);
    }
    // Reached at the end of the list, on a stop, or when the Editor is gone; rows not reached keep
    // an empty state.
    m_batchRunning = false;
}

// Only the running row is selected, so the list shows which script is busy. A row that has left
// the list is skipped.
void BatchArea::setRowState(const QPersistentModelIndex &row, const QString &state, bool selected)
{
    if (!m_list || !row.isValid())
        return;
    m_list->model()->setData(row, state);
    m_list->selectionModel()->select(row, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                              | QItemSelectionModel::Rows);
}

void BatchArea::addJS()
{
    if (m_batchRunning)
        return;
    // The framework's dialogs lie on the heap: this area may be deleted, and they with it, while they run.
    const QString name = QMWidgets::FileDialog::getOpenFileName(this, QStringLiteral("Load"), QString(),
                                                                QStringLiteral("*.js"));
    // Checked again, since a batch may have started while the dialog was open.
    if (name.isEmpty() || m_batchRunning)
        return;
    appendRow(name);
    saveBatchFiles();
}

void BatchArea::removeJS()
{
    if (m_batchRunning)
        return;
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected row is removed, and the stored list is updated at once.
    delete m_list->takeTopLevelItem(m_list->indexOfTopLevelItem(selected.first()));
    saveBatchFiles();
}

void BatchArea::removeJSOnKey()
{
    // The shortcut can fire anywhere in the window, but a row goes only when the list's viewport
    // has focus.
    if (m_list->viewport()->hasFocus())
        removeJS();
}

// Refuses bytes that hold a NUL or that do not decode fully as UTF-8, a sequence cut off at the
// end included; names is left untouched then. Otherwise each non-empty line, with every '\r'
// removed, is one name, so "a.js\r\n\r\nb.js" gives a.js and b.js.
bool BatchArea::parseList(const QByteArray &bytes, QStringList *names, QString *error)
{
    if (bytes.contains('\0')) {
        *error = QStringLiteral("It holds a NUL byte.");
        return false;
    }
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0) {
        *error = QStringLiteral("It is not UTF-8 text.");
        return false;
    }
    names->clear();
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        if (!line.isEmpty())
            names->append(line);
    }
    return true;
}

void BatchArea::loadList()
{
    if (m_batchRunning)
        return;
    const QString fileName = QMWidgets::FileDialog::getOpenFileName(
        this, QStringLiteral("Load List"), m_listDirectory, QLatin1String("*") + QLatin1String(listExtension));
    if (fileName.isEmpty() || m_batchRunning)
        return;
    QByteArray bytes;
    QString error;
    QStringList names;
    // A failed read or parse leaves its message in error, and that message alone decides the
    // warning; the rows stay as they were.
    if (MTools::readFileBounded(fileName, MTools::ScriptFileBound, &bytes, &error))
        parseList(bytes, &names, &error);
    if (!error.isEmpty()) {
        QMWidgets::GuardedMessageBox::warning(
            this, QStringLiteral("Load List"),
            QStringLiteral("The list \"%1\" was not loaded:\n%2").arg(fileName, error));
        return;
    }
    // A loaded list replaces every row and becomes the stored list.
    m_list->clear();
    for (const QString &name : names)
        appendRow(name);
    saveBatchFiles();
}

void BatchArea::saveListAs()
{
    const QString fileName = QMWidgets::FileDialog::getSaveFileNameWithSuffix(
        this, QStringLiteral("Save List"), m_listDirectory, QLatin1String("*") + QLatin1String(listExtension),
        QLatin1String(listExtension));
    if (fileName.isEmpty())
        return;
    QString text;
    // One name per line, the form parseList reads back.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        text += m_list->topLevelItem(i)->text(1) + QLatin1Char('\n');
    // In the locale's encoding, as a text stream writes it; a list that cannot be written is not reported,
    // but the old list stays whole.
    MTools::writeFileSafely(fileName, text.toLocal8Bit());
}

void BatchArea::itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!item)
        return;
    const QString name = item->text(1);
    // The Editor tells its new title to receivers that may delete this area.
    const QPointer<BatchArea> alive(this);
    // The name reaches the Editor first and then the signal's receivers.
    if (m_editor)
        m_editor->open(name);
    if (alive)
        emit scriptFileDoubleClicked(name);
}

// Quits m_waitLoop once the Editor is no longer evaluating, and polls again every 3 seconds either
// way. Because the timer's context is this area, the polling lasts as long as the area does.
void BatchArea::checkForDone()
{
    if (!m_editor->isEvaluating())
        m_waitLoop.quit();
    QTimer::singleShot(3000, this, &BatchArea::checkForDone);
}

void BatchArea::showOutput()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // Each call opens a new top-level viewer that is deleted when closed; a name with no stored
    // output shows an empty page.
    auto *view = new QTextEdit;
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setHtml(m_outputs.value(selected.first()->text(1)));
    view->setStyleSheet(QStringLiteral("QTextEdit{background-color: #A0A0A0; color: #000000}"));
    view->show();
}

void BatchArea::loadBatchFiles()
{
    const QString stored = app() ? app()->value(QStringLiteral("batchfiles"), QString()).toString() : QString();
    // Empty parts are skipped, so an empty or missing setting gives no rows.
    for (const QString &name : stored.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        appendRow(name);
}

void BatchArea::saveBatchFiles()
{
    QStringList names;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        names << m_list->topLevelItem(i)->text(1);
    // Without an app, the list lives only in the widget.
    if (app())
        app()->setValue(QStringLiteral("batchfiles"), names.join(QLatin1Char(';')));
}

} // namespace QMMistlark
