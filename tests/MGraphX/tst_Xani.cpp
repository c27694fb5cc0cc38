/*
 * Tests the Xani animation and its XaniFrame records: frame defaults, indexing of the frame list,
 * ticks through nextFrame and the timer, copying, and the file that save writes and
 * readDescription reads back. Saving tests build frames from solid colours, save them into one
 * temporary folder shared by every test, and compare the bytes with a layout rebuilt by hand from
 * field() and encoded(). Reading tests write files directly, including malformed and hostile ones,
 * and expect an empty description from each. The debug lines that readDescription logs are
 * declared with ignoreMessage, and rows that could hang, crash or take much memory run in a child
 * process through RUN_ROW_IN_CHILD.
 */
#include "HangBound.h"
#include "ChildRun.h"
#include "HangBound.h"
#include "HostileFile.h"

#include "MGraphX/Xani.h"
#include "MTools/FileReading.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using MGraphX::Xani;
using MGraphX::XaniFrame;

namespace {

// A w x h picture of one colour, 4 x 3 unless given; tests tell frames apart by comparing pixel(0,
// 0) of the shown frame with the colour it was filled with.
QImage solid(QRgb colour, int w = 4, int h = 3)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The default duration of 40 is the duration="40" that the expected descriptions below contain.
XaniFrame frameOf(const QImage &image, const QString &name, int duration = 40, bool background = false)
{
    XaniFrame frame;
    frame.setImage(image);
    frame.setName(name);
    frame.setDuration(duration);
    frame.setBackground(background);
    return frame;
}

// The bytes the test expects in the data block for one image, encoded by Qt in the given format
// with its default quality; fileLayout only holds if save produces the same bytes for the same
// image.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, -1);
    return bytes;
}

// A size field of the file: the value in lowercase hexadecimal, padded with blanks on the right to
// 16 bytes, so 300 becomes "12c" and 13 blanks. A longer text is not cut, and a negative value
// keeps its minus sign, as in field(-20), which is "-14" and 13 blanks.
QByteArray field(qint64 value)
{
    return QByteArray::number(value, 16).leftJustified(16, ' ');
}

// An unreadable file gives an empty array, so a comparison fails instead of the test stopping.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// True only when the file opened and every byte was written.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_Xani : public QObject
{
    Q_OBJECT

private slots:
    void frameRecord();
    void baseName_data();
    void baseName();
    void frameList();
    void nextFrameWrapsAround();
    void nextFrameWithoutFramesStops();
    void receiverMayDeleteTheAnimationOnATick();
    void setCurrentIndexOutOfRange_data();
    void setCurrentIndexOutOfRange();
    void startTicksEverySecond();
    void copyAndAssignment();
    void fileLayout();
    void emptyAnimationFile();
    void namesAndFormatsAreEscapedAndNotExpanded();
    void namesOutsideLatin1ReadBack_data();
    void namesOutsideLatin1ReadBack();
    void unencodableFrameAddsNoBytes();
    void failedSaveKeepsTheOldFile();
    void saveToAFolderFails();
    void saveLargerThanTheReaderTakesIsRefused();
    void readDescription();
    void longDescriptionIsLoggedInPart();
    void readDescriptionOfBadFiles_data();
    void readDescriptionOfBadFiles();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();

private:
    // Made once for the whole test object, so files of the same name, such as names.xani, are
    // overwritten by later tests.
    QTemporaryDir m_dir;
};

// A new frame has no image, format PNG, and -1 for duration, start and size; the size holds a
// value past 32 bits.
void tst_Xani::frameRecord()
{
    XaniFrame frame;
    QVERIFY(frame.image().isNull());
    QCOMPARE(frame.name(), QString());
    QCOMPARE(frame.format(), QString("PNG"));
    QCOMPARE(frame.duration(), -1);
    QCOMPARE(frame.background(), false);
    QCOMPARE(frame.start(), qint64(-1));
    QCOMPARE(frame.size(), qint64(-1));
    frame.setFormat("BMP");
    frame.setStart(40);
    frame.setSize(Q_INT64_C(5000000000));
    QCOMPARE(frame.format(), QString("BMP"));
    QCOMPARE(frame.start(), qint64(40));
    QCOMPARE(frame.size(), Q_INT64_C(5000000000));
}

