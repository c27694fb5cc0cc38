/*
 * Tests the vCard reader and writer: reading of 2.1 and 3.0 text with its folding, escapes,
 * quoted-printable and character sets, the framing by BEGIN and END lines, and round trips through
 * toByteArray and fromByteArray. Further slots check fromFile and saveToFile, including their size
 * and field bounds, their error texts, and that a refused save leaves the old file as it was. Each
 * slot builds its input in memory or in its own QTemporaryDir, so the slots share no state. Each
 * data-driven slot takes its rows by QFETCH from the _data slot of the same name.
 */
#include "MTools/FileReading.h"
#include "vCard/vCard.h"

#include "ChildRun.h"
#include "EncodedText.h"
#include "FileBytes.h"
#include "HostileFile.h"
#include "PseudoRandomBytes.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// QtTest runs these private slots in the order declared, and calls each foo_data slot to build the
// rows of foo before foo runs.
class tst_vCard : public QObject
{
    Q_OBJECT

private slots:
    void emptyCard();
    void lookups();
    void readVersion30();
    void readVersion21Phone();
    void cardFraming_data();
    void cardFraming();
    void roundTrip_data();
    void roundTrip();
    void truncatedAndBinaryInput();
    void files();
    void saveOnlyWhatTheReaderTakes_data();
    void saveOnlyWhatTheReaderTakes();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void cardsOfTooManyFieldsAreRefused_data();
    void cardsOfTooManyFieldsAreRefused();
    void filesInEveryEncoding_data();
    void filesInEveryEncoding();
    void zeroBytesAreWrittenAndRead();
    void halfACharacterIsNotSaved();
};

using Params = QList<vCardParam>;

// A card with no properties still writes its frame and a VERSION line, without a line break after
// the END line.
void tst_vCard::emptyCard()
{
    QCOMPARE(vCard().toByteArray(vCard::Version21), QByteArray("BEGIN:VCARD\nVERSION:2.1\nEND:VCARD"));
    QCOMPARE(vCard().toByteArray(vCard::Version30), QByteArray("BEGIN:VCARD\nVERSION:3.0\nEND:VCARD"));
    // A number that is neither version constant, such as 5, gives an empty array rather than a
    // guess at a format.
    QCOMPARE(vCard().toByteArray(5), QByteArray());
    QVERIFY(!vCard().isValid());
}

// Checks how properties are looked up by name, value and parameters, and what makes a card valid.
void tst_vCard::lookups()
{
    const vCardParam home(vCardParam::Type, "home");
    const vCardParam voice(vCardParam::Type, "voice");
    vCard card;
    // The two TEL properties hold the same two parameters in opposite orders, so a lookup can only
    // tell them apart by order.
    card.addProperty(vCardProperty("TEL", "1", Params{voice, home}));
    card.addProperties({vCardProperty("TEL", "2", Params{home, voice}), vCardProperty("FN", "Ann")});
    QCOMPARE(card.count(), 3);
    QVERIFY(card.isValid());

    // contains finds TEL 2 though the probe carries no parameters, so here only name and value
    // decide.
    QVERIFY(card.contains(vCardProperty("TEL", "2")));
    QVERIFY(!card.contains(vCardProperty("TEL", "3")));
    QCOMPARE(card.property("TEL", Params{home, voice}, true).value(), QString("2")); // skips the other order
    // Without the third argument, a subset of parameters in any order is enough, so the first TEL,
    // with voice and home, answers.
    QCOMPARE(card.property("TEL", Params{home}).value(), QString("1"));
    QCOMPARE(card.property("TEL").value(), QString("1"));
    // Names compare case-sensitively: "tel" matches nothing.
    QVERIFY(!card.contains("tel"));
    QVERIFY(!card.contains("TEL", Params{vCardParam(vCardParam::Type, "fax")}));
    // A missing property comes back as a default one with an empty name, not as a failure.
    QCOMPARE(card.property("EMAIL").name(), QString());

    // A property with no values at all makes the whole card invalid.
    card.addProperty(vCardProperty("NOTE", QStringList()));
    QVERIFY(!card.isValid());
}

