/*
 * Tests that the checks refuse rich texts, Markdown and style sheets that name named pipes, too
 * many files or pictures that would take too much to decode or lay out, that the loader always
 * hands back a value, and that a bounded label still draws what passes. Before each row, init
 * gives the test a fresh temporary folder, into which each row writes the files and pipes it
 * needs. Rows that could hang run in a child process with a time limit, so a blocked open fails
 * that row alone. Where a RouteCost is made before a call, its excess() must come back empty
 * afterwards.
 */
#include "MGraphX/OutsideResources.h"

#include "ChildRun.h"
#include "CompressedBomb.h"
#include "HostileResource.h"

#include <QBuffer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using MGraphX::boundLabelResources;
using MGraphX::loadTextResource;
using MGraphX::richTextRefusal;
using MGraphX::styleSheetRefusal;

namespace {

// Rows check that a refusal contains this text, so a refusal may carry more, such as the path of
// the pipe.
const QString PipeReason = QStringLiteral("It is a named pipe, not a regular file");

void makePipe(const QString &path)
{
    // Opening a FIFO for reading blocks until a writer opens it, so any check or loader that
    // opened one of these pipes would hang the row.
    QVERIFY2(mkfifo(QFile::encodeName(path).constData(), 0600) == 0, qPrintable(path));
}

// Encodes a filled picture as PNG bytes in memory, for files on disk and for data URLs alike.
QByteArray pngOf(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Fails the row with the file's error text when it cannot be opened or fewer bytes than given
    // were written.
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), qPrintable(file.errorString()));
}

// The folder of the forms: named pipes "pipe" and "cut.png", good pictures "good.png" (whose "@2x" file is a
// named pipe) and "other.png", and "sheet.css", which draws the pipe behind the body.
void makeFormsFolder(const QString &folder)
{
    makePipe(folder + "/pipe");
    // The row naming "%1/cut" expects a refusal because this pipe bears that name with a ".png"
    // suffix.
    makePipe(folder + "/cut.png");
    makePipe(folder + "/good@2x.png");
    writeFile(folder + "/good.png", pngOf(QSize(4, 4), Qt::red));
    writeFile(folder + "/other.png", pngOf(QSize(4, 4), Qt::red));
    // The sheet names the pipe by its full path, so a linked or imported sheet reaches the pipe
    // one step removed from the text.
    writeFile(folder + "/sheet.css", QString("body { background-image: url(%1/pipe) }").arg(folder).toUtf8());
}

// Draws the label as its screen shows it.
QImage rendered(QLabel &label)
{
    // Sizing the label to its hint and grabbing it makes it lay out and draw its text, which is
    // when resources are asked for.
    label.resize(label.sizeHint());
    return label.grab().toImage();
}

} // namespace

class tst_OutsideResources : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void hostileResourcesAreRefused_data();
    void hostileResourcesAreRefused();
    void richTextFormsQtReads_data();
    void richTextFormsQtReads();
    void styleSheetFormsQtReads_data();
    void styleSheetFormsQtReads();
    void manyNamesAreRefusedQuickly_data();
    void manyNamesAreRefusedQuickly();
    void loadTextResourceNeverGivesNull_data();
    void loadTextResourceNeverGivesNull();
    void labelShowsBoundedPictures();
    void labelOpensNoRatioFileThatAppearsLater();
    void markdownCheckOpensNothing();
    void whatATextKeepsIsBounded_data();
    void whatATextKeepsIsBounded();

private:
    // Held by pointer so init can put a new folder in place for every row; resetting it destroys
    // the old QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void tst_OutsideResources::init()
{
    // A fresh folder per row is needed because mkfifo fails on a path that already exists.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->path();
}

void tst_OutsideResources::hostileResourcesAreRefused_data()
{
    addHostileResourceRows();
}

