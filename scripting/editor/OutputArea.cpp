#include "scripting/editor/OutputArea.h"

#include "MGraphX/OutsideResources.h"

#include <QAbstractTextDocumentLayout>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace QMMistlark {

const char OutputArea::ReportColor[] = "#770000";

namespace {

// Carried by the characters of the reports alone. Qt gives what is appended or typed the format at the pane's
// cursor, and a text cleared keeps it for what comes next: after a click on a report, every later line was red.
constexpr int ReportMark = QTextFormat::UserProperty + 1;

} // namespace

OutputArea::OutputArea(QWidget *parent)
    : QTextEdit(parent)
{
    document()->setMaximumBlockCount(KeptParagraphs);
    // The output goes on growing while a script runs; the trim waits for the next pass of the event loop, which a
    // busy script reaches at its interval.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (m_trimPending || document()->characterCount() <= KeptCharacters)
            return;
        m_trimPending = true;
        QMetaObject::invokeMethod(this, &OutputArea::trimToKeptCharacters, Qt::QueuedConnection);
    });
    connect(document(), &QTextDocument::contentsChange, this, &OutputArea::dropInheritedReportColour);
}

void OutputArea::appendRedReport(const QString &html)
{
    // Parsed as the report used to be when it followed the whole pane's HTML, so that it falls into the same
    // paragraphs (the first line break of a report starts a new one), but on its own.
    QTextDocument scratch;
    scratch.setHtml(QTextDocument().toHtml() + QStringLiteral("<FONT COLOR=") + QLatin1String(ReportColor)
                    + QStringLiteral(">") + html + QStringLiteral("</FONT><FONT COLOR=#000000></FONT>"));
    QTextCursor report(&scratch);
    report.movePosition(QTextCursor::NextBlock);
    report.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextCharFormat mark;
    mark.setProperty(ReportMark, true);
    report.mergeCharFormat(mark);

    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    QTextBlock first;
    {
        const QScopedValueRollback<bool> adding(m_addingReport, true);
        end.beginEditBlock();
        end.insertBlock(QTextBlockFormat(), QTextCharFormat());
        // The report's text goes into this paragraph, whatever the paragraph bound drops from the top.
        first = end.block();
        end.insertFragment(report.selection());
        end.endEditBlock();
    }
    showReport(first);
}

// Text inserted with a report's format that is no report, printed or typed where the user clicked, takes the
// pane's own colour.
void OutputArea::dropInheritedReportColour(int position, int removed, int added)
{
    Q_UNUSED(removed)
    if (m_addingReport || added <= 0)
        return;
    QTextDocument *text = document();
    const int end = qMin(position + added, text->characterCount() - 1);
    QList<QPair<QTextCursor, QTextCharFormat>> inherited;
    for (QTextBlock block = text->findBlock(position); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            const int from = qMax(position, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            QTextCharFormat format = fragment.charFormat();
            if (from >= to || !format.hasProperty(ReportMark))
                continue;
            QTextCursor range(text);
            range.setPosition(from);
            range.setPosition(to, QTextCursor::KeepAnchor);
            format.clearForeground();
            format.clearProperty(ReportMark);
            inherited.append({range, format});
        }
    }
    for (auto &piece : inherited)
        piece.first.setCharFormat(piece.second);
}

// The whole report: its end in view, and its start too, at the top, when it is taller than the pane.
void OutputArea::showReport(const QTextBlock &first)
{
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->maximum());
    if (!first.isValid())
        return;
    const int top = int(document()->documentLayout()->blockBoundingRect(first).top());
    if (top < bar->value())
        bar->setValue(top);
}

QVariant OutputArea::loadResource(int type, const QUrl &name)
{
    // Counted as what the pane keeps, and shared with every other document that shows the same picture.
    return MGraphX::loadTextResource(type, name, document());
}

void OutputArea::trimToKeptCharacters()
{
    m_trimPending = false;
    QTextDocument *text = document();
    if (text->characterCount() <= KeptCharacters)
        return;
    // A tenth below the bound, so that the next trim is some output away.
    const int target = KeptCharacters - KeptCharacters / 10;
    QTextBlock block = text->begin();
    int removed = 0;
    while (block.isValid() && block.next().isValid() && text->characterCount() - removed > target) {
        removed += block.length();
        block = block.next();
    }
    QTextCursor oldest(text);
    oldest.setPosition(block.position(), QTextCursor::KeepAnchor);
    oldest.removeSelectedText();
}

} // namespace QMMistlark
