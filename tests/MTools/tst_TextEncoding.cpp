/*
 * Drives the MTools text-encoding functions through Qt Test. decodeText must detect the encoding
 * from a leading mark or from the bytes themselves, and encodeText with the detected encoding must
 * give back exactly the same bytes. isValidUtf8 and decodeUtf8 are checked against Python's
 * decoder on random byte strings. Every Unicode scalar value is written whole and unit by unit and
 * then read back. firstUnheldCharacter, encodeText and encodeCharacterAt must agree on the first
 * character an encoding cannot hold.
 */
#include "MTools/TextEncoding.h"

#include "PythonRun.h"

#include <QRandomGenerator>
#include <QtTest>

using MTools::TextEncoding;

// Lets TextEncoding values sit in QTest data columns and be read with QFETCH.
Q_DECLARE_METATYPE(MTools::TextEncoding)

namespace {

// A character past U+FFFF becomes its surrogate pair, so {'G', 0x1F600} gives three UTF-16 units.
QString fromUcs4(std::initializer_list<uint> characters)
{
    const QVector<uint> list(characters);
    return QString::fromUcs4(list.constData(), list.size());
}

// Appends each value as one UTF-16 unit with no check, so rows can hold lone or misordered
// surrogates.
QString units(std::initializer_list<ushort> list)
{
    QString text;
    for (ushort unit : list)
        text += QChar(unit);
    return text;
}

// Bytes 0 to 255 in order, each once.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes;
}

// Every character, U+0000 to U+10FFFF, but the surrogates.
QString everyCharacter()
{
    // 0x110000 code points less the 2,048 surrogates leave 1,112,064 characters: 63,488 single
    // units plus 1,048,576 pairs, 2,160,640 UTF-16 units in all.
    QVector<uint> characters;
    for (uint c = 0; c <= 0x10FFFF; ++c) {
        if (!QChar::isSurrogate(c))
            characters << c;
    }
    return QString::fromUcs4(characters.constData(), characters.size());
}

} // namespace

class tst_TextEncoding : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void utf8AgreesWithPython();
    void everyCharacterRoundTrips_data();
    void everyCharacterRoundTrips();
    void unheldCharacters_data();
    void unheldCharacters();
    void describeCharacter_data();
    void describeCharacter();
};

