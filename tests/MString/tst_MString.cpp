/*
 * Exercises MString through QtTest: byte ordering, substring search, appends, number formatting,
 * slicing, printing, case and reversal edits, file save and load, the shared instance counter and
 * strings past 2 GB. Test strings travel as std::string through fromStd and bytesOf, which always
 * pass an explicit length so zero and high bytes survive both ways. MString's file calls report
 * failure by throwing a C string, which thrownText turns into comparable text. CountingString
 * subclasses MString to count the calls that reach its virtual append and equals. The 2 GB case
 * skips itself unless /proc/meminfo and the temporary folder show room for it.
 */
#include "MString/MString.h"

#include "ChildRun.h"
#include "HostileFile.h"
#include "StreamCapture.h"

#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

// Lets std::string serve as a QTest data column type, which QFETCH in the data-driven tests needs.
Q_DECLARE_METATYPE(std::string)

namespace {

std::string bytesOf(const MString &text)
{
    // An empty MString may hand out a null constData; the fallback gives std::string a valid
    // pointer for the zero length.
    return std::string(text.constData() ? text.constData() : "", text.length());
}

MString fromStd(const std::string &bytes)
{
    // The length is passed explicitly, so embedded zero bytes are kept rather than ending the
    // text.
    return MString(bytes.data(), unsigned(bytes.size()));
}

// The text the call throws, or "nothing thrown".
QByteArray thrownText(const std::function<void()> &call)
{
    // Only exceptions thrown as const char * are caught; any other type leaves this function and
    // fails the test.
    try {
        call();
    } catch (const char *message) {
        return QByteArray(message);
    }
    return QByteArray("nothing thrown");
}

// The memory the system can still hand out, as /proc/meminfo tells it; -1 where it does not.
qint64 availableMemory()
{
    QFile info(QStringLiteral("/proc/meminfo"));
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    // MemAvailable is given in kB, e.g. "MemAvailable:  8000000 kB" becomes 8000000 * 1024 bytes;
    // mid(13) skips the 13-character label.
    for (const QByteArray &line : info.readAll().split('\n')) {
        if (line.startsWith("MemAvailable:"))
            return line.mid(13).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Counts the calls that reach the primitives, to show that composite operations go through them.
class CountingString : public MString
{
public:
    using MString::MString;
    // Counts each call, then appends through MString, so the string's bytes stay right while the
    // count shows that += and concat reach this override.
    MString &append(const MString &other) override
    {
        ++appends;
        return MString::append(other);
    }
    // Always answers equal, so any comparison that reaches equals reports a match whatever the
    // text; mutable lets the const method count.
    bool equals(const MString &) const override
    {
        ++comparisons;
        return true;
    }
    int appends = 0;
    mutable int comparisons = 0;
};

} // namespace

class tst_MString : public QObject
{
    Q_OBJECT

private slots:
    void ordering_data();
    void ordering();
    void find_data();
    void find();
    void defaultStringAppends();
    void appendsKeepEveryByte();
    void numericText_data();
    void numericText();
    void midClampsItsBounds_data();
    void midClampsItsBounds();
    void printWritesZeroBytesAsSpaces();
    void editing();
    void fileRoundTripKeepsEveryByte();
    void loadPartOfAFile_data();
    void loadPartOfAFile();
    void fileFailuresThrowTheirTexts();
    void loadRefusesWhatIsNoReadableFile_data();
    void loadRefusesWhatIsNoReadableFile();
    void instanceCounterFollowsTemporaries();
    void compositeOperationsGoThroughPrimitives();
    void stringPast2GBSavesAndLoadsWhole();
};

// The order column is -1, 0 or 1. The 0x80 and 0xff rows expect bytes compared as signed char:
// 0x80 is -128, below 'A' at 65, and 0xff is -1, below 0.
void tst_MString::ordering_data()
{
    QTest::addColumn<std::string>("left");
    QTest::addColumn<std::string>("right");
    QTest::addColumn<int>("order");
    QTest::newRow("prefix is less") << std::string("ab") << std::string("abc") << -1;
    QTest::newRow("first unequal byte decides") << std::string("b") << std::string("abc") << 1;
    QTest::newRow("byte 0x80 sorts below A") << std::string("\x80") << std::string("A") << -1;
    QTest::newRow("byte 0xff sorts below 0x00") << std::string("\xff") << std::string(1, '\0') << -1;
    QTest::newRow("equal") << std::string("same") << std::string("same") << 0;
    QTest::newRow("two empty strings") << std::string() << std::string() << 0;
}

void tst_MString::ordering()
{
    QFETCH(std::string, left);
    QFETCH(std::string, right);
    QFETCH(int, order);
    MString a = fromStd(left);
    const MString b = fromStd(right);
    // All six operators are checked against the one expected sign, so each must agree with the
    // others.
    QCOMPARE(a < b, order < 0);
    QCOMPARE(a > b, order > 0);
    QCOMPARE(a == b, order == 0);
    QCOMPARE(a != b, order != 0);
    QCOMPARE(a <= b, order <= 0);
    QCOMPARE(a >= b, order >= 0);
}

// from and position are qint64, and -1 means not found. In "aab" the search for "ab" fails at
// index 1 after one matching 'a', and the match starting at that same index must still be found.
void tst_MString::find_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("sub");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("position");
    QTest::newRow("found inside") << std::string("xaby") << std::string("ab") << qint64(0) << qint64(1);
    QTest::newRow("restart after a partial match") << std::string("aab") << std::string("ab") << qint64(0) << qint64(1);
    QTest::newRow("first of two from the start") << std::string("abab") << std::string("ab") << qint64(0) << qint64(0);
    QTest::newRow("second of two from past the first") << std::string("abab") << std::string("ab") << qint64(1) << qint64(2);
    QTest::newRow("longer sub") << std::string("ab") << std::string("abc") << qint64(0) << qint64(-1);
    QTest::newRow("not there") << std::string("abc") << std::string("x") << qint64(0) << qint64(-1);
    QTest::newRow("from at the end") << std::string("abc") << std::string("c") << qint64(3) << qint64(-1);
    QTest::newRow("from past the end") << std::string("abc") << std::string("a") << qint64(9) << qint64(-1);
    QTest::newRow("empty sub never matches") << std::string("abc") << std::string() << qint64(0) << qint64(-1);
    QTest::newRow("zero and high bytes") << std::string("a\0\xff\x80", 4) << std::string("\xff\x80") << qint64(0) << qint64(2);
    QTest::newRow("zero byte in sub") << std::string("ab\0cd", 5) << std::string("b\0c", 3) << qint64(0) << qint64(1);
    // Every position is a long partial match: a search that starts over at each one takes their product.
    QTest::newRow("long sub after long partial matches") << std::string(5000, 'a') + "b" << std::string(1000, 'a') + "b"
                                                         << qint64(0) << qint64(4000);
    // 5000 bytes of 'a' hold every prefix of the sub but never its closing 'b', so the answer is
    // -1.
    QTest::newRow("long sub that only matches in part") << std::string(5000, 'a') << std::string(1000, 'a') + "b"
                                                        << qint64(0) << qint64(-1);
    // The text has a near match at 9, "abcabcabc", that differs only in its last byte; the real
    // match at 12 overlaps it, so the search must not jump past the whole near match.
    QTest::newRow("periodic sub") << std::string("abcabcabdabcabcabcabd") << std::string("abcabcabd") << qint64(1)
                                  << qint64(12);
    // Taken as an unsigned, 2^32 was 0 and -1 was past the end.
    QTest::newRow("from past what an unsigned holds") << std::string("abc") << std::string("a") << (qint64(1) << 32)
                                                      << qint64(-1);
    // A negative from is taken as the start of the text.
    QTest::newRow("negative from searches from the start") << std::string("xaby") << std::string("ab") << qint64(-1)
                                                           << qint64(1);
}

void tst_MString::find()
{
    QFETCH(std::string, text);
    QFETCH(std::string, sub);
    QFETCH(qint64, from);
    QFETCH(qint64, position);
    QCOMPARE(fromStd(text).find(fromStd(sub), from), position);
}

void tst_MString::defaultStringAppends()
{
    // A default-constructed string, with no text given.
    MString empty;
    QCOMPARE(empty.length(), 0u);
    QVERIFY(empty.isEmpty());
    // c_str on a default string must give an empty C string that std::string can read.
    QCOMPARE(std::string(empty.c_str()), std::string());

    MString appended;
    // Each form of appending below starts from a default string: append, +=, +, and chained
    // concat.
    appended.append(MString("ab"));
    QCOMPARE(bytesOf(appended), std::string("ab"));
    MString added;
    added += MString("cd");
    QCOMPARE(bytesOf(added), std::string("cd"));
    MString sum = MString() + MString("ef");
    QCOMPARE(bytesOf(sum), std::string("ef"));
    MString concatenated;
    concatenated.concat(MString("g")).concat(MString("h"));
    QCOMPARE(bytesOf(concatenated), std::string("gh"));
}

// Appends of every size, also of the string to itself and after c_str has given it a new buffer, against the
// standard library's string.
void tst_MString::appendsKeepEveryByte()
{
    MString text("");
    std::string model;
    for (int step = 0; step < 400; ++step) {
        // From step 5, every 37th step appends the string to itself; the 20000-byte cap keeps
        // those doublings from growing without bound.
        if (step % 37 == 5 && model.size() < 20000) {
            text.append(text);
            model += model;
        } else {
            // Chunk sizes run from 0 to 129 and the fill byte is char(step), so the fill wraps
            // through every byte value: step 256 appends 102 zero bytes, as 256 * 7 % 130 is 102.
            const std::string chunk(size_t(step * 7 % 130), char(step));
            text += fromStd(chunk);
            model += chunk;
        }
        // c_str is checked every 11th step, so later appends follow a call to c_str.
        if (step % 11 == 0)
            QCOMPARE(std::string(text.c_str(), text.length()), model);
        QCOMPARE(text.length(), unsigned(model.size()));
    }
    QCOMPARE(bytesOf(text), model);
    // A string added to itself must give the doubled bytes.
    QCOMPARE(bytesOf(text + text), model + model);
    // Appending to a copy must leave the source unchanged, so the copy owns its own bytes.
    MString copy(text);
    copy.append(MString("end"));
    QCOMPARE(bytesOf(copy), model + "end");
    QCOMPARE(bytesOf(text), model);
}

void tst_MString::numericText_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("expected");
    // Each row formats its number here; the test function only compares the text.
    QTest::newRow("int") << bytesOf(MString(-42)) << std::string("-42");
    QTest::newRow("long beyond 32 bits") << bytesOf(MString(1099511627776L)) << std::string("1099511627776");
    QTest::newRow("unsigned") << bytesOf(MString(4294967295u)) << std::string("4294967295");
    QTest::newRow("float") << bytesOf(MString(1.5f)) << std::string("1.500000");
    QTest::newRow("double keeps 16777217") << bytesOf(MString(16777217.0)) << std::string("16777217.000000");
    // 16777217 needs 25 significant bits and a float keeps 24, so the expected 16777216 shows the
    // long double constructor's value passes through float.
    QTest::newRow("long double through float") << bytesOf(MString(16777217.0L)) << std::string("16777216.000000");
    QTest::newRow("char") << bytesOf(MString('x')) << std::string("x");
    char huge[512];
    // -1e300 printed with "%f" runs to over 300 characters; the 512-byte buffer holds it, and the
    // row compares MString's formatting with the C library's.
    std::snprintf(huge, sizeof huge, "%f", -1e300);
    QTest::newRow("double longer than 128 characters") << bytesOf(MString(-1e300)) << std::string(huge);
}

