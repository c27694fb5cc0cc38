/*
 * Tests the script editor's document window through its public calls: New, Open, Save and Save As,
 * each with the dialogs it raises and the ways it can fail. The window's methods block in a modal
 * dialog's own event loop, so a ModalAnswerer made before each call polls for the active modal
 * widget and hands it to the next queued step. A window no step expects is recorded and closed,
 * and each test then asserts that nothing was unexpected and no step is left over. init() gives
 * every test a fresh temporary directory. The whole case runs under an ISO-8859-1 locale codec,
 * restored at the end.
 */
#include "scripting/editor/DocWindow.h"

#include "ChildRun.h"
#include "HostileFile.h"
#include "MTools/FileReading.h"
#include "QMWidgets/app/App.h"
#include "ChildRun.h"
#include "ModalAnswer.h"
#include "TestApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

using QMMistlark::DocWindow;
using QMWidgets::App;

namespace {

// The text a new DocWindow starts with; compared exactly after construction, after a cancelled
// Save As, and as the bytes a first Save As writes.
const QString defaultText = QStringLiteral("printout(\"Hello World 1\");\nalert(\"Hello World 2\");");
// What newFile() puts in the window; it differs from defaultText, so the New rows can tell the two
// apart.
const QString newFileText = QStringLiteral("printout(\"Hello World\");");
// Has a leading space because a never-saved document's title is its empty name followed by this
// mark.
const QString modifiedMark = QStringLiteral(" [modified]");

// A text never saved is named "Untitled", not "".
QString changedQuestion(const QString &fileName)
{
    // The text is compared whole with the first message box, so its quotes, newline and wording
    // must match the window's exactly.
    return QStringLiteral("The text of the \"") + (fileName.isEmpty() ? QStringLiteral("Untitled") : fileName)
        + QStringLiteral("\" file has been changed.\nDo you want to save the changes?");
}

// A failed open returns the error in angle brackets rather than empty bytes, so the failed
// comparison shows why the file could not be read.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<") + file.errorString().toUtf8() + ">";
    return file.readAll();
}

// Answers the modal windows that the code under test opens, one step per window, in order.
// A window that no step expects is recorded and closed, so a fault cannot hang the test.
class ModalAnswerer : public QObject
{
public:
    // What a message box showed, taken before its button is clicked, for comparing title, text and
    // buttons offered.
    struct Message
    {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };
    // The state of a file dialog when its step reached it; offered is its first selected file, the
    // name it proposed before the step picks its own.
    struct FileDialogSeen
    {
        QString caption;
        QString directory;
        QStringList nameFilters;
        QString offered;
    };

    // Polling is needed because the call under test does not return while its dialog is up; the
    // timer still fires inside the dialog's event loop. Make the answerer and queue its steps
    // before that call.
    ModalAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::answer);
        m_timer.start(10);
    }

    // If the window is no message box or lacks the button, the step is still used up and the
    // window refused, so a wrong order is reported in unexpected() instead of hanging.
    void clickButton(QMessageBox::StandardButton button)
    {
        m_steps.append([this, button](QWidget *window) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->button(button))
                return refuse(window);
            m_messages.append({box->windowTitle(), box->text(), box->standardButtons()});
            box->button(button)->click();
        });
    }

    // The action runs first, while the dialog is up.
    void chooseFile(const QString &path, std::function<void()> action = {})
    {
        // The dialog is recorded before the action runs, so offered is what the dialog proposed,
        // not the path chosen here.
        m_steps.append([this, path, action](QWidget *window) {
            auto *dialog = qobject_cast<QFileDialog *>(window);
            if (!dialog)
                return refuse(window);
            record(dialog);
            if (action)
                action();
            // Selected first, so that accept() returns this path as the chosen file.
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept(); // the file dialog's own checks run
        });
    }

    void cancelFileDialog()
    {
        m_steps.append([this](QWidget *window) {
            auto *dialog = qobject_cast<QFileDialog *>(window);
            if (!dialog)
                return refuse(window);
            record(dialog);
            // Closing without a file is what the caller sees as a cancelled dialog.
            dialog->reject();
        });
    }

    // Acts on the next dialog without answering it; the step after answers it.
    void meanwhile(std::function<void()> action)
    {
        // The window is left open, so the next tick hands the same dialog to the following step.
        m_steps.append([action](QWidget *) { action(); });
    }

    // Tests require 0: every queued answer was used, which proves every expected window did
    // appear.
    int pendingSteps() const { return m_steps.size(); }
    QString unexpected() const { return m_unexpected.join(QLatin1String(", ")); }
    const QList<Message> &messages() const { return m_messages; }
    const QList<FileDialogSeen> &fileDialogs() const { return m_fileDialogs; }

