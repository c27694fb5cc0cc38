#include "scripting/editor/DocWindow.h"

#include "EncodedText.h"
#include "MTools/TextEncoding.h"
#include "ModalAnswer.h"
#include "TestApp.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>

#include <memory>

using QMMistlark::DocWindow;
using MTools::TextEncoding;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<") + file.errorString().toUtf8() + ">";
    return file.readAll();
}

// The text as the document holds it, each line break a line feed.
QString shownText(const DocWindow &doc)
{
    QString text = doc.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Every byte, a zero byte too, as the character of its value.
QString fromLatin1(const QByteArray &latin1)
{
    return QString::fromLatin1(latin1.constData(), latin1.size());
}


// What the message box that a step met said, and the button it was answered with.
struct Answered
{
    QString text;
    bool seen = false;
};

void answerWith(QObject *context, QMessageBox::StandardButton button, Answered *answered)
{
    answerNextModal(context, [button, answered](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (!box || !box->button(button)) {
            window->close();
            return;
        }
        answered->seen = true;
        answered->text = box->text();
        box->button(button)->click();
    });
}

} // namespace

class tst_DocWindowEncodings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void scriptsReadAndWrittenBack_data();
    void scriptsReadAndWrittenBack();
    void everyCharacterSurvivesASave_data();
    void everyCharacterSurvivesASave();
    void filesThatCannotBeReadWholeAreRefused_data();
    void filesThatCannotBeReadWholeAreRefused();
    void aCharacterTheFileCannotHoldIsAskedAbout_data();
    void aCharacterTheFileCannotHoldIsAskedAbout();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_DocWindowEncodings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(m_dir->isValid(), qPrintable(m_dir->errorString()));
}

QString tst_DocWindowEncodings::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(m_dir->filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
    return file.fileName();
}

void tst_DocWindowEncodings::scriptsReadAndWrittenBack_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("note");     // after the file name in the title
    QTest::addColumn<int>("markLength");
    QTest::addColumn<QByteArray>("typed"); // "x" and a line break, typed at the start, as the file holds them

    const QByteArray script = "printout(\"Gr\xFC\xDF" "e\");\n";
    const QString grusse = fromLatin1(script);
    const QString latin1 = QStringLiteral(" [encoding: Latin-1 (ISO 8859-1)]");
    QTest::newRow("UTF-8") << grusse.toUtf8() << grusse << QString() << 0 << QByteArray("x\n");
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + grusse.toUtf8() << grusse << QString() << 3
                                         << QByteArray("x\n");
    // Saved as UTF-8 without its mark, and included cut at its first zero byte.
    QTest::newRow("UTF-16 LE with its mark") << "\xFF\xFE" + utf16Bytes(fromLatin1(script), true) << grusse
                                             << " [encoding: UTF-16 (little-endian)]" << 2 << utf16Bytes("x\n", true);
    QTest::newRow("UTF-16 BE with its mark") << "\xFE\xFF" + utf16Bytes(fromLatin1(script), false) << grusse
                                             << " [encoding: UTF-16 (big-endian)]" << 2 << utf16Bytes("x\n", false);
    // Read as replacement characters, and saved as them.
    QTest::newRow("Latin-1") << script << grusse << latin1 << 0 << QByteArray("x\n");
    QTest::newRow("not UTF-8: a sequence cut short") << QByteArray("// \xE2\x82\n") << fromLatin1("// \xE2\x82\n")
                                                     << latin1 << 0 << QByteArray("x\n");
    QTest::newRow("a zero byte") << QByteArray("var a;\0\nvar b;", 14) << fromLatin1(QByteArray("var a;\0\nvar b;", 14))
                                 << QString() << 0 << QByteArray("x\n");
    // The plain text had a blank for the one and a line feed for the other.
    QTest::newRow("a non-breaking space and a line separator")
        << QByteArray("a\xC2\xA0" "b\xE2\x80\xA8" "c\n") << QString::fromUtf8("a\xC2\xA0" "b\xE2\x80\xA8" "c\n")
        << QString() << 0 << QByteArray("x\n");
    // Read as text, the CRs were dropped: a save wrote line feeds alone.
    QTest::newRow("CR LF line ends") << QByteArray("a();\r\nb();\r\n") << "a();\nb();\n" << QString() << 0
                                     << QByteArray("x\r\n");
    QTest::newRow("line ends of CR alone") << QByteArray("a();\rb();\r") << "a();\nb();\n" << QString() << 0
                                           << QByteArray("x\r");
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\r\n") << "a\nb\nc\n" << QString() << 0
                                     << QByteArray("x\r\n");
}

