#pragma once

#include <QByteArray>
#include <QString>

// The text's UTF-16 units as bytes, without a byte-order mark: made here, apart from the program's own encoders, for
// the files that tests read with them.
QByteArray utf16Bytes(const QString &text, bool littleEndian);