void tst_TextEncoding::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("refusal"); // empty: read, and written back to the same bytes

    const QString grusse = QString::fromUtf8("Grüße");
    // Empty bytes read as empty plain UTF-8, and writing that back must produce no bytes, so no
    // mark is invented.
    QTest::newRow("empty") << QByteArray() << QString() << TextEncoding::Utf8 << QString();
    QTest::newRow("UTF-8") << grusse.toUtf8() << grusse << TextEncoding::Utf8 << QString();
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + grusse.toUtf8() << grusse << TextEncoding::Utf8WithMark
                                         << QString();
    // Qt's decoder drops a mark at the start of what it is given: a second one was lost.
    QTest::newRow("a second mark is a character") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a")
                                                  << QString(QChar(0xFEFF)) + "a" << TextEncoding::Utf8WithMark
                                                  << QString();
    QTest::newRow("a mark later in UTF-8") << QByteArray("a\xEF\xBB\xBF") << "a" + QString(QChar(0xFEFF))
                                           << TextEncoding::Utf8 << QString();
    // The explicit length 3 keeps the zero byte in both the input and the expected text; it
    // neither ends the input nor is refused.
    QTest::newRow("a zero byte is a character") << QByteArray("a\0b", 3) << QString::fromUtf8("a\0b", 3)
                                                << TextEncoding::Utf8 << QString();
    // Two mark bytes, then five two-byte units: G, U+00FC, the two halves of U+1F600, and U+0000.
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEG\0\xFC\0\x3D\xD8\x00\xDE\0\0", 12)
                               << fromUcs4({'G', 0xFC, 0x1F600, 0}) << TextEncoding::Utf16LE << QString();
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0G\0\xFC\xD8\x3D\xDE\x00", 10)
                               << fromUcs4({'G', 0xFC, 0x1F600}) << TextEncoding::Utf16BE << QString();
    // The unpaired high surrogate is kept as a unit rather than refused, and writing it back must
    // give the same six bytes.
    QTest::newRow("UTF-16 keeps a surrogate without its pair") << QByteArray("\xFF\xFE\x00\xD8" "a\0", 6)
                                                               << units({0xD800, 'a'}) << TextEncoding::Utf16LE
                                                               << QString();
    // Here U+1F600 is one four-byte number, which reads back as a surrogate pair in the QString.
    QTest::newRow("UTF-32 LE") << QByteArray("\xFF\xFE\0\0G\0\0\0\x00\xF6\x01\0", 12) << fromUcs4({'G', 0x1F600})
                               << TextEncoding::Utf32LE << QString();
    QTest::newRow("UTF-32 BE") << QByteArray("\0\0\xFE\xFF\0\0\0G", 8) << QStringLiteral("G")
                               << TextEncoding::Utf32BE << QString();
    // Qt's decoder dropped a mark that began the text.
    QTest::newRow("UTF-32 that begins with a mark") << QByteArray("\xFF\xFE\0\0\xFF\xFE\0\0", 8)
                                                    << QString(QChar(0xFEFF)) << TextEncoding::Utf32LE << QString();
    // Its mark is also that of UTF-32 LE, which six bytes cannot be.
    QTest::newRow("UTF-16 LE that begins with U+0000") << QByteArray("\xFF\xFE\0\0a\0", 6)
                                                       << QString::fromUtf8("\0a", 2) << TextEncoding::Utf16LE
                                                       << QString();
    // Bytes that are not valid UTF-8 and carry no mark fall back to Latin-1, one character per
    // byte.
    QTest::newRow("Latin-1: not UTF-8") << QByteArray("Gr\xFC\xDF" "e") << grusse << TextEncoding::Latin1
                                        << QString();
    QTest::newRow("Latin-1: every byte") << allBytes() << QString::fromLatin1(allBytes().constData(), 256)
                                         << TextEncoding::Latin1 << QString();
    // This row and the three after it look like UTF-8 sequences but break its rules, so each must
    // be refused as UTF-8 and read as Latin-1.
    QTest::newRow("Latin-1: overlong form") << QByteArray("\xC0\x80") << QString::fromLatin1("\xC0\x80")
                                            << TextEncoding::Latin1 << QString();
    QTest::newRow("Latin-1: a surrogate in UTF-8 form") << QByteArray("\xED\xA0\x80")
                                                        << QString::fromLatin1("\xED\xA0\x80") << TextEncoding::Latin1
                                                        << QString();
    QTest::newRow("Latin-1: past U+10FFFF") << QByteArray("\xF4\x90\x80\x80")
                                            << QString::fromLatin1("\xF4\x90\x80\x80") << TextEncoding::Latin1
                                            << QString();
    QTest::newRow("Latin-1: a sequence cut at the end") << QByteArray("a\xC3") << QString::fromLatin1("a\xC3")
                                                        << TextEncoding::Latin1 << QString();

    // With a mark present, bytes that break that encoding are an error instead of a Latin-1
    // fallback. The encoding column is never read here, because decode returns early.
    QTest::newRow("UTF-16 of an odd length: refused")
        << QByteArray("\xFE\xFF\0a\0", 5) << QString() << TextEncoding::Utf8
        << "The file begins with the byte-order mark of UTF-16 (big-endian), but its length is an odd number of bytes";
    // Offsets in the messages count from 0 and include the mark: the mark and "Gr" take offsets 0
    // to 4, so the refused byte is 5.
    QTest::newRow("a UTF-8 mark before bytes that are not UTF-8: refused")
        << QByteArray("\xEF\xBB\xBFGr\xFC") << QString() << TextEncoding::Utf8
        << "The file begins with the byte-order mark of UTF-8, but byte 5 is not valid UTF-8";
    QTest::newRow("UTF-32 past U+10FFFF: refused")
        << QByteArray("\0\0\xFE\xFF\0\x11\0\0", 8) << QString() << TextEncoding::Utf8
        << "The file begins with the byte-order mark of UTF-32 (big-endian), but the number at byte 4 is no character";
    QTest::newRow("UTF-32 of an odd length: refused")
        << QByteArray("\xFF\xFE\0\0a", 5) << QString() << TextEncoding::Utf8
        << "The file begins with the byte-order mark of UTF-32 (little-endian), but its length is no whole number "
           "of 4-byte units";
}