// Covers 3.0 reading: CRLF line ends, folded lines, backslash escapes, group prefixes and colons
// inside a value.
void tst_vCard::readVersion30()
{
    const QByteArray text = "BEGIN:VCARD\r\n"
                            "VERSION:3.0\r\n"
                            "FN:Ann   Lee\r\n"
                            "TEL;TYPE=home,work:555\r\n"
                            "NOTE:first line\\nsecond\\, with comma\\; and semicolon \r\n"
                            "  folded on\r\n"
                            "\tand on\r\n"
                            "item1.EMAIL;TYPE=INTERNET:ann@example.org\r\n"
                            "itemA.X-LABEL:kept\r\n"
                            "URL:http://example.org:8080/\r\n"
                            "END:VCARD\r\n";
    const QList<vCard> cards = vCard::fromByteArray(text);
    QCOMPARE(cards.size(), 1);
    const QList<vCardProperty> properties = cards.first().properties();
    // VERSION is not a property, and the three folded NOTE lines make one, so seven content lines
    // give six properties.
    QCOMPARE(properties.size(), 6);
    QCOMPARE(properties.at(0).value(), QString("Ann Lee")); // inner white space collapses
    QCOMPARE(properties.at(1).params(), (Params{vCardParam(vCardParam::Type, "home"), vCardParam(vCardParam::Type, "work")}));
    // The fold that starts with a tab loses the tab, which joins "on" and "and". The escaped comma
    // and semicolon stay inside one value instead of splitting it. The escaped n becomes a real
    // line break.
    QCOMPARE(properties.at(2).values(), QStringList{"first line\nsecond, with comma; and semicolon folded onand on"});
    // The group "item1." is stripped from the name, while "itemA." stays part of it.
    QCOMPARE(properties.at(3).name(), QString("EMAIL"));
    QCOMPARE(properties.at(4).name(), QString("itemA.X-LABEL"));
    // Only the first colon ends the name, so the port's colon stays in the value.
    QCOMPARE(properties.at(5).value(), QString("http://example.org:8080/"));
}