private:
    // Runs on each tick; the step is removed before it runs, so a step that opens a nested event
    // loop cannot be run twice.
    void answer()
    {
        QWidget *window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return;
        // No steps left: any modal window now is one nobody expected.
        if (m_steps.isEmpty())
            return refuse(window);
        m_steps.takeFirst()(window);
    }

    // The description keeps the class, title and, for a message box, its text; close() lets the
    // blocked call return so the test can fail on unexpected() instead of waiting.
    void refuse(QWidget *window)
    {
        QString description = QString::fromLatin1(window->metaObject()->className()) + QLatin1String(" \"")
            + window->windowTitle() + QLatin1Char('"');
        if (auto *box = qobject_cast<QMessageBox *>(window))
            description += QLatin1String(": ") + box->text();
        m_unexpected.append(description);
        window->close();
    }

    void record(QFileDialog *dialog)
    {
        m_fileDialogs.append({dialog->windowTitle(), dialog->directory().absolutePath(), dialog->nameFilters(),
                              dialog->selectedFiles().value(0)});
    }

    // A member, so polling stops when the answerer leaves the test's scope.
    QTimer m_timer;
    QList<std::function<void(QWidget *)>> m_steps;
    QStringList m_unexpected;
    QList<Message> m_messages;
    QList<FileDialogSeen> m_fileDialogs;
};

// The system refuses to write more than a few bytes to any file, as a full disk would.
// Unlike a read-only directory this stops root too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Only the soft limit is lowered; the hard limit stays, so the destructor may raise the
        // soft one back.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process when a write passes the limit; ignored, the write
        // fails with EFBIG and the code under test sees an error instead.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // With 4 bytes, as failedSaveKeepsTheOldFile uses, any longer text is cut off partway
        // through the write.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the default handler does, so no write can meet the small
        // limit once the signal would end the process again.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved {};
    void (*m_savedHandler)(int) = nullptr;
};

// How replacingAChangedText prepares the window: FreshDocument never opens a file;
// TypedIntoFreshDocument types into the default text; Unchanged opens a.js; Cleared opens it and
// deletes all; Changed opens it and types; ChangedButUnsavable does the same and then puts a
// directory where a.js was.
enum Setup { FreshDocument, TypedIntoFreshDocument, Unchanged, Cleared, Changed, ChangedButUnsavable };
// Answers queued in this order on the ModalAnswerer; held as ints because the row's column is
// QList<int>.
enum Step { AnswerYes, AnswerNo, AnswerCancel, AcknowledgeWarning, CancelSaveDialog };
// TargetIsADirectory has Save As name an existing directory; WriteRefused lets the file size limit
// stop the write.
enum SaveFault { TargetIsADirectory, WriteRefused };

} // namespace

// QtTest runs the slots in declaration order, each after init(); rows of a _data slot run one by
// one.
class tst_DocWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void newDocumentIsUnchangedUntilTyped();
    void openEditSave();
    void saveAsNamesTheFile_data();
    void saveAsNamesTheFile();
    void cancelledSaveAsChangesNothing();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void replacingAChangedText_data();
    void replacingAChangedText();
    void documentDeletedWhileItAsks_data();
    void documentDeletedWhileItAsks();
    void oneDialogAtATime();
    void editedWhileOpenChooses();

private:
    // Names may hold a subfolder, as "other/b.js", which must exist first.
    QString path(const QString &name) const { return m_dir->path() + QLatin1Char('/') + name; }
    QString writeFile(const QString &name, const QByteArray &bytes);

    // Replaced by each init(), which removes the last test's directory and everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The codec in force at start, put back by cleanupTestCase.
    QTextCodec *m_localeCodec = nullptr;
};

