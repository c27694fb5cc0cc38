/*
 * Gathers the Markdown pages under /usr/share, unzips the gzip ones with zlib and shows a text in
 * one of two receivers, forcing layout and a paint. A page is keyed by the SHA-1 of its text,
 * matching the table of measured times.
 */
#include "TextShowing.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTextEdit>

#include <zlib.h>

bool showText(ShownIn where, const QString &text, bool markdown)
{
    if (where == ShownIn::TextEdit) {
        QTextEdit edit;
        edit.resize(800, 600);
        edit.show();
        if (markdown)
            edit.setMarkdown(text);
        else
            edit.setHtml(text);
        // Asking for the document size makes the lazy layout run now rather than later.
        edit.document()->documentLayout()->documentSize();
        QApplication::processEvents();
        // grab paints the widget into a pixmap, so painting is done within the call as well.
        edit.grab();
        return !edit.document()->isEmpty();
    }
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(800, 600);
    auto *label = new QLabel;
    label->setWordWrap(true);
    label->setTextFormat(markdown ? Qt::MarkdownText : Qt::RichText);
    area.setWidget(label);
    area.show();
    label->setText(text);
    QApplication::processEvents();
    area.grab();
    return label->sizeHint().height() > 0;
}

QStringList documentationPages()
{
    QStringList pages;
    QDirIterator it(QStringLiteral("/usr/share"), {"*.md", "*.md.gz", "*.markdown", "*.markdown.gz"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        pages << it.next();
    pages.sort();
    return pages;
}

QString readDocumentationPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    if (!path.endsWith(QLatin1String(".gz")))
        return QString::fromUtf8(bytes);
    z_stream stream{};
    // 16 on top of the window size: a gzip header.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return QString();
    // zlib takes a non-const pointer here but only reads the input through it.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    QByteArray out;
    char chunk[65536];
    int result = Z_OK;
    // Each pass inflates into the 64 KiB chunk and appends what was written. The loop ends at
    // Z_STREAM_END, or at an error such as Z_BUF_ERROR on truncated input, which gives an empty
    // result.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, int(sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? QString::fromUtf8(out) : QString();
}

QHash<QString, QtShowingTimes> measuredShowingTimes()
{
    QHash<QString, QtShowingTimes> measured;
    QFile file(QStringLiteral(TARSEL_TEST_DATA_DIR "/markdown/qt-showing-times.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return measured;
    // Spaces are folded, so a line reads "key pane-ms label-ms". Comment lines and lines with
    // fewer than three fields are skipped, and a later line for a key replaces an earlier one.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (line.startsWith('#') || fields.size() < 3)
            continue;
        measured.insert(QString::fromLatin1(fields.at(0)), {fields.at(1).toDouble(), fields.at(2).toDouble()});
    }
    return measured;
}

QString pageKey(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}