// Covers 2.1 reading of quoted-printable, character sets, unescaped backslashes and a folded
// base64 value, then writing the result in both versions.
void tst_vCard::readVersion21Phone()
{
    // A phone's export: quoted-printable with soft line breaks, Latin-1 and a folded base64 photo.
    const QByteArray text = "BEGIN:VCARD\n"
                            "VERSION:2.1\n"
                            "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=\n"
                            "=BCrgen;;;\n"
                            "ADR;HOME;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:;;Hauptstra=DFe 1=0D=0A=\n"
                            "Hinterhaus;Z=FCrich;;8000;\n"
                            "NOTE:C:\\new\\temp\n"
                            "PHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQ\n"
                            "  SkZJRgAB\n"
                            "  AQEASABI\n"
                            "\n"
                            "END:VCARD\n";
    const QList<vCard> cards = vCard::fromByteArray(text);
    QCOMPARE(cards.size(), 1);
    const vCard &card = cards.first();
    // The soft break falls inside "ü": "J=C3=" and "=BCrgen" are joined before decoding, so C3 BC
    // forms one UTF-8 character.
    QCOMPARE(card.property("N").values(), (QStringList{QString::fromUtf8("Müller"), QString::fromUtf8("Jürgen"), "", "", ""}));
    // Once the value is decoded, the ENCODING and CHARSET parameters no longer describe it and are
    // dropped.
    QVERIFY(card.property("N").params().isEmpty()); // decoded: encoding and charset dropped
    const vCardProperty address = card.property("ADR");
    // DF is decoded in the named Latin-1 set as ß. The encoded =0D=0A stays a CRLF inside the
    // third value.
    QCOMPARE(address.values(), (QStringList{"", "", QString::fromUtf8("Hauptstraße 1\r\nHinterhaus"),
                                            QString::fromUtf8("Zürich"), "", "8000", ""}));
    // A bare parameter such as HOME has no name and is kept as an Undefined parameter.
    QCOMPARE(address.params(), Params{vCardParam(vCardParam::Undefined, "HOME")});
    // In 2.1 a backslash is no escape, so "\n" here stays two characters.
    QCOMPARE(card.property("NOTE").value(), QString("C:\\new\\temp"));
    const vCardProperty photo = card.property("PHOTO");
    // The indented base64 lines are joined without their leading spaces. The blank line before END
    // adds nothing.
    QCOMPARE(photo.value(), QString("/9j/4AAQSkZJRgABAQEASABI"));
    // The photo keeps its ENCODING and TYPE parameters, since its value stays base64.
    QCOMPARE(photo.params().size(), 2);

    // Written again and read again, nothing is decoded twice (3.0 has one escape for every line break).
    for (const int version : {int(vCard::Version21), int(vCard::Version30)}) {
        const QList<vCard> again = vCard::fromByteArray(card.toByteArray(version));
        QCOMPARE(again.size(), 1);
        QCOMPARE(again.first().count(), card.count());
        QCOMPARE(again.first().property("N").values(), card.property("N").values());
        QStringList addressValues = address.values();
        // A 3.0 value has a single escape for a line break, so the CRLF comes back as LF.
        if (version == vCard::Version30)
            addressValues[2].replace("\r\n", "\n");
        QCOMPARE(again.first().property("ADR").values(), addressValues);
        QCOMPARE(again.first().property("ADR").params(), address.params());
        QCOMPARE(again.first().property("PHOTO").value(), photo.value());
    }
}

// Each row pairs raw text with the FN values of the cards that should come out of it.
void tst_vCard::cardFraming_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("names"); // the FN of each card read
    QTest::newRow("two cards") << QByteArray("BEGIN:VCARD\nFN:a\nEND:VCARD\nBEGIN:VCARD\nFN:b\nTEL:1\nEND:VCARD")
                               << QStringList{"a", "b"};
    // Lines outside a BEGIN and END pair are ignored, as is the second END, which has no BEGIN.
    QTest::newRow("lines between cards ignored") << QByteArray("FN:x\nBEGIN:VCARD\nFN:a\nEND:VCARD\nFN:y\nEND:VCARD")
                                                 << QStringList{"a"};
    QTest::newRow("unfinished card dropped")     << QByteArray("BEGIN:VCARD\nFN:a\nEND:VCARD\nBEGIN:VCARD\nFN:b")
                                                 << QStringList{"a"};
    // A second BEGIN discards the card in progress, so only "b" survives.
    QTest::newRow("BEGIN restarts an unfinished card")
        << QByteArray("BEGIN:VCARD\nFN:lost\nBEGIN:VCARD\nFN:b\nEND:VCARD") << QStringList{"b"};
    QTest::newRow("no cards") << QByteArray("nothing here\n") << QStringList();
    // A soft break on the last line before END must not join the END line into the note.
    QTest::newRow("soft break before the end line")
        << QByteArray("BEGIN:VCARD\nFN:a\nNOTE;ENCODING=QUOTED-PRINTABLE:x=\nEND:VCARD") << QStringList{"a"};
}

// Every card in these rows starts with FN, so its first property names the card read.
void tst_vCard::cardFraming()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, names);
    QStringList read;
    for (const vCard &card : vCard::fromByteArray(text)) {
        QCOMPARE(card.properties().first().name(), QString("FN"));
        read << card.properties().first().value();
    }
    QCOMPARE(read, names);
}

void tst_vCard::roundTrip_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("2.1") << int(vCard::Version21);
    QTest::newRow("3.0") << int(vCard::Version30);
}

