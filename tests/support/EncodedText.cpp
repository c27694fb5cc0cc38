/*
 * Splits each UTF-16 unit of the text into its high and low byte and writes them in the order
 * asked.
 */
#include "EncodedText.h"

QByteArray utf16Bytes(const QString &text, bool littleEndian)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}