// Each check refuses the resource, the loader gives a placeholder for it, and a label shows the text without
// it: at once, and without taking the memory the resource would.
void tst_OutsideResources::hostileResourcesAreRefused()
{
    // Run in a child with a time limit: should any route open the hostile file and block, only
    // this row fails.
    RUN_ROW_IN_CHILD(HostileRowTimeoutMs);
    const HostileResource hostile = makeHostileResource(m_folder);

    // Each route on its own: each reads an endless file up to the bound once.
    std::unique_ptr<RouteCost> cost(new RouteCost);
    const QString textRefusal = richTextRefusal(richTextShowing(hostile.path));
    QVERIFY2(cost->excess().isEmpty(), qPrintable(cost->excess()));
    // The refusal must name both why the resource is refused and which path it is.
    QVERIFY2(textRefusal.contains(hostile.reason) && textRefusal.contains(hostile.path), qPrintable(textRefusal));

    cost.reset(new RouteCost);
    const QString sheetRefusal = styleSheetRefusal(styleSheetDrawing(hostile.path));
    QVERIFY2(cost->excess().isEmpty(), qPrintable(cost->excess()));
    QVERIFY2(sheetRefusal.contains(hostile.reason) && sheetRefusal.contains(hostile.path), qPrintable(sheetRefusal));

    cost.reset(new RouteCost);
    // The loader is asked directly, as a document would ask for an image.
    const QVariant loaded = loadTextResource(QTextDocument::ImageResource, QUrl::fromLocalFile(hostile.path));
    QVERIFY2(cost->excess().isEmpty(), qPrintable(cost->excess()));
    QCOMPARE(loaded.userType(), int(QMetaType::QPixmap));
    // A refused picture comes back as a 16 x 16 pixmap rather than a null value.
    QCOMPARE(loaded.value<QPixmap>().size(), QSize(16, 16)); // Qt's own placeholder

    cost.reset(new RouteCost);
    QLabel label;
    label.setText(richTextShowing(hostile.path));
    // The bound goes on after the text is set and before drawing, since drawing is what asks for
    // the picture.
    boundLabelResources(&label);
    rendered(label);
    QVERIFY2(cost->excess().isEmpty(), qPrintable(cost->excess()));
}

void tst_OutsideResources::richTextFormsQtReads_data()
{
    // %1 is the folder of makeFormsFolder.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    // Text Qt would take as plain is not refused even though it holds a pipe's path.
    QTest::newRow("plain text passes at once") << "a <b is no tag: %1/pipe" << false;
    // Qt calls the text plain by its first line, yet html and insertHtml parse it whole.
    QTest::newRow("plain first line") << "x\n<img src=\"%1/pipe\">" << true;
    QTest::newRow("quoted picture") << "<p>x</p><img src=\"%1/pipe\">" << true;
    QTest::newRow("unquoted, upper case") << "<P>x</P><IMG SRC=%1/pipe>" << true;
    // Refused, so the path is caught after the character references are resolved.
    QTest::newRow("path in entities") << "<p>x</p><img src=\"%1&#47;pi&#x70;e\">" << true;
    QTest::newRow("file URL") << "<p>x</p><img src=\"file://%1/pipe\">" << true;
    QTest::newRow("width and height given") << "<p>x</p><img width=5 height=5 src=\"%1/pipe\">" << true;
    QTest::newRow("in a table cell") << "<table><tr><td><img src=\"%1/pipe\"></td></tr></table>" << true;
    QTest::newRow("table background") << "<table background=\"%1/pipe\"><tr><td>x</td></tr></table>" << true;
    QTest::newRow("body background") << "<body background=\"%1/pipe\">x</body>" << true;
    QTest::newRow("style attribute") << "<p style=\"background-image: url(%1/pipe)\">x</p>" << true;
    QTest::newRow("style element") << "<html><head><style>p { background-image: url('%1/pipe') }</style></head>"
                                      "<body><p>x</p></body></html>"
                                   << true;
    QTest::newRow("linked sheet") << "<html><head><link rel=stylesheet type=\"text/css\" href=\"%1/sheet.css\">"
                                     "</head><body><p>x</p></body></html>"
                                  << true;
    QTest::newRow("sheet that is a pipe") << "<html><head><link rel=stylesheet type=\"text/css\" href=\"%1/pipe\">"
                                             "</head><body><p>x</p></body></html>"
                                          << true;
    QTest::newRow("imported sheet") << "<html><head><style>@import url(%1/sheet.css);</style></head>"
                                       "<body><p>x</p></body></html>"
                                    << true;
    // good.png is a real picture, yet it is refused because its "@2x" file is a pipe.
    QTest::newRow("the @2x file is a pipe") << "<p>x</p><img src=\"%1/good.png\">" << true;
    QTest::newRow("the name with a suffix is a pipe") << "<p>x</p><img src=\"%1/cut\">" << true;
    QTest::newRow("good picture") << "<p>x</p><img src=\"%1/other.png\">" << false;
    // A missing file is no reason to refuse; it simply is not shown.
    QTest::newRow("missing picture") << "<p>x</p><img src=\"%1/missing.png\">" << false;
    QTest::newRow("program resource") << "<p>x</p><img src=\":/qt-project.org/styles/commonstyle/images/file-16.png\">"
                                      << false;
    // A URL of another scheme is not refused.
    QTest::newRow("other scheme") << "<p>x</p><img src=\"http://127.0.0.1/pipe\">" << false;
}