// Writes values that need escaping or encoding in each version, reads them back, and checks names,
// values and parameters.
void tst_vCard::roundTrip()
{
    QFETCH(int, version);
    vCard card;
    // The ";" in the family name must be escaped on writing, or reading would split it into two
    // fields.
    card.addProperty(vCardProperty::createName("Ann", "O'Lee; Jr", "", "Dr.", ""));
    card.addProperty(vCardProperty("NOTE", QStringList{"C:\\new, C:\\temp; done", "line one\nline two", "a = b"}));
    card.addProperty(vCardProperty("X-TEXT", QString::fromUtf8("Grüße, 日本 \\; \\n"),
                                   Params{vCardParam(vCardParam::Type, "work"), vCardParam(vCardParam::Undefined, "pref")}));
    card.addProperty(vCardProperty("URL", QStringList{"http://example.org:8080/a;b"}));
    card.addProperty(vCardProperty::createGeographicPosition(47.376886, 8.541694));
    // Two empty values survive as two values, not as none.
    card.addProperty(vCardProperty("EMPTY", QStringList{"", ""}));

    const QByteArray text = card.toByteArray(version);
    const QList<vCard> cards = vCard::fromByteArray(text);
    QCOMPARE(cards.size(), 1);
    const QList<vCardProperty> read = cards.first().properties();
    QCOMPARE(read.size(), card.count());
    for (int i = 0; i < read.size(); ++i) {
        QCOMPARE(read.at(i).name(), card.properties().at(i).name());
        QCOMPARE(read.at(i).values(), card.properties().at(i).values());
    }
    // 3.0 writes a bare type as TYPE=: both read back as what they were, upper-cased.
    const Params expected{vCardParam(version == vCard::Version30 ? vCardParam::Type : vCardParam::Undefined, "WORK"),
                          vCardParam(vCardParam::Undefined, "PREF")};
    // Parameters come back upper-cased whichever version wrote them.
    QCOMPARE(read.at(2).params(), expected);
    // A second write and read gives the same properties, so reading and writing agree after one
    // pass.
    QCOMPARE(vCard::fromByteArray(cards.first().toByteArray(version)).first().properties(), read);
}

void tst_vCard::truncatedAndBinaryInput()
{
    vCard card;
    card.addProperty(vCardProperty("NOTE", QStringList{"line one\nline two", QString::fromUtf8("ü")}));
    card.addProperty(vCardProperty("FN", "Ann"));
    // 2.1 text with a line break and a non-ASCII letter, so the note is written quoted-printable.
    const QByteArray text = card.toByteArray(vCard::Version21);
    // Every cut before the end line loses the card; nothing else goes wrong.
    for (int length = 0; length < text.size() - 1; ++length)
        QVERIFY2(vCard::fromByteArray(text.left(length)).isEmpty(), qPrintable(QString::number(length)));
    // The whole text still reads as one card.
    QCOMPARE(vCard::fromByteArray(text).size(), 1);

    for (quint32 seed = 1; seed <= 50; ++seed) {
        // Each seed gives a different noise length, from 37 to 1850 bytes, inside an intact frame.
        const QByteArray noise = pseudoRandomBytes(int(seed) * 37, seed);
        const QList<vCard> cards = vCard::fromByteArray("BEGIN:VCARD\n" + noise + "\nEND:VCARD");
        QCOMPARE(cards.size(), 1); // noise holds no line equal to the frame's
    }
    // The explicit length of 28 keeps the zero byte and everything after it in the array.
    QVERIFY(vCard::fromByteArray(QByteArray("BEGIN:VCARD\nFN:a\0b\nEND:VCARD", 28)).size() == 1);
}