// The base name is the text before the first dot, so a name that starts with a dot has an empty
// base.
void tst_Xani::baseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    QTest::newRow("up to the first dot") << "walk.cycle.png" << "walk";
    QTest::newRow("no dot") << "walk" << "walk";
    QTest::newRow("leading dot") << ".hidden" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_Xani::baseName()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    XaniFrame frame;
    frame.setName(name);
    QCOMPARE(frame.baseName(), base);
}

// appendFrame returns the new count; frame() outside the list returns a default frame, and
// replaceFrame outside it changes nothing, neither at -1 nor at the count.
void tst_Xani::frameList()
{
    Xani animation;
    QCOMPARE(animation.loop(), 1);
    QCOMPARE(animation.frameDuration(), 1000);
    QCOMPARE(animation.appendFrame(frameOf(solid(qRgb(1, 0, 0)), "a")), 1);
    QCOMPARE(animation.appendFrame(frameOf(solid(qRgb(2, 0, 0)), "b")), 2);
    QCOMPARE(animation.frameCount(), 2);
    QCOMPARE(animation.frame(1).name(), QString("b"));
    QCOMPARE(animation.frame(2).name(), QString());
    QCOMPARE(animation.frame(-1).format(), QString("PNG"));
    QVERIFY(animation.frame(-1).image().isNull());
    animation.replaceFrame(0, frameOf(solid(qRgb(3, 0, 0)), "c"));
    animation.replaceFrame(-1, frameOf(solid(qRgb(4, 0, 0)), "d"));
    animation.replaceFrame(2, frameOf(solid(qRgb(5, 0, 0)), "e"));
    QCOMPARE(animation.frame(0).name(), QString("c"));
    QCOMPARE(animation.frame(1).name(), QString("b"));
    QCOMPARE(animation.frameCount(), 2);
    animation.clearFrames();
    QCOMPARE(animation.frameCount(), 0);
}

// With three frames, five calls of nextFrame show frames 0, 1, 2, 0, 1, each emitting frameChanged
// once; the first call shows frame 0, not frame 1.
void tst_Xani::nextFrameWrapsAround()
{
    Xani animation;
    animation.setLoop(0);
    const QRgb colours[3] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (QRgb colour : colours)
        animation.appendFrame(frameOf(solid(colour), "f"));
    QSignalSpy spy(&animation, &Xani::frameChanged);
    const int expected[5] = {0, 1, 2, 0, 1};
    for (int step = 0; step < 5; ++step) {
        animation.nextFrame();
        QCOMPARE(spy.count(), step + 1);
        QCOMPARE(animation.pixel(0, 0), colours[expected[step]]);
    }
}

// A running animation with no frames stops on its next tick and emits nothing.
void tst_Xani::nextFrameWithoutFramesStops()
{
    Xani animation;
    QSignalSpy spy(&animation, &Xani::frameChanged);
    animation.start();
    QVERIFY(animation.isRunning());
    animation.nextFrame();
    QVERIFY(!animation.isRunning());
    QCOMPARE(spy.count(), 0);
}

// The owner of an animation may delete it when a frame changes: the tick that said so reads nothing of it after.
void tst_Xani::receiverMayDeleteTheAnimationOnATick()
{
    // Run in a child so that a read of the deleted animation crashes that child rather than the
    // whole run; the QPointer turns null on deletion, and QTRY keeps the event loop turning so the
    // timer can tick.
    RUN_ROW_IN_CHILD();
    QPointer<Xani> animation = new Xani;
    animation->appendFrame(frameOf(solid(qRgb(255, 0, 0)), "a"));
    animation->appendFrame(frameOf(solid(qRgb(0, 255, 0)), "b"));
    connect(animation.data(), &Xani::frameChanged, this, [animation] { delete animation.data(); });
    animation->start();
    QTRY_VERIFY_WITH_TIMEOUT(animation.isNull(), HangBoundMs);
}