void tst_OutsideResources::richTextFormsQtReads()
{
    RUN_ROW_IN_CHILD(HostileRowTimeoutMs);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    makeFormsFolder(m_folder);

    // Fills %1 with this row's folder, where makeFormsFolder has just made the pipes and pictures.
    const QString refusal = richTextRefusal(text.arg(m_folder));
    if (!refused) {
        QCOMPARE(refusal, QString());
        return;
    }
    QVERIFY2(refusal.contains(PipeReason), qPrintable(refusal));
    // Shown all the same, without the refused picture and without opening anything.
    QLabel label;
    label.setText(text.arg(m_folder));
    boundLabelResources(&label);
    rendered(label);
}

void tst_OutsideResources::styleSheetFormsQtReads_data()
{
    // %1 is the folder of makeFormsFolder.
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("quoted") << "QWidget { background-image: url(\"%1/pipe\"); }" << PipeReason;
    QTest::newRow("unquoted") << "QWidget { background-image: url(%1/pipe) }" << PipeReason;
    // The escaped form of the function name is caught as the plain one is.
    QTest::newRow("escaped function name") << "QWidget { background-image: u\\72l(%1/pipe) }" << PipeReason;
    QTest::newRow("declarations alone") << "background-image: url(%1/pipe);" << PipeReason;
    QTest::newRow("image property") << "QPushButton { image: url(%1/pipe) }" << PipeReason;
    QTest::newRow("border image") << "QFrame { border-image: url(%1/pipe) 1 1 1 1 }" << PipeReason;
    QTest::newRow("icon property") << "QPushButton { qproperty-icon: url(%1/pipe) }" << PipeReason;
    QTest::newRow("by id") << "#name { background: url(%1/pipe) }" << PipeReason;
    QTest::newRow("in a media rule") << "@media screen { QLabel { background-image: url(%1/pipe) } }"
                                     << PipeReason;
    QTest::newRow("the @2x file is a pipe") << "QLabel { image: url(%1/good.png) }" << PipeReason;
    QTest::newRow("the name with a suffix is a pipe") << "QLabel { image: url(%1/cut) }" << PipeReason;
    // Of two URLs, the refusal names the pipe, the one that fails, not the good picture before it.
    QTest::newRow("first failing url named") << "QLabel { image: url(%1/other.png) } QFrame { image: url(%1/pipe) }"
                                             << "url(%1/pipe)";
    // A sheet given as a file URL is refused with a reason that names the prefix.
    QTest::newRow("file URL of the whole sheet") << "file:///%1/sheet.qss" << "file:///";
    QTest::newRow("in a comment") << "/* url(%1/pipe) */ QLabel { color: red }" << QString();
    // Qt ignores the function in upper case, so nothing is read and nothing is refused.
    QTest::newRow("upper case, which Qt ignores") << "QLabel { image: URL(%1/pipe) }" << QString();
    QTest::newRow("good picture") << "QLabel { image: url(%1/other.png) }" << QString();
    QTest::newRow("missing picture") << "QLabel { image: url(%1/missing.png) }" << QString();
    QTest::newRow("program resource") << "QLabel { image: url(:/qt-project.org/styles/commonstyle/images/file-16.png) }"
                                      << QString();
    QTest::newRow("no url") << "QLabel { color: red }" << QString();
}

