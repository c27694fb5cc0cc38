/*
 * Tests MTools::readFileBounded, MTools::BoundedFile and MTools::describeBound against a temporary
 * folder that initTestCase fills once: a regular file, a link to it, an empty file, a folder and a
 * named pipe, next to system files under /proc and /dev. Each read row gives a path, a bound, the
 * bytes expected and the reason expected on refusal. judgingAPipeOpensNothing keeps a writer
 * thread waiting in its open of the pipe and watches the pipe with inotify, to show that refusing
 * the pipe never opens it. describeBound is checked for the size text that appears in the
 * refusals.
 */
#include "MTools/FileReading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "HangBound.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <future>

class tst_FileReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void read_data();
    void read();
    void judgingAPipeOpensNothing();
    void describesTheBound_data();
    void describesTheBound();

private:
    QTemporaryDir m_dir;
};

void tst_FileReading::initTestCase()
{
    QVERIFY2(m_dir.isValid(), qPrintable(m_dir.errorString()));
    // The file holds the 12 bytes "printout(1);", which the bound rows measure against: a bound of
    // 12 passes and 11 fails.
    QFile file(m_dir.filePath(QStringLiteral("script.js")));
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.write("printout(1);");
    file.close();
    // The link's own type is a symbolic link, so reading through it shows that the reader follows
    // links to regular files.
    QVERIFY(QFile::link(file.fileName(), m_dir.filePath(QStringLiteral("link.js"))));
    QFile empty(m_dir.filePath(QStringLiteral("empty.js")));
    QVERIFY2(empty.open(QIODevice::WriteOnly), qPrintable(empty.errorString()));
    empty.close();
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.js")));
    // The pipe never gets a writer here, so a blocking open of it for reading would wait.
    QCOMPARE(mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe.js"))).constData(), 0600), 0);
}

void tst_FileReading::read_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("regular file") << "script.js" << qint64(1024) << QByteArray("printout(1);") << "";
    // A bound equal to the size is accepted: the bound is the largest size read, not one past it.
    QTest::newRow("exactly at the bound") << "script.js" << qint64(12) << QByteArray("printout(1);") << "";
    QTest::newRow("link to a regular file") << "link.js" << qint64(1024) << QByteArray("printout(1);") << "";
    QTest::newRow("empty file") << "empty.js" << qint64(1024) << QByteArray() << "";
    QTest::newRow("one byte over the bound")
        << "script.js" << qint64(11) << QByteArray()
        << "The file is larger than 11 bytes, the most this program reads of such a file";
    // Its size says 0 and its content never ends: it is read only to the small bound of such files, whatever
    // the caller's, instead of to 32 MB before the refusal.
    QTest::newRow("endless file under /proc")
        << "/proc/self/pagemap" << MTools::ScriptFileBound << QByteArray()
        << "The file reports no size and holds more than 1 MB, the most this program reads of such a file";
    // The smaller of the two bounds applies: 4096 is under the 1 MB of sizeless files, so the
    // reason says 4 KB.
    QTest::newRow("endless file, caller's bound smaller")
        << "/proc/self/pagemap" << qint64(4096) << QByteArray()
        << "The file reports no size and holds more than 4 KB, the most this program reads of such a file";
    QTest::newRow("missing") << "absent.js" << qint64(1024) << QByteArray() << "No such file or directory";
    QTest::newRow("folder") << "folder.js" << qint64(1024) << QByteArray() << "It is a folder, not a file";
    // A blocking open would wait for a writer that never comes.
    QTest::newRow("named pipe") << "pipe.js" << qint64(1024) << QByteArray()
                                << "It is a named pipe, not a regular file";
    QTest::newRow("device") << "/dev/zero" << qint64(1024) << QByteArray() << "It is a device, not a regular file";
    QTest::newRow("no name") << "" << qint64(1024) << QByteArray() << "No file name";
}