// The text read, the title, and what a save writes: with no edit the file's own bytes, with one the typed text added
// in the file's encoding and line ends, the rest as it was.
void tst_DocWindowEncodings::scriptsReadAndWrittenBack()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    QFETCH(QString, note);
    QFETCH(int, markLength);
    QFETCH(QByteArray, typed);
    const QString path = writeFile(QStringLiteral("script.js"), file);
    DocWindow doc;
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    // No question or warning is expected: one that comes is closed, and its text makes the test fail.
    Answered unexpected;
    answerWith(&doc, QMessageBox::Ok, &unexpected);
    QSignalSpy titles(&doc, &DocWindow::changeWindowTitle);

    QString error;
    QVERIFY2(doc.load(path, &error), qPrintable(error));
    QCOMPARE(shownText(doc), shown);
    QCOMPARE(titles.last().at(0).toString(), path + note);

    doc.save();
    QCOMPARE(readBytes(path), file);

    QTest::keyClick(&doc, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&doc, Qt::Key_X);
    QTest::keyClick(&doc, Qt::Key_Return);
    QCOMPARE(titles.last().at(0).toString(), path + note + QStringLiteral(" [modified]"));
    doc.save();
    QCOMPARE(readBytes(path), file.left(markLength) + typed + file.mid(markLength));
    QVERIFY(!doc.isModified());
    QCOMPARE(titles.last().at(0).toString(), path + note);
    QVERIFY2(!unexpected.seen, qPrintable(unexpected.text));
}

void tst_DocWindowEncodings::everyCharacterSurvivesASave_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("markLength");
    QTest::addColumn<QByteArray>("typed");

    QVector<uint> characters;
    for (uint c = 0; c <= 0xFFFF; ++c) {
        if (!QChar::isSurrogate(c))
            characters << c;
    }
    characters << 0x10000 << 0x1F600 << 0x10FFFF;
    const QString everyCharacter = QString::fromUcs4(characters.constData(), characters.size());
    QTest::newRow("UTF-8: every character of the first plane, and some past it")
        << everyCharacter.toUtf8() << 0 << QByteArray("x");
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += char(i);
    QTest::newRow("Latin-1: every byte") << everyByte << 0 << QByteArray("x");
    QByteArray everyUnit("\xFE\xFF");
    for (uint unit = 0; unit <= 0xFFFF; ++unit)
        everyUnit += QByteArray(1, char(unit >> 8)) + char(unit & 0xFF);
    QTest::newRow("UTF-16: every unit, surrogates without their pair too") << everyUnit << 2 << QByteArray("\0x", 2);
}

// Line breaks of every kind, control characters, marks and characters the editor shows otherwise are written back as
// they were read.
void tst_DocWindowEncodings::everyCharacterSurvivesASave()
{
    QFETCH(QByteArray, file);
    QFETCH(int, markLength);
    QFETCH(QByteArray, typed);
    const QString path = writeFile(QStringLiteral("every.js"), file);
    DocWindow doc;
    QString error;
    QVERIFY2(doc.load(path, &error), qPrintable(error));
    doc.save();
    const QByteArray unedited = readBytes(path);
    QCOMPARE(unedited.size(), file.size());
    QVERIFY(unedited == file);

    doc.moveCursor(QTextCursor::Start);
    doc.insertPlainText(QStringLiteral("x"));
    doc.save();
    QVERIFY(readBytes(path) == file.left(markLength) + typed + file.mid(markLength));
}