void tst_DocWindow::initTestCase()
{
    // Qt's own widget dialogs are QFileDialog objects that activeModalWidget() returns, so
    // ModalAnswerer can cast and answer them; native ones would not be.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // A locale codec other than UTF-8, so the tests show that script files do not follow the locale.
    m_localeCodec = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
}

void tst_DocWindow::cleanupTestCase()
{
    QTextCodec::setCodecForLocale(m_localeCodec);
}

void tst_DocWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(m_dir->isValid(), qPrintable(m_dir->errorString()));
}

// qFatal rather than QVERIFY because QVERIFY can only return from a void function; a setup that
// cannot write ends the whole run. Returns the full path.
QString tst_DocWindow::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
    return file.fileName();
}

// The default text is set by the document itself: it is no change of the user's.
void tst_DocWindow::newDocumentIsUnchangedUntilTyped()
{
    DocWindow doc;
    QCOMPARE(doc.toPlainText(), defaultText);
    QVERIFY(!doc.isModified());
    QVERIFY(doc.fileName().isEmpty());

    // Made after construction, so the default text the window set itself is not counted.
    QSignalSpy titles(&doc, &DocWindow::changeWindowTitle);
    QTest::keyClicks(&doc, QStringLiteral("x"));
    QVERIFY(doc.isModified());
    // The name is empty, so the title is the mark alone.
    QCOMPARE(titles.last().at(0).toString(), QStringLiteral(" [modified]"));
}

void tst_DocWindow::openEditSave()
{
    // Characters encoded differently in UTF-8 and ISO-8859-1, so a read or write through the
    // locale codec shows as a mismatch.
    const QString script = QString::fromUtf8("printout(\"Grüße – ✓\");\n");
    const QString file = writeFile(QStringLiteral("script.js"), script.toUtf8());
    DocWindow doc;
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    // No steps are queued: any dialog raised by open or save fails the test.
    ModalAnswerer answerer;
    QSignalSpy titles(&doc, &DocWindow::changeWindowTitle);

    doc.open(file);
    QCOMPARE(doc.toPlainText(), script);
    QCOMPARE(doc.fileName(), file);
    QVERIFY(!doc.isModified());
    // Loading the text first reports the old name with the change mark; the path alone comes last.
    QCOMPARE(titles.count(), 2);
    QCOMPARE(titles.at(0).at(0).toString(), modifiedMark);
    QCOMPARE(titles.at(1).at(0).toString(), file);

    titles.clear();
    QTest::keyClicks(&doc, QStringLiteral("x"));
    QVERIFY(doc.isModified());
    QCOMPARE(titles.last().at(0).toString(), file + modifiedMark);

    titles.clear();
    // The cursor stays at the start after open, so the typed "x" comes first in the saved bytes.
    doc.save();
    QCOMPARE(readBytes(file), (QLatin1Char('x') + script).toUtf8());
    QVERIFY(!doc.isModified());
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.at(0).at(0).toString(), file);
    QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected()));
}

void tst_DocWindow::saveAsNamesTheFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("suffix added")                   << "demo"    << "demo.js";
    // "demo.JS" is not taken as ending in ".js", so ".js" is added after it.
    QTest::newRow("suffix test is case-sensitive") << "demo.JS" << "demo.JS.js";
    QTest::newRow("suffix kept")                    << "demo.js" << "demo.js";
}

void tst_DocWindow::saveAsNamesTheFile()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("start")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("out")));
    // The save directory is given as a file inside "start"; the dialog is expected to open in
    // "start" and offer NewFile.js there, then to hold "out" once saved.
    App::instance()->setSaveDirectory(path(QStringLiteral("start/earlier.js")));

    DocWindow doc;
    ModalAnswerer answerer;
    answerer.chooseFile(path(QStringLiteral("out/") + typed));
    QSignalSpy titles(&doc, &DocWindow::changeWindowTitle);
    doc.save(); // never saved, so it asks for a name
    QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected()));
    QCOMPARE(answerer.pendingSteps(), 0);

    const ModalAnswerer::FileDialogSeen dialog = answerer.fileDialogs().value(0);
    QCOMPARE(dialog.caption, QStringLiteral("Save"));
    QCOMPARE(dialog.nameFilters, QStringList(QStringLiteral("*.js")));
    QCOMPARE(dialog.offered, path(QStringLiteral("start/NewFile.js")));

    const QString file = path(QStringLiteral("out/") + written);
    // Exactly one file in "out": no unsuffixed file and no temporary one left.
    QCOMPARE(QDir(path(QStringLiteral("out"))).entryList(QDir::Files), QStringList(written));
    QCOMPARE(readBytes(file), defaultText.toUtf8());
    QCOMPARE(doc.fileName(), file);
    QVERIFY(!doc.isModified());
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.at(0).at(0).toString(), file);
    QCOMPARE(App::instance()->saveDirectory(), path(QStringLiteral("out")));
}

