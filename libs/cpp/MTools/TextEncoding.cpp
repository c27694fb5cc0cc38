/*
 * Decides how a file's bytes are text, decodes them, and encodes an edited text back in the same
 * form. decodeText looks for a leading byte-order mark in a fixed order: UTF-32, then UTF-8, then
 * UTF-16. Without a mark, bytes that are valid UTF-8 are read as UTF-8 and any others as Latin-1,
 * so decoding fails only where a mark is contradicted by what follows it. encodeText refuses the
 * whole text when firstUnheldCharacter finds a character the encoding cannot hold; otherwise it
 * writes the mark and then the converted text. encodeCharacterAt converts one character at a time,
 * and byteOrderMark, encodingName and describeCharacter supply the pieces and messages around
 * them.
 */
#include "MTools/TextEncoding.h"

#include <QCoreApplication>
#include <QVector>
#include <QtEndian>

#include <cstring>

namespace MTools {

namespace {

// Messages are looked up under the translation context "MTools::TextEncoding".
QString translated(const char *text)
{
    return QCoreApplication::translate("MTools::TextEncoding", text);
}

// Each use passes the mark's length, because two of these marks hold zero bytes that would end a C
// string early.
const char utf8Mark[] = "\xEF\xBB\xBF";
const char utf16LEMark[] = "\xFF\xFE";
const char utf16BEMark[] = "\xFE\xFF";
const char utf32LEMark[] = "\xFF\xFE\x00\x00";
const char utf32BEMark[] = "\x00\x00\xFE\xFF";

// A byte array shorter than length never matches, so an empty file starts with no mark.
bool startsWith(const QByteArray &bytes, const char *mark, int length)
{
    return bytes.size() >= length && std::memcmp(bytes.constData(), mark, size_t(length)) == 0;
}

// The offset of the first byte that does not belong to valid UTF-8, or -1.
qint64 firstInvalidUtf8(const char *bytes, qint64 size)
{
    // Read as unsigned, so a lead byte above 0x7F compares as 0x80..0xFF rather than as a negative
    // char.
    const auto *p = reinterpret_cast<const uchar *>(bytes);
    const auto *const end = p + size;
    const auto *const start = p;
    while (p < end) {
        const uint lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int continuations = 0;
        uint low = 0x80, high = 0xBF; // the range of the first continuation byte
        // The leads C0 and C1 (which could only spell overlong forms), F5..FF and stray
        // continuation bytes 80..BF all fall to the refusal below.
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            if (lead == 0xE0)
                low = 0xA0; // overlong below
            else if (lead == 0xED)
                high = 0x9F; // surrogates above
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F; // past U+10FFFF above
        } else {
            return p - start;
        }
        // The sequence must fit before the end: a lone E2 as the last byte leaves end - p = 1,
        // which is at most 2, so it is refused. Only the first continuation byte has a narrowed
        // range; the rest are plain 80..BF.
        if (end - p <= continuations || p[1] < low || p[1] > high)
            return p - start;
        for (int i = 2; i <= continuations; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return p - start;
        }
        p += continuations + 1;
    }
    return -1;
}

} // namespace

// Each leading mark, however many repeat, is taken out and put back by hand as a U+FEFF character.
// Qt's conversion is given only the rest.
QString decodeUtf8(const char *bytes, int size)
{
    QString marks;
    while (size >= 3 && std::memcmp(bytes, utf8Mark, 3) == 0) {
        marks += QChar(0xFEFF);
        bytes += 3;
        size -= 3;
    }
    const QString rest = QString::fromUtf8(bytes, size);
    return marks.isEmpty() ? rest : marks + rest;
}