void tst_MString::numericText()
{
    QFETCH(std::string, text);
    QFETCH(std::string, expected);
    QCOMPARE(text, expected);
}

// mid(from, to) gives the bytes from from up to, but not including, to, with both clamped to the
// string; when from is not below to the result is empty. "abcd" with 1 and 3 gives "bc".
void tst_MString::midClampsItsBounds_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<std::string>("expected");
    QTest::newRow("inside") << qint64(1) << qint64(3) << std::string("bc");
    QTest::newRow("whole") << qint64(0) << qint64(4) << std::string("abcd");
    QTest::newRow("bounds beyond both ends") << qint64(-5) << qint64(100) << std::string("abcd");
    QTest::newRow("to before from") << qint64(3) << qint64(1) << std::string();
    QTest::newRow("from past the end") << qint64(7) << qint64(9) << std::string();
    // Taken as an int, the positions that find gives past 2 GB wrapped round to the start.
    QTest::newRow("from past what an int holds") << (qint64(1) << 32) + 1 << (qint64(1) << 32) + 3 << std::string();
    // to at 2^32 + 1 clamps to the length 4, so from 2 gives "cd".
    QTest::newRow("to past what an int holds") << qint64(2) << (qint64(1) << 32) + 1 << std::string("cd");
}

void tst_MString::midClampsItsBounds()
{
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(std::string, expected);
    MString part = MString("abcd").mid(from, to);
    QCOMPARE(bytesOf(part), expected);
}

