// Times the judgement of rich text against what Qt itself spends to show the same text: appending it to a text
// edit and laying it out. The judgement parses the text as Qt does and measures what Qt made of it; it may cost
// at most 1.3 times Qt's own append and layout, for a table of 300 KB and for a megabyte of paragraphs.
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

// What Qt spends to show the text: appended to a shown text edit, and laid out.
double qtAppendAndLayout(const QString &text)
{
    return bestThreadCpuMilliseconds(3, [&] {
        QTextEdit edit;
        edit.resize(800, 600);
        edit.show();
        edit.append(text);
        edit.document()->documentLayout()->documentSize();
        QApplication::processEvents();
    });
}

double judgement(const QString &text)
{
    return bestThreadCpuMilliseconds(3, [&] {
        if (!MGraphX::judgeText(text, MGraphX::TextFormat::Html).refusal.isEmpty())
            std::fprintf(stderr, "bench_RichTextCheck: the text was refused\n");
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
        const double qt = qtAppendAndLayout(text.text);
        const double judged = judgement(text.text);
        printRow(QStringLiteral("Qt's append and layout of %1").arg(QLatin1String(text.name)), qt, "ms");
        printRow(QStringLiteral("Judging %1").arg(QLatin1String(text.name)), judged, "ms");
        printRow(QStringLiteral("Judging %1 over Qt's append and layout").arg(QLatin1String(text.name)), judged / qt,
                 "x", QStringLiteral("<= 1.3"));
    }
    return 0;
}