namespace {

// The caller ensures an even size. Every unit is kept as it stands, unpaired surrogates included,
// so an even-length UTF-16 text is never refused.
QString decodeUtf16(const char *bytes, int size, bool littleEndian)
{
    // Left uninitialized because the loop writes every unit.
    QString text(size / 2, Qt::Uninitialized);
    auto *units = reinterpret_cast<ushort *>(text.data());
    for (int i = 0; i < size / 2; ++i) {
        units[i] = littleEndian ? qFromLittleEndian<quint16>(bytes + 2 * i)
                                : qFromBigEndian<quint16>(bytes + 2 * i);
    }
    return text;
}

// False where a number is no character. Made unit by unit: QString::fromUcs4 drops a mark at the start.
bool decodeUtf32(const char *bytes, int size, bool littleEndian, QString *text, int *badOffset)
{
    QString decoded;
    decoded.reserve(size / 4);
    for (int i = 0; i < size / 4; ++i) {
        const uint c =
            littleEndian ? qFromLittleEndian<quint32>(bytes + 4 * i) : qFromBigEndian<quint32>(bytes + 4 * i);
        // Values past U+10FFFF and the surrogates D800..DFFF are no characters. badOffset counts
        // from the data passed, and decodeText adds the 4 mark bytes back.
        if (c > 0x10FFFF || QChar::isSurrogate(c)) {
            *badOffset = 4 * i;
            return false;
        }
        if (QChar::requiresSurrogates(c)) {
            decoded += QChar(QChar::highSurrogate(c));
            decoded += QChar(QChar::lowSurrogate(c));
        } else {
            decoded += QChar(ushort(c));
        }
    }
    *text = decoded;
    return true;
}

bool refuse(QString *error, TextEncoding encoding, const QString &why)
{
    // The message already says the file begins with the mark, so the name is given without it.
    const QString name = encoding == TextEncoding::Utf8WithMark ? translated("UTF-8") : encodingName(encoding);
    if (error)
        *error = translated("The file begins with the byte-order mark of %1, but %2").arg(name, why);
    return false;
}

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}

} // namespace

bool isValidUtf8(const char *bytes, qint64 size)
{
    return firstInvalidUtf8(bytes, size) < 0;
}

bool decodeText(const QByteArray &bytes, QString *text, TextEncoding *encoding, QString *error)
{
    const char *const data = bytes.constData();
    const int size = bytes.size();
    // UTF-32 is tried first because its little-endian mark FF FE 00 00 begins with UTF-16's FF FE.
    if (startsWith(bytes, utf32BEMark, 4) || startsWith(bytes, utf32LEMark, 4)) {
        const bool littleEndian = startsWith(bytes, utf32LEMark, 4);
        const TextEncoding named = littleEndian ? TextEncoding::Utf32LE : TextEncoding::Utf32BE;
        QString decoded;
        int badOffset = -1;
        // For example, a 10-byte file leaves 6 bytes after the mark, which is no whole number of
        // units.
        const bool whole = (size - 4) % 4 == 0;
        if (whole && decodeUtf32(data + 4, size - 4, littleEndian, &decoded, &badOffset)) {
            *text = decoded;
            *encoding = named;
            return true;
        }
        // FF FE 00 00 is also a UTF-16 text that begins with U+0000.
        if (!littleEndian || size % 2 != 0) {
            return refuse(error, named,
                          whole ? translated("the number at byte %1 is no character").arg(badOffset + 4)
                                : translated("its length is no whole number of 4-byte units"));
        }
    }
    if (startsWith(bytes, utf8Mark, 3)) {
        // The offset counts from after the mark, so 3 is added back to count from the start of the
        // file.
        const qint64 invalid = firstInvalidUtf8(data + 3, size - 3);
        if (invalid >= 0)
            return refuse(error, TextEncoding::Utf8WithMark,
                          translated("byte %1 is not valid UTF-8").arg(invalid + 3));
        *text = decodeUtf8(data + 3, size - 3);
        *encoding = TextEncoding::Utf8WithMark;
        return true;
    }
    if (startsWith(bytes, utf16LEMark, 2) || startsWith(bytes, utf16BEMark, 2)) {
        const bool littleEndian = startsWith(bytes, utf16LEMark, 2);
        const TextEncoding named = littleEndian ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        // size includes the 2-byte mark, so an even size means an even remainder too.
        if (size % 2 != 0)
            return refuse(error, named, translated("its length is an odd number of bytes"));
        *text = decodeUtf16(data + 2, size - 2, littleEndian);
        *encoding = named;
        return true;
    }
    // Without a mark this never fails: Latin-1 gives one character for each byte.
    if (isValidUtf8(data, size)) {
        *text = decodeUtf8(data, size);
        *encoding = TextEncoding::Utf8;
    } else {
        *text = QString::fromLatin1(data, size);
        *encoding = TextEncoding::Latin1;
    }
    return true;
}

