// Times the judgement of rich text against what Qt itself spends to show the same text: appending it to a text
// edit and laying it out. The judgement parses the text as Qt does and measures what Qt made of it; it may cost
// at most 1.3 times Qt's own append and layout, for a table of 300 KB and for a megabyte of paragraphs, and at most
// 1.3 times what a text edit spends to read in and lay out a page of Markdown that the check lets through. The
// heaviest Markdown that the check reads before it refuses it takes it at most a second. Every Markdown page of
// the installed packages is judged for the output pane and for a word-wrapped label, and shown there: no page
// that Qt shows within 0.8 s is refused, none that it takes over 1.25 s to show is let through (a second, give or
// take what timing a busy machine blurs). Tables inside each other, level by level to the bound, are either
// refused within 10 ms or judged and shown within a second, in the pane and in a label.
// Prints "measure<TAB>value<TAB>unit<TAB>goal<TAB>met" rows.
#include "BenchRow.h"
#include "BenchTiming.h"

#include "MGraphX/RichTextJudge.h"
#include "TextShowing.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include <QElapsedTimer>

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

// The context of the output pane's document, a text edit's.
MGraphX::TextContext paneContext()
{
    QTextEdit edit;
    return MGraphX::TextContext::of(edit.document());
}

double judgement(const QString &text, MGraphX::TextFormat format = MGraphX::TextFormat::Html, bool refused = false)
{
    const MGraphX::TextContext context = paneContext();
    return bestThreadCpuMilliseconds(3, [&] {
        if (MGraphX::judgeText(text, format, context).refusal.isEmpty() == refused)
            std::fprintf(stderr, "bench_RichTextCheck: the text was %s\n", refused ? "let through" : "refused");
    });
}

// Judges the text for the receiver and shows it there when it passes: the milliseconds of the two together, and
// whether it passed.
double judgedAndShown(const QString &text, bool markdown, ShownIn where, bool *passed)
{
    QElapsedTimer timer;
    timer.start();
    const MGraphX::TextContext context = where == ShownIn::TextEdit ? paneContext() : MGraphX::TextContext();
    *passed = MGraphX::judgeText(text, markdown ? MGraphX::TextFormat::Markdown : MGraphX::TextFormat::Html, context)
                  .refusal.isEmpty();
    if (*passed)
        showText(where, text, markdown);
    return double(timer.nsecsElapsed()) / 1e6;
}

// Qt's own time to show the text there, judged or not.
double shownByQt(const QString &text, bool markdown, ShownIn where)
{
    QElapsedTimer timer;
    timer.start();
    showText(where, text, markdown);
    return double(timer.nsecsElapsed()) / 1e6;
}

void judgeDocumentationPages(ShownIn where, const char *name)
{
    int pages = 0;
    int falselyRefused = 0;
    int falselyPassed = 0;
    double slowestPassed = 0;
    for (const QString &page : documentationPages()) {
        const QString text = readDocumentationPage(page);
        if (text.isEmpty())
            continue;
        ++pages;
        bool passed = false;
        judgedAndShown(text, true, where, &passed);
        const double qt = shownByQt(text, true, where);
        if (!passed && qt < 800) {
            ++falselyRefused;
            std::fprintf(stderr, "refused for the %s, which Qt shows in %.0f ms: %s\n", name, qt, qPrintable(page));
        }
        if (passed && qt > 1250) {
            ++falselyPassed;
            std::fprintf(stderr, "passed for the %s, which Qt shows in %.0f ms: %s\n", name, qt, qPrintable(page));
        }
        if (passed)
            slowestPassed = qMax(slowestPassed, qt);
    }
    printRow(QStringLiteral("Documentation pages (%1) refused for the %2 that Qt shows within 0.8 s").arg(pages).arg(name),
             falselyRefused, "pages", QStringLiteral("<= 0"));
    printRow(QStringLiteral("Documentation pages (%1) passed for the %2 that Qt takes over 1.25 s to show")
                 .arg(pages)
                 .arg(name),
             falselyPassed, "pages", QStringLiteral("<= 0"));
    printRow(QStringLiteral("Qt's showing of the slowest documentation page passed for the %1").arg(name),
             slowestPassed, "ms");
}

void nestedTables(ShownIn where, const char *name)
{
    double slowestShown = 0;
    double slowestRefused = 0;
    for (int level = 1; level <= MGraphX::MaximumNesting + 1; ++level) {
        QString text;
        for (int i = 0; i < level; ++i)
            text += QStringLiteral("<table><tr><td>");
        bool passed = false;
        const double spent = judgedAndShown(text + QLatin1Char('a'), false, where, &passed);
        (passed ? slowestShown : slowestRefused) = qMax(passed ? slowestShown : slowestRefused, spent);
    }
    printRow(QStringLiteral("Tables 1 to 17 deep, the slowest judged and shown in the %1").arg(name), slowestShown,
             "ms", QStringLiteral("<= 1000"));
    printRow(QStringLiteral("Tables 1 to 17 deep, the slowest refused for the %1").arg(name), slowestRefused, "ms",
             QStringLiteral("<= 10"));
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
    // Links in one paragraph, whose cost grows with their square in Qt's reader.
    QString links;
    for (int link = 0; link < 30000; ++link)
        links += QStringLiteral("www.a.b ");
    printRow(QStringLiteral("Judging 30,000 links in one Markdown paragraph (refused)"),
             judgement(links, MGraphX::TextFormat::Markdown, true), "ms", QStringLiteral("<= 1000"));
    nestedTables(ShownIn::TextEdit, "pane");
    nestedTables(ShownIn::WrappedLabel, "label");
    judgeDocumentationPages(ShownIn::TextEdit, "pane");
    judgeDocumentationPages(ShownIn::WrappedLabel, "label");
    return 0;
}
