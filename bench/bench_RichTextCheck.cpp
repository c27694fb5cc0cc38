// Times the judgement of rich text against what Qt itself spends to show the same text: appending it to a text
// edit and laying it out. The judgement parses the text as Qt does and measures what Qt made of it; it may cost
// at most 1.3 times Qt's own append and layout, for a table of 300 KB and for a megabyte of paragraphs, and at most
// 1.3 times what a text edit spends to read in and lay out a page of Markdown that the check lets through. The
// heaviest Markdown that the check reads before it refuses it takes it at most a second.
// Prints "measure<TAB>value<TAB>unit<TAB>goal<TAB>met" rows.
#include "BenchRow.h"
#include "BenchTiming.h"

#include "MGraphX/RichTextJudge.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdio>

namespace {

QString table(int characters)
{
    QString text = QStringLiteral("<table border=\"1\" cellpadding=\"2\">");
    for (int row = 0; text.size() < characters; ++row)
        text += QStringLiteral("<tr><td>%1</td><td>name %1</td><td>a value of row %1</td></tr>").arg(row);
    return text + QStringLiteral("</table>");
}

QString paragraphs(int characters)
{
    QString text;
    for (int line = 0; text.size() < characters; ++line)
        text += QStringLiteral("<p>Line %1 of the output, <b>with</b> some <i>words</i> in it.</p>").arg(line);
    return text;
}

// A page of Markdown as a label might show it, light enough for the check to let it through: headings, paragraphs
// with emphasis and links, short lists and a small table.
QString markdownPage()
{
    QString text;
    for (int section = 1; section <= 12; ++section) {
        text += QStringLiteral("## Section %1\n\n").arg(section);
        for (int paragraph = 0; paragraph < 8; ++paragraph)
            text += QStringLiteral("Words of paragraph %1, with *some emphasis* and a [link](https://example.org/%1) "
                                   "in them;\nthe paragraph goes on over a second line and ends here.\n\n")
                        .arg(paragraph);
        for (int item = 0; item < 3; ++item)
            text += QStringLiteral("- item %1 of the list\n").arg(item);
        text += QLatin1Char('\n');
    }
    return text + QStringLiteral("| name | value |\n|------|-------|\n| a | 1 |\n| b | 2 |\n");
}

// What Qt spends to show the text: appended to a shown text edit (or read in as its Markdown), and laid out.
double qtShowing(const QString &text, bool markdown = false)
{
    return bestThreadCpuMilliseconds(3, [&] {
        QTextEdit edit;
        edit.resize(800, 600);
        edit.show();
        if (markdown)
            edit.setMarkdown(text);
        else
            edit.append(text);
        edit.document()->documentLayout()->documentSize();
        QApplication::processEvents();
    });
}

double judgement(const QString &text, MGraphX::TextFormat format = MGraphX::TextFormat::Html, bool refused = false)
{
    return bestThreadCpuMilliseconds(3, [&] {
        if (MGraphX::judgeText(text, format).refusal.isEmpty() == refused)
            std::fprintf(stderr, "bench_RichTextCheck: the text was %s\n", refused ? "let through" : "refused");
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const struct
    {
        const char *name;
        QString text;
    } texts[] = {{"a table of 300 KB", table(300 * 1000)}, {"a megabyte of paragraphs", paragraphs(1000 * 1000)}};
    for (const auto &text : texts) {
        const double qt = qtShowing(text.text);
        const double judged = judgement(text.text);
        printRow(QStringLiteral("Qt's append and layout of %1").arg(QLatin1String(text.name)), qt, "ms");
        printRow(QStringLiteral("Judging %1").arg(QLatin1String(text.name)), judged, "ms");
        printRow(QStringLiteral("Judging %1 over Qt's append and layout").arg(QLatin1String(text.name)), judged / qt,
                 "x", QStringLiteral("<= 1.3"));
    }
    const QString page = markdownPage();
    const double qt = qtShowing(page, true);
    const double judged = judgement(page, MGraphX::TextFormat::Markdown);
    const QString name = QStringLiteral("a page of Markdown (%1 KB)").arg(page.size() / 1000);
    printRow(QStringLiteral("Qt's reading and layout of %1").arg(name), qt, "ms");
    printRow(QStringLiteral("Judging %1").arg(name), judged, "ms");
    printRow(QStringLiteral("Judging %1 over Qt's reading and layout").arg(name), judged / qt, "x",
             QStringLiteral("<= 1.3"));
    // The most marks the check reads, as links in one paragraph, whose cost grows with their square in Qt's reader.
    QString links;
    for (int link = 0; link < 25000; ++link)
        links += QStringLiteral("www.a.b ");
    printRow(QStringLiteral("Judging 25,000 links in one Markdown paragraph (refused)"),
             judgement(links, MGraphX::TextFormat::Markdown, true), "ms", QStringLiteral("<= 1000"));
    return 0;
}
