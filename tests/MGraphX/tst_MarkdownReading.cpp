#include "MGraphX/RichTextJudge.h"

#include "ChildRun.h"
#include "HangBound.h"
#include "TextShowing.h"

#include <QFile>
#include <QTextEdit>
#include <QtTest>

using MGraphX::judgeText;
using MGraphX::TextFormat;

Q_DECLARE_METATYPE(ShownIn)

namespace {

// What Qt was measured to take to read a page in and show it there: a page it shows within 0.8 s must be
// shown, one it takes over 1.25 s on must be refused; between the two the judgement may go either way, since
// the same page varies that much from run to run.
constexpr double ShownWithinMs = 800;
constexpr double RefusedOverMs = 1250;

QString receiverName(ShownIn where)
{
    return where == ShownIn::TextEdit ? QStringLiteral("pane") : QStringLiteral("label");
}

// The context of the receiver's document, as the program judges a text for it: a label has none of its own
// until it shows rich text.
MGraphX::TextContext contextOf(ShownIn where)
{
    if (where == ShownIn::WrappedLabel)
        return MGraphX::TextContext();
    QTextEdit edit;
    return MGraphX::TextContext::of(edit.document());
}

} // namespace

class tst_MarkdownReading : public QObject
{
    Q_OBJECT

private slots:
    void realDocumentationIsShown_data();
    void realDocumentationIsShown();
};

void tst_MarkdownReading::realDocumentationIsShown_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<ShownIn>("where");
    const QStringList pages = documentationPages();
    QVERIFY2(!pages.isEmpty(), "no Markdown page under /usr/share: install packages.txt");
    for (const QString &page : pages) {
        for (const ShownIn where : {ShownIn::TextEdit, ShownIn::WrappedLabel})
            QTest::newRow(qPrintable(receiverName(where) + QLatin1Char(' ') + page)) << page << where;
    }
}

// Every page of real documentation that Qt reads in and shows within a second is judged fit to show, in the
// output pane and in a word-wrapped label; those that Qt took much longer on are refused before it reads them.
// Qt's times are the benchmark's to measure: here they are read from the record of the pages measured.
void tst_MarkdownReading::realDocumentationIsShown()
{
    QFETCH(QString, page);
    QFETCH(ShownIn, where);
    RUN_ROW_IN_SHARED_CHILD(HangBoundMs);
    static const QHash<QString, QtShowingTimes> measured = measuredShowingTimes();
    const QString text = readDocumentationPage(page);
    const auto found = measured.constFind(pageKey(text));
    if (found == measured.cend())
        QSKIP("not a page Qt's times were measured on: bench_RichTextCheck judges it against Qt");
    const double qtMs = where == ShownIn::TextEdit ? found->paneMs : found->labelMs;
    const QString refusal = judgeText(text, TextFormat::Markdown, contextOf(where)).refusal;
    const QString why = QStringLiteral("Qt shows it in %1 ms; judged: %2").arg(qtMs).arg(refusal);
    if (qtMs < ShownWithinMs)
        QVERIFY2(refusal.isEmpty(), qPrintable(why));
    else if (qtMs > RefusedOverMs)
        QVERIFY2(refusal.contains(QStringLiteral("more than the 1000 ms a text may take")), qPrintable(why));
    else
        QVERIFY2(refusal.isEmpty() || refusal.contains(QStringLiteral("1000 ms")), qPrintable(why));
}

QTEST_MAIN(tst_MarkdownReading)
#include "tst_MarkdownReading.moc"