void tst_DocWindowEncodings::filesThatCannotBeReadWholeAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("UTF-16 of an odd length")
        << QByteArray("\xFF\xFEp\0r\0", 5)
        << "The file begins with the byte-order mark of UTF-16 (little-endian), but its length is an odd number of "
           "bytes";
    QTest::newRow("a UTF-8 mark before bytes that are not UTF-8")
        << QByteArray("\xEF\xBB\xBF// Gr\xFC\xDF" "e\n")
        << "The file begins with the byte-order mark of UTF-8, but byte 8 is not valid UTF-8";
}

// Such a file is not opened as damaged text: Open says why, and the document stays as it was.
void tst_DocWindowEncodings::filesThatCannotBeReadWholeAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const QString kept = writeFile(QStringLiteral("kept.js"), "print(1);");
    const QString refused = writeFile(QStringLiteral("refused.js"), file);
    DocWindow doc;
    QVERIFY(doc.load(kept));
    QString error;
    QVERIFY(!doc.load(refused, &error));
    QCOMPARE(error, QStringLiteral("Cannot read the file \"%1\":\n%2.").arg(QDir::toNativeSeparators(refused), reason));

    Answered warning;
    answerWith(&doc, QMessageBox::Ok, &warning);
    doc.open(refused);
    QVERIFY(warning.seen);
    QCOMPARE(warning.text, error);
    QCOMPARE(doc.toPlainText(), QStringLiteral("print(1);"));
    QCOMPARE(doc.fileName(), kept);
    QVERIFY(!doc.isModified());
}

void tst_DocWindowEncodings::aCharacterTheFileCannotHoldIsAskedAbout_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");        // the button clicked
    QTest::addColumn<QString>("message");   // %1: the file's path
    QTest::addColumn<QByteArray>("written"); // empty: the old file stays
    QTest::addColumn<QString>("note");       // after the file name in the title, once saved

    const QByteArray latin1 = "a = '\xFC';\n";
    const QString question = QString::fromUtf8("The file \"%1\" is in Latin-1 (ISO 8859-1), which cannot hold \"€\" "
                                               "(U+20AC) on line 1.\nSave it as UTF-8 instead?");
    QTest::newRow("Latin-1, saved as UTF-8") << latin1 << QString::fromUtf8("€") << int(QMessageBox::Yes) << question
                                             << QString::fromUtf8("€a = 'ü';\n").toUtf8() << QString();
    QTest::newRow("Latin-1, cancelled") << latin1 << QString::fromUtf8("€") << int(QMessageBox::Cancel) << question
                                        << QByteArray() << " [encoding: Latin-1 (ISO 8859-1)]";
    // Written as "?" before.
    QTest::newRow("half of a character in UTF-8")
        << QByteArray("a;\n") << QString(QChar(0xD800)) << int(QMessageBox::Ok)
        << QStringLiteral("Cannot save the file \"%1\":\nThe text holds U+D800 on line 1, half of a character that "
                          "UTF-8 cannot hold. Remove it and save again.")
        << QByteArray() << QString();
}

// A typed character that the file's encoding cannot hold is never written as a stand-in.
void tst_DocWindowEncodings::aCharacterTheFileCannotHoldIsAskedAbout()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(QByteArray, written);
    QFETCH(QString, note);
    const QString path = writeFile(QStringLiteral("script.js"), file);
    DocWindow doc;
    QVERIFY(doc.load(path));
    doc.moveCursor(QTextCursor::Start);
    doc.insertPlainText(typed);
    QSignalSpy titles(&doc, &DocWindow::changeWindowTitle);

    Answered asked;
    answerWith(&doc, QMessageBox::StandardButton(answer), &asked);
    doc.save();
    QVERIFY(asked.seen);
    QCOMPARE(asked.text, message.arg(QDir::toNativeSeparators(path)));
    if (written.isEmpty()) {
        QCOMPARE(readBytes(path), file);
        QVERIFY(doc.isModified());
        QCOMPARE(titles.count(), 0);
        return;
    }
    QCOMPARE(readBytes(path), written);
    QVERIFY(!doc.isModified());
    QCOMPARE(titles.last().at(0).toString(), path + note);
    QCOMPARE(doc.encoding(), TextEncoding::Utf8);
}

TARSEL_APP_TEST_MAIN(tst_DocWindowEncodings)
#include "tst_DocWindowEncodings.moc"
