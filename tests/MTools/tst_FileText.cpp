/*
 * Tests MTools::FileText, which keeps text read from bytes with its encoding and maps the editor's
 * text back to the text to write. editorForm turns each line end, and each separator the editor
 * breaks lines at, into one LF; textToWrite takes text in that form and keeps the file's own line
 * ends on lines outside an edit, giving new lines the end most lines of the file use. The tests
 * check unedited round trips byte for byte, chosen edits, a seeded random search of edits, that
 * refused bytes keep the earlier state, and line numbers from lineAt.
 */
#include "MTools/FileText.h"

#include <QRandomGenerator>
#include <QtTest>

using MTools::FileText;

namespace {

// Fills a FileText through wrote() with UTF-8 as its encoding, so rows can give text rather than
// bytes.
FileText readText(const QString &text)
{
    FileText file;
    file.wrote(text, MTools::TextEncoding::Utf8);
    return file;
}

} // namespace

class tst_FileText : public QObject
{
    Q_OBJECT

private slots:
    void unchangedTextIsWrittenAsRead_data();
    void unchangedTextIsWrittenAsRead();
    void editedStretchAlone_data();
    void editedStretchAlone();
    void randomEditsReadBackAsEdited();
    void refusedBytesChangeNothing();
    void lineAt_data();
    void lineAt();
    void editorForm();
};

void tst_FileText::unchangedTextIsWrittenAsRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("LF") << QByteArray("a\nb\n");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n");
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd\r\r\n\n");
    QTest::newRow("a CR at the end") << QByteArray("a\r");
    // U+2029, U+FDD0 and U+FDD1 become LF in the editor's form and U+2028 does not, as the
    // editorForm test shows; each of them must still be written back as it was read.
    QTest::newRow("separators that the editor shows as line breaks")
        << QString::fromUcs4(QVector<uint>{'a', 0x2029, 'b', 0xFDD0, 0xFDD1, 0x2028}.constData(), 6).toUtf8();
    QTest::newRow("Latin-1 with CR LF") << QByteArray("Gr\xFC\xDF" "e\r\n");
    // A UTF-16LE byte-order mark, then "a", CR and LF in two bytes each: eight bytes, given with
    // their length because of the zero bytes.
    QTest::newRow("UTF-16 with CR LF") << QByteArray("\xFF\xFE" "a\0\r\0\n\0", 8);
}

void tst_FileText::unchangedTextIsWrittenAsRead()
{
    QFETCH(QByteArray, bytes);
    FileText file;
    QVERIFY(file.read(bytes));
    // An unedited round trip must give back the text read and, encoded with the encoding read
    // detected, the very bytes read, the byte-order mark included.
    const QString written = file.textToWrite(FileText::editorForm(file.text()));
    QCOMPARE(written, file.text());
    QByteArray writtenBytes;
    QVERIFY(MTools::encodeText(written, file.encoding(), &writtenBytes));
    QCOMPARE(writtenBytes, bytes);
}

void tst_FileText::editedStretchAlone_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("edited"); // as the editor holds it
    QTest::addColumn<QString>("written");
    // Both lines of the file end in CR LF, so the typed line x gets CR LF too.
    QTest::newRow("a new line ends as most lines of the file") << "a\r\nb\r\n" << "a\nx\nb\n" << "a\r\nx\r\nb\r\n";
    // Only the second line changed: a, c and d keep CR LF, and B keeps the LF that b had.
    QTest::newRow("lines out of the edit keep their ends") << "a\r\nb\nc\r\nd\r\n" << "a\nB\nc\nd\n"
                                                           << "a\r\nB\nc\r\nd\r\n";
    // Every end in the file is a CR, so the new line c and the edited end after b both become CR.
    QTest::newRow("lines ending in CR alone") << "a\rb\r" << "a\rb\nc\n" << "a\rb\rc\r";
    QTest::newRow("no line end in the file: LF") << "a" << "a\nb" << "a\nb";
    QTest::newRow("an edit at the end") << "a\r\nb" << "a\nbc" << "a\r\nbc";
    QTest::newRow("an edit at the start") << "a\r\nb\r\n" << "xa\nb\n" << "xa\r\nb\r\n";
    QTest::newRow("all of it replaced") << "a\r\nb" << "c" << "c";
    QTest::newRow("all of it removed") << "a\r\nb" << "" << "";
    // Kept as it stood, the CR would join the line feed written after it into one line end.
    QTest::newRow("a line inserted after a CR of the file") << "a\rb\nc\nd\n" << "a\n\nb\nc\nd\n"
                                                            << "a\n\nb\nc\nd\n";
    QTest::newRow("the text between a CR and an LF removed") << "a\rX\nb" << "a\n\nb" << "a\n\nb";
    // Two CRs outnumber the one LF, so new ends are CR. A CR written before the file's LF after c
    // would read back as one CR LF and lose a line, so that LF is written as a CR too.
    QTest::newRow("a CR written right before an LF of the file") << "a\rb\rc\nd" << "a\nb\nC\n\nd"
                                                                 << "a\rb\rC\r\rd";
}

