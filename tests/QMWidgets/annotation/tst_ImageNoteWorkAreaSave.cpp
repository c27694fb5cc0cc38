/*
 * Tests saving the annotated picture from ImageNoteWorkArea. Each test draws with the fixture's
 * drag, queues answers with answerNextModal before calling slotSave, then checks the file on disk,
 * the modified flag and App's save directory. Each modal that slotSave opens is handled by the
 * next queued answer. An answer can itself queue the answer for a later modal, such as the replace
 * question or the warning after a failed write.
 */
#include "ImageNoteWorkAreaFixture.h"
#include "ModalAnswer.h"
#include "TestApp.h"

#include "QMWidgets/app/App.h"
#include "QMWidgets/annotation/ImageNoteWorkArea.h"
#include "QMWidgets/dialogs/MMessageBox.h"
#include "QMWidgets/annotation/NoteEditWidget.h"

#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using QMWidgets::App;
using QMWidgets::ImageNoteWorkArea;

namespace {

// Accepts the next file dialog with the path; notes the path it proposed.
void answerSaveDialog(QObject *context, const QString &path, QString *proposed = nullptr)
{
    // Runs on the file dialog that slotSave opens; the proposed name is read before selectFile
    // replaces it.
    answerNextModal(context, [path, proposed](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        if (proposed)
            *proposed = dialog->selectedFiles().value(0);
        dialog->selectFile(path);
        // accept is virtual, so calling it through QDialog still runs the file dialog's own
        // accept.
        static_cast<QDialog *>(dialog)->accept();
    });
}

} // namespace

// Saving the annotated picture: the dialog, the formats, replacing and failing.
class tst_ImageNoteWorkAreaSave : public ImageNoteWorkAreaFixture
{
    Q_OBJECT

private slots:
    void saveWritesWhatTheSurfaceShows();
    void saveWritesTheFormatTheNameAsksFor_data();
    void saveWritesTheFormatTheNameAsksFor();
    void savingUnderAnAddedExtensionAsksBeforeReplacing_data();
    void savingUnderAnAddedExtensionAsksBeforeReplacing();
    void cancelledSaveChangesNothing();
    void unwritableSaveKeepsTheImageUnsaved();
    void saveWithTheNoteOpenWritesTheNoteEditor();
};

void tst_ImageNoteWorkAreaSave::saveWritesWhatTheSurfaceShows()
{
    // The filled oval marks the area modified, so a successful save has a flag to clear.
    m_area->slotSetMode(ImageNoteWorkArea::FilledOval);
    drag({{30, 30}, {120, 100}});
    QVERIFY(m_area->isModified());
    const QString folder = TestApp::homePath() + "/saved";
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/note.png";
    QString proposed;
    answerSaveDialog(this, file, &proposed);
    m_area->slotSave();
    // The default name offered begins with EditedScreenShot_ and ends in .png.
    QVERIFY(QFileInfo(proposed).fileName().startsWith("EditedScreenShot_"));
    QVERIFY(proposed.endsWith(".png"));
    QImage written(file);
    QVERIFY(!written.isNull());
    // The file must hold exactly what the surface shows, compared in ARGB32.
    QCOMPARE(written.convertToFormat(QImage::Format_ARGB32), shown());
    QVERIFY(!m_area->isModified());
    // After a save, the app remembers the saved file's folder.
    QCOMPARE(QDir(App::instance()->saveDirectory()), QDir(folder));
    // The next stroke makes it unsaved again.
    drag({{10, 10}, {20, 20}});
    QVERIFY(m_area->isModified());
}

void tst_ImageNoteWorkAreaSave::saveWritesTheFormatTheNameAsksFor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("no extension gets .png") << "note" << "note.png" << QByteArray("png");
    QTest::newRow("jpg") << "note.jpg" << "note.jpg" << QByteArray("jpeg");
    QTest::newRow("upper-case JPG") << "note.JPG" << "note.JPG" << QByteArray("jpeg");
    QTest::newRow("bmp") << "note.bmp" << "note.bmp" << QByteArray("bmp");
    // Qt reads GIF but cannot write it.
    QTest::newRow("an extension Qt cannot write gets PNG") << "note.gif" << "note.gif" << QByteArray("png");
}

void tst_ImageNoteWorkAreaSave::saveWritesTheFormatTheNameAsksFor()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    m_area->slotSetMode(ImageNoteWorkArea::FilledOval);
    drag({{30, 30}, {120, 100}});
    // Each data row gets its own folder, so entryList sees only the file that row wrote.
    const QString folder = TestApp::homePath() + "/formats-" + QTest::currentDataTag();
    QVERIFY(QDir().mkpath(folder));
    answerSaveDialog(this, folder + "/" + typed);
    m_area->slotSave();
    QVERIFY(!m_area->isModified());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({written}));
    QImageReader reader(folder + "/" + written);
    // The format is judged from the bytes, not the extension, so the .gif row must hold PNG data.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), pictureSize);
}

void tst_ImageNoteWorkAreaSave::savingUnderAnAddedExtensionAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes replaces") << "Yes" << true;
    QTest::newRow("no keeps the old file") << "No" << false;
}

