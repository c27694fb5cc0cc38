/*
 * Tests MTools::writeFileSafely, which replaces a file's whole content, and MTools::appendToFile.
 * init() gives each test a fresh temporary folder, so a test can check that nothing but its target
 * is left behind. Refusals of pipes, devices and folders must leave the node as it was. A
 * FileSizeLimit of 4096 bytes makes writes fail past 4 KB, and the old content must then survive
 * whole; rows that leave SIGXFSZ at its default action run in a child process, so the signal can
 * end only that row. Appends to a named pipe must neither wait for a reader nor leave a cut line
 * in the pipe.
 */
#include "MTools/FileWriting.h"

#include "ChildRun.h"
#include "FileSizeLimit.h"
#include "HangBound.h"
#include "PseudoRandomBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <future>

// Registered so the signal's handling can be a QTest data column.
Q_DECLARE_METATYPE(FileSizeLimit::Signal)

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to empty
// content.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// lstat reports a link itself rather than its target, and 0 comes back when nothing is at the
// path.
mode_t typeOf(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

} // namespace

class tst_FileWriting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void replacesTheWholeFile_data();
    void replacesTheWholeFile();
    void writesThroughASymbolicLink();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void failsInAMissingFolder();
    void keepsTheOldFileWhenTheDiskStops_data();
    void keepsTheOldFileWhenTheDiskStops();
    void appendAddsToTheEnd();
    void failedAppendLeavesTheFileAsItWas_data();
    void failedAppendLeavesTheFileAsItWas();
    void appendToANamedPipe();

private:
    // Held by pointer so init() can replace it before each test, which deletes the previous folder
    // with its contents.
    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_FileWriting::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_FileWriting::replacesTheWholeFile_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("new file") << QByteArray() << QByteArray("fresh");
    QTest::newRow("shorter content leaves no tail") << QByteArray("a much longer old text") << QByteArray("short");
    QTest::newRow("empty content empties the file") << QByteArray("old") << QByteArray();
    // 100000 bytes from seed 7, beyond the write buffer, so the content leaves the writer in more
    // than one flush.
    QTest::newRow("more than the write buffer") << QByteArray("old") << pseudoRandomBytes(100000, 7);
}

void tst_FileWriting::replacesTheWholeFile()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, bytes);
    const QString path = m_dir->filePath(QStringLiteral("target.txt"));
    if (!old.isEmpty())
        putFile(path, old);
    QString error;
    QVERIFY2(MTools::writeFileSafely(path, bytes, &error), qPrintable(error));
    QCOMPARE(contentOf(path), bytes);
    // Hidden files are listed too, so any temporary file left by the write would show here.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("target.txt")});
}

void tst_FileWriting::writesThroughASymbolicLink()
{
    const QString real = m_dir->filePath(QStringLiteral("real.txt"));
    const QString link = m_dir->filePath(QStringLiteral("link.txt"));
    putFile(real, "old");
    QVERIFY(QFile::link(real, link));
    QString error;
    QVERIFY2(MTools::writeFileSafely(link, "new", &error), qPrintable(error));
    // The link still points at real.txt: the write went to the link's target instead of putting a
    // regular file in the link's place.
    QCOMPARE(QFileInfo(link).symLinkTarget(), real);
    QCOMPARE(contentOf(real), QByteArray("new"));
}

void tst_FileWriting::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << "pipe" << "named pipe";
    QTest::newRow("link to a named pipe") << "link to pipe" << "named pipe";
    QTest::newRow("device") << "device" << "device";
    QTest::newRow("folder") << "folder" << "folder";
}

