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

QString receiverName(ShownIn where)
{
    return where == ShownIn::TextEdit ? QStringLiteral("pane") : QStringLiteral("label");
}

// "pane PATH" or "label PATH" a line: the pages that Qt was measured to take over a second to read in and show
// there, which the judgement refuses.
QSet<QString> slowPages()
{
    QSet<QString> slow;
    QFile file(QStringLiteral(TARSEL_TEST_DATA_DIR "/markdown/slow-pages.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return slow;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString entry = QString::fromUtf8(line).section(QLatin1Char('#'), 0, 0).simplified();
        if (!entry.isEmpty())
            slow.insert(entry);
    }
    return slow;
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
    QTest::addColumn<bool>("slow");
    const QStringList pages = documentationPages();
    QVERIFY2(!pages.isEmpty(), "no Markdown page under /usr/share: install packages.txt");
    const QSet<QString> slow = slowPages();
    for (const QString &page : pages) {
        for (const ShownIn where : {ShownIn::TextEdit, ShownIn::WrappedLabel}) {
            const QString entry = receiverName(where) + QLatin1Char(' ') + page;
            QTest::newRow(qPrintable(entry)) << page << where << slow.contains(entry);
        }
    }
}

// Every page of real documentation that Qt reads in and shows within a second is shown, in the output pane and in
// a word-wrapped label; those that Qt took longer on are refused before it reads them.
void tst_MarkdownReading::realDocumentationIsShown()
{
    QFETCH(QString, page);
    QFETCH(ShownIn, where);
    QFETCH(bool, slow);
    RUN_ROW_IN_SHARED_CHILD(HangBoundMs);
    const QString text = readDocumentationPage(page);
    const QString refusal = judgeText(text, TextFormat::Markdown, contextOf(where)).refusal;
    if (slow) {
        QVERIFY2(refusal.contains(QStringLiteral("more than the 1000 ms a text may take")), qPrintable(refusal));
        return;
    }
    QCOMPARE(refusal, QString());
    QVERIFY(showText(where, text, true) || text.trimmed().isEmpty());
}

QTEST_MAIN(tst_MarkdownReading)
#include "tst_MarkdownReading.moc"
