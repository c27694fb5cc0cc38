#pragma once

#include "MTools/TextEncoding.h"

#include <QByteArray>
#include <QString>

namespace MTools {

// The text of a file as it was read, with its encoding, for an editor that writes its text back: a save writes the
// encoding the file was read in, and every stretch that the edit left alone as the file had it, line ends of every
// kind and characters that the editor shows as a line break included. The editor's text breaks lines as Qt's
// plain-text document takes them: "\r\n", "\r", "\n", U+2029 and the frame marks U+FDD0 and U+FDD1 each end a line
// and stand there as one "\n".
class FileText
{
public:
    // A text never read: UTF-8, without a mark.
    FileText() = default;

    // Reads the file's bytes as decodeText() does; false, with error receiving the reason and nothing changed, where
    // it refuses them.
    bool read(const QByteArray &bytes, QString *error = nullptr);

    // The text as read, every line end as it stood.
    QString text() const { return m_text; }
    TextEncoding encoding() const { return m_encoding; }

    // What a save of the editor's text writes: the stretches before and after the edit as they were read, the edited
    // stretch in between with the line end most lines of the file have ("\n" when it has none). Read again, it is the
    // editor's text.
    QString textToWrite(const QString &edited) const;

    // After a save: the file now holds that text in that encoding.
    void wrote(const QString &text, TextEncoding encoding);

    // The line, counted from 1 as the editor counts it, that holds the character at index of a text.
    static int lineAt(const QString &text, int index);
    // The text as the editor holds it: every line break one line feed.
    static QString editorForm(QString text);

private:
    QString m_text;
    TextEncoding m_encoding = TextEncoding::Utf8;
    QString m_lineEnd = QStringLiteral("\n");
};

} // namespace MTools