void tst_OutsideResources::styleSheetFormsQtReads()
{
    QFETCH(QString, sheet);
    QFETCH(QString, refusal);
    makeFormsFolder(m_folder);
    // Every %1 is replaced, both in the sheet and in the expected refusal, so rows that name the
    // folder twice get it in each place.
    const QString found = styleSheetRefusal(QString(sheet).replace("%1", m_folder));
    if (refusal.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.contains(QString(refusal).replace("%1", m_folder)), qPrintable(found));
}

void tst_OutsideResources::manyNamesAreRefusedQuickly_data()
{
    // %1 is the number of the name, %2 the file.
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("styleSheet");
    QTest::addColumn<QString>("refusal");
    // %1 goes into the alt text or span and %2 is the file, so every item names a different file.
    QTest::newRow("pictures") << "<img alt=\"%1\" src=\"%2\">" << false << "shows more than 1000 pictures";
    QTest::newRow("backgrounds") << "<span style=\"background-image: url(%2)\">%1</span>" << false
                                 << "names more than 100 files";
    QTest::newRow("style sheet") << "#n%1 { image: url(%2) }\n" << true << "names more than 100 files";
}

// Ten thousand files, each of them a picture to read: the check stops at its count.
void tst_OutsideResources::manyNamesAreRefusedQuickly()
{
    QFETCH(QString, item);
    QFETCH(bool, styleSheet);
    QFETCH(QString, refusal);
    const QByteArray picture = pngOf(QSize(64, 64), Qt::blue);
    QString text = styleSheet ? QString() : QStringLiteral("<p>many</p>");
    for (int i = 0; i < 10000; ++i) {
        const QString path = QStringLiteral("%1/%2.png").arg(m_folder).arg(i);
        // Files exist for the first MaximumNamedFiles + 1 names only, one more than the bound; the
        // other names point at no file.
        if (i <= MGraphX::MaximumNamedFiles)
            writeFile(path, picture);
        // The number fills %1 and the path %2, matching the row templates.
        text += item.arg(i).arg(path);
    }
    // Made after all the files are written, so the writing is not set against the check that
    // follows.
    const RouteCost cost;
    const QString found = styleSheet ? styleSheetRefusal(text) : richTextRefusal(text);
    QVERIFY2(found.contains(refusal), qPrintable(found));
    QVERIFY2(cost.excess().isEmpty(), qPrintable(cost.excess()));
}