void tst_MString::printWritesZeroBytesAsSpaces()
{
    // The explicit length of 3 keeps the zero byte inside the string.
    MString text("a\0b", 3);
    std::ostringstream all;
    // print writes every byte, the zero byte as a space; printRaw stops at the first zero byte, so
    // only "a" is written.
    text.print(all);
    QCOMPARE(all.str(), std::string("a b"));
    std::ostringstream raw;
    text.printRaw(raw);
    QCOMPARE(raw.str(), std::string("a"));
}

void tst_MString::editing()
{
    // Byte 0xC4 is no ASCII letter, and both case changes must leave it as it is.
    MString text("Hello, \xc4World");
    text.toUpper();
    QCOMPARE(bytesOf(text), std::string("HELLO, \xc4WORLD"));
    // toLower returns the string itself, so reverse works on the same object.
    text.toLower().reverse();
    QCOMPARE(bytesOf(text), std::string("dlrow\xc4 ,olleh"));
    // Setting a string from itself must keep its bytes.
    text.set(text);
    QCOMPARE(bytesOf(text), std::string("dlrow\xc4 ,olleh"));
    text.set("new");
    QCOMPARE(bytesOf(text), std::string("new"));
    // The non-const operator[] gives a writable byte, and the const overload reads it back.
    text[0] = 'N';
    const MString &constant = text;
    QCOMPARE(constant[0], 'N');
    MString copy;
    // Assignment copies the bytes: the later set on text does not reach copy.
    copy = text;
    text.set("changed");
    QCOMPARE(bytesOf(copy), std::string("New"));
}