void tst_DocWindow::cancelledSaveAsChangesNothing()
{
    // earlier.js is never created; the directory must stay empty.
    App::instance()->setSaveDirectory(path(QStringLiteral("earlier.js")));
    DocWindow doc;
    ModalAnswerer answerer;
    answerer.cancelFileDialog();
    QSignalSpy titles(&doc, &DocWindow::changeWindowTitle);
    doc.saveAs();
    QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected()));
    QCOMPARE(answerer.pendingSteps(), 0);

    QVERIFY(doc.fileName().isEmpty());
    QVERIFY(!doc.isModified());
    QCOMPARE(doc.toPlainText(), defaultText);
    QCOMPARE(titles.count(), 0);
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void tst_DocWindow::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("Save As onto a directory") << int(TargetIsADirectory);
    QTest::newRow("write refused midway")     << int(WriteRefused);
}

void tst_DocWindow::failedSaveKeepsTheOldFile()
{
    QFETCH(int, fault);
    const QByteArray oldBytes("print('old');\n");
    const QString old = writeFile(QStringLiteral("old.js"), oldBytes);
    DocWindow doc;
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    doc.open(old);
    QTest::keyClicks(&doc, QStringLiteral("// edited "));
    QVERIFY(doc.isModified());

    ModalAnswerer answerer;
    QSignalSpy titles(&doc, &DocWindow::changeWindowTitle);
    // The path the warning must name: the old file when the write is refused, the directory when
    // Save As targets it.
    QString target = old;
    if (fault == TargetIsADirectory) {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("target.js")));
        target = path(QStringLiteral("target.js"));
        // Chosen without a suffix; with ".js" added it names the directory made above.
        answerer.chooseFile(path(QStringLiteral("target")));
        answerer.clickButton(QMessageBox::Ok);
        doc.saveAs();
    } else {
        answerer.clickButton(QMessageBox::Ok);
        // Set after the answer is queued and only for this block; the destructor restores the
        // limit before the checks read files.
        FileSizeLimit limit(4);
        doc.save();
    }
    QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected()));
    QCOMPARE(answerer.pendingSteps(), 0);

    // In both rows the old file keeps its bytes, and the document keeps its name and its change.
    QCOMPARE(readBytes(old), oldBytes);
    QCOMPARE(doc.fileName(), old);
    QVERIFY(doc.isModified());
    QCOMPARE(titles.count(), 0); // the title keeps its change mark
    QCOMPARE(answerer.messages().size(), 1);
    const QString warning = answerer.messages().first().text;
    QVERIFY2(warning.contains(QDir::toNativeSeparators(target)), qPrintable(warning));

    // No temporary file is left behind.
    QStringList entries = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The directory from the first row is not a leftover; after it, only old.js may remain.
    entries.removeOne(QStringLiteral("target.js"));
    QCOMPARE(entries, QStringList(QStringLiteral("old.js")));
}

void tst_DocWindow::failedOpenChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    // '-' creates nothing, 'd' makes a directory, 'p' makes a named pipe.
    QTest::addColumn<char>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file")        << "missing.js" << '-' << "No such file or directory";
    QTest::newRow("a directory")         << "folder.js"  << 'd' << "It is a folder, not a file";
    // Opening it would wait for a writer: the window would hang.
    QTest::newRow("a named pipe")        << "pipe.js"    << 'p' << "It is a named pipe, not a regular file";
    // An empty name, as a dialog closed without choosing would give: nothing opens and nothing
    // warns.
    QTest::newRow("no name: no warning") << ""           << '-' << "";
}

