/*
 * Checks the dialog that shows compressed script text and saves it: the text it shows, how it fits
 * a small scaled screen, where the save writes and under what name, the cancel and failure paths,
 * the parent window being deleted during a prompt, and the whole path from the Compress tool-bar
 * item. The dialog's prompts run their own event loops, so each test arms the answer with
 * answerNextModal before the call that opens them. SaveRoad collects what those answers saw, and
 * the test compares it once slotSave returns. init gives every test a new temporary folder as the
 * application's save directory, and cleanup removes it.
 */
#include "app/DlgJSCompressed.h"
#include "app/JSMainWindow.h"
#include "app/JavaScriptEvaluator.h"
#include "scripting/editor/Editor.h"
#include "MUI/MUITabBarItem.h"
#include "QMWidgets/app/App.h"
#include "ButtonLookup.h"
#include "ChildRun.h"
#include "ModalAnswer.h"
#include "ScaledRun.h"
#include "ScreenFitCheck.h"
#include "TestApp.h"
#include "resources/Resources.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScriptEngine>
#include <QTemporaryDir>
#include <QTextEdit>

using QMWidgets::App;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so a missing file fails the byte
    // comparison instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the save road met: the name the file dialog offered and the message that followed, if any.
struct SaveRoad
{
    // The first name the file dialog held when it appeared, read before selectFile replaces it:
    // the name the program proposed.
    QString offered;
    QString messageTitle;
    QString messageText;
    // The class name of any modal that was not the one expected, or empty if none came; the tests
    // require it to be empty.
    QString unexpected;
};

// Answers the file dialog with the path (an empty path cancels it) and then the message box, if one comes.
void answerSaveRoad(QObject *context, SaveRoad *road, const QString &path)
{
    // The lambdas copy the road pointer and the path, so road must live until the prompts are
    // answered; each caller keeps it on its stack across slotSave.
    answerNextModal(context, [=](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            road->unexpected = modal->metaObject()->className();
            modal->close();
            return;
        }
        // value(0) gives an empty string when nothing is selected, instead of reading past the
        // list's end.
        road->offered = dialog->selectedFiles().value(0);
        if (path.isEmpty()) {
            // A cancel arms no second answer: no message box is expected after it.
            dialog->reject();
            return;
        }
        // Armed before accept, so the handler is already waiting when the message box opens after
        // the file dialog closes.
        answerNextModal(context, [=](QWidget *next) {
            if (auto *box = qobject_cast<QMessageBox *>(next)) {
                road->messageTitle = box->windowTitle();
                road->messageText = box->text();
            } else {
                road->unexpected = next->metaObject()->className();
            }
            // The box is closed in every case, so slotSave can return to the test.
            next->close();
        });
        dialog->selectFile(path);
        // QFileDialog::accept is protected; calling it through QDialog still applies the chosen
        // name.
        static_cast<QDialog *>(dialog)->accept();
    });
}

QString evaluated(const QString &script)
{
    // A fresh engine for each call, so one script's globals cannot change another's result.
    QScriptEngine engine;
    return engine.evaluate(script).toString();
}

} // namespace

class tst_DlgJSCompressed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textIsShownAsWritten();
    void shortScreenKeepsTheButtonsInView();
    void saveWritesUtf8_data();
    void saveWritesUtf8();
    void cancelledSaveClosesWithoutWriting();
    void failedWriteWarns();
    void windowDeletedWhileItAsks_data();
    void windowDeletedWhileItAsks();
    void compressFromTheToolBar_data();
    void compressFromTheToolBar();

private:
    // Recreated for each test by init and removed by cleanup, so no file from one row is seen by
    // the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_DlgJSCompressed::initTestCase()
{
    Resources::init();
}

void tst_DlgJSCompressed::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // This puts the name the file dialog proposes inside the new folder (see the offered
    // comparisons below).
    App::instance()->setSaveDirectory(m_dir->filePath("any"));
}

void tst_DlgJSCompressed::cleanup()
{
    m_dir.reset();
}

void tst_DlgJSCompressed::textIsShownAsWritten()
{
    DlgJSCompressed dialog;
    QCOMPARE(dialog.windowTitle(), QString("Compressor Dialog"));
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // The tags must come back exactly as typed; if the text were taken as rich text, toPlainText
    // would drop them.
    dialog.setCompressedText("var s=\"<b>x</b>\";");
    QCOMPARE(dialog.findChild<QTextEdit *>()->toPlainText(), QString("var s=\"<b>x</b>\";"));
}