void tst_Xani::setCurrentIndexOutOfRange_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("past the end") << 5;
    QTest::newRow("negative") << -1;
}

// An index outside the list emits frameChanged once and leaves no image shown, and the tick that
// follows still shows frame 0.
void tst_Xani::setCurrentIndexOutOfRange()
{
    QFETCH(int, index);
    Xani animation;
    animation.appendFrame(frameOf(solid(qRgb(255, 0, 0)), "a"));
    animation.appendFrame(frameOf(solid(qRgb(0, 255, 0)), "b"));
    animation.setCurrentIndex(1);
    QVERIFY(!animation.isNull());
    QSignalSpy spy(&animation, &Xani::frameChanged);
    animation.setCurrentIndex(index);
    QCOMPARE(spy.count(), 1);
    QVERIFY(animation.isNull());
    // The index of the next tick is not moved.
    animation.nextFrame();
    QCOMPARE(animation.pixel(0, 0), qRgb(255, 0, 0));
}

// start ticks every 1000 ms whatever frameDuration says; with one frame the tick shows it, and
// stop keeps that frame shown.
void tst_Xani::startTicksEverySecond()
{
    Xani animation;
    animation.setFrameDuration(40);
    animation.appendFrame(frameOf(solid(qRgb(255, 0, 0)), "a"));
    QSignalSpy spy(&animation, &Xani::frameChanged);
    animation.start();
    QCOMPARE(animation.interval(), 1000);
    QVERIFY(spy.wait(HangBoundMs));
    QCOMPARE(animation.pixel(0, 0), qRgb(255, 0, 0));
    animation.stop();
    QVERIFY(!animation.isRunning());
    QVERIFY(!animation.isNull());
}

// A copy takes loop, frame duration and frames, but not the path that readDescription set, the
// shown image or the parent.
void tst_Xani::copyAndAssignment()
{
    Xani original;
    original.setLoop(3);
    original.setFrameDuration(25);
    original.appendFrame(frameOf(solid(qRgb(255, 0, 0)), "a"));
    original.setCurrentIndex(0);
    original.readDescription(m_dir.filePath("none.xani"));
    const Xani copy(original);
    QCOMPARE(copy.loop(), 3);
    QCOMPARE(copy.frameDuration(), 25);
    QCOMPARE(copy.frameCount(), 1);
    QCOMPARE(copy.path(), QString());
    QVERIFY(copy.isNull());
    QCOMPARE(copy.parent(), nullptr);

    Xani assigned;
    assigned.appendFrame(frameOf(solid(qRgb(0, 0, 255)), "x"));
    assigned.appendFrame(frameOf(solid(qRgb(0, 0, 255)), "y"));
    assigned = original;
    QCOMPARE(assigned.loop(), 3);
    QCOMPARE(assigned.frameCount(), 1);
    QCOMPARE(assigned.frame(0).name(), QString("a"));
    // The assigned animation keeps its own timer connection.
    QSignalSpy spy(&assigned, &Xani::frameChanged);
    assigned.nextFrame();
    QCOMPARE(spy.count(), 1);
}