void tst_DocWindow::failedOpenChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(char, kind);
    QFETCH(QString, reason);
    const bool warns = !reason.isEmpty();
    const QString script = writeFile(QStringLiteral("script.js"), "print(1);");
    const QString target = name.isEmpty() ? QString() : path(name);
    if (kind == 'd')
        QVERIFY(QDir().mkdir(target));
    if (kind == 'p')
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    DocWindow doc;
    // A known text and name that the failed open must leave as they were.
    doc.open(script);

    ModalAnswerer answerer;
    if (warns)
        answerer.clickButton(QMessageBox::Ok);
    QSignalSpy titles(&doc, &DocWindow::changeWindowTitle);
    doc.open(target);
    QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected()));
    QCOMPARE(answerer.pendingSteps(), 0);

    QCOMPARE(doc.toPlainText(), QStringLiteral("print(1);"));
    QCOMPARE(doc.fileName(), script);
    QVERIFY(!doc.isModified());
    QCOMPARE(titles.count(), 0);
    QCOMPARE(answerer.messages().size(), warns ? 1 : 0);
    if (warns) {
        const QString warning = answerer.messages().first().text;
        QVERIFY2(warning.contains(QDir::toNativeSeparators(target)), qPrintable(warning));
        QVERIFY2(warning.contains(reason), qPrintable(warning));
    }
}

void tst_DocWindow::hostileFilesAreRefused_data()
{
    addHostileFileRows();
}

// Script Open, the recent files and the batch run all read through load().
void tst_DocWindow::hostileFilesAreRefused()
{
    // The load of the plain script must succeed first, so the failed load is shown to keep it.
    RUN_ROW_IN_CHILD();
    const HostileFile hostile = makeHostileFile(m_dir->path(), MTools::ScriptFileBound);
    const QString script = writeFile(QStringLiteral("script.js"), "print(1);");
    DocWindow doc;
    QVERIFY(doc.load(script));
    QString error;
    // load() reports the reason through the error pointer instead of a dialog, so no answerer is
    // needed.
    QVERIFY(!doc.load(hostile.path, &error));
    QVERIFY2(error.contains(hostile.reason), qPrintable(error));
    QCOMPARE(doc.toPlainText(), QStringLiteral("print(1);"));
    QCOMPARE(doc.fileName(), script);
}

void tst_DocWindow::replacingAChangedText_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("setup");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<bool>("goesOn");

    // Lists each case once; the loop below runs every row for both commands.
    struct Row
    {
        const char *title;
        Setup setup;
        QList<int> steps;
        bool goesOn;
    };
    const Row rows[] = {
        {"unchanged: no question", Unchanged, {}, true},
        {"cleared text: no question", Cleared, {}, true},
        {"No: replaced without saving", Changed, {AnswerNo}, true},
        {"Cancel: nothing changes", Changed, {AnswerCancel}, false},
        {"Yes: saved, then replaced", Changed, {AnswerYes}, true},
        {"Yes whose save fails stops", ChangedButUnsavable, {AnswerYes, AcknowledgeWarning}, false},
        {"fresh document: no question", FreshDocument, {}, true},
        {"Yes whose Save As is cancelled stops", TypedIntoFreshDocument, {AnswerYes, CancelSaveDialog}, false},
    };
    // Gives 16 rows, eight named "New, …" and eight "Open, …".
    for (const QString &command : {QStringLiteral("New"), QStringLiteral("Open")}) {
        for (const Row &row : rows) {
            QTest::newRow(qPrintable(command + QLatin1String(", ") + QLatin1String(row.title)))
                << command << int(row.setup) << row.steps << row.goesOn;
        }
    }
}