// At ratio 2 the offscreen screen counts as 400 x 300, smaller than the 600 x 450 the dialog opens at: it fits
// the screen and its buttons stay in view and work.
void tst_DlgJSCompressed::shortScreenKeepsTheButtonsInView()
{
    // The outer run starts this one function again with QT_SCALE_FACTOR set to 2 and reports on
    // it. In that child the variable is set, so the body below runs.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        const ScaledRun run = runScaled({"shortScreenKeepsTheButtonsInView"}, "2");
        QVERIFY2(run.passed, qPrintable(run.output));
        return;
    }
    DlgJSCompressed dialog;
    dialog.setCompressedText("var a=1;");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // An empty result means the fit check found no fault for the dialog or for the two buttons.
    // The buttons are named by their texts, mnemonic ampersands included.
    const QString fault = screenFitFault(&dialog, {"&Save", "&Cancel"});
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_DlgJSCompressed::saveWritesUtf8_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // Only a lowercase ".js" counts as the extension: "out" and "out.JS" both get ".js" added, and
    // "out.js" is kept as it is.
    QTest::newRow("extension added") << "out" << "out.js";
    QTest::newRow("extension kept") << "out.js" << "out.js";
    QTest::newRow("capital extension gets another") << "out.JS" << "out.JS.js";
}