void tst_MString::fileRoundTripKeepsEveryByte()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::string bytes;
    // All 256 byte values in order, so zero and high bytes are written and read back alike.
    for (int i = 0; i < 256; ++i)
        bytes.push_back(char(i));
    const QByteArray path = dir.filePath(QStringLiteral("bytes.bin")).toLocal8Bit();

    fromStd(bytes).save(path.constData());
    MString loaded;
    loaded.load(path.constData());
    QCOMPARE(bytesOf(loaded), bytes);

    // The path given as an MString, without a zero byte of its own.
    MString pathText(path.constData(), unsigned(path.size()));
    // load and save also take the path as an MString, and a second save overwrites the file.
    MString again;
    again.load(pathText);
    QCOMPARE(bytesOf(again), bytes);
    MString("x").save(pathText);
    again.load(pathText);
    QCOMPARE(bytesOf(again), std::string("x"));
}

void tst_MString::loadPartOfAFile_data()
{
    // load(path, offset, size) replaces the string with at most size bytes read from offset.
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<std::string>("expected");
    QTest::newRow("middle") << qint64(2) << qint64(3) << std::string("234");
    // From offset 7, "0123456789" has only 3 bytes left, so the string holds "789".
    QTest::newRow("past the end keeps only the bytes read") << qint64(7) << qint64(10) << std::string("789");
    // With nothing to read the string becomes empty; the earlier content is replaced all the same.
    QTest::newRow("offset past the end") << qint64(20) << qint64(4) << std::string();
    QTest::newRow("negative size") << qint64(0) << qint64(-3) << std::string();
    QTest::newRow("offset past what an int holds") << (qint64(1) << 32) + 2 << qint64(3) << std::string();
}