void tst_vCard::files()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    vCard card;
    card.addProperty(vCardProperty("FN", QString::fromUtf8("Zoë")));
    card.addProperty(vCardProperty("NOTE", "two\nlines"));

    const QString path = dir.filePath("card.vcf");
    QVERIFY(card.saveToFile(path));
    QFile written(path);
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(written.errorString()));
    // saveToFile with no version writes exactly the 2.1 form.
    QCOMPARE(written.readAll(), card.toByteArray(vCard::Version21));
    // value(0) gives a default card if nothing was read, so the comparison fails instead of
    // crashing.
    QCOMPARE(vCard::fromFile(path).value(0).properties(), card.properties());

    QFile crlf(dir.filePath("crlf.vcf"));
    QVERIFY(crlf.open(QIODevice::WriteOnly));
    crlf.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n");
    crlf.close();
    // A file with CRLF line ends and a final line break reads the same as LF text.
    QCOMPARE(vCard::fromFile(crlf.fileName()).value(0).property("FN").value(), QString("Ann"));

    QVERIFY(vCard::fromFile(dir.filePath("missing.vcf")).isEmpty());
    QVERIFY(!card.saveToFile(dir.filePath("no/such/folder/card.vcf")));
    // /dev/full exists on Linux, and every write to it fails with no space left.
    if (QFile::exists("/dev/full"))
        QVERIFY(!card.saveToFile("/dev/full")); // opens, but the write fails
}

void tst_vCard::saveOnlyWhatTheReaderTakes_data()
{
    QTest::addColumn<int>("pastTheBound");
    QTest::newRow("at the bound: written and read back") << 0;
    QTest::newRow("a byte past the bound: refused, the old file kept") << 1;
}

// fromFile refuses a file larger than its bound: a card that would make one is not saved, rather than saved as a
// file that cannot be opened again.
void tst_vCard::saveOnlyWhatTheReaderTakes()
{
    // pastTheBound is 0 for a card exactly at the bound, or 1 for a card one byte over it.
    QFETCH(int, pastTheBound);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("card.vcf");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old card") == 8);
    old.close();

    vCard card;
    card.addProperty(vCardProperty("FN", "Ann"));
    card.addProperty(vCardProperty("NOTE", "x"));
    const int note = int(MTools::SmallFileBound - card.toByteArray(vCard::Version21).size()) + 1 + pastTheBound;
    card = vCard();
    card.addProperty(vCardProperty("FN", "Ann"));
    card.addProperty(vCardProperty("NOTE", QString(note, QLatin1Char('x'))));
    QCOMPARE(card.toByteArray(vCard::Version21).size(), MTools::SmallFileBound + pastTheBound);

    QString error;
    if (pastTheBound) {
        // A refused save also logs a warning, which the test must expect or it would fail.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("card\\.vcf was not saved: The file would be larger "
                                                              "than 16 MB"));
        QVERIFY(!card.saveToFile(path, &error));
        QCOMPARE(error, QString("The file would be larger than 16 MB, the most this program reads of such a file"));
        // The old file must still hold its eight bytes, so a refused save never truncates the
        // target.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old card"));
    } else {
        QVERIFY2(card.saveToFile(path, &error), qPrintable(error));
        // At exactly the bound, the saved file reads back with the full note.
        QCOMPARE(vCard::fromFile(path, &error).value(0).property("NOTE").value().size(), note);
    }
}

void tst_vCard::hostileFilesAreRefused_data()
{
    // The rows come from the shared helper, so each file reader checks the same hostile cases.
    addHostileFileRows();
}

void tst_vCard::hostileFilesAreRefused()
{
    // Each row is handed to RUN_ROW_IN_CHILD before the rest of the slot runs.
    RUN_ROW_IN_CHILD();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file is built against the bound that fromFile uses for cards.
    const HostileFile hostile = makeHostileFile(dir.path(), MTools::SmallFileBound);
    QString error;
    QVERIFY(vCard::fromFile(hostile.path, &error).isEmpty());
    // Refusal must give no cards and exactly the reason the helper expects.
    QCOMPARE(error, hostile.reason);
}

