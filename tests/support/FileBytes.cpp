/*
 * Writes and reads whole files for tests: a short or failed write gives an empty path, a failed
 * read a marker the test can show.
 */
#include "FileBytes.h"

#include <QFile>
#include <QTemporaryDir>

QString writeFileBytes(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
