#pragma once

#include <QByteArray>
#include <QString>

namespace MTools {

// Replaces the whole content of the file at path with bytes, or leaves the old file exactly as it was.
// The bytes go to a temporary file beside the target that takes its place only when every byte reached
// the disk; a symbolic link is followed and stays a link. A target that exists and is not a regular file
// (a named pipe, a device, a socket, a folder) is refused and left alone. On failure, error receives the
// reason, the system's own where it gave one.
bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// The same for bytes that a QByteArray cannot hold: 2 GB and more.
bool writeFileSafely(const QString &path, const char *bytes, qint64 size, QString *error = nullptr);

// Writes as writeFileSafely does, but refuses bytes larger than readBound, the most that the program's reader of
// such a file takes, so that no save reports success with a file that cannot be opened again. A library's save
// has no window to tell the user in: every failure is also logged with the file's name.
bool writeReadableFileSafely(const QString &path, const QByteArray &bytes, qint64 readBound, QString *error = nullptr);

// For a library's save that refuses before it has the bytes: logs that the file at path was not saved and why, gives
// error the reason, and returns false, as writeReadableFileSafely does on a failure.
bool refuseSave(const QString &path, const QString &reason, QString *error = nullptr);

// Why a save larger than readBound is refused: "The file would be larger than 16 MB, the most this program reads of
// such a file".
QString largerThanReadBound(qint64 readBound);

// Adds bytes to the end of the file at path, creating it when missing, whole or not at all: a write that stops
// half-way is taken back, and what the file held before stays. A named pipe takes them only when its reader has
// room for them now, and at most PIPE_BUF bytes (4 KB), which a pipe takes in one piece.
bool appendToFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace MTools
