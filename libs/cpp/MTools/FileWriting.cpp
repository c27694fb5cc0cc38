#include "MTools/FileWriting.h"

#include "MTools/FileReading.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#endif

namespace MTools {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("MTools::FileWriting", text);
}

// Why the existing target must not be replaced, or an empty text when it may be.
QString specialFileReason(const QString &path)
{
    const QFileInfo info(path); // follows symbolic links, so a link is judged by what it points to
    if (!info.exists() || info.isFile())
        return QString();
    if (info.isDir())
        return translated("It is a folder, not a file");
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        if (S_ISFIFO(status.st_mode))
            return translated("It is a named pipe, not a regular file");
        if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
            return translated("It is a device, not a regular file");
        if (S_ISSOCK(status.st_mode))
            return translated("It is a socket, not a regular file");
    }
#endif
    return translated("It is not a regular file");
}

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

#ifdef Q_OS_UNIX
// Empty while more bytes written at the descriptor's place (its end, when it appends) stay within the process's
// file-size limit. A write past that limit raises SIGXFSZ, whose default action ends the program and leaves the
// file cut where the limit stood: it is refused before it is made instead.
QString fileSizeLimitReason(int fd, qint64 more)
{
    struct rlimit limit;
    if (fd < 0 || ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return QString();
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return QString(); // the limit holds for regular files only
    const qint64 place = qMax<qint64>(status.st_size, ::lseek(fd, 0, SEEK_CUR));
    const qint64 bound = limit.rlim_cur > rlim_t(std::numeric_limits<qint64>::max())
        ? std::numeric_limits<qint64>::max()
        : qint64(limit.rlim_cur);
    if (more <= bound - qMin(place, bound))
        return QString();
    return translated("The file would grow past %1, the file-size limit this program runs under")
        .arg(describeBound(bound));
}
#endif

// The file is unbuffered, so each write is the system's. The system writes less than asked only when it
// stops, and says why only when nothing at all was written: the rest is asked for again to get the reason.
// Each write is first held against the file-size limit, so that no write meets it.
bool writeAll(QFileDevice &file, const char *bytes, qint64 size, QString *error)
{
    for (qint64 done = 0; done < size;) {
#ifdef Q_OS_UNIX
        const QString tooLarge = fileSizeLimitReason(file.handle(), size - done);
        if (!tooLarge.isEmpty())
            return fail(error, tooLarge);
#endif
        const qint64 written = file.write(bytes + done, size - done);
        if (written <= 0)
            return fail(error, file.errorString());
        done += written;
    }
    return true;
}

bool writeAll(QFileDevice &file, const QByteArray &bytes, QString *error)
{
    return writeAll(file, bytes.constData(), bytes.size(), error);
}

} // namespace

bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeFileSafely(path, bytes.constData(), bytes.size(), error);
}

bool writeFileSafely(const QString &path, const char *bytes, qint64 size, QString *error)
{
    // Renaming a temporary file over a pipe or a device would replace it with a regular file.
    const QString special = specialFileReason(path);
    if (!special.isEmpty())
        return fail(error, special);
    // Buffered, up to 16 KB would wait for the flush inside commit(), whose failure goes unseen there:
    // the target would be replaced by a cut file and success reported.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(error, file.errorString());
    bool written = writeAll(file, bytes, size, error);
    // commit() flushes without looking at the result: a failure must be seen before it.
    if (written && !file.flush())
        written = fail(error, file.errorString());
    if (!written) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

bool refuseSave(const QString &path, const QString &reason, QString *error)
{
    qWarning().noquote() << translated("%1 was not saved: %2.").arg(QDir::toNativeSeparators(path), reason);
    return fail(error, reason);
}

QString largerThanReadBound(qint64 readBound)
{
    return translated("The file would be larger than %1, the most this program reads of such a file")
        .arg(describeBound(readBound));
}

bool writeReadableFileSafely(const QString &path, const QByteArray &bytes, qint64 readBound, QString *error)
{
    if (bytes.size() > readBound)
        return refuseSave(path, largerThanReadBound(readBound), error);
    QString reason;
    if (!writeFileSafely(path, bytes, &reason))
        return refuseSave(path, reason, error);
    return true;
}

bool appendToFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // Opened for appending, never truncated: whatever fails, what the file held stays.
    QFile file(path);
#ifdef Q_OS_UNIX
    // Opening a named pipe for writing waits until something reads it, for ever if nothing does, and writing
    // to one waits while its reader pauses. Without waiting, such an open fails at once, and so does a write
    // that the pipe has no room for.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                          0666);
    if (fd < 0) {
        if (errno == ENXIO)
            return fail(error, translated("No program reads from this named pipe"));
        return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    }
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return fail(error, reason);
    }
    const bool pipe = S_ISFIFO(status.st_mode);
    // A pipe takes a write of at most PIPE_BUF bytes whole or not at all; a longer one may stop half-way when
    // the reader pauses, and nothing can take the first half back.
    if (pipe && bytes.size() > PIPE_BUF) {
        ::close(fd);
        return fail(error, translated("More than %1 cannot go to a named pipe whole").arg(describeBound(PIPE_BUF)));
    }
    // The descriptor appends by itself; Append here would seek, which a pipe refuses.
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, file.errorString());
    }
    if (pipe) {
        if (file.write(bytes) == bytes.size())
            return true;
        return fail(error, translated("The program that reads this named pipe does not keep up with it"));
    }
    // A write that stops half-way (a full disk, a file-size limit) is taken back, so no cut line stays.
    if (writeAll(file, bytes, error))
        return true;
    if (S_ISREG(status.st_mode) && ::ftruncate(fd, status.st_size) != 0 && error)
        *error += translated("; the cut end could not be taken back");
    return false;
#else
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fail(error, file.errorString());
    return writeAll(file, bytes, error);
#endif
}

} // namespace MTools
