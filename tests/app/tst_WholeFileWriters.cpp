/*
 * Checks that each whole-file writer of the application, driven through its public entry point,
 * keeps the old file when a write stops under a file size limit, refuses a named pipe and leaves
 * it a pipe, writes through a symbolic link while keeping the link, asks before replacing the
 * exact file it writes, and keeps a log's old bytes when an append fails. The writers table pairs
 * each writer with its folder, a fixed file name or none, a capture-less lambda doing one write
 * and whether it reports failure at all. Data functions turn table indexes into rows, and each
 * test finds its target through targetOf. withDialogs answers the modals a save opens and records
 * them in s_answers, which init resets before every row.
 */
#include "DesktopStandIn.h"
#include "EditorRun.h"
#include "FileSizeLimit.h"
#include "LinkCatcher.h"
#include "LocalHttpServer.h"
#include "ModalAnswer.h"
#include "PseudoRandomBytes.h"
#include "TestApp.h"

#include "MCrypt/Rijndael.h"
#include "MGraphX/ColorReducer.h"
#include "MGraphX/Xani.h"
#include "MGraphX/XaniFrame.h"
#include "MString/MString.h"
#include "MTools/CsvModel.h"
#include "QMRequest/Downloader.h"
#include "QMWidgets/app/App.h"
#include "QMWidgets/css/CssDoc.h"
#include "QMWidgets/css/CssEditor.h"
#include "QMWidgets/annotation/ImageNoteWorkArea.h"
#include "QMWidgets/desktop/ImageViewer.h"
#include "QMWidgets/annotation/NoteEditDragPreview.h"
#include "QMWidgets/desktop/ScreenCropper.h"
#include "QMWidgets/dialogs/SettingsDialog.h"
#include "QMWidgets/dialogs/SettingsWidget.h"
#include "app/DlgJSCompressed.h"
#include "scripting/windows/BatchArea.h"
#include "scripting/editor/DocWindow.h"
#include "scripting/editor/Editor.h"
#include "scripting/automation/Support.h"
#include "vCard/vCard.h"

#include <QDomDocument>
#include <QDrag>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>