void tst_OutsideResources::loadTextResourceNeverGivesNull_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("pictureSize"); // invalid for a resource that is no picture
    QTest::addColumn<QByteArray>("content");
    const int image = QTextDocument::ImageResource;
    const int sheet = QTextDocument::StyleSheetResource;
    // A picture of 15000 x 15000 pixels in a data URL: the row expects the 16 x 16 placeholder,
    // not a decode of it.
    const QString hugeDataUrl = "data:image/png;base64," + QString::fromLatin1(hugePng(QSize(15000, 15000)).toBase64());
    QTest::newRow("picture file") << image << "%1/good.png" << QSize(3, 2) << QByteArray();
    QTest::newRow("picture of the program") << image << "qrc:/qt-project.org/styles/commonstyle/images/file-16.png"
                                            << QSize(16, 16) << QByteArray();
    QTest::newRow("picture in a data URL") << image << "data:image/png;base64," + QString::fromLatin1(pngOf(QSize(5, 7), Qt::red).toBase64())
                                           << QSize(5, 7) << QByteArray();
    QTest::newRow("huge picture in a data URL") << image << hugeDataUrl << QSize(16, 16) << QByteArray();
    QTest::newRow("missing picture") << image << "%1/missing.png" << QSize(16, 16) << QByteArray();
    QTest::newRow("pipe as a picture") << image << "%1/pipe" << QSize(16, 16) << QByteArray();
    QTest::newRow("other scheme") << image << "http://127.0.0.1/good.png" << QSize(16, 16) << QByteArray();
    // A readable sheet comes back as its text, compared byte for byte below.
    QTest::newRow("style sheet") << sheet << "%1/sheet.css" << QSize() << QByteArray("p { color: red }");
    QTest::newRow("pipe as a style sheet") << sheet << "%1/pipe" << QSize() << QByteArray();
    // A missing HTML page still gives a value that is not null, holding an empty string.
    QTest::newRow("missing page") << int(QTextDocument::HtmlResource) << "%1/missing.html" << QSize() << QByteArray();
}

void tst_OutsideResources::loadTextResourceNeverGivesNull()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QSize, pictureSize);
    QFETCH(QByteArray, content);
    makePipe(m_folder + "/pipe");
    // 3 x 2 pixels, the size the "picture file" row expects.
    writeFile(m_folder + "/good.png", pngOf(QSize(3, 2), Qt::red));
    writeFile(m_folder + "/sheet.css", "p { color: red }");
    const QVariant value = loadTextResource(type, QUrl(QString(name).replace("%1", m_folder)));
    // Holds for every row, refused, missing and foreign-scheme resources included.
    QVERIFY(!value.isNull());
    if (pictureSize.isValid())
        QCOMPARE(value.value<QPixmap>().size(), pictureSize);
    else
        QCOMPARE(value.toString().toUtf8(), content);
}

// The label shows the picture that was read within the bounds.
void tst_OutsideResources::labelShowsBoundedPictures()
{
    writeFile(m_folder + "/green.png", pngOf(QSize(20, 20), Qt::green));
    QLabel label;
    label.setText(QString("<p>x</p><img src=\"%1/green.png\">").arg(m_folder));
    boundLabelResources(&label);
    const QImage image = rendered(label);
    int green = 0;
    // Counts pure green pixels in the grab: all 400 of the 20 x 20 picture must be there, so the
    // picture was read and drawn, not replaced by the placeholder.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            green += image.pixel(x, y) == qRgb(0, 255, 0);
    QVERIFY2(green >= 20 * 20, qPrintable(QString::number(green)));
}

// On a screen of ratio 2, the "@2x" file that appears between the label's text and its drawing goes through
// the label's loader like any other.
void tst_OutsideResources::labelOpensNoRatioFileThatAppearsLater()
{
    QProcessEnvironment scaled;
    // The child is started with a scale factor of 2, and the next step checks that the ratio took
    // hold.
    scaled.insert("QT_SCALE_FACTOR", "2");
    RUN_ROW_IN_CHILD(HostileRowTimeoutMs, scaled);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    writeFile(m_folder + "/green.png", pngOf(QSize(20, 20), Qt::green));
    QLabel label;
    label.setText(QString("<p>x</p><img src=\"%1/green.png\">").arg(m_folder));
    boundLabelResources(&label);
    // The pipe appears only after the text is set and bound, so it is the drawing that would try
    // it, and it must go through the bounded loader.
    makePipe(m_folder + "/green@2x.png");
    const RouteCost cost;
    rendered(label);
    QVERIFY2(cost.excess().isEmpty(), qPrintable(cost.excess()));
}