// The file holds "XANI" and the total size, "BIND" and the size of the image bytes, the images one
// after another, then "XMLD", the size of the description, and the description. The four tags and
// three fields take 60 bytes, so the first image starts at 40, after XANI and BIND and their
// fields, and the second at 40 plus the first's size.
void tst_Xani::fileLayout()
{
    Xani animation;
    animation.setLoop(2);
    animation.setFrameDuration(80);
    const QImage first = solid(qRgb(255, 0, 0), 5, 5);
    const QImage second = solid(qRgb(0, 0, 255), 30, 20);
    animation.appendFrame(frameOf(first, "first.png", 40));
    XaniFrame bmp = frameOf(second, "second", 120, true);
    bmp.setFormat("BMP");
    animation.appendFrame(bmp);
    const QString path = m_dir.filePath("layout.xani");
    QVERIFY(animation.save(path, -1));

    const QByteArray a = encoded(first, "PNG");
    const QByteArray b = encoded(second, "BMP");
    const qint64 images = a.size() + b.size();
    const QByteArray description = "<Xani loop = \"2\" frameduration=\"80\" framecount=\"2\">\n"
                                   "<Image index=\"0\" name=\"first.png\" format=\"PNG\" duration=\"40\" background=\"false\">\n"
                                   "  <data start=\"40\" size=\"" + QByteArray::number(a.size()) + "\">\n"
                                   "</Image>\n"
                                   "<Image index=\"1\" name=\"second\" format=\"BMP\" duration=\"120\" background=\"true\">\n"
                                   "  <data start=\"" + QByteArray::number(40 + a.size()) + "\" size=\"" + QByteArray::number(b.size()) + "\">\n"
                                   "</Image>\n"
                                   "</Xani>";
    // With no images the total is 60 plus the description; each image adds its encoded size to
    // both the total and the BIND field.
    const QByteArray expected = "XANI" + field(60 + images + description.size()) + "BIND" + field(images) + a + b + "XMLD"
        + field(description.size()) + description;
    const QByteArray actual = readAll(path);
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(actual, expected);
    // The total size field equals the length of the file as written.
    QCOMPARE(actual.mid(4, 16), field(actual.size()));
}

// Without frames the BIND field is "0" and blanks, so XMLD follows at byte 40 and the description
// starts at 60.
void tst_Xani::emptyAnimationFile()
{
    Xani animation;
    const QString path = m_dir.filePath("empty.xani");
    QVERIFY(animation.save(path, -1));
    const QByteArray description = "<Xani loop = \"1\" frameduration=\"1000\" framecount=\"0\">\n</Xani>";
    const QByteArray actual = readAll(path);
    QCOMPARE(actual.size(), 60 + description.size());
    QCOMPARE(actual.mid(24, 16), QByteArray("0               "));
    QCOMPARE(actual.mid(4, 16), field(60 + description.size()));
    QCOMPARE(actual.mid(40, 4), QByteArray("XMLD"));
    QCOMPARE(actual.mid(60), description);
}

// The characters & < > " of names and formats are written as entities, and text that looks like
// <!SIZE!> or <!START!> stays as it is rather than being replaced by a number.
void tst_Xani::namesAndFormatsAreEscapedAndNotExpanded()
{
    Xani animation;
    animation.appendFrame(frameOf(solid(qRgb(1, 2, 3)), "a&b <\"c\">"));
    animation.appendFrame(frameOf(solid(qRgb(1, 2, 3)), "<!SIZE!> and <!START!>"));
    XaniFrame odd = frameOf(solid(qRgb(1, 2, 3)), "odd");
    odd.setFormat("PNG\" evil=\"1");
    animation.appendFrame(odd);
    const QString path = m_dir.filePath("names.xani");
    QVERIFY(animation.save(path, -1));
    const QByteArray file = readAll(path);
    QVERIFY(file.contains("name=\"a&amp;b &lt;&quot;c&quot;&gt;\" format=\"PNG\""));
    QVERIFY(file.contains("name=\"&lt;!SIZE!&gt; and &lt;!START!&gt;\" format=\"PNG\""));
    // A quote in the format must not end the attribute and start one of its own.
    QVERIFY(file.contains("name=\"odd\" format=\"PNG&quot; evil=&quot;1\" duration=\"40\""));
    QVERIFY(!file.contains("evil=\"1\""));
}