void tst_FileWriting::refusesWhatIsNotARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = m_dir->filePath(QStringLiteral("target"));
    const QByteArray encoded = QFile::encodeName(path);
    const QString pipe = m_dir->filePath(QStringLiteral("pipe"));
    if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
    } else if (kind == QLatin1String("link to pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // The target is a link to a pipe, and the refusal must still name a named pipe, so the
        // type judged is that of what the link points at.
        QVERIFY(QFile::link(pipe, path));
    } else if (kind == QLatin1String("device")) {
        // A node of its own for the zero device, so a fault replaces nothing outside the test's folder.
        if (::mknod(encoded.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            QSKIP("making a device node needs root");
    } else {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("target")));
    }
    // The type taken before the write shows that the refusal did not replace the node, for
    // instance with a regular file.
    const mode_t before = typeOf(path);

    QString error;
    QVERIFY(!MTools::writeFileSafely(path, "bytes", &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(typeOf(path), before);
    if (kind == QLatin1String("link to pipe"))
        QCOMPARE(typeOf(pipe), mode_t(S_IFIFO));
}

void tst_FileWriting::failsInAMissingFolder()
{
    const QString path = m_dir->filePath(QStringLiteral("missing/target.txt"));
    QString error;
    QVERIFY(!MTools::writeFileSafely(path, "bytes", &error));
    QVERIFY(!error.isEmpty());
    // The refusal leaves no file at the path.
    QVERIFY(!QFileInfo::exists(path));
}

void tst_FileWriting::keepsTheOldFileWhenTheDiskStops_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<FileSizeLimit::Signal>("signal");
    // Below the write buffer's size every byte waits for the flush inside commit(), which goes unchecked.
    QTest::newRow("all in the write buffer") << 10000 << FileSizeLimit::Signal::Ignored;
    QTest::newRow("more than the write buffer") << 100000 << FileSizeLimit::Signal::Ignored;
    // A write that meets the limit raises SIGXFSZ, whose default action ends the program.
    QTest::newRow("the limit's signal at its default action") << 100000 << FileSizeLimit::Signal::Default;
}

void tst_FileWriting::keepsTheOldFileWhenTheDiskStops()
{
    QFETCH(int, size);
    QFETCH(FileSizeLimit::Signal, signal);
    // Only this row can let SIGXFSZ end the process, so only it runs in a child.
    if (signal == FileSizeLimit::Signal::Default)
        RUN_ROW_IN_CHILD(HangBoundMs);
    const QString path = m_dir->filePath(QStringLiteral("target.bin"));
    // 3000 bytes of old content fit under the 4096-byte limit, so the old file is whole before the
    // write and must be whole after it.
    const QByteArray old = pseudoRandomBytes(3000, 1);
    putFile(path, old);
    bool written = true;
    QString error;
    {
        // Scoped so the limit holds only for the write, and the checks below read the file without
        // it.
        FileSizeLimit limit(4096, signal);
        QVERIFY(limit.isActive());
        written = MTools::writeFileSafely(path, pseudoRandomBytes(size, 2), &error);
    }
    QVERIFY(!written);
    // The error must name the limit, shown as 4 KB.
    QVERIFY2(error.contains(QStringLiteral("past 4 KB, the file-size limit")), qPrintable(error));
    QCOMPARE(contentOf(path), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("target.bin")});
}

void tst_FileWriting::appendAddsToTheEnd()
{
    const QString path = m_dir->filePath(QStringLiteral("log.txt"));
    QString error;
    QVERIFY2(MTools::appendToFile(path, "first\n", &error), qPrintable(error));
    QVERIFY2(MTools::appendToFile(path, "second\n", &error), qPrintable(error));
    QCOMPARE(contentOf(path), QByteArray("first\nsecond\n"));
    // Appending in a folder that does not exist fails with a reason.
    QVERIFY(!MTools::appendToFile(m_dir->filePath(QStringLiteral("missing/log.txt")), "line\n", &error));
    QVERIFY(!error.isEmpty());
}

void tst_FileWriting::failedAppendLeavesTheFileAsItWas_data()
{
    QTest::addColumn<FileSizeLimit::Signal>("signal");
    QTest::newRow("the limit's signal ignored") << FileSizeLimit::Signal::Ignored;
    // The second write of a line that met the limit ended the program and left a cut line.
    QTest::newRow("the limit's signal at its default action") << FileSizeLimit::Signal::Default;
}

