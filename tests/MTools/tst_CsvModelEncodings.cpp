#include "FileBytes.h"
#include "MTools/CsvModel.h"
#include "MTools/TextEncoding.h"
#include "PythonRun.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using MTools::CsvModel;
using MTools::TextEncoding;

using Lines = QList<QStringList>;
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(MTools::TextEncoding)

// The encodings of the files a table is read from and saved to, apart from the table's other tests.
class tst_CsvModelEncodings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void encodingsReadAndWrittenBack_data();
    void encodingsReadAndWrittenBack();
    void undecodableFilesAreRefused_data();
    void undecodableFilesAreRefused();
    void saveRefusesWhatTheEncodingCannotHold();
    void agreesWithPythonsCsv_data();
    void agreesWithPythonsCsv();

private:
    QTemporaryDir m_dir;
};

void tst_CsvModelEncodings::init()
{
    QVERIFY(m_dir.isValid());
}

void tst_CsvModelEncodings::encodingsReadAndWrittenBack_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QByteArray>("codec"); // Qt's, which writes the expected files
    QTest::addColumn<QString>("text");     // its cell (0, 1) holds "x", which the edit makes "ñ"
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<TextEncoding>("encoding");

    const QString grusse = QString::fromUtf8("Grüße");
    const QString table = QString::fromUtf8("\"a\",\"b\"\n\"Grüße\",\"x\"\n");
    const Lines lines{{"a", "b"}, {grusse, "x"}};
    QTest::newRow("UTF-8") << QByteArray() << QByteArray("UTF-8") << table << lines << TextEncoding::Utf8;
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") << QByteArray("UTF-8") << table << lines
                                         << TextEncoding::Utf8WithMark;
    // What spreadsheets save as "Unicode text": UTF-16 behind its mark, lines ending in CR LF.
    QTest::newRow("UTF-16 LE, CR LF") << QByteArray("\xFF\xFE") << QByteArray("UTF-16LE")
                                      << QString(table).replace("\n", "\r\n") << lines << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") << QByteArray("UTF-16BE") << table << lines
                               << TextEncoding::Utf16BE;
    QTest::newRow("Latin-1") << QByteArray() << QByteArray("ISO-8859-1") << table << lines << TextEncoding::Latin1;
    QTest::newRow("not UTF-8: an overlong form, read as Latin-1")
        << QByteArray() << QByteArray("ISO-8859-1") << QString::fromLatin1("\"a\",\"b\"\n\"\xC0\x80\",\"x\"\n")
        << Lines{{"a", "b"}, {QString::fromLatin1("\xC0\x80"), "x"}} << TextEncoding::Latin1;
    // Read as a C string, the text ended at the zero byte: the rows after it were lost, and a save wrote the cut table.
    static const char zeroByte[] = "\"h\",\"b\"\n\"a\0z\",\"x\"\n\"last\",\"row\"\n";
    QTest::newRow("a zero byte") << QByteArray() << QByteArray("UTF-8")
                                 << QString::fromUtf8(zeroByte, int(sizeof zeroByte) - 1)
                                 << Lines{{"h", "b"}, {QString::fromUtf8("a\0z", 3), "x"}, {"last", "row"}}
                                 << TextEncoding::Utf8;
}

// Every file reads as the table it holds and is saved in its own encoding: byte for byte with no edit, and with the
// edited cell alone changed after an edit.
void tst_CsvModelEncodings::encodingsReadAndWrittenBack()
{
    QFETCH(QByteArray, mark);
    QFETCH(QByteArray, codec);
    QFETCH(QString, text);
    QFETCH(Lines, lines);
    QFETCH(TextEncoding, encoding);
    QTextCodec *writer = QTextCodec::codecForName(codec);
    QVERIFY(writer);
    // Qt's UTF-16 writes its own mark unless told not to.
    const auto encoded = [writer](const QString &text) {
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        return writer->fromUnicode(text.constData(), text.size(), &state);
    };
    const QByteArray file = mark + encoded(text);
    const QString path = writeFileBytes(m_dir, QStringLiteral("table.csv"), file);
    CsvModel model;
    QString error;
    QVERIFY2(model.load(path, &error), qPrintable(error));
    QCOMPARE(model.lines(), lines);
    QCOMPARE(model.encoding(), encoding);

    QVERIFY2(model.save(path, &error), qPrintable(error));
    QCOMPARE(readFileBytes(path), file);

    QVERIFY(model.setData(model.index(0, 1), QString::fromUtf8("ñ")));
    QVERIFY2(model.save(path, &error), qPrintable(error));
    const QString edited = QString(text).replace(QStringLiteral("\"x\""), QString::fromUtf8("\"ñ\""));
    QCOMPARE(readFileBytes(path), mark + encoded(edited));
}