// UTF-16 holds every unit, unpaired surrogates included. Latin-1 holds only up to U+00FF. UTF-8
// and UTF-32 need every surrogate paired, a high one then a low one.
int firstUnheldCharacter(const QString &text, TextEncoding encoding)
{
    if (isUtf16(encoding))
        return -1;
    const ushort *const units = text.utf16();
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const ushort unit = units[i];
        if (encoding == TextEncoding::Latin1) {
            if (unit > 0xFF)
                return i;
            continue;
        }
        if (!QChar::isSurrogate(unit))
            continue;
        // A pair is passed over as one character. A low surrogate alone, or a high surrogate at
        // the end or before a non-low unit, returns its own index.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

bool encodeText(const QString &text, TextEncoding encoding, QByteArray *bytes, int *unheld)
{
    const int first = firstUnheldCharacter(text, encoding);
    if (unheld)
        *unheld = first;
    if (first >= 0)
        return false;
    // Checked above: Qt's own conversions, which would put "?" for what they cannot hold, find nothing of that.
    QByteArray encoded = byteOrderMark(encoding);
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithMark:
        encoded += text.toUtf8();
        break;
    case TextEncoding::Latin1:
        encoded += text.toLatin1();
        break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const int start = encoded.size();
        // Two bytes per unit: "ab" in big-endian gives FE FF 00 61 00 62.
        encoded.resize(start + 2 * text.size());
        char *out = encoded.data() + start;
        const ushort *units = text.utf16();
        for (int i = 0; i < text.size(); ++i) {
            if (encoding == TextEncoding::Utf16LE)
                qToLittleEndian<quint16>(units[i], out + 2 * i);
            else
                qToBigEndian<quint16>(units[i], out + 2 * i);
        }
        break;
    }
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE: {
        // Every surrogate is paired here, since firstUnheldCharacter checked it, so each value is
        // one whole character.
        const QVector<uint> characters = text.toUcs4();
        const int start = encoded.size();
        encoded.resize(start + 4 * characters.size());
        char *out = encoded.data() + start;
        for (int i = 0; i < characters.size(); ++i) {
            if (encoding == TextEncoding::Utf32LE)
                qToLittleEndian<quint32>(characters.at(i), out + 4 * i);
            else
                qToBigEndian<quint32>(characters.at(i), out + 4 * i);
        }
        break;
    }
    }
    *bytes = encoded;
    return true;
}