void tst_DlgJSCompressed::saveWritesUtf8()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    DlgJSCompressed dialog;
    // The é and ✓ are outside ASCII, so the byte comparison below shows that the file is written
    // as UTF-8.
    dialog.setCompressedText("var s=\"caf\u00e9 \u2713\";");
    // With base name "demo" the proposed name is "demoCompressed.js"; without one, as in the
    // cancel test, it is "Compressed.js".
    dialog.setBaseName("demo");
    // Edits made in the dialog are saved too.
    dialog.findChild<QTextEdit *>()->append("s");

    SaveRoad road;
    answerSaveRoad(this, &road, m_dir->filePath(chosen));
    dialog.slotSave();
    QCOMPARE(road.unexpected, QString());
    QCOMPARE(road.offered, m_dir->filePath("demoCompressed.js"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const QString path = m_dir->filePath(written);
    // append adds a new paragraph, so the edit saves as "\ns" after the original text.
    QCOMPARE(readBytes(path), QString("var s=\"caf\u00e9 \u2713\";\ns").toUtf8());
    QCOMPARE(road.messageTitle, QString("Information"));
    // The message names the path actually written, with its added extension.
    QCOMPARE(road.messageText, "The " + path + " was successfully saved");
    // After a save, the save directory is the folder of the file just written.
    QCOMPARE(App::instance()->saveDirectory(), m_dir->path());
}

void tst_DlgJSCompressed::cancelledSaveClosesWithoutWriting()
{
    DlgJSCompressed dialog;
    dialog.setCompressedText("x");
    SaveRoad road;
    answerSaveRoad(this, &road, QString());
    dialog.slotSave();
    QCOMPARE(road.offered, m_dir->filePath("Compressed.js"));
    // Even a cancelled save leaves the dialog Accepted; the empty folder shows that nothing was
    // written.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void tst_DlgJSCompressed::failedWriteWarns()
{
    // Nothing can be created in /proc, not even by root.
    DlgJSCompressed dialog;
    dialog.setCompressedText("x");
    SaveRoad road;
    answerSaveRoad(this, &road, "/proc/compressed.js");
    dialog.slotSave();
    QCOMPARE(road.unexpected, QString());
    QCOMPARE(road.messageTitle, QString("Warning"));
    // Only the start is fixed; the rest of the warning may carry the system's error text.
    QVERIFY2(road.messageText.startsWith("Cannot save the file \"/proc/compressed.js\""), qPrintable(road.messageText));
    QVERIFY(!QFile::exists("/proc/compressed.js"));
}

void tst_DlgJSCompressed::compressFromTheToolBar_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("offered");
    // An empty name means the text is set directly, with no file, and the proposal is
    // "Compressed.js". For "demo.v2.js" the base name is cut at the first dot, giving "demo".
    QTest::newRow("unnamed and changed document") << "" << "Compressed.js";
    QTest::newRow("name up to the first dot") << "demo.v2.js" << "demoCompressed.js";
}

void tst_DlgJSCompressed::compressFromTheToolBar()
{
    QFETCH(QString, fileName);
    QFETCH(QString, offered);
    // A comment line, spaces and a loop body on its own line, so that the compression has
    // something to remove.
    const QString script = "// sums\nvar total = 0;\nfor (var i = 1; i <= 4; i++)\n    total += i * 2;\ntotal;\n";
    JavaScriptEvaluator window(nullptr);
    window.show();
    if (fileName.isEmpty()) {
        window.findChild<JSMainWindow *>()->setText(script);
    } else {
        QFile file(m_dir->filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        window.findChild<QMMistlark::Editor *>()->open(file.fileName());
    }

    QString shown;
    SaveRoad road;
    // Pressing Compress opens this dialog modally. The handler reads its text, arms the file
    // dialog's answer and presses Save, so that the prompts are answered in the order they open.
    answerNextModal(this, [&](QWidget *modal) {
        auto *dialog = qobject_cast<DlgJSCompressed *>(modal);
        if (!dialog) {
            road.unexpected = modal->metaObject()->className();
            modal->close();
            return;
        }
        shown = dialog->findChild<QTextEdit *>()->toPlainText();
        // "saved" has no extension, so the file appears as saved.js (read below).
        answerSaveRoad(this, &road, m_dir->filePath("saved"));
        QTest::mouseClick(buttonWithText(dialog, "&Save"), Qt::LeftButton);
    });
    const QList<MUITabBarItem *> items = window.findChildren<MUITabBarItem *>();
    auto compress = std::find_if(items.begin(), items.end(), [](MUITabBarItem *item) { return item->text() == "Compress"; });
    QVERIFY(compress != items.end());
    QTest::mouseClick(*compress, Qt::LeftButton);

    QCOMPARE(road.unexpected, QString());
    // The comment line leaves only its newline, and the spaces go. The loop body keeps its own
    // line, indented by one space.
    QCOMPARE(shown, QString("\nvar total=0;for(var i=1;i<=4;i++)\n total+=i*2;total;\n"));
    QCOMPARE(road.offered, m_dir->filePath(offered));
    const QString saved = QString::fromUtf8(readBytes(m_dir->filePath("saved.js")));
    QCOMPARE(saved, shown);
    // Both scripts must evaluate to the same value: 2 + 4 + 6 + 8 = 20.
    QCOMPARE(evaluated(saved), evaluated(script));
}

void tst_DlgJSCompressed::windowDeletedWhileItAsks_data()
{
    QTest::addColumn<bool>("answerTheFileDialog");
    QTest::addColumn<QString>("dialogClass");
    // false: the window is deleted as the file dialog opens. true: the file dialog is answered,
    // and the window goes as the message box opens after the save.
    QTest::newRow("the file dialog") << false << "QFileDialog";
    QTest::newRow("the message after the save") << true << "QMessageBox";
}

// The dialog closed itself after a prompt during which its window may go, and Qt's static message box lay on the
// stack with it as parent (in a process of its own: that aborts the sanitizer build).
void tst_DlgJSCompressed::windowDeletedWhileItAsks()
{
    QFETCH(bool, answerTheFileDialog);
    QFETCH(QString, dialogClass);
    if (ranRowInChild())
        return;
    // A QPointer, so that isNull shows the window was deleted; the dialog is its child and goes
    // with it.
    QPointer<QWidget> window = new QWidget;
    auto *dialog = new DlgJSCompressed(window);
    dialog->setCompressedText("var a=1;");
    window->show();
    // A local context, so the armed answers cannot outlive this row.
    QObject context;
    QString deletedAt;
    const QString path = m_dir->filePath("saved.js");
    if (answerTheFileDialog) {
        answerNextModal(&context, [&](QWidget *modal) {
            auto *files = qobject_cast<QFileDialog *>(modal);
            QVERIFY(files);
            // Armed inside the first answer, so the deletion waits for the next modal, the message
            // box, and records that modal's class in deletedAt.
            deleteOnNextModal(&context, window, &deletedAt);
            files->selectFile(path);
            static_cast<QDialog *>(files)->accept();
        });
    } else {
        deleteOnNextModal(&context, window, &deletedAt);
    }
    dialog->slotSave();
    QVERIFY(window.isNull());
    QCOMPARE(deletedAt, dialogClass);
    // The file exists only when the file dialog was answered before the window went.
    QCOMPARE(QFile::exists(path), answerTheFileDialog);
}

TARSEL_APP_TEST_MAIN(tst_DlgJSCompressed)
#include "tst_DlgJSCompressed.moc"