void tst_MString::loadPartOfAFile()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, size);
    QFETCH(std::string, expected);
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("digits.txt")).toLocal8Bit();
    MString("0123456789").save(path.constData());
    // Starts non-empty so that each row shows the old content replaced.
    MString part("previous content");
    part.load(path.constData(), offset, size);
    QCOMPARE(bytesOf(part), expected);
}

void tst_MString::fileFailuresThrowTheirTexts()
{
    QTemporaryDir dir;
    const QByteArray missing = dir.filePath(QStringLiteral("missing.bin")).toLocal8Bit();
    MString text("kept");
    QCOMPARE(thrownText([&] { text.load(missing.constData()); }), QByteArray("can not open the file"));
    QCOMPARE(thrownText([&] { text.load(missing.constData(), 0, 4); }), QByteArray("can not open the file"));
    // A load that throws leaves the string's bytes as they were.
    QCOMPARE(bytesOf(text), std::string("kept"));

    const QByteArray inMissingFolder = dir.filePath(QStringLiteral("no/such/folder.bin")).toLocal8Bit();
    // save into a folder that does not exist throws its own text.
    QCOMPARE(thrownText([&] { text.save(inMissingFolder.constData()); }), QByteArray("can not create the file"));
}

void tst_MString::loadRefusesWhatIsNoReadableFile_data()
{
    addHostileFileRows();
}

// A named pipe held the caller for ever; a file past what a string holds was cut. Each is refused at once as a file
// that cannot be opened, the string as it was. A part of a large file may still be read, at an offset past 2 GB.
void tst_MString::loadRefusesWhatIsNoReadableFile()
{
    // kind names the row added by addHostileFileRows.
    QFETCH(QString, kind);
    RUN_ROW_IN_CHILD();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The bound given to makeHostileFile is the unsigned maximum, so the "large" kind is larger
    // than an unsigned length holds.
    const QByteArray path = QFile::encodeName(makeHostileFile(dir.path(), std::numeric_limits<unsigned>::max()).path);
    MString text("kept");
    QCOMPARE(thrownText([&] { text.load(path.constData()); }), QByteArray("can not open the file"));
    QCOMPARE(bytesOf(text), std::string("kept"));
    if (kind == "large") {
        // Reading 8 bytes at offset 2^32 - 3 gives 3 zero bytes, so the file ends at 2^32, and
        // this offset lies past 2 GB.
        text.load(path.constData(), std::numeric_limits<unsigned>::max() - 2, 8);
        QCOMPARE(bytesOf(text), std::string(3, '\0'));
    } else {
        QCOMPARE(thrownText([&] { text.load(path.constData(), 0, 4); }), QByteArray("can not open the file"));
        QCOMPARE(bytesOf(text), std::string("kept"));
    }
}

void tst_MString::instanceCounterFollowsTemporaries()
{
    // instanceCount is one counter for all MStrings alive, read through any of them.
    MString probe("abc");
    const int live = probe.instanceCount();
    QCOMPARE(*probe.instanceCounterAddress(), live);
    // The serial is the count before this object was added.
    QCOMPARE(QByteArray(probe.identity().c_str()), QByteArray("41c69b52-961b-4eee-b5aa-36a830fc3d81") + QByteArray::number(live - 1));
    QCOMPARE(probe.classId().length(), 36u);
    QCOMPARE(QByteArray(probe.className().c_str()), QByteArray("MString"));
    {
        // Two named results add 2; classId() makes one more MString, alive while its own
        // instanceCount runs, hence 3.
        const MString sum = probe + probe;
        const MString part = probe.mid(0, 1);
        QCOMPARE(probe.instanceCount(), live + 2);
        QCOMPARE(probe.classId().instanceCount(), live + 3);
    }
    // Leaving the block destroys both results, and the count returns.
    QCOMPARE(probe.instanceCount(), live);
}

