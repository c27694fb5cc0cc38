#pragma once

#include <QByteArray>
#include <QString>

namespace MTools {

// The ways of a text file's bytes that the program reads, and writes back the same way.
enum class TextEncoding {
    Utf8,         // without a byte-order mark: the default
    Utf8WithMark, // UTF-8 that begins with the mark EF BB BF
    Utf16LE,      // UTF-16 behind its mark, little-endian
    Utf16BE,
    Utf32LE, // UTF-32 behind its mark
    Utf32BE,
    Latin1, // what bytes without a mark that are not UTF-8 are read as: each byte the character of its value
};

// Reads a file's bytes as text without losing any: a byte-order mark decides the encoding, bytes that are valid
// UTF-8 are UTF-8, and any other bytes Latin-1, which gives every byte a character of its own. The mark is no part
// of the text. A UTF-16 text keeps a surrogate that has no pair, as the unit it is. False, with error receiving the
// reason and text and encoding untouched, only for bytes that begin with a mark and do not hold what it names: a
// UTF-16 text of an odd number of bytes, UTF-8 that is not valid behind its mark, UTF-32 of a number above U+10FFFF.
bool decodeText(const QByteArray &bytes, QString *text, TextEncoding *encoding, QString *error = nullptr);

// Whether the bytes are valid UTF-8 (RFC 3629: no overlong form, no surrogate, nothing above U+10FFFF).
bool isValidUtf8(const char *bytes, qint64 size);
// Valid UTF-8 as text, every byte-order mark in it a character like any other (Qt's own decoding drops one at the
// start).
QString decodeUtf8(const char *bytes, int size);

// The bytes of the text in the encoding, its mark first. False, with unheld (when given) receiving the index of the
// first character that the encoding cannot hold, when there is one: anything above U+00FF in Latin-1, and a
// surrogate without its pair in anything but UTF-16.
bool encodeText(const QString &text, TextEncoding encoding, QByteArray *bytes, int *unheld = nullptr);

// The index of the first character of the text that the encoding cannot hold, or -1.
int firstUnheldCharacter(const QString &text, TextEncoding encoding);

// For a writer that makes its bytes itself, one character at a time: the character at text[*index] (a pair of
// surrogates counts as one) goes to out, which has room for 4 bytes, and *index moves past it. Returns the number of
// bytes, or 0, with *index left alone, when the encoding cannot hold the character.
int encodeCharacterAt(const QChar *text, int size, int *index, TextEncoding encoding, char *out);

QByteArray byteOrderMark(TextEncoding encoding);

// The encoding as a user reads it: "UTF-16 (little-endian)", "Latin-1 (ISO 8859-1)".
QString encodingName(TextEncoding encoding);

// The character at index of the text as a user reads it in a message: "€" (U+20AC); a control character or a
// surrogate without its pair by its number alone.
QString describeCharacter(const QString &text, int index);

} // namespace MTools