void tst_CsvModelEncodings::undecodableFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("UTF-16 of an odd length")
        << QByteArray("\xFF\xFE\"\0a\0\"", 7)
        << "The file begins with the byte-order mark of UTF-16 (little-endian), but its length is an odd number of "
           "bytes";
    QTest::newRow("a UTF-8 mark before bytes that are not UTF-8")
        << QByteArray("\xEF\xBB\xBF\"Gr\xFC\xDF" "e\"\n")
        << "The file begins with the byte-order mark of UTF-8, but byte 6 is not valid UTF-8";
}

// Read as one cell of garbage, such a file was reported loaded and a save wrote the garbage back.
void tst_CsvModelEncodings::undecodableFilesAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("keep.csv"), QByteArray("\xFE\xFF\0a", 4))));
    QSignalSpy reset(&model, &CsvModel::modelReset);
    QString error;
    QVERIFY(!model.load(writeFileBytes(m_dir, QStringLiteral("bad.csv"), file), &error));
    QCOMPARE(error, reason);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(model.lines(), (Lines{{"a"}}));
    QCOMPARE(model.encoding(), TextEncoding::Utf16BE);
}

// A character that the file's encoding cannot hold is not written as a stand-in: the save fails, says which and
// where, and keeps the old file; in an encoding that holds it, it is saved.
void tst_CsvModelEncodings::saveRefusesWhatTheEncodingCannotHold()
{
    const QByteArray latin1("a,b\n\xFC,x\n");
    const QString path = writeFileBytes(m_dir, QStringLiteral("latin1.csv"), latin1);
    CsvModel model;
    QVERIFY(model.load(path));
    QCOMPARE(model.encoding(), TextEncoding::Latin1);
    QVERIFY(model.setData(model.index(0, 1), QString::fromUtf8("5 €")));
    QString error;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("latin1\\.csv was not saved: Row 1, column 2 holds"));
    QVERIFY(!model.save(path, &error));
    QCOMPARE(error,
             QString::fromUtf8("Row 1, column 2 holds \"€\" (U+20AC), which Latin-1 (ISO 8859-1) cannot hold"));
    QCOMPARE(readFileBytes(path), latin1);
    model.setEncoding(TextEncoding::Utf8);
    QVERIFY2(model.save(path, &error), qPrintable(error));
    QCOMPARE(readFileBytes(path), QString::fromUtf8("\"a\",\"b\"\n\"ü\",\"5 €\"\n").toUtf8());

    // Half of a character: UTF-8 has no form for it, UTF-16 holds it as its unit.
    const QString half = QString(QChar(0xD800)) + QLatin1Char('h');
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("utf8.csv"), "a\nb\n")));
    QVERIFY(model.setData(model.index(0, 0), half));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("utf8\\.csv was not saved: Row 1, column 1 holds U\\+D800"));
    QVERIFY(!model.save(m_dir.filePath(QStringLiteral("utf8.csv")), &error));
    QCOMPARE(error, QStringLiteral("Row 1, column 1 holds U+D800, which UTF-8 cannot hold"));
    QCOMPARE(readFileBytes(m_dir.filePath(QStringLiteral("utf8.csv"))), QByteArray("a\nb\n"));
    model.setEncoding(TextEncoding::Utf16LE);
    QVERIFY2(model.save(m_dir.filePath(QStringLiteral("utf16.csv")), &error), qPrintable(error));
    CsvModel reloaded;
    QVERIFY(reloaded.load(m_dir.filePath(QStringLiteral("utf16.csv"))));
    QCOMPARE(reloaded.lines(), (Lines{{"a"}, {half}}));
}