namespace {

// Every writer's output is larger than this, so the limit stops each one half-way.
const rlim_t sizeLimit = 1024;

// Returns the literal "<unreadable>" when the file cannot be opened, so a missing file compares
// unequal to any expected content instead of matching an empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A short write counts as failure: true only when the file opens and every byte is written.
bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// lstat reports a symbolic link itself, not its target; masking with S_IFMT keeps only the
// file-type bits, and 0 means the path does not exist.
mode_t typeOf(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

// Names, kinds and contents of everything in the folder, to see that a failed write changed nothing.
QStringList snapshot(const QString &folder)
{
    QStringList entries;
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot, QDir::Name);
    // Entries come sorted by name, so two snapshots of an unchanged folder compare equal as lists,
    // and a leftover temporary file shows up as an extra entry.
    for (const QFileInfo &info : infos) {
        const QString path = info.absoluteFilePath();
        // Contents are read only for regular files; opening a pipe here for reading could block
        // waiting for a writer.
        entries << info.fileName() + QLatin1Char(' ') + QString::number(typeOf(path), 8) + QLatin1Char(' ')
                       + QString::fromLatin1(typeOf(path) == S_IFREG ? contentOf(path).toHex() : QByteArray());
    }
    return entries;
}

// Noise, which no image format can squeeze below the size limit.
QImage noiseImage(const QSize &size = QSize(64, 64))
{
    // One pseudo-random byte per channel of each pixel: 64 × 64 × 4 = 16384 bytes, with a fixed
    // seed so every run draws the same image.
    const QByteArray bytes = pseudoRandomBytes(size.width() * size.height() * 4, 11);
    QImage image(size, QImage::Format_ARGB32);
    std::memcpy(image.bits(), bytes.constData(), size_t(bytes.size()));
    // Dropping the alpha channel leaves an opaque image that still keeps the noise in its colour
    // bytes.
    return image.convertToFormat(QImage::Format_RGB32);
}

QString longText()
{
    // 3000 bytes become 4000 Base64 characters, far above the limit; the Base64 alphabet has no
    // quote, so the text can sit inside the '%1' script literals below.
    return QString::fromLatin1(pseudoRandomBytes(3000, 5).toBase64());
}

// How the questions of a save are answered: as planned, and kept. A file dialog after a No is cancelled.
struct SaveAnswers
{
    // The answer to every overwrite question, and also whether file dialogs after the first are
    // accepted.
    bool yes = true;
    // Counts every file dialog seen, including the one rejected after a No.
    int fileDialogs = 0;
    QStringList questions;
};
// Shared by withDialogs and the tests; init resets it so no row inherits another's answers or
// counts.
SaveAnswers s_answers;

// Runs the command, answering its file dialogs with the path and its overwrite question as planned (Yes unless a
// test says otherwise); the texts of the other boxes it shows (warnings, notices) are returned, each box closed
// once read.
QString withDialogs(const QString &path, const std::function<void()> &command)
{
    // Handed to each answerNextModal call; it lives only as long as this function.
    QObject context;
    QString boxes;
    std::function<void()> arm;
    // The std::function is captured by reference, so the lambda can call itself: each answered
    // modal arms the next one.
    arm = [&] {
        answerNextModal(&context, [&](QWidget *modal) {
            // Armed again first: accepting a file dialog runs its overwrite question before it returns.
            arm();
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                // Post-increment counts this dialog before testing, so the first dialog is always
                // answered. After a No the second one sees 1 > 0 and is rejected, leaving
                // fileDialogs at 2.
                if (s_answers.fileDialogs++ > 0 && !s_answers.yes) {
                    dialog->reject();
                    return;
                }
                // The same path is typed into every accepted dialog, so a path without suffix
                // tests the completion the save adds.
                dialog->selectFile(path);
                static_cast<QDialog *>(dialog)->accept();
            } else if (box && box->button(QMessageBox::Yes)) {
                // A box with a Yes button is treated as the overwrite question; its text is kept
                // so the test can see which file it named.
                s_answers.questions << box->text();
                box->button(s_answers.yes ? QMessageBox::Yes : QMessageBox::No)->click();
            } else {
                // Any other modal counts as a report: all its label texts are gathered, so a
                // non-empty result means some warning or notice appeared.
                for (const QLabel *label : modal->findChildren<QLabel *>())
                    boxes += label->text() + QLatin1Char('\n');
                modal->close();
            }
        });
    };
    arm();
    command();
    return boxes;
}

// A settings page whose value makes the settings file larger than the limit.
class BulkyPage : public QMWidgets::SettingsWidget
{
public:
    void load(QDomNode) override {}
    QDomElement save(QDomDocument &document) override
    {
        // The element is named "Bulky", and its 4000-character attribute alone pushes the saved
        // settings past the limit.
        QDomElement element = document.createElement(name());
        element.setAttribute(QStringLiteral("value"), longText());
        return element;
    }
    QString name() const override { return QStringLiteral("Bulky"); }
    void slotApply() override {}
};

// Writer::write is a plain function pointer, so its lambdas cannot capture; the server is reached
// through this pointer, set in initTestCase.
LocalHttpServer *s_server = nullptr;
QStringList s_messages;
QtMessageHandler s_previousHandler = nullptr;

// Records each message, then passes it on to the handler that was installed before, so the output
// still appears.
void noteMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    s_messages << message;
    s_previousHandler(type, context, message);
}

// One writer of whole files, driven through its public face. write() returns true when the writer
// reported success in its own way: a true result, no warning, a drag or a preview that goes ahead.
struct Writer
{
    // The row name, also the key by which namingWriters finds an entry.
    const char *name;
    // The folder it writes in, given the row's own folder.
    QString (*folder)(const QString &rowFolder);
    // The file name it is given or always uses; null when it makes a new name at each write.
    const char *fileName;
    // Gets the full target path, or the folder itself when fileName is null.
    bool (*write)(const QString &path);
    // False where the writer shows nothing either way.
    bool tellsFailure;
};

// Writers that take any path write straight into the row's folder.
QString rowFolder(const QString &folder)
{
    return folder;
}

QString workFolder(const QString &)
{
    return QMWidgets::App::instance()->workDirectory(true);
}

QString desktopFolder(const QString &)
{
    // The folder is created so that both the cropper and the snapshot find it.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QDir().mkpath(desktop);
    return desktop;
}

