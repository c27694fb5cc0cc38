#include "MTools/FileText.h"

namespace MTools {

namespace {

const QChar lineFeed = QLatin1Char('\n');
const QChar carriageReturn = QLatin1Char('\r');

bool breaksLine(QChar c)
{
    const ushort unit = c.unicode();
    return unit == '\n' || unit == '\r' || unit == 0x2029 || unit == 0xFDD0 || unit == 0xFDD1;
}

// The length of the unit of the text that begins at index, a CR LF being one, and what the editor holds for it.
int unitAt(const QString &text, int index, QChar *shown)
{
    const QChar c = text.at(index);
    if (c == carriageReturn && index + 1 < text.size() && text.at(index + 1) == lineFeed) {
        *shown = lineFeed;
        return 2;
    }
    *shown = breaksLine(c) ? lineFeed : c;
    return 1;
}

// The same for the unit that ends at end.
int unitBefore(const QString &text, int end, QChar *shown)
{
    const QChar c = text.at(end - 1);
    if (c == lineFeed && end >= 2 && text.at(end - 2) == carriageReturn) {
        *shown = lineFeed;
        return 2;
    }
    *shown = breaksLine(c) ? lineFeed : c;
    return 1;
}

// The line end most lines of the text have; LF when it has none, or as many of another.
QString mostCommonLineEnd(const QString &text)
{
    qint64 feeds = 0, returns = 0, pairs = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == carriageReturn) {
            if (i + 1 < text.size() && text.at(i + 1) == lineFeed) {
                ++pairs;
                ++i;
            } else {
                ++returns;
            }
        } else if (text.at(i) == lineFeed) {
            ++feeds;
        }
    }
    if (pairs > feeds && pairs >= returns)
        return QStringLiteral("\r\n");
    if (returns > feeds && returns > pairs)
        return QStringLiteral("\r");
    return QStringLiteral("\n");
}

} // namespace

bool FileText::read(const QByteArray &bytes, QString *error)
{
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    if (!decodeText(bytes, &text, &encoding, error))
        return false;
    wrote(text, encoding);
    return true;
}

void FileText::wrote(const QString &text, TextEncoding encoding)
{
    m_text = text;
    m_encoding = encoding;
    m_lineEnd = mostCommonLineEnd(text);
}

QString FileText::textToWrite(const QString &edited) const
{
    const QString &read = m_text;
    // The longest stretch at the start, and then at the end, that the edit left as it was read: read[0, kept) is
    // edited[0, same), read[tail, end) is edited[editedTail, end).
    int kept = 0, same = 0;
    while (kept < read.size() && same < edited.size()) {
        QChar shown;
        const int length = unitAt(read, kept, &shown);
        if (shown != edited.at(same))
            break;
        kept += length;
        ++same;
    }
    int tail = read.size(), editedTail = edited.size();
    while (tail > kept && editedTail > same) {
        QChar shown;
        const int length = unitBefore(read, tail, &shown);
        if (shown != edited.at(editedTail - 1))
            break;
        tail -= length;
        --editedTail;
    }
    const auto written = [this](QChar c) { return c == lineFeed ? m_lineEnd : QString(c); };
    // A CR of the file's, written right before an LF, would make the two one line end: such a CR or LF at a seam
    // goes to the edited stretch, written anew.
    for (;;) {
        const bool edits = same < editedTail;
        const QChar next = edits ? written(edited.at(same)).at(0) : (tail < read.size() ? read.at(tail) : QChar());
        if (kept > 0 && read.at(kept - 1) == carriageReturn && next == lineFeed) {
            --kept;
            --same;
            continue;
        }
        const QChar previous =
            edits ? written(edited.at(editedTail - 1)).back() : (kept > 0 ? read.at(kept - 1) : QChar());
        if (tail < read.size() && read.at(tail) == lineFeed && previous == carriageReturn) {
            ++tail;
            ++editedTail;
            continue;
        }
        break;
    }
    if (kept == read.size() && same == edited.size())
        return read;
    QString text = read.left(kept);
    for (int i = same; i < editedTail; ++i) {
        if (edited.at(i) == lineFeed)
            text += m_lineEnd;
        else
            text += edited.at(i);
    }
    text += read.midRef(tail);
    return text;
}

QString FileText::editorForm(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : text) {
        if (breaksLine(c))
            c = lineFeed;
    }
    return text;
}

int FileText::lineAt(const QString &text, int index)
{
    int line = 1;
    for (int i = 0; i < index && i < text.size();) {
        QChar shown;
        i += unitAt(text, i, &shown);
        if (shown == lineFeed && i <= index)
            ++line;
    }
    return line;
}

} // namespace MTools