// Markdown holds HTML, whose background Qt's document loads as it parses: the check parses into a document
// that loads nothing, so the pipe it names holds nothing up, and is refused.
void tst_OutsideResources::markdownCheckOpensNothing()
{
    RUN_ROW_IN_CHILD(HostileRowTimeoutMs);
    makePipe(m_folder + "/pipe");
    const QString refusal = MGraphX::markdownRefusal(
        QStringLiteral("x\n\n<p style=\"background-image:url(%1/pipe)\">y</p>\n").arg(m_folder));
    // The pipe named in the HTML inside the Markdown is found and refused.
    QVERIFY2(refusal.contains(PipeReason), qPrintable(refusal));
    // A missing picture in Markdown's own image form passes.
    QCOMPARE(MGraphX::markdownRefusal(QStringLiteral("# Title\n\n![x](%1/missing.png)\n").arg(m_folder)),
             QString());
}

void tst_OutsideResources::whatATextKeepsIsBounded_data()
{
    // %1 is a folder with "big.png", 10000 x 10000 pixels in a file of some 400 KB, and "small.png".
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // empty: the text passes
    QTest::newRow("margin of 5,000,000 px") << "<p style=\"margin-top:5000000px\">a</p>"
                                            << "a length of 5000000 pixels";
    QTest::newRow("margin after a plain first line") << "x\n<p style=\"margin-top:5000000px\">a</p>"
                                                     << "a length of 5000000 pixels";
    // Width and height at the largest 32-bit int: refused by the length it would be drawn at,
    // though the file is 4 x 4.
    QTest::newRow("picture drawn 2147483647 px wide")
        << "<img width=2147483647 height=2147483647 src=\"%1/small.png\">"
        << "a length of 2147483647 pixels";
    QTest::newRow("cell padding") << "<table cellpadding=9000000><tr><td>a</td></tr></table>"
                                  << "a length of 9000000 pixels";
    QTest::newRow("font of 100000 px") << "<span style=\"font-size:100000px\">a</span>" << "a font of 100000";
    // Margins of the size of a page stay within bounds and pass.
    QTest::newRow("margins of a page pass") << "<p style=\"margin-top:2000px; margin-left:40px\">a</p>" << "";
    // A GIF of 35 bytes whose first frame is 1 x 1 on a logical screen of 16000 x 16000, which Qt's decoder
    // allocates whole.
    QTest::newRow("GIF screen of 16000 x 16000")
        << "<img src=\"data:image/gif;base64,R0lGODlhgD6APoAAAAAAAP///ywAAAAAAQABAAACAkQBADs=\">"
        << "16000 x 16000";
    // The loaders decode it once, whatever the names.
    QTest::newRow("one picture under four names counts once")
        << "<img src=\"%1/big.png\"><img src=\"%1/./big.png\"><img src=\"%1//big.png\">"
           "<img src=\"file://%1/big.png\">"
        << "";
    // The same name twice passes, as one decode serves both.
    QTest::newRow("one picture under one name") << "<img src=\"%1/big.png\"><img src=\"%1/big.png\">" << "";
    QTest::newRow("small pictures under many names")
        << "<img src=\"%1/small.png\"><img src=\"%1/./small.png\"><img src=\"file://%1/small.png\">" << "";
}

// Refused with the reason by what decoding and layout would take, not by the size of a file.
void tst_OutsideResources::whatATextKeepsIsBounded()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    // Written for every row, since rows name big.png and small.png by folder.
    writeFile(m_folder + "/big.png", hugePng(QSize(10000, 10000)));
    writeFile(m_folder + "/small.png", pngOf(QSize(4, 4), Qt::red));
    // Only the check runs here; nothing is shown, so a refusal comes from what the text asks of
    // decoding and layout.
    const QString refusal = richTextRefusal(text.arg(m_folder));
    if (reason.isEmpty())
        QCOMPARE(refusal, QString());
    else
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
}

// Widgets are used, so the test runs under a QApplication rather than a GUI-less core application.
QTEST_MAIN(tst_OutsideResources)
#include "tst_OutsideResources.moc"