// Where a document never saved keeps its protocols and its log.
QString protocolFolder(const QString &)
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/protocol");
    QDir().mkpath(folder);
    return folder;
}

// Capture-less lambdas convert to the function pointer in Writer; each returns what that writer
// itself reports.
const Writer writers[] = {
    {"CSV model", rowFolder, "target.csv",
     [](const QString &path) {
         MTools::CsvModel model;
         // source.csv sits in the temporary folder, one level above "row", and was written in
         // init, before any limit.
         return model.load(QFileInfo(path).absolutePath() + QStringLiteral("/../source.csv")) && model.save(path);
     },
     true},
    {"Xani animation", rowFolder, "target.xani",
     [](const QString &path) {
         MGraphX::Xani animation;
         MGraphX::XaniFrame frame;
         frame.setImage(noiseImage());
         animation.appendFrame(frame);
         return animation.save(path, -1);
     },
     true},
    {"vCard", rowFolder, "target.vcf",
     [](const QString &path) {
         vCard card;
         card.addProperty(vCardProperty(QStringLiteral("NOTE"), longText()));
         return card.saveToFile(path);
     },
     true},
    // The result says whether the tables are right; a failed dump shows in the debug output.
    {"Rijndael tables", rowFolder, "Tables.dat",
     [](const QString &path) {
         const QString previous = QDir::currentPath();
         // The current directory is switched to the row's folder so Tables.dat lands where the
         // test looks, and restored afterwards so later rows are unaffected.
         QDir::setCurrent(QFileInfo(path).absolutePath());
         s_messages.clear();
         s_previousHandler = qInstallMessageHandler(noteMessage);
         const bool correct = Rijndael::initTables(true, true);
         qInstallMessageHandler(s_previousHandler);
         QDir::setCurrent(previous);
         // Any captured message that names Tables.dat counts as a failed dump, even when the
         // tables are correct.
         return correct && s_messages.filter(QStringLiteral("Tables.dat")).isEmpty();
     },
     true},
    {"reduced image", rowFolder, "target.png",
     [](const QString &path) { return MGraphX::saveReducedImage(noiseImage(), path, 256); }, true},
    {"byte string", rowFolder, "target.bin",
     [](const QString &path) {
         const QByteArray bytes = pseudoRandomBytes(3000, 9);
         // MString::save reports failure by throwing a C string; any other exception type passes
         // through.
         try {
             MString(bytes.constData(), unsigned(bytes.size())).save(QFile::encodeName(path).constData());
         } catch (const char *) {
             return false;
         }
         return true;
     },
     true},
    {"downloader", rowFolder, "target.txt",
     [](const QString &path) {
         QMRequest::Downloader downloader;
         // The /bulk answer is 3000 bytes, set up in initTestCase, so the download cannot fit
         // under the limit.
         return downloader.downloadToFile(s_server->base() + QStringLiteral("/bulk"), path);
     },
     true},
    {"settings dialog", rowFolder, "target.qvsettings",
     [](const QString &path) {
         QMWidgets::SettingsDialog dialog;
         return withDialogs(path, [&] { dialog.slotSaveSettings(); }).isEmpty();
     },
     true},
    {"annotation editor", rowFolder, "target.png",
     [](const QString &path) {
         QMWidgets::ImageNoteWorkArea area;
         area.slotSetPixmap(QPixmap::fromImage(noiseImage()));
         // A save that failed must also leave the area marked as modified.
         return withDialogs(path, [&] { area.slotSave(); }).isEmpty() && !area.isModified();
     },
     true},
    {"style-sheet editor", rowFolder, "target.qss",
     [](const QString &path) {
         QMWidgets::CssEditor editor;
         editor.doc()->setPlainText(longText());
         return withDialogs(path, [&] { editor.doc()->slotSaveAs(); }).isEmpty();
     },
     true},
    {"script window", rowFolder, "target.js",
     [](const QString &path) {
         QMMistlark::DocWindow window;
         window.setPlainText(longText());
         bool saved = false;
         const QString boxes = withDialogs(path, [&] { saved = window.saveDocumentAs(); });
         return saved && boxes.isEmpty();
     },
     true},
    {"compressed-script dialog", rowFolder, "target.js",
     [](const QString &path) {
         DlgJSCompressed dialog;
         dialog.setCompressedText(longText());
         // Success is read only from a notice that says the file was saved; a warning or no box at
         // all counts as failure.
         return withDialogs(path, [&] { dialog.slotSave(); }).contains(QStringLiteral("successfully saved"));
     },
     true},
    {"batch list", rowFolder, "target.jslst",
     [](const QString &path) {
         // Each '+' of the Base64 text becomes ';', so the stored value holds several
         // ';'-separated pieces.
         QMWidgets::App::instance()->setValue(QStringLiteral("batchfiles"), longText().replace(QLatin1Char('+'), QLatin1Char(';')));
         QMMistlark::Editor editor;
         QMMistlark::BatchArea area(&editor);
         withDialogs(path, [&] { area.saveListAs(); });
         // Always true, since this writer shows nothing either way; only its effect on the folder
         // is checked.
         return true;
     },
     false},
    {"widget grab", rowFolder, "target.png",
     [](const QString &path) {
         QLabel label;
         label.setPixmap(QPixmap::fromImage(noiseImage()));
         label.resize(64, 64);
         QMMistlark::Support().grabAndSave(&label, path);
         return true;
     },
     false},
    {"drag-out preview", workFolder, "QuilletDrag.png",
     [](const QString &path) {
         QMWidgets::NoteEditDragPreview preview;
         preview.resize(40, 30);
         preview.slotSetPixmap(QPixmap::fromImage(noiseImage()));
         preview.startDrag();
         // Success is read as exactly one QDrag made directly by the preview, carrying just the
         // target file as its URL.
         const QList<QDrag *> drags = preview.findChildren<QDrag *>(QString(), Qt::FindDirectChildrenOnly);
         return drags.size() == 1 && drags.first()->mimeData()->urls() == QList<QUrl>{QUrl::fromLocalFile(path)};
     },
     true},
    {"image viewer preview", workFolder, "preview.png",
     [](const QString &) {
         QMWidgets::ImageViewer viewer;
         viewer.slotLoad(noiseImage());
         // The spy is made after loading, so it counts only the preview opened by the next call.
         QSignalSpy opened(&viewer, &QMWidgets::ImageViewer::systemPreviewOpened);
         viewer.slotSysPreview();
         return opened.count() == 1;
     },
     true},
    // Installs only where nothing is yet, so only the size limit applies.
    {"support file install", rowFolder, nullptr,
     [](const QString &folder) {
         // The source path is relative to the row folder, so "/.." reaches the CSV made in init.
         return QMWidgets::App::installFileIfMissing(folder + QStringLiteral("/../source.csv"), folder,
                                                     QStringLiteral("installed.csv"));
     },
     true},
    {"screen cropper", desktopFolder, nullptr,
     [](const QString &) {
         DesktopStandIn desktop;
         desktop.setPicture(noiseImage(QGuiApplication::primaryScreen()->geometry().size()));
         desktop.show();
         QMWidgets::ScreenCropper cropper;
         if (QTest::qWaitForWindowExposed(&desktop)) {
             cropper.grabScreen();
             // Corners 10 and 109 are both inside the selection: 109 − 10 + 1 = 100 pixels each
             // way, which the size check below expects.
             if (QTest::qWaitForWindowActive(&cropper))
                 dragSelection(&cropper, QPoint(10, 10), QPoint(109, 109));
         }
         // Without a piece there is nothing to write, and a failure would say nothing about the writing.
         if (cropper.pixmap().size() != QSize(100, 100)) {
             QTest::qFail("no piece was cut from the desktop", __FILE__, __LINE__);
             // qFail has already recorded the failure; returning true keeps the tellsFailure check
             // from adding a second, misleading one.
             return true;
         }
         QSignalSpy saved(&cropper, &QMWidgets::ScreenCropper::saved);
         // An empty path, since this writer makes its own name in the desktop folder.
         const QString boxes = withDialogs(QString(), [&] { cropper.slotSave(); });
         cropper.slotClose();
         return saved.count() == 1 && boxes.isEmpty();
     },
     true},
    {"output protocol", protocolFolder, nullptr,
     [](const QString &) {
         QMMistlark::Editor editor;
         // The printed text carries no quote, so it stays a single script string.
         runScript(editor, QStringLiteral("printout('%1');\nsaveOutputToProtocol();\n").arg(longText()));
         return true;
     },
     false},
};