void tst_Xani::namesOutsideLatin1ReadBack_data()
{
    QTest::addColumn<QString>("name");       // none: the file was written by another program
    QTest::addColumn<QByteArray>("written"); // the attribute's value in the file
    QTest::addColumn<QString>("read");       // and in the description readDescription returns
    QTest::newRow("Latin-1 stays itself") << QString::fromUtf8("Grüße") << QByteArray("Gr\xfc\xdf" "e")
                                          << QString::fromUtf8("Grüße");
    // Each was written as "?" and the save reported success.
    QTest::newRow("euro sign") << QString::fromUtf8("5 €.png") << QByteArray("5 &#x20ac;.png")
                               << QString::fromUtf8("5 €.png");
    QTest::newRow("Japanese") << QString::fromUtf8("歩く") << QByteArray("&#x6b69;&#x304f;")
                              << QString::fromUtf8("歩く");
    QTest::newRow("outside the basic plane") << QString::fromUtf8("a😀b") << QByteArray("a&#x1f600;b")
                                             << QString::fromUtf8("a😀b");
    // A zero byte ended the description for its reader.
    QTest::newRow("zero character") << QString::fromLatin1("a\0b", 3) << QByteArray("a&#x0;b")
                                    << QString::fromLatin1("a\0b", 3);
    // The text of a reference in a name is not taken for one: its "&" is escaped.
    QTest::newRow("reference text in a name") << QString("&#x41;") << QByteArray("&amp;#x41;") << QString("&amp;#x41;");
    // Only the form save writes is turned back. Turned into their characters, these ended the attribute early, opened
    // an element or put a zero into the text.
    QTest::newRow("quote, brackets and zero of another program")
        << QString() << QByteArray("&#34;&#x22;&#x3c;&#62;&#0;&#x00;") << QString("&#34;&#x22;&#x3c;&#62;&#0;&#x00;");
    QTest::newRow("euro sign in forms save does not write")
        << QString() << QByteArray("&#8364;&#x20AC;&#X20ac;&#x020ac;") << QString("&#8364;&#x20AC;&#X20ac;&#x020ac;");
}

// The description is Latin-1: other characters of a name are written as references and turned back on reading, and
// references in any other form stay as they are.
void tst_Xani::namesOutsideLatin1ReadBack()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, written);
    QFETCH(QString, read);
    const QString path = m_dir.filePath("names.xani");
    // A null name stands for a file written by another program: it is built here with no image
    // bytes and no data elements, and its second frame "after" shows that the reader goes on past
    // the first name.
    if (name.isNull()) {
        const QByteArray description = "<Xani loop = \"1\" frameduration=\"1000\" framecount=\"2\">\n"
                                       "<Image index=\"0\" name=\"" + written + "\" format=\"PNG\" duration=\"40\">\n"
                                       "</Image>\n<Image index=\"1\" name=\"after\" format=\"PNG\" duration=\"40\">\n"
                                       "</Image>\n</Xani>";
        QVERIFY(writeAll(path, "XANI" + field(60 + description.size()) + "BIND" + field(0) + "XMLD"
                                   + field(description.size()) + description));
    } else {
        Xani animation;
        animation.appendFrame(frameOf(solid(qRgb(1, 2, 3)), name));
        animation.appendFrame(frameOf(solid(qRgb(4, 5, 6)), "after"));
        QVERIFY(animation.save(path, -1));
    }
    QVERIFY2(readAll(path).contains("name=\"" + written + "\" format=\"PNG\""), readAll(path).constData());

    Xani reader;
    // readDescription logs three debug lines, two starting "XXXX:" and one of dollar signs
    // followed by the description; QtTest fails the test if a declared message never comes.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^XXXX:"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^XXXX:"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\$+<Xani"));
    const QString description = reader.readDescription(path);
    QVERIFY2(description.contains("name=\"" + read + "\" format=\"PNG\""), qPrintable(description));
    QVERIFY(description.contains("name=\"after\""));
    QVERIFY(description.endsWith("</Xani>"));
}