// Advances *index by 1 or 2 units and returns the number of bytes written, at most 4. It returns 0
// and leaves *index unchanged where the encoding cannot hold the character. No mark is written.
int encodeCharacterAt(const QChar *text, int size, int *index, TextEncoding encoding, char *out)
{
    const ushort unit = text[*index].unicode();
    uint character = unit;
    int units = 1;
    if (QChar::isHighSurrogate(unit) && *index + 1 < size && text[*index + 1].isLowSurrogate()) {
        character = QChar::surrogateToUcs4(unit, text[*index + 1].unicode());
        units = 2;
    }
    // UTF-16 writes an unpaired surrogate as it stands, as firstUnheldCharacter allows; Latin-1
    // refuses it through its value above 0xFF.
    const bool unpaired = units == 1 && QChar::isSurrogate(unit);
    int length = 0;
    switch (encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        for (int i = 0; i < units; ++i) {
            if (encoding == TextEncoding::Utf16LE)
                qToLittleEndian<quint16>(text[*index + i].unicode(), out + 2 * i);
            else
                qToBigEndian<quint16>(text[*index + i].unicode(), out + 2 * i);
        }
        length = 2 * units;
        break;
    case TextEncoding::Latin1:
        if (character > 0xFF)
            return 0;
        out[0] = char(character);
        length = 1;
        break;
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE:
        if (unpaired)
            return 0;
        if (encoding == TextEncoding::Utf32LE)
            qToLittleEndian<quint32>(character, out);
        else
            qToBigEndian<quint32>(character, out);
        length = 4;
        break;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithMark:
        if (unpaired)
            return 0;
        // For example, U+00E9 has 233 >> 6 = 3 and 233 & 0x3F = 0x29, giving C3 A9.
        if (character < 0x80) {
            out[0] = char(character);
            length = 1;
        } else if (character < 0x800) {
            out[0] = char(0xC0 | character >> 6);
            out[1] = char(0x80 | (character & 0x3F));
            length = 2;
        } else if (character < 0x10000) {
            out[0] = char(0xE0 | character >> 12);
            out[1] = char(0x80 | (character >> 6 & 0x3F));
            out[2] = char(0x80 | (character & 0x3F));
            length = 3;
        } else {
            out[0] = char(0xF0 | character >> 18);
            out[1] = char(0x80 | (character >> 12 & 0x3F));
            out[2] = char(0x80 | (character >> 6 & 0x3F));
            out[3] = char(0x80 | (character & 0x3F));
            length = 4;
        }
        break;
    }
    *index += units;
    return length;
}

QByteArray byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithMark: return QByteArray(utf8Mark, 3);
    case TextEncoding::Utf16LE: return QByteArray(utf16LEMark, 2);
    case TextEncoding::Utf16BE: return QByteArray(utf16BEMark, 2);
    case TextEncoding::Utf32LE: return QByteArray(utf32LEMark, 4);
    case TextEncoding::Utf32BE: return QByteArray(utf32BEMark, 4);
    // These two encodings have no mark, so the result is empty.
    case TextEncoding::Utf8:
    case TextEncoding::Latin1: break;
    }
    return QByteArray();
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return translated("UTF-8");
    case TextEncoding::Utf8WithMark: return translated("UTF-8 with a byte-order mark");
    case TextEncoding::Utf16LE: return translated("UTF-16 (little-endian)");
    case TextEncoding::Utf16BE: return translated("UTF-16 (big-endian)");
    case TextEncoding::Utf32LE: return translated("UTF-32 (little-endian)");
    case TextEncoding::Utf32BE: return translated("UTF-32 (big-endian)");
    case TextEncoding::Latin1: return translated("Latin-1 (ISO 8859-1)");
    }
    return QString();
}

QString describeCharacter(const QString &text, int index)
{
    // An index outside the text gives an empty string.
    if (index < 0 || index >= text.size())
        return QString();
    uint character = text.at(index).unicode();
    // An index at a high surrogate describes the whole pair; an index at the low half describes
    // that unit alone.
    if (text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        character = QChar::surrogateToUcs4(text.at(index), text.at(index + 1));
    // At least four hexadecimal digits, upper-cased: 0xE9 gives U+00E9 and 0x1F600 gives U+1F600.
    const QString number = QStringLiteral("U+%1").arg(character, 4, 16, QLatin1Char('0')).toUpper();
    // A surrogate or an unprintable character, such as U+0009, is described by its number alone.
    if (QChar::isSurrogate(character) || !QChar::isPrint(character))
        return number;
    QString shown = QChar(ushort(character));
    if (QChar::requiresSurrogates(character))
        shown = QString(QChar(QChar::highSurrogate(character))) + QChar(QChar::lowSurrogate(character));
    return QStringLiteral("\"%1\" (%2)").arg(shown, number);
}

} // namespace MTools