// The saves that complete the name the user typed with their file type's suffix.
const char *const namingWriters[] = {"script window", "compressed-script dialog", "settings dialog",
                                     "annotation editor", "batch list"};

// NoFile: nothing exists; FileOfTheCompletedName: the name with its suffix exists;
// FileOfTheTypedNameOnly: only the suffix-less name exists.
enum Existing { NoFile, FileOfTheCompletedName, FileOfTheTypedNameOnly };

// With withGivenNameOnly, writers without a fixed file name are skipped, since the pipe and link
// tests must create the target in advance. Each row holds only the table index.
void addWriterRows(bool withGivenNameOnly)
{
    QTest::addColumn<int>("writer");
    for (int index = 0; index < int(std::size(writers)); ++index) {
        if (!withGivenNameOnly || writers[index].fileName)
            QTest::newRow(writers[index].name) << index;
    }
}

} // namespace

class tst_WholeFileWriters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failureUnderAFileSizeLimitKeepsTheOldFile_data();
    void failureUnderAFileSizeLimitKeepsTheOldFile();
    void namedPipeIsRefusedAndStaysAPipe_data();
    void namedPipeIsRefusedAndStaysAPipe();
    void symbolicLinkStaysAndItsFileIsWritten_data();
    void symbolicLinkStaysAndItsFileIsWritten();
    void replacingAsksAboutTheFileWritten_data();
    void replacingAsksAboutTheFileWritten();
    void failedAppendKeepsWhatTheLogHeld_data();
    void failedAppendKeepsWhatTheLogHeld();