void tst_CsvModelEncodings::agreesWithPythonsCsv_data()
{
    QTest::addColumn<int>("batch");
    for (int batch = 0; batch < 10; ++batch)
        QTest::newRow(qPrintable(QStringLiteral("tables %1 to %2").arg(batch * 1000 + 1).arg(batch * 1000 + 1000)))
            << batch;
}

namespace {

QByteArray hexUnits(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toHex();
}

QString fromHexUnits(const QByteArray &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}

// Rows joined by ";", cells by ",", each cell its UTF-16 LE units in hex.
Lines linesFromHex(const QByteArray &text)
{
    Lines lines;
    for (const QByteArray &row : text.split(';')) {
        QStringList fields;
        for (const QByteArray &cell : row.split(','))
            fields << fromHexUnits(cell);
        lines << fields;
    }
    return lines;
}

// For each table of the request, four lines: its text with every field quoted, as UTF-16 LE in hex; a file of it in
// the form that quotes only where it must, with CR LF line ends, in the table's encoding with its mark (in UTF-16 LE
// where that encoding cannot hold it); the rows Python's csv reads in that file, decoding it as the model does; and
// the file of those rows with every field quoted and the same line ends, in the table's encoding ("-" where it cannot
// hold them).
const char pythonCsv[] = R"(
import csv, io, sys
lines = sys.stdin.read().split('\n')
marks = {'utf-8': b'', 'utf-8-sig': b'\xef\xbb\xbf', 'utf-16-le': b'\xff\xfe', 'utf-16-be': b'\xfe\xff',
         'latin-1': b''}
def encoded(codec, text):
    errors = 'surrogatepass' if codec.startswith('utf-16') else 'strict'
    return marks[codec] + text.encode('utf-8' if codec == 'utf-8-sig' else codec, errors)
def written(rows, **form):
    text = io.StringIO(newline='')
    csv.writer(text, **form).writerows(rows)
    return text.getvalue()
# The text, and whether it is the one written: a UTF-16 LE text that begins with U+0000 begins with the mark of
# UTF-32 LE, and is read as that where it can be.
def decoded(data):
    if data.startswith(b'\xff\xfe\x00\x00') and len(data) % 4 == 0:
        try:
            return data[4:].decode('utf-32-le'), False
        except UnicodeDecodeError:
            pass
    if data.startswith(b'\xef\xbb\xbf'):
        return data[3:].decode('utf-8'), True
    for mark, codec in ((b'\xff\xfe', 'utf-16-le'), (b'\xfe\xff', 'utf-16-be')):
        if data.startswith(mark):
            return data[2:].decode(codec, 'surrogatepass'), True
    try:
        return data.decode('utf-8'), True
    except UnicodeDecodeError:
        return data.decode('latin-1'), True
def units(text):
    return text.encode('utf-16-le', 'surrogatepass').hex()
out = []
i = 0
while i < len(lines):
    if not lines[i].startswith('T '):
        i += 1
        continue
    codec = lines[i][2:]
    i += 1
    rows = []
    while lines[i] != 'E':
        rows.append([bytes.fromhex(h).decode('utf-16-le', 'surrogatepass') for h in lines[i][2:].split(',')])
        i += 1
    minimal = written(rows, lineterminator='\r\n')
    try:
        file = encoded(codec, minimal)
    except UnicodeEncodeError:
        file = encoded('utf-16-le', minimal)
    text, as_written = decoded(file)
    read = list(csv.reader(io.StringIO(text, newline='')))
    # The lines of the file as written all end in CR LF, which a save keeps.
    try:
        saved = encoded(codec, written(read, quoting=csv.QUOTE_ALL, lineterminator='\r\n' if as_written else '\n'))
        saved = saved.hex()
    except UnicodeEncodeError:
        saved = '-'
    out += [units(written(rows, quoting=csv.QUOTE_ALL, lineterminator='\n')), file.hex(),
            ';'.join(','.join(units(cell) for cell in row) for row in read), saved]
print('\n'.join(out))
)";

} // namespace