// A format Qt cannot encode gives a data block of size 0 at start 40, so the next frame also
// starts at 40 and the save still succeeds.
void tst_Xani::unencodableFrameAddsNoBytes()
{
    Xani animation;
    XaniFrame broken = frameOf(solid(qRgb(1, 2, 3)), "broken");
    broken.setFormat("NOSUCHFORMAT");
    animation.appendFrame(broken);
    animation.appendFrame(frameOf(solid(qRgb(1, 2, 3)), "fine"));
    const QString path = m_dir.filePath("broken.xani");
    QVERIFY(animation.save(path, -1));
    const QByteArray file = readAll(path);
    QVERIFY(file.contains("name=\"broken\" format=\"NOSUCHFORMAT\" duration=\"40\" background=\"false\">\n  <data start=\"40\" size=\"0\">"));
    QVERIFY(file.contains("name=\"fine\" format=\"PNG\" duration=\"40\" background=\"false\">\n  <data start=\"40\" size=\""));
}

void tst_Xani::failedSaveKeepsTheOldFile()
{
    const QString path = m_dir.filePath("kept.xani");
    QVERIFY(writeAll(path, "old contents"));
    Xani animation;
    XaniFrame big = frameOf(solid(qRgb(1, 2, 3), 300, 300), "big");
    big.setFormat("BMP");
    animation.appendFrame(big);
    // A file-size limit makes the write fail part way, as a full disk would.
    rlimit previous;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = animation.save(path, -1);
    // The limit and the handler are put back before any check, so a failing QVERIFY cannot leave
    // them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!saved);
    QCOMPARE(readAll(path), QByteArray("old contents"));
    // Exactly one file with "kept" in its name remains, the old one, and no partial file is left
    // beside it.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).filter("kept"), QStringList{"kept.xani"});
}

void tst_Xani::saveToAFolderFails()
{
    Xani animation;
    // Saving onto a folder, or into a folder that does not exist, returns false.
    QVERIFY(!animation.save(m_dir.path(), -1));
    QVERIFY(!animation.save(m_dir.filePath("no/such/folder/a.xani"), -1));
}

// readDescription refuses a file larger than its bound: an animation that would make one is not saved, rather than
// saved as a file that cannot be read again.
void tst_Xani::saveLargerThanTheReaderTakesIsRefused()
{
    // Run in a child, since the six large pictures take several hundred MB of memory.
    RUN_ROW_IN_CHILD();
    const QString path = m_dir.filePath("large.xani");
    QVERIFY(writeAll(path, "old contents"));
    QImage picture(4096, 4096, QImage::Format_RGB888);
    picture.fill(qRgb(10, 20, 30));
    // 48 MB each as a BMP: six pass the 256 MB that the reader takes.
    XaniFrame frame = frameOf(picture, "f");
    frame.setFormat("BMP");
    Xani animation;
    for (int i = 0; i < 6; ++i)
        animation.appendFrame(frame);
    QString error;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("large\\.xani was not saved: The file would be larger than "
                                                          "256 MB"));
    // The error text is returned through the third argument and also logged as a warning naming
    // the file.
    QVERIFY(!animation.save(path, -1, &error));
    QCOMPARE(error, QString("The file would be larger than 256 MB, the most this program reads of such a file"));
    QCOMPARE(readAll(path), QByteArray("old contents"));
}

void tst_Xani::readDescription()
{
    Xani animation;
    animation.setLoop(4);
    animation.appendFrame(frameOf(solid(qRgb(255, 0, 0)), "one"));
    const QString path = m_dir.filePath("read.xani");
    QVERIFY(animation.save(path, -1));
    const QByteArray file = readAll(path);
    // The image size is read from the BIND field at byte 24, and the description follows it at 60
    // plus that size, after XMLD and its field.
    const qint64 images = file.mid(24, 16).trimmed().toLongLong(nullptr, 16);
    const QByteArray description = file.mid(int(60 + images));

    Xani reader;
    // The two XXXX lines give the description's size in hexadecimal and then in decimal; the third
    // line is 14 dollar signs followed by the description.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("XXXX:" + QString::number(description.size(), 16)));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("XXXX:" + QString::number(description.size())));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("$$$$$$$$$$$$$$" + QString::fromLatin1(description)));
    QCOMPARE(reader.readDescription(path), QString::fromLatin1(description));
    QVERIFY(description.startsWith("<Xani loop = \"4\" frameduration=\"1000\" framecount=\"1\">\n"));
    QCOMPARE(reader.path(), path);
    // readDescription records the path but loads no frames.
    QCOMPARE(reader.frameCount(), 0);
}