private:
    QString targetOf(const Writer &writer) const;

    LocalHttpServer m_server;
    LinkCatcher m_links{{QStringLiteral("file")}};
    BulkyPage *m_page = nullptr;
    // A new directory is made for each row in init; replacing the pointer deletes the previous one
    // along with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_WholeFileWriters::initTestCase()
{
    QVERIFY(m_server.listen());
    m_server.answer(QStringLiteral("/bulk"), 200, pseudoRandomBytes(3000, 17));
    s_server = &m_server;
    m_page = new BulkyPage;
    // Registered once, so every SettingsDialog made by a row includes the bulky page.
    QMWidgets::SettingsDialog::registerSettingsWidget(m_page->name(), m_page);
}

void tst_WholeFileWriters::init()
{
    s_answers = SaveAnswers();
    // Rows never share files: each gets a fresh temporary directory.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Targets go into "row", while source.csv and the link's real file stay one level up, out of
    // the folder that is snapshotted.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("row")));
    // The sources of the writers that copy, made before any limit.
    QList<QStringList> lines;
    // 40 lines, each a 50-character slice of the same 4000-character text plus its row number: at
    // least 2000 characters, so a copy cannot fit under 1024 bytes.
    for (int row = 0; row < 40; ++row)
        lines << QStringList{longText().mid(row * 50, 50), QString::number(row)};
    QVERIFY(putFile(m_dir->filePath(QStringLiteral("source.csv")), MTools::CsvModel::format(lines).toUtf8()));
}

void tst_WholeFileWriters::cleanup()
{
    const QString work = QMWidgets::App::instance()->workDirectory(true);
    // These two writers write into the work directory, outside the temporary one, so their files
    // are removed here after each row.
    QFile::remove(work + QStringLiteral("QuilletDrag.png"));
    QFile::remove(work + QStringLiteral("preview.png"));
}

QString tst_WholeFileWriters::targetOf(const Writer &writer) const
{
    const QString folder = writer.folder(m_dir->filePath(QStringLiteral("row")));
    // With no fixed name the target is the folder itself, which the writer is then handed.
    return writer.fileName ? QDir(folder).filePath(QString::fromLatin1(writer.fileName)) : folder;
}

void tst_WholeFileWriters::failureUnderAFileSizeLimitKeepsTheOldFile_data()
{
    addWriterRows(false);
}