// Random tables of any characters (zero, quotes, commas, line breaks, surrogates with and without their pair) are
// formatted as Python's csv writes every field quoted; read from the file of Python's form that quotes only where it
// must as Python's csv reads it; saved as the bytes Python gives in each encoding, or refused where its codec refuses
// them; and read back from what was saved.
void tst_CsvModelEncodings::agreesWithPythonsCsv()
{
    QFETCH(int, batch);
    static const std::pair<TextEncoding, const char *> encodings[] = {
        {TextEncoding::Utf8, "utf-8"},        {TextEncoding::Utf8WithMark, "utf-8-sig"},
        {TextEncoding::Utf16LE, "utf-16-le"}, {TextEncoding::Utf16BE, "utf-16-be"},
        {TextEncoding::Latin1, "latin-1"},
    };
    static const char plain[] = {'"', ',', '\n', '\r', ' ', 'a', '\0'};
    QRandomGenerator random(quint32(6100 + batch));
    const auto character = [&random]() -> QString {
        const int kind = random.bounded(100);
        if (kind < 60)
            return QString(QLatin1Char(plain[random.bounded(int(sizeof plain))]));
        if (kind < 80)
            return QString(QChar(ushort(0x80 + random.bounded(0xD800 - 0x80))));
        if (kind < 97) {
            const uint astral = 0x10000 + random.bounded(0x100000);
            return QString::fromUcs4(&astral, 1);
        }
        return QString(QChar(ushort(0xD800 + random.bounded(0x800))));
    };
    QList<Lines> tables;
    QList<std::pair<TextEncoding, const char *>> tableEncodings;
    QByteArray request;
    for (int i = 0; i < 1000; ++i) {
        const auto &encoding = encodings[random.bounded(int(std::size(encodings)))];
        request += QByteArray("T ") + encoding.second + '\n';
        Lines lines;
        const int rows = 1 + random.bounded(4);
        for (int row = 0; row < rows; ++row) {
            QStringList fields;
            QByteArrayList hex;
            const int count = 1 + random.bounded(4);
            for (int field = 0; field < count; ++field) {
                QString cell;
                const int length = random.bounded(7);
                for (int c = 0; c < length; ++c)
                    cell += character();
                fields << cell;
                hex << hexUnits(cell);
            }
            lines << fields;
            request += "R " + hex.join(',') + '\n';
        }
        request += "E\n";
        tables << lines;
        tableEncodings << encoding;
    }
    const PythonRun python = runPython(QString::fromLatin1(pythonCsv), request);
    QVERIFY2(python.finished, qPrintable(python.error));
    const QList<QByteArray> answers = python.output.split('\n');
    QVERIFY(answers.size() >= 4 * tables.size());

    const QString savedPath = m_dir.filePath(QStringLiteral("saved.csv"));
    int refused = 0;
    for (int i = 0; i < tables.size(); ++i) {
        const QString where =
            QStringLiteral("table %1 in %2").arg(batch * 1000 + i + 1).arg(tableEncodings.at(i).second);
        QVERIFY2(hexUnits(CsvModel::format(tables.at(i))) == answers.at(4 * i), qPrintable(where));

        const Lines read = linesFromHex(answers.at(4 * i + 2));
        CsvModel model;
        QString error;
        QVERIFY2(model.load(writeFileBytes(m_dir, QStringLiteral("minimal.csv"), QByteArray::fromHex(answers.at(4 * i + 1))),
                            &error),
                 qPrintable(where + QLatin1String(": ") + error));
        QVERIFY2(model.lines() == read, qPrintable(where));

        model.setEncoding(tableEncodings.at(i).first);
        const QByteArray saved = answers.at(4 * i + 3);
        if (saved == "-") {
            ++refused;
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("saved\\.csv was not saved: .* cannot hold"));
            QVERIFY2(!model.save(savedPath, &error), qPrintable(where));
            QVERIFY2(error.endsWith(QLatin1String("cannot hold")), qPrintable(where + QLatin1String(": ") + error));
            continue;
        }
        QVERIFY2(model.save(savedPath, &error), qPrintable(where + QLatin1String(": ") + error));
        QVERIFY2(readFileBytes(savedPath).toHex() == saved, qPrintable(where));
        CsvModel reloaded;
        QVERIFY2(reloaded.load(savedPath, &error), qPrintable(where + QLatin1String(": ") + error));
        QVERIFY2(reloaded.lines() == read, qPrintable(where));
    }
    // The tables hold both kinds.
    QVERIFY(refused > 0 && refused < tables.size());
}

QTEST_GUILESS_MAIN(tst_CsvModelEncodings)
#include "tst_CsvModelEncodings.moc"