void tst_TextEncoding::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, refusal);
    // Both outputs are preset so a refusal can be seen to leave the text alone.
    QString read = QStringLiteral("untouched");
    TextEncoding readEncoding = TextEncoding::Latin1;
    QString error;
    const bool decoded = MTools::decodeText(bytes, &read, &readEncoding, &error);
    if (!refusal.isEmpty()) {
        QVERIFY(!decoded);
        QCOMPARE(error, refusal);
        QCOMPARE(read, QStringLiteral("untouched"));
        return;
    }
    // After a successful read, writing the text back with the detected encoding must reproduce
    // every byte, including whether a mark was present.
    QVERIFY2(decoded, qPrintable(error));
    QCOMPARE(read, text);
    QCOMPARE(readEncoding, encoding);
    QByteArray written;
    QVERIFY(MTools::encodeText(read, readEncoding, &written));
    QCOMPARE(written, bytes);
}

// Byte strings near the edges of UTF-8's forms, judged by Python's decoder, which follows RFC 3629.
void tst_TextEncoding::utf8AgreesWithPython()
{
    // 26 bytes; sizeof still counts past the leading zero byte, and the - 1 drops only the
    // terminating NUL, so indexes run 0 to 25.
    static const char edges[] = "\x00\x41\x7F\x80\x8F\x90\x9F\xA0\xBF\xC0\xC1\xC2\xDF\xE0\xE1\xEC\xED\xEE\xEF\xF0"
                                "\xF1\xF3\xF4\xF5\xFE\xFF";
    // A fixed seed gives the same 4000 samples on every run, so a failure repeats.
    QRandomGenerator random(61);
    QList<QByteArray> samples;
    for (int i = 0; i < 4000; ++i) {
        QByteArray sample;
        // Lengths run from 0 to 6, so empty samples occur and become empty lines.
        const int length = random.bounded(7);
        for (int j = 0; j < length; ++j)
            sample += edges[random.bounded(int(sizeof edges - 1))];
        samples << sample;
    }
    QByteArray input;
    // One hex line per sample keeps Python's answers matched to samples by index.
    for (const QByteArray &sample : qAsConst(samples))
        input += sample.toHex() + '\n';
    // Each line: "-" where Python refuses the bytes, else the text it reads as UTF-16 LE in hex.
    const PythonRun python = runPython(QStringLiteral(R"(
import sys
for line in sys.stdin.read().splitlines():
    try:
        print(bytes.fromhex(line).decode('utf-8').encode('utf-16-le').hex())
    except UnicodeDecodeError:
        print('-')
)"),
                                       input);
    QVERIFY2(python.finished, qPrintable(python.error));
    const QList<QByteArray> answers = python.output.split('\n');
    // split leaves an empty element after the final newline, so the count is checked with at least
    // rather than equal.
    QVERIFY(answers.size() >= samples.size());
    for (int i = 0; i < samples.size(); ++i) {
        const QByteArray &sample = samples.at(i);
        const bool valid = MTools::isValidUtf8(sample.constData(), sample.size());
        QVERIFY2(valid == (answers.at(i) != "-"), sample.toHex().constData());
        if (!valid)
            continue;
        const QString text = MTools::decodeUtf8(sample.constData(), sample.size());
        // The QString's UTF-16 units are taken as raw bytes, two per unit, to compare with
        // Python's hex.
        const QByteArray units(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QVERIFY2(units.toHex() == answers.at(i), sample.toHex().constData());
    }
}

void tst_TextEncoding::everyCharacterRoundTrips_data()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::newRow("UTF-8") << TextEncoding::Utf8;
    QTest::newRow("UTF-8 with its mark") << TextEncoding::Utf8WithMark;
    QTest::newRow("UTF-16 LE") << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16 BE") << TextEncoding::Utf16BE;
    QTest::newRow("UTF-32 LE") << TextEncoding::Utf32LE;
    QTest::newRow("UTF-32 BE") << TextEncoding::Utf32BE;
}