void tst_DocWindow::replacingAChangedText()
{
    QFETCH(QString, command);
    QFETCH(int, setup);
    QFETCH(QList<int>, steps);
    QFETCH(bool, goesOn);

    const QByteArray aBytes("print('a');");
    const QString a = writeFile(QStringLiteral("a.js"), aBytes);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("other")));
    const QString b = writeFile(QStringLiteral("other/b.js"), "print('b');");
    // Given as the file a.js, so the Open dialog is expected to open in its folder, the temporary
    // directory; b.js lies in "other" so choosing it changes the open directory.
    App::instance()->setOpenDirectory(a);

    DocWindow doc;
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    if (setup != FreshDocument && setup != TypedIntoFreshDocument)
        doc.open(a);
    if (setup == Cleared) {
        // The row expects no question although the text was edited to empty.
        QTest::keyClick(&doc, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&doc, Qt::Key_Delete);
        QVERIFY(doc.toPlainText().isEmpty());
    }
    if (setup == Changed || setup == ChangedButUnsavable || setup == TypedIntoFreshDocument)
        QTest::keyClicks(&doc, QStringLiteral("x"));
    // The directory replaces a.js after typing, so saving under the document's name fails and the
    // warning must name a.
    if (setup == ChangedButUnsavable) {
        QVERIFY(QFile::remove(a));
        QVERIFY(QDir().mkdir(a));
    }
    // Snapshot for the rows that stop: then text, name and change must be exactly as here.
    const QString textBefore = doc.toPlainText();
    const QString nameBefore = doc.fileName();
    const bool modifiedBefore = doc.isModified();

    ModalAnswerer answerer;
    for (int step : steps) {
        switch (step) {
        case AnswerYes: answerer.clickButton(QMessageBox::Yes); break;
        case AnswerNo: answerer.clickButton(QMessageBox::No); break;
        case AnswerCancel: answerer.clickButton(QMessageBox::Cancel); break;
        case AcknowledgeWarning: answerer.clickButton(QMessageBox::Ok); break;
        case CancelSaveDialog: answerer.cancelFileDialog(); break;
        }
    }
    // Queued after the answers because the question, and any save, comes before Open's file
    // dialog.
    if (goesOn && command == QLatin1String("Open"))
        answerer.chooseFile(b);
    QSignalSpy titles(&doc, &DocWindow::changeWindowTitle);
    if (command == QLatin1String("New"))
        doc.newFile();
    else
        doc.open();
    QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected()));
    QCOMPARE(answerer.pendingSteps(), 0);

    if (!steps.isEmpty()) {
        // Every row with steps starts with Yes, No or Cancel, so the first message is always the
        // question.
        const ModalAnswerer::Message question = answerer.messages().value(0);
        QCOMPARE(question.title, QStringLiteral("Warning"));
        // nameBefore is empty for TypedIntoFreshDocument, so the question names "Untitled".
        QCOMPARE(question.text, changedQuestion(nameBefore));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    if (steps.contains(AcknowledgeWarning)) {
        // The second message is the warning of the save that failed.
        const QString warning = answerer.messages().value(1).text;
        QVERIFY2(warning.contains(QDir::toNativeSeparators(a)), qPrintable(warning));
    }
    if (setup == Changed)
        QCOMPARE(readBytes(a), steps.first() == AnswerYes ? QByteArray("x") + aBytes : aBytes);

    if (!goesOn) {
        QCOMPARE(doc.toPlainText(), textBefore);
        QCOMPARE(doc.fileName(), nameBefore);
        QCOMPARE(doc.isModified(), modifiedBefore);
        QCOMPARE(titles.count(), 0);
    } else if (command == QLatin1String("New")) {
        QCOMPARE(doc.toPlainText(), newFileText);
        QVERIFY(doc.fileName().isEmpty());
        // The text after New is no change either: New again, or closing, asks nothing.
        QVERIFY(!doc.isModified());
        // After New the name is empty and unchanged, so the title is an empty string with no mark.
        QCOMPARE(titles.last().at(0).toString(), QString());
    } else {
        const ModalAnswerer::FileDialogSeen dialog = answerer.fileDialogs().value(0);
        QCOMPARE(dialog.caption, QStringLiteral("Open"));
        QCOMPARE(dialog.nameFilters, QStringList(QStringLiteral("*.js")));
        // The folder of the open directory given as a.js.
        QCOMPARE(dialog.directory, m_dir->path());
        QCOMPARE(doc.toPlainText(), QStringLiteral("print('b');"));
        QCOMPARE(doc.fileName(), b);
        QVERIFY(!doc.isModified());
        QCOMPARE(titles.last().at(0).toString(), b);
        // Choosing b.js moves the open directory to its folder.
        QCOMPARE(App::instance()->openDirectory(), path(QStringLiteral("other")));
    }
}

void tst_DocWindow::documentDeletedWhileItAsks_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("the warning of a failed open") << false;
    // Without parent, the question outlives the document and is still answered Yes.
    QTest::newRow("the question before a new text, answered after") << true;
}