void tst_vCard::cardsOfTooManyFieldsAreRefused_data()
{
    QTest::addColumn<QByteArray>("property");  // the line up to its value
    QTest::addColumn<QByteArray>("value");     // repeated to make the value
    QTest::addColumn<int>("repeats");          // each of them holds one ";" once decoded
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("read");
    // The VERSION line and the property count two fields each, the ENCODING parameter one more, each ";" of the value
    // one more.
    const QByteArray plain = "N:";
    const QByteArray quoted = "NOTE;ENCODING=QUOTED-PRINTABLE:";
    // For "N:" plus r semicolons, the count is 2 for VERSION, 2 for the property and r for the
    // semicolons. So r = MaxFields - 4 reaches the bound exactly.
    const int plainBound = int(vCard::MaxFields) - 4;
    // The ENCODING parameter counts one field more, so the quoted bound is one lower.
    const int quotedBound = plainBound - 1;
    QTest::newRow("at the bound: read") << plain << QByteArray(";") << plainBound << false << true;
    // A card of millions of parameters, well within the file's 16 MB, held the caller for seconds.
    QTest::newRow("a field past the bound: refused") << plain << QByteArray(";") << plainBound + 1 << false << false;
    QTest::newRow("a field past the bound in a file: refused")
        << plain << QByteArray(";") << plainBound + 1 << true << false;
    // Counted a field a byte, a quoted-printable note of 2.2 MB and three values was refused. Its lines end in soft
    // breaks, joined before the value is decoded.
    QTest::newRow("quoted-printable note of three values: read")
        << quoted << (QByteArray("Gr=C3=BC=C3=9Fe, ").repeated(4) + "=\n").repeated(16000) + "=3B" << 2 << false
        << true;
    // Lower-case hex such as "=3b" decodes to ";" as well, and counts the same.
    QTest::newRow("encoded semicolons at the bound: read") << quoted << QByteArray("=3b") << quotedBound << false
                                                           << true;
    QTest::newRow("encoded semicolons past the bound: refused")
        << quoted << QByteArray("=3B") << quotedBound + 1 << false << false;
    // The soft break splits the escape itself, and joining first gives "=3B" again. So the count
    // must come after joining and decoding.
    QTest::newRow("semicolons encoded across soft breaks, past the bound: refused")
        << quoted << QByteArray("=3=\nB") << quotedBound + 1 << false << false;
    // In EBCDIC "^" is the ";": a count of the bytes that are one in ASCII would let the card through.
    QTest::newRow("semicolons of another character set, past the bound: refused")
        << QByteArray("NOTE;CHARSET=IBM037;ENCODING=QUOTED-PRINTABLE:") << QByteArray("^") << quotedBound << false
        << false;
}

// Builds a 2.1 card from the row, reads it from memory or from a file, and checks either the
// values or the refusal.
void tst_vCard::cardsOfTooManyFieldsAreRefused()
{
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, value);
    QFETCH(int, repeats);
    QFETCH(bool, fromFile);
    QFETCH(bool, read);
    // The EBCDIC row needs a codec that some Qt builds lack, so it skips rather than fails.
    if (property.contains("IBM037") && !QTextCodec::codecForName("IBM037"))
        QSKIP("This Qt has no EBCDIC character set");
    const QByteArray text = "BEGIN:VCARD\nVERSION:2.1\n" + property + value.repeated(repeats) + "\nEND:VCARD\n";
    QString error;
    QList<vCard> cards;
    if (fromFile) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath("many.vcf"));
        QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(text) == text.size(), qPrintable(file.errorString()));
        file.close();
        // The QTemporaryDir lives to the end of this branch, so fromFile reads before the
        // directory is removed.
        cards = vCard::fromFile(file.fileName(), &error);
    } else {
        cards = vCard::fromByteArray(text, &error);
    }
    if (read) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first().properties().first().values().size(), repeats + 1);
    } else {
        QVERIFY(cards.isEmpty());
        // The refusal must give no cards at all, not just the cards before the bound.
        QCOMPARE(error, QString("The cards hold more than 2,000,000 properties, parameters and values, the most this "
                                "program reads"));
    }
}