void tst_FileText::editedStretchAlone()
{
    QFETCH(QString, read);
    QFETCH(QString, edited);
    QFETCH(QString, written);
    // Rows spell the edit with any line ends, and editorForm makes it what the editor holds, as
    // the column says.
    edited = FileText::editorForm(edited);
    const QString result = readText(read).textToWrite(edited);
    QCOMPARE(result, written);
    // What is written must read back in the editor as exactly the edit.
    QCOMPARE(FileText::editorForm(result), edited);
}

// Whatever the edit, what is written reads back as the editor's text, and an edit that changes nothing writes the
// text as it was read.
void tst_FileText::randomEditsReadBackAsEdited()
{
    static const char *const pieces[] = {"a", "b", "\r", "\n", "\r\n", "\xE2\x80\xA9" /* U+2029 */,
                                         "\xEF\xB7\x90" /* U+FDD0 */};
    static const char *const typed[] = {"x", "\n", "y"};
    // A fixed seed makes a failing round come out the same on every run.
    QRandomGenerator random(61);
    for (int round = 0; round < 20000; ++round) {
        QString read;
        // From 0 to 11 pieces, so empty text is tried as well.
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            read += QString::fromUtf8(pieces[random.bounded(int(std::size(pieces)))]);
        const FileText file = readText(read);
        QString edited = FileText::editorForm(read);
        // With no edit, the text read comes back unchanged.
        QCOMPARE(file.textToWrite(edited), read);

        // The start lies in 0 to size and the removed length in 0 to size minus start, so the
        // removal stays inside the text and may be empty.
        const int from = random.bounded(edited.size() + 1);
        edited.remove(from, random.bounded(edited.size() - from + 1));
        const int inserted = random.bounded(3);
        for (int i = 0; i < inserted; ++i)
            edited.insert(from, QLatin1String(typed[random.bounded(int(std::size(typed)))]));
        const QString written = file.textToWrite(edited);
        if (FileText::editorForm(written) != edited) {
            // Percent-encoding makes CR, LF and the separators readable in the failure message.
            QFAIL(qPrintable(QStringLiteral("read %1, edited %2, written %3")
                                 .arg(QString::fromLatin1(read.toUtf8().toPercentEncoding()),
                                      QString::fromLatin1(edited.toUtf8().toPercentEncoding()),
                                      QString::fromLatin1(written.toUtf8().toPercentEncoding()))));
        }
    }
}

void tst_FileText::refusedBytesChangeNothing()
{
    FileText file;
    // A UTF-16LE byte-order mark and "a": four bytes, accepted.
    QVERIFY(file.read(QByteArray("\xFF\xFE" "a\0", 4)));
    QString error;
    // Three bytes cannot be whole UTF-16 units, so the read is refused, and the text and encoding
    // of the earlier read stay.
    QVERIFY(!file.read(QByteArray("\xFF\xFE" "a", 3), &error));
    QVERIFY2(error.contains(QLatin1String("odd number of bytes")), qPrintable(error));
    QCOMPARE(file.text(), QStringLiteral("a"));
    QCOMPARE(file.encoding(), MTools::TextEncoding::Utf16LE);
}

void tst_FileText::lineAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("line");
    QTest::newRow("the first character") << "ab" << 0 << 1;
    QTest::newRow("a line feed ends its own line") << "a\nb" << 1 << 1;
    QTest::newRow("after a line feed") << "a\nb" << 2 << 2;
    QTest::newRow("CR LF is one line end") << "a\r\nb" << 3 << 2;
    QTest::newRow("the LF of a CR LF") << "a\r\nb" << 2 << 1;
    QTest::newRow("CR alone") << "a\rb\rc" << 4 << 3;
    QTest::newRow("a paragraph separator") << "a" + QString(QChar(0x2029)) + "b" << 2 << 2;
}

void tst_FileText::lineAt()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(int, line);
    QCOMPARE(FileText::lineAt(text, index), line);
}

void tst_FileText::editorForm()
{
    const QString text =
        QString::fromUtf8("a\r\nb\rc\nd\r\r\ne\xE2\x80\xA9" "f\xEF\xB7\x90" "g\xEF\xB7\x91" "h\xE2\x80\xA8" "i");
    // After d, a lone CR and then a CR LF give two breaks, while U+2028 stays in the text.
    QCOMPARE(FileText::editorForm(text), QString::fromUtf8("a\nb\nc\nd\n\ne\nf\ng\nh\xE2\x80\xA8" "i"));
}

QTEST_GUILESS_MAIN(tst_FileText)
#include "tst_FileText.moc"
