#include "MGraphX/LayoutCost.h"
#include "MGraphX/RichTextJudge.h"

#include "ChildRun.h"
#include "HangBound.h"
#include "TextShowing.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

using MGraphX::judgeText;
using MGraphX::TextFormat;

Q_DECLARE_METATYPE(ShownIn)

namespace {

QString repeated(const QString &unit, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

// What is expected of a text: shown, refused, or either, where Qt takes well under a second and the judgement,
// which errs on the side of the window, may refuse it all the same.
enum class Expected { Shown, Refused, Either };

} // namespace

Q_DECLARE_METATYPE(Expected)

class tst_LayoutCost : public QObject
{
    Q_OBJECT

private slots:
    void nestingIsShownOrRefusedAtOnce_data();
    void nestingIsShownOrRefusedAtOnce();
    void costFollowsQtsLayout();
};

void tst_LayoutCost::nestingIsShownOrRefusedAtOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("markdown");
    QTest::addColumn<ShownIn>("where");
    QTest::addColumn<Expected>("expected");
    for (int level = 1; level <= MGraphX::MaximumNesting + 1; ++level) {
        const bool tooDeep = level > MGraphX::MaximumNesting;
        // Qt lays a table out twice for each table around it. Measured in a word-wrapped label: 10 levels 0.12 s,
        // 13 levels 1.1 s, 15 levels 3.9 s; in a text edit 14 levels 0.14 s, 16 levels 0.5 s.
        const QString tables = repeated("<table><tr><td>", level) + "a";
        const Expected inLabel = tooDeep || level >= 13 ? Expected::Refused
            : level <= 10                               ? Expected::Shown
                                                        : Expected::Either;
        const Expected inEdit = tooDeep ? Expected::Refused : level <= 14 ? Expected::Shown : Expected::Either;
        QTest::addRow("tables %d deep in a label", level) << tables << false << ShownIn::WrappedLabel << inLabel;
        QTest::addRow("tables %d deep in the pane", level) << tables << false << ShownIn::TextEdit << inEdit;
        // Lists and quotes cost Qt little per level: every level up to the bound is shown.
        QString lists;
        for (int item = 0; item < level; ++item)
            lists += QString(2 * item, QLatin1Char(' ')) + QStringLiteral("- item\n");
        const Expected flat = tooDeep ? Expected::Refused : Expected::Shown;
        QTest::addRow("Markdown lists %d deep in a label", level) << lists << true << ShownIn::WrappedLabel << flat;
        QTest::addRow("Markdown quotes %d deep in the pane", level)
            << repeated("> ", level) + "a" << true << ShownIn::TextEdit << flat;
    }
}

// Level by level up to the bound and past it: what the judgement passes is shown, what Qt takes seconds to lay
// out is refused before it lays anything out.
void tst_LayoutCost::nestingIsShownOrRefusedAtOnce()
{
    QFETCH(QString, text);
    QFETCH(bool, markdown);
    QFETCH(ShownIn, where);
    QFETCH(Expected, expected);
    RUN_ROW_IN_SHARED_CHILD(HangBoundMs);
    QTextEdit edit;
    const MGraphX::TextContext context =
        where == ShownIn::TextEdit ? MGraphX::TextContext::of(edit.document()) : MGraphX::TextContext();
    const QString refusal = judgeText(text, markdown ? TextFormat::Markdown : TextFormat::Html, context).refusal;
    if (expected == Expected::Refused)
        QVERIFY(!refusal.isEmpty());
    else if (expected == Expected::Shown)
        QCOMPARE(refusal, QString());
    if (refusal.isEmpty())
        QVERIFY(showText(where, text, markdown));
}

// The cost grows as Qt's layout does: twice per table around a text, once per layout a receiver makes, with the
// square of a word longer than a line.
void tst_LayoutCost::costFollowsQtsLayout()
{
    const auto cost = [](const QString &html, int layouts) {
        QTextDocument document;
        document.setHtml(html);
        return MGraphX::layoutCost(document, layouts);
    };
    const qint64 five = cost(repeated("<table><tr><td>", 5) + "a", 1);
    const qint64 six = cost(repeated("<table><tr><td>", 6) + "a", 1);
    QVERIFY2(six > 2 * five - MGraphX::CellCost, qPrintable(QStringLiteral("%1 %2").arg(five).arg(six)));
    const QString page = repeated("<p>a line of a paragraph</p>", 100);
    QVERIFY(cost(page, 20) > 19 * cost(page, 1));
    const qint64 word = cost("<p>" + QString(20000, 'a') + "</p>", 1);
    const qint64 longer = cost("<p>" + QString(40000, 'a') + "</p>", 1);
    QVERIFY2(longer > 3 * word, qPrintable(QStringLiteral("%1 %2").arg(word).arg(longer)));
}

QTEST_MAIN(tst_LayoutCost)
#include "tst_LayoutCost.moc"