// Qt's static warning lay on the stack with the document as parent, and the question before replacing a changed
// text saved the document after it was gone (in a process of its own: that aborts the sanitizer build).
void tst_DocWindow::documentDeletedWhileItAsks()
{
    QFETCH(bool, changed);
    if (ranRowInChild())
        return;
    // On the heap so it can be deleted while its own call is still running; the QPointer turns
    // null then, which the test checks.
    QPointer<DocWindow> doc = new DocWindow;
    doc->show();
    QObject context;
    QString deletedAt;
    if (changed) {
        QTest::keyClicks(doc, QStringLiteral("x"));
        QVERIFY(doc->isModified());
        // In this row the box is answered Yes after the document is gone.
        deleteOnNextModal(&context, doc, &deletedAt, [](QWidget *box) {
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::Yes)->click();
        });
        doc->newFile();
    } else {
        deleteOnNextModal(&context, doc, &deletedAt);
        doc->open(path(QStringLiteral("missing.js")));
    }
    QVERIFY(doc.isNull());
    // The test expects the deletion to have happened on a message box.
    QCOMPARE(deletedAt, QString("QMessageBox"));
    // Nothing may be saved: Yes after deletion writes no file.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

// A second Save As or Open while the first one's dialog is up (a script's callback runs in the dialog's loop)
// opens nothing: one file never has two dialogs.
void tst_DocWindow::oneDialogAtATime()
{
    DocWindow doc;
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    // Closes any dialog that opens over the first one, so that a second dialog fails the test instead of waiting.
    QPointer<QWidget> first;
    int secondDialogs = 0;
    QTimer watch;
    // doc is the context, so the connection ends when the window is destroyed.
    connect(&watch, &QTimer::timeout, &doc, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // Does nothing until first is set by the meanwhile step; any other modal window after that
        // is a second dialog.
        if (first && modal && modal != first) {
            ++secondDialogs;
            modal->close();
        }
    });
    watch.start(20);
    ModalAnswerer answerer;
    // Runs with the first Save As dialog up: both calls made from inside its loop must return
    // without opening one.
    answerer.meanwhile([&] {
        first = QApplication::activeModalWidget();
        doc.saveAs();
        doc.open();
    });
    // The same first dialog is then cancelled, so nothing is saved.
    answerer.cancelFileDialog();
    doc.saveAs();
    QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected()));
    QCOMPARE(answerer.pendingSteps(), 0);
    QCOMPARE(secondDialogs, 0);
    // Only the first dialog reached the answerer.
    QCOMPARE(answerer.fileDialogs().size(), 1);
    QVERIFY(doc.fileName().isEmpty());
}

// "No" lets the text go as it stood when asked: text typed while the file is chosen is asked about again, and a
// Cancel then keeps it.
void tst_DocWindow::editedWhileOpenChooses()
{
    // As the rows above: the file to choose lies in another folder than the one the dialog opens in.
    App::instance()->setOpenDirectory(writeFile(QStringLiteral("a.js"), "print('a');"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("other")));
    const QString b = writeFile(QStringLiteral("other/b.js"), "print('b');");
    DocWindow doc;
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    QTest::keyClicks(&doc, QStringLiteral("x"));
    ModalAnswerer answerer;
    // The question raised by the typed "x"; No lets Open go on to its file dialog.
    answerer.clickButton(QMessageBox::No);
    // Text typed while the dialog is up makes the document changed again.
    answerer.chooseFile(b, [&doc] { doc.insertPlainText(QStringLiteral("typed later")); });
    // The window asks again after the file is chosen; Cancel keeps the text and b.js is not
    // opened.
    answerer.clickButton(QMessageBox::Cancel);
    doc.open();
    QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected()));
    QCOMPARE(answerer.pendingSteps(), 0);
    QVERIFY2(doc.toPlainText().contains(QLatin1String("typed later")), qPrintable(doc.toPlainText()));
    // Still never saved: Cancel left the name empty and the change in place.
    QVERIFY(doc.fileName().isEmpty());
    QVERIFY(doc.isModified());
}

TARSEL_APP_TEST_MAIN(tst_DocWindow)
#include "tst_DocWindow.moc"