// A log line that does not fit under the file-size limit is refused whole: no cut line stays.
void tst_FileWriting::failedAppendLeavesTheFileAsItWas()
{
    QFETCH(FileSizeLimit::Signal, signal);
    RUN_ROW_IN_CHILD(HangBoundMs);
    const QString path = m_dir->filePath(QStringLiteral("log.txt"));
    const QByteArray old = pseudoRandomBytes(3000, 3);
    putFile(path, old);
    bool appended = true;
    QString error;
    {
        FileSizeLimit limit(4096, signal);
        QVERIFY(limit.isActive());
        // 3000 old bytes plus 10000 new ones pass 4096, so the append must fail before any part of
        // the line stays, leaving exactly the old content.
        appended = MTools::appendToFile(path, pseudoRandomBytes(10000, 4), &error);
    }
    QVERIFY(!appended);
    QVERIFY2(error.contains(QStringLiteral("past 4 KB, the file-size limit")), qPrintable(error));
    QCOMPARE(contentOf(path), old);
}

// A protocol may go to a named pipe that a program watches. Without a reader, opening it for writing would wait
// for one for ever: the append fails at once instead, and with a reader the bytes reach it.
void tst_FileWriting::appendToANamedPipe()
{
    const QString pipe = m_dir->filePath(QStringLiteral("log.pipe"));
    const QByteArray encoded = QFile::encodeName(pipe);
    QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);

    QString error;
    // Runs the append in another thread, so an open that waits for a reader blocks only that
    // thread and the test can notice it after 5 seconds.
    auto alone = std::async(std::launch::async, [&] { return MTools::appendToFile(pipe, "line\n", &error); });
    if (alone.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Lets the waiting append go before the test fails.
        const int unblock = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK);
        alone.wait();
        ::close(unblock);
        QFAIL("the append waited for a reader");
    }
    QVERIFY(!alone.get());
    QVERIFY2(error.contains(QStringLiteral("reads")), qPrintable(error));

    // Non-blocking, so this open returns at once although no writer has the pipe open.
    const int reader = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    QVERIFY2(MTools::appendToFile(pipe, "line\n", &error), qPrintable(error));
    char received[16] = {};
    // Exactly the 5 bytes of the line arrive.
    QCOMPARE(::read(reader, received, sizeof received), ssize_t(5));
    QCOMPARE(QByteArray(received), QByteArray("line\n"));
    QCOMPARE(typeOf(pipe), mode_t(S_IFIFO));

    // A reader that pauses (a pager on the log) leaves the pipe full: the append fails instead of waiting, and
    // the pipe holds only whole lines.
    const QByteArray line = QByteArray(999, 'x') + '\n';
    int appended = 0;
    // Appends 1000-byte lines until an append fails, which must come from the full pipe long
    // before 1000 lines.
    while (MTools::appendToFile(pipe, line, &error) && appended < 1000)
        ++appended;
    QVERIFY2(error.contains(QStringLiteral("does not keep up")), qPrintable(error));
    // POSIX makes pipe writes of at most PIPE_BUF bytes whole, so one byte more could be split and
    // is refused with the bound in the reason.
    QVERIFY(!MTools::appendToFile(pipe, QByteArray(PIPE_BUF + 1, 'y'), &error));
    QCOMPARE(error, QStringLiteral("More than 4 KB cannot go to a named pipe whole"));
    QByteArray arrived;
    char chunk[4096];
    // Drains the pipe until a read returns no more bytes.
    for (ssize_t got; (got = ::read(reader, chunk, sizeof chunk)) > 0;)
        arrived.append(chunk, int(got));
    ::close(reader);
    // Only whole lines arrive, as many as the appends that succeeded.
    QCOMPARE(arrived, line.repeated(appended));
}

QTEST_GUILESS_MAIN(tst_FileWriting)
#include "tst_FileWriting.moc"