void tst_ImageNoteWorkAreaSave::savingUnderAnAddedExtensionAsksBeforeReplacing()
{
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    const QString folder = TestApp::homePath() + "/replace-" + QTest::currentDataTag();
    QVERIFY(QDir().mkpath(folder));
    const QString existing = folder + "/old.png";
    QImage old(10, 10, QImage::Format_RGB32);
    old.fill(Qt::green);
    QVERIFY(old.save(existing));
    QString asked;
    // A question that never comes must not answer a later test's dialog.
    QObject boxContext;
    answerNextModal(this, [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // The question is queued before the file dialog is accepted, because accepting it leads
        // slotSave on to the question.
        answerNextModal(&boxContext, [&](QWidget *box) {
            // No asks for another name: that dialog is cancelled.
            if (!replaced) {
                answerNextModal(&boxContext, [](QWidget *again) {
                    if (qobject_cast<QFileDialog *>(again))
                        static_cast<QDialog *>(again)->reject();
                    else
                        again->close();
                });
            }
            // The answer for the reopened dialog is queued before this check, so if the check
            // fails and returns, that dialog is still answered.
            QVERIFY(qobject_cast<QMessageBox *>(box));
            for (QLabel *label : box->findChildren<QLabel *>())
                asked += label->text();
            for (QPushButton *button : box->findChildren<QPushButton *>())
                if (button->text().remove('&') == answer)
                    button->click();
        });
        // The name typed does not exist, so the dialog itself does not ask.
        dialog->selectFile(folder + "/old");
        static_cast<QDialog *>(dialog)->accept();
    });
    m_area->slotSave();
    // The question must name the existing file with .png added, in native separators. Yes rewrites
    // it at the picture's size, No leaves the 10 by 10 image and the area unsaved, and no file
    // named old without an extension is written.
    QVERIFY2(asked.contains(QDir::toNativeSeparators(existing)), qPrintable(asked));
    QCOMPARE(QImage(existing).size(), replaced ? pictureSize : old.size());
    QCOMPARE(m_area->isModified(), !replaced);
    QVERIFY(!QFileInfo::exists(folder + "/old"));
}

void tst_ImageNoteWorkAreaSave::cancelledSaveChangesNothing()
{
    // The directory is noted as App reports it after being given a file path, so the check needs
    // no rule for how App derives a folder.
    App::instance()->setSaveDirectory(TestApp::homePath() + "/before/x.png");
    const QString saveFolder = App::instance()->saveDirectory();
    answerNextModal(this, [](QWidget *modal) {
        QVERIFY(qobject_cast<QFileDialog *>(modal));
        // Rejecting the dialog must change neither the modified flag nor the save directory.
        static_cast<QDialog *>(modal)->reject();
    });
    m_area->slotSave();
    QVERIFY(m_area->isModified());
    QCOMPARE(App::instance()->saveDirectory(), saveFolder);
}

void tst_ImageNoteWorkAreaSave::unwritableSaveKeepsTheImageUnsaved()
{
    // This folder is never created, so the write fails.
    const QString folder = TestApp::homePath() + "/missing";
    const QString file = folder + "/note.png";
    QString warning;
    answerNextModal(this, [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // The warning about the failed write comes after the dialog has closed.
        answerNextModal(this, [&warning](QWidget *box) {
            for (QLabel *label : box->findChildren<QLabel *>())
                warning += label->text();
            static_cast<QDialog *>(box)->accept();
        });
        // Typed relative to the dialog's folder, as a user would; the dialog keeps an absolute path to a
        // missing folder relative to its own.
        dialog->setDirectory(TestApp::homePath());
        dialog->selectFile("missing/note.png");
        QCOMPARE(dialog->selectedFiles().value(0), file);
        static_cast<QDialog *>(dialog)->accept();
    });
    m_area->slotSave();
    QVERIFY(m_area->isModified());
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY2(warning.contains(QDir::toNativeSeparators(file)), qPrintable(warning));
    // Though the write failed, the save directory still moves to the folder that was chosen.
    QCOMPARE(QDir(App::instance()->saveDirectory()).absolutePath(), folder);
}

void tst_ImageNoteWorkAreaSave::saveWithTheNoteOpenWritesTheNoteEditor()
{
    // A drag in Text mode opens the note editor over the picture.
    m_area->slotSetMode(ImageNoteWorkArea::Text);
    drag({{20, 20}, {30, 30}});
    QVERIFY(noteEditor()->isVisible());
    const QString file = TestApp::homePath() + "/with-note.png";
    answerSaveDialog(this, file);
    m_area->slotSave();
    QVERIFY(!m_area->isModified());
    const QImage written = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!written.isNull());
    // With the editor still open, its note must reach the file: the written image must differ from
    // the shown one, and only inside a box near the drag's start.
    const QRect box = changedBox(shown(), written);
    QVERIFY(!box.isEmpty());
    QVERIFY(QRect(20, 20, 220, 90).contains(box));
}


TARSEL_APP_TEST_MAIN(tst_ImageNoteWorkAreaSave)
#include "tst_ImageNoteWorkAreaSave.moc"