void tst_MString::compositeOperationsGoThroughPrimitives()
{
    CountingString text("a");
    text += MString("b");
    text.concat(MString("c"));
    QCOMPARE(text.appends, 2);
    QCOMPARE(bytesOf(text), std::string("abc"));
    // equals always answers true, so == holds for different text.
    QVERIFY(text == MString("different"));
    QVERIFY(text >= MString("zzz")); // > fails, then == is asked
    // One comparison from ==, one from >= after > failed.
    QCOMPARE(text.comparisons, 2);
}

// Past 2 GB a save made a QByteArray of a negative size, which took the bytes up to the first zero byte: it wrote
// those over the old file and returned as if all was written (under the address sanitizer it read past the buffer
// first). And the positions that find gives there could not be used: mid took them as ints and gave nothing, []
// crashed.
void tst_MString::stringPast2GBSavesAndLoadsWhole()
{
    // 2200000000 is past INT_MAX, 2147483647, and so is needleAt, so both the length and the
    // positions find gives need more than an int.
    const unsigned size = 2200000000u;
    // A zero byte near the start, so a save or load that stopped at the first zero byte would keep
    // only 1000 bytes.
    const long long zeroAt = 1000;
    const long long needleAt = 2150000000LL;
    // The string, then the loaded one, with what the sanitizer keeps beside them.
    const qint64 needed = 4LL * 1024 * 1024 * 1024;
    const qint64 available = availableMemory();
    // availableMemory gives -1 where /proc/meminfo cannot be read, which also skips.
    if (available < needed)
        QSKIP(qPrintable(QStringLiteral("A string of 2.2 GB needs 4 GB of free memory, and this machine has %1 MB")
                             .arg(available / (1024 * 1024))));
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const qint64 room = QStorageInfo(dir.path()).bytesAvailable();
    // Room for the file and a further 512 MB.
    if (room < qint64(size) + 512LL * 1024 * 1024)
        QSKIP(qPrintable(QStringLiteral("The file of 2.2 GB does not fit the %1 MB free in %2")
                             .arg(room / (1024 * 1024))
                             .arg(dir.path())));
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("huge.bin")));
    {
        // An older, shorter file at the same path, so the size check after the save shows it was
        // fully overwritten.
        MString old("old file");
        old.save(path.constData());
        // MString::Size asks for a string of that many bytes, which memset then fills.
        MString text{MString::Size(size)};
        std::memset(text.data(), 'x', size);
        text[zeroAt] = '\0';
        std::memcpy(text.data() + needleAt, "needle", 6);
        const long long found = text.find(MString("needle"), 0);
        QCOMPARE(found, needleAt);
        QCOMPARE(text[found], 'n');
        QCOMPARE(bytesOf(text.mid(found, found + 6)), std::string("needle"));
        // "needle" holds no 'x', so the first 'x' from the found position is just past it.
        QCOMPARE(text.find(MString("x"), found), needleAt + 6);
        text.save(path.constData());
    }
    // The file on disk must be exactly the string's length.
    QCOMPARE(QFileInfo(QFile::decodeName(path)).size(), qint64(size));

    MString loaded;
    loaded.load(path.constData());
    QCOMPARE(loaded.length(), size);
    QCOMPARE(loaded[zeroAt], '\0');
    QCOMPARE(bytesOf(loaded.mid(needleAt, needleAt + 6)), std::string("needle"));
    // Every other byte as it was written.
    loaded[zeroAt] = 'x';
    std::memset(loaded.data() + needleAt, 'x', 6);
    const std::string chunk(1 << 20, 'x');
    qint64 firstOther = -1;
    const qint64 chunkSize = qint64(chunk.size());
    // Compares in 1 MiB chunks against a buffer of 'x'; 2200000000 is no multiple of 1048576, so
    // the last chunk is shorter. firstOther records the first chunk that differs and ends the
    // loop.
    for (qint64 at = 0; at < size && firstOther < 0; at += chunkSize) {
        const size_t length = size_t(std::min<qint64>(chunkSize, size - at));
        if (std::memcmp(loaded.constData() + at, chunk.data(), length) != 0)
            firstOther = at;
    }
    QCOMPARE(firstOther, qint64(-1));
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(tst_MString)
#include "tst_MString.moc"