// Each row gives a file's bytes, the FN expected from it, and the exact bytes a save must write.
void tst_vCard::filesInEveryEncoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");     // the FN of the card read
    QTest::addColumn<QByteArray>("saved"); // what a save of the card writes

    // The letter č is 0D 01 in UTF-16 LE: its byte 0D is no CR.
    const QString card = QString::fromUtf8("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Grüße Novák Čech\r\nEND:VCARD\r\n");
    const QString name = QString::fromUtf8("Grüße Novák Čech");
    // A save writes UTF-8 with LF ends, no byte order mark and no break after END, whatever the
    // file used.
    const QByteArray saved = QString::fromUtf8("BEGIN:VCARD\nVERSION:2.1\nFN:Grüße Novák Čech\nEND:VCARD").toUtf8();
    QTest::newRow("UTF-8") << card.toUtf8() << name << saved;
    // The UTF-8 byte order mark must not end up in the first line, or "BEGIN:VCARD" would not
    // match.
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + card.toUtf8() << name << saved;
    // Read as bytes, each of its lines was garbage: the card was lost.
    QTest::newRow("UTF-16 LE with its mark") << "\xFF\xFE" + utf16Bytes(card, true) << name << saved;
    QTest::newRow("UTF-16 BE with its mark") << "\xFE\xFF" + utf16Bytes(card, false) << name << saved;
    // Replacement characters before.
    QTest::newRow("Latin-1") << QByteArray("BEGIN:VCARD\nFN:Gr\xFC\xDF" "e\nEND:VCARD\n")
                             << QString::fromUtf8("Grüße")
                             << QString::fromUtf8("BEGIN:VCARD\nVERSION:2.1\nFN:Grüße\nEND:VCARD").toUtf8();
    // The value is decoded in the set that CHARSET names. The save writes UTF-8 and drops the
    // parameter.
    QTest::newRow("the character set a value names")
        << QByteArray("BEGIN:VCARD\nFN;CHARSET=KOI8-R:\xE9\xD7\xC1\xCE\nEND:VCARD\n") << QString::fromUtf8("Иван")
        << QString::fromUtf8("BEGIN:VCARD\nVERSION:2.1\nFN:Иван\nEND:VCARD").toUtf8();
    // C0 80 is no valid UTF-8, so the file is read as Latin-1: two characters, U+00C0 and U+0080.
    // These are saved as C3 80 and C2 80.
    QTest::newRow("not UTF-8: an overlong form")
        << QByteArray("BEGIN:VCARD\nFN:\xC0\x80\nEND:VCARD\n") << QString::fromLatin1("\xC0\x80")
        << QByteArray("BEGIN:VCARD\nVERSION:2.1\nFN:\xC3\x80\xC2\x80\nEND:VCARD");
    // The value ended at the zero byte, and a save wrote it so.
    static const char zeroByte[] = "BEGIN:VCARD\nFN:first\0second\nEND:VCARD\n";
    // A zero byte in a 2.1 save is written as =00 under quoted-printable.
    const QByteArray savedZero("BEGIN:VCARD\nVERSION:2.1\nFN;ENCODING=QUOTED-PRINTABLE:first=00second\nEND:VCARD");
    // sizeof minus one keeps the embedded zero and drops only the terminator.
    QTest::newRow("a zero byte") << QByteArray(zeroByte, int(sizeof zeroByte) - 1)
                                 << QString::fromLatin1("first\0second", 12) << savedZero;
    QTest::newRow("a zero byte quoted-printable")
        << QByteArray("BEGIN:VCARD\nFN;ENCODING=QUOTED-PRINTABLE:first=00second\nEND:VCARD\n")
        << QString::fromLatin1("first\0second", 12) << savedZero;
}