// The whole description comes back; the log gets its first 10,000 characters and how many it left out.
void tst_Xani::longDescriptionIsLoggedInPart()
{
    // "<Xani" is 5 bytes and "></Xani>" 8, so the description is 30000 bytes: 10000 go to the log,
    // followed by a note of the 20000 left out.
    const QByteArray description = "<Xani" + QByteArray(30000 - 13, 'd') + "></Xani>";
    const QByteArray images(5000, 'i');
    const QString path = m_dir.filePath("long.xani");
    QVERIFY(writeAll(path, "XANI" + field(60 + images.size() + description.size()) + "BIND" + field(images.size())
                               + images + "XMLD" + field(description.size()) + description));
    Xani reader;
    QTest::ignoreMessage(QtDebugMsg, qPrintable("XXXX:" + QString::number(description.size(), 16)));
    QTest::ignoreMessage(QtDebugMsg, "XXXX:30000");
    QTest::ignoreMessage(QtDebugMsg, qPrintable("$$$$$$$$$$$$$$" + QString::fromLatin1(description.left(10000))
                                                + QString::fromUtf8("… (20000 more characters)")));
    QCOMPARE(reader.readDescription(path), QString::fromLatin1(description));
}

// Each row breaks one part of a valid empty animation: the image size field lies at byte 24 and
// the description size field at byte 44, both 16 bytes long.
void tst_Xani::readDescriptionOfBadFiles_data()
{
    QTest::addColumn<QByteArray>("contents");
    const QByteArray description = "<Xani loop = \"1\" frameduration=\"1000\" framecount=\"0\">\n</Xani>";
    const QByteArray good = "XANI" + field(60 + description.size()) + "BIND" + field(0) + "XMLD" + field(description.size()) + description;
    QTest::newRow("truncated description") << good.left(good.size() - 5);
    QTest::newRow("head only") << good.left(40);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("image size past the end") << QByteArray(good).replace(24, 16, field(0x7fffffff));
    QTest::newRow("image size of 64 bits") << QByteArray(good).replace(24, 16, "7fffffffffffffff");
    // Sixteen f digits do not fit a signed 64-bit size.
    QTest::newRow("image size that overflows") << QByteArray(good).replace(24, 16, "ffffffffffffffff");
    QTest::newRow("negative image size") << QByteArray(good).replace(24, 16, field(-20));
    // 0x10000000 is 268,435,456 bytes, far past the end of this file.
    QTest::newRow("description size past the end") << QByteArray(good).replace(44, 16, field(0x10000000));
    QTest::newRow("size that is not hexadecimal") << QByteArray(good).replace(44, 16, "zz              ");
    QTest::newRow("blank size") << QByteArray(good).replace(44, 16, QByteArray(16, ' '));
}

void tst_Xani::readDescriptionOfBadFiles()
{
    QFETCH(QByteArray, contents);
    const QString path = m_dir.filePath("bad.xani");
    QVERIFY(writeAll(path, contents));
    Xani reader;
    // A broken file and a missing file both give an empty description.
    QCOMPARE(reader.readDescription(path), QString());
    QCOMPARE(reader.readDescription(m_dir.filePath("missing.xani")), QString());
}

void tst_Xani::hostileFilesAreRefused_data()
{
    addHostileFileRows();
}

void tst_Xani::hostileFilesAreRefused()
{
    // Each hostile row runs in a child, and its file is built against the bound given to animation
    // files; the error string must name the reason the row expects.
    RUN_ROW_IN_CHILD();
    const HostileFile hostile = makeHostileFile(m_dir.path(), MTools::AnimationFileBound);
    Xani animation;
    QString error;
    QCOMPARE(animation.readDescription(hostile.path, &error), QString());
    QCOMPARE(error, hostile.reason);
}

QTEST_MAIN(tst_Xani)
#include "tst_Xani.moc"