// Written whole and one character at a time, every character reads back as itself; UTF-8 as Qt writes it.
void tst_TextEncoding::everyCharacterRoundTrips()
{
    QFETCH(TextEncoding, encoding);
    const QString text = everyCharacter();
    QByteArray bytes;
    // Every scalar value must be accepted, and plain UTF-8 must equal Qt's own toUtf8.
    QVERIFY(MTools::encodeText(text, encoding, &bytes));
    if (encoding == TextEncoding::Utf8)
        QCOMPARE(bytes, text.toUtf8());

    // The unit-by-unit copy starts with the mark so it can equal the whole-text bytes; for plain
    // UTF-8 the mark must be empty, since those bytes equal toUtf8.
    QByteArray oneByOne = MTools::byteOrderMark(encoding);
    char out[4];
    for (int i = 0; i < text.size();) {
        // Writes at most four bytes to out and moves i past the character, by two units for a
        // pair; if it returned 0, i would not move, so the check ends the test instead of looping.
        const int length = MTools::encodeCharacterAt(text.constData(), text.size(), &i, encoding, out);
        QVERIFY(length > 0);
        oneByOne.append(out, length);
    }
    QCOMPARE(oneByOne, bytes);

    QString read;
    TextEncoding readEncoding = TextEncoding::Latin1;
    // The text begins with U+0000, so the UTF-16 LE bytes open like UTF-32 LE's mark; 2 +
    // 4,321,280 = 4,321,282 bytes is no multiple of 4, so the encoding detected must still be
    // UTF-16 LE.
    QVERIFY(MTools::decodeText(bytes, &read, &readEncoding));
    QCOMPARE(readEncoding, encoding);
    // QVERIFY rather than QCOMPARE keeps a failure from printing two strings of over two million
    // units.
    QVERIFY(read == text);
}

void tst_TextEncoding::unheldCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<int>("unheld"); // -1: all held
    QTest::newRow("Latin-1 holds up to U+00FF") << QString::fromUtf8("aÿ") << TextEncoding::Latin1 << -1;
    // The index counts UTF-16 units: a is 0, é is 1, and € is 2.
    QTest::newRow("Latin-1 cannot hold the euro sign") << QString::fromUtf8("aé€") << TextEncoding::Latin1 << 2;
    QTest::newRow("a pair of surrogates is a character") << fromUcs4({0x1F600}) << TextEncoding::Utf8 << -1;
    QTest::newRow("UTF-8 cannot hold half of one") << units({'a', 0xD800, 'b'}) << TextEncoding::Utf8 << 1;
    // A low surrogate before a high one forms no pair, so unit 0 is already unheld, even in
    // UTF-32.
    QTest::newRow("nor a low surrogate first") << units({0xDE00, 0xD83D}) << TextEncoding::Utf32BE << 0;
    // UTF-16 writes a lone surrogate as its own unit, so nothing is unheld.
    QTest::newRow("UTF-16 holds it as its unit") << units({0xD800}) << TextEncoding::Utf16BE << -1;
}

void tst_TextEncoding::unheldCharacters()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(int, unheld);
    QCOMPARE(MTools::firstUnheldCharacter(text, encoding), unheld);
    // The outputs are preset: reported must become -1 or the index, and a refusal must leave bytes
    // as they were.
    QByteArray bytes("untouched");
    int reported = -2;
    QCOMPARE(MTools::encodeText(text, encoding, &bytes, &reported), unheld < 0);
    QCOMPARE(reported, unheld);
    if (unheld < 0)
        return;
    QCOMPARE(bytes, QByteArray("untouched"));
    int index = unheld;
    char out[4];
    // Encoding just the unheld character must give 0 bytes and leave the index unmoved.
    QCOMPARE(MTools::encodeCharacterAt(text.constData(), text.size(), &index, encoding, out), 0);
    QCOMPARE(index, unheld);
}

void tst_TextEncoding::describeCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("described");
    // Index 1 picks each text's second character; printable ones are quoted with their code point.
    QTest::newRow("printable") << QString::fromUtf8("a€") << QString::fromUtf8("\"€\" (U+20AC)");
    // The pair at units 1 and 2 is described as the single character U+1F600.
    QTest::newRow("a pair of surrogates") << fromUcs4({'a', 0x1F600}) << QString::fromUtf8("\"😀\" (U+1F600)");
    // A control character or a lone surrogate is given only by its number, without quotes.
    QTest::newRow("a control character by its number") << QString::fromUtf8("a\0", 2) << "U+0000";
    QTest::newRow("half of a character by its number") << units({'a', 0xDBFF}) << "U+DBFF";
}

void tst_TextEncoding::describeCharacter()
{
    QFETCH(QString, text);
    QFETCH(QString, described);
    QCOMPARE(MTools::describeCharacter(text, 1), described);
}

QTEST_GUILESS_MAIN(tst_TextEncoding)
#include "tst_TextEncoding.moc"