void tst_FileReading::read()
{
    QFETCH(QString, name);
    QFETCH(qint64, bound);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // Absolute names and the empty name are used as given, and others are taken in the test
    // folder, so "script.js" becomes the folder's path plus "/script.js".
    const QString path = name.startsWith(QLatin1Char('/')) || name.isEmpty() ? name : m_dir.filePath(name);
    // Both outputs start filled, so the row also shows what the call leaves: bytes must end equal
    // to the expected content, which is empty on every refusal.
    QByteArray bytes("left over");
    QString why = QStringLiteral("untouched");
    // Success is expected exactly when the row gives no reason, and the reason is compared only
    // then.
    QCOMPARE(MTools::readFileBounded(path, bound, &bytes, &why), reason.isEmpty());
    QCOMPARE(bytes, content);
    if (!reason.isEmpty())
        QCOMPARE(why, reason);
}

namespace {

// The system call a thread of this process waits in, or -1 while it runs.
long waitingCall(pid_t thread)
{
    // The first field of this file is the number of the system call the thread is blocked in. A
    // thread that is running shows a word instead, so toLong fails and -1 comes back.
    QFile calls(QStringLiteral("/proc/self/task/%1/syscall").arg(thread));
    if (!calls.open(QIODevice::ReadOnly))
        return -1;
    bool isNumber = false;
    const long call = calls.readAll().split(' ').value(0).trimmed().toLong(&isNumber);
    return isNumber ? call : -1;
}

} // namespace

// A program that writes to a named pipe waits in its open until a reader comes. A script that names the pipe
// must not be that reader: the pipe is refused by its name, and nothing opens it.
void tst_FileReading::judgingAPipeOpensNothing()
{
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.js"));
    const QByteArray name = QFile::encodeName(pipe);
    // Stays 0 until the writer thread has stored its own id, which the wait below checks before
    // reading the thread's state.
    std::atomic<pid_t> writerThread{0};
    auto writer = std::async(std::launch::async, [&] {
        writerThread = pid_t(::syscall(SYS_gettid));
        // A blocking write-only open of a named pipe waits until some process opens it for
        // reading.
        const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    });
    // Waits until the writer sits in openat, so any open of the pipe made later would both release
    // it and raise an inotify event.
    QTRY_VERIFY_WITH_TIMEOUT(writerThread != 0 && waitingCall(writerThread) == SYS_openat, HangBoundMs);

    // Non-blocking, so the read below returns -1 at once when no event is queued instead of
    // waiting for one.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, name.constData(), IN_OPEN) >= 0);
    QByteArray bytes;
    QString why;
    QVERIFY(!MTools::readFileBounded(pipe, 1024, &bytes, &why));
    QCOMPARE(why, QStringLiteral("It is a named pipe, not a regular file"));
    MTools::BoundedFile file;
    QVERIFY(!file.open(pipe, 1024, &why));
    char events[4096];
    const ssize_t opened = ::read(watch, events, sizeof events);
    ::close(watch);
    QCOMPARE(opened, ssize_t(-1)); // nothing was opened: no event waits
    // The writer still waits, which it would not if either call had opened the pipe for reading.
    QCOMPARE(waitingCall(writerThread), long(SYS_openat));

    // The test lets its writer go.
    const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The non-blocking reader opened just before lets the writer's open succeed, and without it
    // this get() would wait for good.
    QVERIFY(writer.get());
    ::close(reader);
}

void tst_FileReading::describesTheBound_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("bytes") << qint64(700) << "700 bytes";
    // 1536 is 1.5 times 1024, so the units step by 1024 and a fraction is shown as a decimal.
    QTest::newRow("fraction of a kilobyte") << qint64(1536) << "1.5 KB";
    QTest::newRow("script bound") << MTools::ScriptFileBound << "32 MB";
    QTest::newRow("table bound") << MTools::TableFileBound << "512 MB";
}

void tst_FileReading::describesTheBound()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(MTools::describeBound(bytes), text);
}

QTEST_GUILESS_MAIN(tst_FileReading)
#include "tst_FileReading.moc"