// Each file gives the card it holds; a save writes it whole in UTF-8, and what it wrote reads back as the same card,
// also after an edit.
void tst_vCard::filesInEveryEncoding()
{
    // Reads each row's file, saves the card, reads the save back, then repeats after adding a
    // NOTE.
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    // writeFileBytes returns the path of the file it wrote, which is passed straight to fromFile.
    const QList<vCard> cards = vCard::fromFile(writeFileBytes(dir, "card.vcf", file), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.first().property("FN").value(), name);

    const QString path = dir.filePath("saved.vcf");
    QVERIFY2(cards.first().saveToFile(path, &error), qPrintable(error));
    QCOMPARE(readFileBytes(path), saved);
    QCOMPARE(vCard::fromFile(path).value(0).properties(), cards.first().properties());

    vCard edited = cards.first();
    edited.addProperty(vCardProperty("NOTE", QString::fromUtf8("ñ")));
    QVERIFY2(edited.saveToFile(path, &error), qPrintable(error));
    // Dropping the last 10 bytes removes "\nEND:VCARD". The NOTE line and a new end line are then
    // appended to the same prefix.
    QCOMPARE(readFileBytes(path), saved.left(saved.size() - 10) + QString::fromUtf8("\nNOTE:ñ\nEND:VCARD").toUtf8());
    QCOMPARE(vCard::fromFile(path).value(0).properties(), edited.properties());
}

// A zero byte in a value cut the text that a card was written as: a save reported success with the cut card.
void tst_vCard::zeroBytesAreWrittenAndRead()
{
    // sizeof minus one below keeps the zero byte and "second;third" in the value.
    static const char zeroByte[] = "first\0second;third";
    const QString value = QString::fromLatin1(zeroByte, int(sizeof zeroByte) - 1);
    vCard card;
    card.addProperty(vCardProperty("NOTE", value));
    card.addProperty(vCardProperty("FN", "Ann"));
    const QByteArray version21 = card.toByteArray(vCard::Version21);
    // 2.1 switches the property to quoted-printable to write the zero byte as =00.
    QCOMPARE(version21, QByteArray("BEGIN:VCARD\nVERSION:2.1\nNOTE;ENCODING=QUOTED-PRINTABLE:first=00second;third\n"
                                   "FN:Ann\nEND:VCARD"));
    static const char version30[] = "BEGIN:VCARD\nVERSION:3.0\nNOTE:first\0second;third\nFN:Ann\nEND:VCARD";
    // 3.0 writes the zero byte as it is, so the expected array must be built with its explicit
    // length.
    QCOMPARE(card.toByteArray(vCard::Version30), QByteArray(version30, int(sizeof version30) - 1));
    // Both forms must read back with the full value, zero byte included, and with FN after it.
    for (const int version : {int(vCard::Version21), int(vCard::Version30)}) {
        const QList<vCard> read = vCard::fromByteArray(card.toByteArray(version));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().property("NOTE").value(), value);
        QCOMPARE(read.first().property("FN").value(), QString("Ann"));
    }
}

// A lone U+DC00 cannot be written in UTF-8, so the save must refuse with a message naming the
// property and the code point.
void tst_vCard::halfACharacterIsNotSaved()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFileBytes(dir, "card.vcf", "old card");
    vCard card;
    card.addProperty(vCardProperty("FN", QString("Ann") + QChar(0xDC00)));
    QString error;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("card\\.vcf was not saved: The property FN holds U\\+DC00"));
    QVERIFY(!card.saveToFile(path, &error));
    QCOMPARE(error, QString("The property FN holds U+DC00, half of a character that UTF-8 cannot hold"));
    // The refusal happens before the file is touched, so the old contents remain.
    QCOMPARE(readFileBytes(path), QByteArray("old card"));
}

// Builds a QCoreApplication rather than a GUI one and runs every slot of tst_vCard.
QTEST_GUILESS_MAIN(tst_vCard)
#include "tst_vCard.moc"
