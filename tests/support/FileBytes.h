#pragma once

#include <QByteArray>
#include <QString>

class QTemporaryDir;

// Writes the bytes as the file of that name in the folder: its path, or an empty text where it could not be written
// whole.
QString writeFileBytes(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);

// The bytes of the file, or "<unreadable>".
QByteArray readFileBytes(const QString &path);