void tst_WholeFileWriters::failureUnderAFileSizeLimitKeepsTheOldFile()
{
    QFETCH(int, writer);
    const Writer &under = writers[writer];
    const QString target = targetOf(under);
    // The folder to snapshot: the target's parent, or the target when it is a folder.
    const QString folder = under.fileName ? QFileInfo(target).absolutePath() : target;
    // Only a named target gets old content to protect; for the others the folder itself must stay
    // unchanged.
    if (under.fileName)
        QVERIFY(putFile(target, "the old content\n"));
    const QStringList before = snapshot(folder);
    bool reportedSuccess = true;
    {
        // The limit ends with this block, so the snapshot below and the test's own reads run
        // without it.
        FileSizeLimit limit(sizeLimit);
        QVERIFY(limit.isActive());
        reportedSuccess = under.write(target);
    }
    if (under.tellsFailure)
        QVERIFY2(!reportedSuccess, "a write stopped half-way was reported as done");
    // An exact match: the old content intact, no partial file, and no temporary file left beside
    // it.
    QCOMPARE(snapshot(folder), before);
}

void tst_WholeFileWriters::namedPipeIsRefusedAndStaysAPipe_data()
{
    addWriterRows(true);
}

void tst_WholeFileWriters::namedPipeIsRefusedAndStaysAPipe()
{
    QFETCH(int, writer);
    const Writer &under = writers[writer];
    const QString target = targetOf(under);
    const QByteArray encoded = QFile::encodeName(target);
    // Mode 0600 leaves the pipe usable only by this process's user.
    QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
    // A reader that never reads, so that a writer opening the pipe is not held up waiting for one.
    const int reader = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    const bool reportedSuccess = under.write(target);
    ::close(reader);
    // A writer that replaced the path, for example by renaming a new file over it, would leave a
    // regular file here.
    QCOMPARE(typeOf(target), mode_t(S_IFIFO));
    if (under.tellsFailure)
        QVERIFY2(!reportedSuccess, "writing into a pipe was reported as a saved file");
}

void tst_WholeFileWriters::symbolicLinkStaysAndItsFileIsWritten_data()
{
    addWriterRows(true);
}

void tst_WholeFileWriters::symbolicLinkStaysAndItsFileIsWritten()
{
    QFETCH(int, writer);
    const Writer &under = writers[writer];
    const QString target = targetOf(under);
    // What the writer puts in a plain file is what the linked file must hold afterwards.
    QVERIFY(under.write(target));
    const QByteArray expected = contentOf(target);
    QVERIFY(QFile::remove(target));

    // The real file is outside the row folder, so only through the link can the writer reach it.
    const QString real = m_dir->filePath(QStringLiteral("real"));
    QVERIFY(putFile(real, "the old content\n"));
    QVERIFY(QFile::link(real, target));
    QVERIFY(under.write(target));
    // A symLinkTarget still equal to the real path shows the link was not replaced by a regular
    // file.
    QCOMPARE(QFileInfo(target).symLinkTarget(), real);
    QCOMPARE(contentOf(real), expected);
}

void tst_WholeFileWriters::replacingAsksAboutTheFileWritten_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<bool>("typedWithSuffix");
    QTest::addColumn<int>("existing");
    QTest::addColumn<bool>("answerYes");
    // Six rows for each of the five naming writers.
    for (const char *name : namingWriters) {
        const auto found = std::find_if(std::begin(writers), std::end(writers),
                                        [name](const Writer &writer) { return qstrcmp(writer.name, name) == 0; });
        const int writer = int(found - std::begin(writers));
        // The suffix was added after the dialog's question, which had asked about another name or none at all.
        QTest::addRow("%s: typed without suffix, file of the completed name, Yes replaces it", name)
            << writer << false << int(FileOfTheCompletedName) << true;
        QTest::addRow("%s: typed without suffix, file of the completed name, No keeps it", name)
            << writer << false << int(FileOfTheCompletedName) << false;
        QTest::addRow("%s: typed with suffix, the file exists, Yes replaces it", name)
            << writer << true << int(FileOfTheCompletedName) << true;
        QTest::addRow("%s: typed with suffix, the file exists, No keeps it", name)
            << writer << true << int(FileOfTheCompletedName) << false;
        QTest::addRow("%s: typed without suffix, only a file of the typed name, nothing asked", name)
            << writer << false << int(FileOfTheTypedNameOnly) << true;
        QTest::addRow("%s: typed without suffix, no file, nothing asked", name)
            << writer << false << int(NoFile) << true;
    }
}

// No file is replaced without a question about that very file, and No asks for another name.
void tst_WholeFileWriters::replacingAsksAboutTheFileWritten()
{
    QFETCH(int, writer);
    QFETCH(bool, typedWithSuffix);
    QFETCH(int, existing);
    QFETCH(bool, answerYes);
    const Writer &under = writers[writer];
    const QString written = targetOf(under);
    const QString folder = QFileInfo(written).absolutePath();
    // The typed name without the suffix: "row/target.js" gives "row/target".
    const QString bare = folder + QLatin1Char('/') + QFileInfo(written).completeBaseName();
    const QByteArray precious("PRECIOUS\n");
    QStringList expectedFiles{QFileInfo(written).fileName()};
    if (existing == FileOfTheCompletedName)
        QVERIFY(putFile(written, precious));
    if (existing == FileOfTheTypedNameOnly) {
        QVERIFY(putFile(bare, precious));
        expectedFiles.prepend(QFileInfo(bare).fileName());
    }
    s_answers.yes = answerYes;
    under.write(typedWithSuffix ? written : bare);

    // Only a file under the completed name may cause a question, whether or not the suffix was
    // typed.
    const bool asked = existing == FileOfTheCompletedName;
    QCOMPARE(s_answers.questions.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY2(s_answers.questions.first().contains(QFileInfo(written).fileName() + QLatin1Char(' ')),
                 qPrintable(s_answers.questions.first()));
    // After a No the writer must open a second file dialog, which withDialogs rejects; otherwise
    // only one opens.
    QCOMPARE(s_answers.fileDialogs, asked && !answerYes ? 2 : 1);
    if (asked && !answerYes) {
        QCOMPARE(contentOf(written), precious);
    } else {
        const QByteArray bytes = contentOf(written);
        // The written file must hold new, non-empty content, not the protected bytes.
        QVERIFY2(!bytes.isEmpty() && bytes != precious, bytes.left(40).constData());
    }
    // A file of the bare name is a different file and must stay untouched.
    if (existing == FileOfTheTypedNameOnly)
        QCOMPARE(contentOf(bare), precious);
    // Sorted by name, "target" precedes "target.js", which is why the bare name was prepended: no
    // other file may appear.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expectedFiles);
}

void tst_WholeFileWriters::failedAppendKeepsWhatTheLogHeld_data()
{
    QTest::addColumn<bool>("scriptLog");
    QTest::newRow("program log") << false;
    QTest::newRow("script log") << true;
}

void tst_WholeFileWriters::failedAppendKeepsWhatTheLogHeld()
{
    QFETCH(bool, scriptLog);
    const QString log = scriptLog ? protocolFolder(QString()) + QStringLiteral("/Untitled.log")
                                  : QDir(QMWidgets::App::instance()->supportDirectory(true))
                                        .filePath(QStringLiteral("protocol.log"));
    // 800 bytes fit under the limit, while appending the 4000-character text must exceed it.
    const QByteArray old = pseudoRandomBytes(800, 19);
    QVERIFY(putFile(log, old));
    const QString text = longText();
    QMMistlark::Editor editor;
    QString output;
    {
        FileSizeLimit limit(sizeLimit);
        QVERIFY(limit.isActive());
        if (scriptLog) {
            output = runScript(editor, QStringLiteral("printToScriptLog('%1');").arg(text));
        } else {
            // The log-file handler is on only for this one warning; the silent handler follows so
            // the test's own messages stay out of the log.
            QMWidgets::App::installLogFileMessageHandler();
            qWarning("%s", qPrintable(text));
            QMWidgets::App::installSilentMessageHandler();
        }
    }
    // The old bytes must still open the log, whatever part of the append got written.
    QVERIFY(contentOf(log).startsWith(old));
    // The pane shows a log line only when the log has it.
    QVERIFY2(!output.contains(text), qPrintable(output.left(200)));
}

TARSEL_APP_TEST_MAIN(tst_WholeFileWriters)
#include "tst_WholeFileWriters.moc"
