/*
 * Tests OutputArea, a text pane that takes printed lines through append() and red error reports
 * through appendRedReport(). The reference is a plain QTextEdit given the same steps, with each
 * report added by setting its whole HTML anew. The pane must match that reference once
 * shownPieces() reduces both to paragraphs of text and colour. Other tests click and drag through
 * the viewport. They check that a report's colour does not reach later text and that a new report
 * is scrolled into view. They also check that the pane keeps only the newest KeptParagraphs
 * paragraphs and KeptCharacters characters.
 */
#include "HangBound.h"
#include "scripting/editor/OutputArea.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <functional>

using QMMistlark::OutputArea;

namespace {

// What the pane shows: each paragraph's pieces with their text and colour ("" is the pane's own black).
QStringList shownPieces(const QTextEdit &pane)
{
    // Each fragment becomes its text followed by its colour in braces. A fragment with no
    // foreground brush and one in explicit black both give "{}", so "printed{}" reads the same
    // either way.
    QStringList paragraphs;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
        QStringList pieces;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString color =
                format.foreground().style() == Qt::NoBrush ? QString() : format.foreground().color().name();
            pieces << it.fragment().text() + QLatin1Char('{') + (color == QLatin1String("#000000") ? QString() : color)
                    + QLatin1Char('}');
        }
        paragraphs << pieces.join(QString());
    }
    return paragraphs;
}

// The report as it was added before: the pane's whole HTML set anew with the report after it.
void reportAsBefore(QTextEdit *pane, const QString &html)
{
    // The pane's HTML is read back and set again with the report wrapped in a FONT of ReportColor,
    // followed by an empty black FONT element.
    pane->setHtml(pane->toHtml() + QStringLiteral("<FONT COLOR=") + QLatin1String(OutputArea::ReportColor)
                  + QStringLiteral(">") + html + QStringLiteral("</FONT><FONT COLOR=#000000></FONT>"));
}

using Steps = std::function<void(QTextEdit *pane, const std::function<void(const QString &)> &report)>;

} // namespace

Q_DECLARE_METATYPE(Steps)

class tst_OutputArea : public QObject
{
    Q_OBJECT

private slots:
    void reportReadsAsWhenThePaneWasSetAnew_data();
    void reportReadsAsWhenThePaneWasSetAnew();
    void linesKeepTheirOwnColour_data();
    void linesKeepTheirOwnColour();
    void reportIsScrolledIntoViewWhole_data();
    void reportIsScrolledIntoViewWhole();
    void keepsTheNewestParagraphs();
    void keepsTheNewestCharacters();
};

void tst_OutputArea::reportReadsAsWhenThePaneWasSetAnew_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::newRow("report into an empty pane") << Steps([](QTextEdit *, auto report) { report("stopped"); });
    QTest::newRow("printing after a report is black again") << Steps([](QTextEdit *pane, auto report) {
        report("stopped");
        pane->append(QStringLiteral("printed"));
    });
    QTest::newRow("reports between printed lines") << Steps([](QTextEdit *pane, auto report) {
        pane->append(QStringLiteral("a"));
        report("first");
        pane->append(QStringLiteral("b"));
        report("second");
        pane->append(QStringLiteral("Error:c"));
    });
    // The first line break of a report starts a paragraph of its own, the others break lines inside it.
    QTest::newRow("line breaks and escaped text") << Steps([](QTextEdit *pane, auto report) {
        pane->append(QStringLiteral("a"));
        report("Evaluation Error: Line:3<BR>ReferenceError: x<BR>Backtrace: &lt;global&gt;()@:3");
        pane->append(QStringLiteral("z"));
    });
    QTest::newRow("markup printed before and after") << Steps([](QTextEdit *pane, auto report) {
        pane->append(QStringLiteral("<b>bold</b>"));
        report("red");
        pane->append(QStringLiteral("<i>italic</i>"));
    });
    QTest::newRow("two reports in a row") << Steps([](QTextEdit *, auto report) {
        report("one");
        report("two");
    });
}

// The report is added at the end instead of setting the whole pane anew, and reads as it did.
void tst_OutputArea::reportReadsAsWhenThePaneWasSetAnew()
{
    QFETCH(Steps, steps);
    // The reference pane gets its reports through reportAsBefore() and the OutputArea through
    // appendRedReport(). The same steps must then leave both with equal pieces and equal plain
    // text.
    QTextEdit before;
    steps(&before, [&before](const QString &html) { reportAsBefore(&before, html); });
    OutputArea pane;
    steps(&pane, [&pane](const QString &html) { pane.appendRedReport(html); });
    QCOMPARE(shownPieces(pane), shownPieces(before));
    QCOMPARE(pane.toPlainText(), before.toPlainText());
}

namespace {

// Three lines joined by <BR>, with &lt; and &gt; escaped so that the pane shows "<global>".
const QString report = QStringLiteral("Evaluation Error: Line:1<BR>ReferenceError: noSuch<BR>Backtrace: &lt;global&gt;()@:1");
const QString red = QLatin1String(OutputArea::ReportColor);

// The user's click at a place of the pane's text, through the window as a real click goes.
void clickAt(OutputArea *pane, int position)
{
    // The cursor rectangle of a text position gives the point to click, so the click lands on that
    // character whatever the layout.
    QTextCursor at(pane->document());
    at.setPosition(position);
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, pane->cursorRect(at).center());
}

// The user's drag over the pane's text from one place to another.
void selectByDrag(OutputArea *pane, int from, int to)
{
    QTextCursor at(pane->document());
    at.setPosition(from);
    const QPoint start = pane->cursorRect(at).center();
    at.setPosition(to);
    const QPoint end = pane->cursorRect(at).center();
    QTest::mousePress(pane->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // The move carries the held left button, so the viewport takes it as a drag that extends the
    // selection rather than as a hover.
    QMouseEvent move(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &move);
    QTest::mouseRelease(pane->viewport(), Qt::LeftButton, Qt::NoModifier, end);
}

using UserSteps = std::function<void(OutputArea *pane)>;

} // namespace

Q_DECLARE_METATYPE(UserSteps)

void tst_OutputArea::linesKeepTheirOwnColour_data()
{
    QTest::addColumn<UserSteps>("steps");
    QTest::addColumn<QStringList>("expected");
    // The report's first line break starts a paragraph, the second breaks a line (U+2028) inside it.
    const QString lineBreak(QChar(0x2028));
    const QStringList reportShown = {"Evaluation Error: Line:1{" + red + "}",
                                     lineBreak + "ReferenceError: noSuch" + lineBreak + "Backtrace: <global>()@:1{"
                                         + red + "}"};
    // A report into an empty pane follows an empty paragraph.
    const QStringList firstReportShown = QStringList{""} + reportShown;
    // Each run clears the pane first: Qt keeps the format at the cursor for what comes after.
    QTest::newRow("click on a report, then a run's output") << UserSteps([](OutputArea *pane) {
        pane->appendRedReport(report);
        clickAt(pane, 5);
        pane->clear();
        pane->append(QStringLiteral("ok"));
        pane->append(QStringLiteral("again"));
    }) << QStringList{"ok{}", "again{}"};
    QTest::newRow("click on a report, then printed lines") << UserSteps([](OutputArea *pane) {
        pane->append(QStringLiteral("before"));
        pane->appendRedReport(report);
        clickAt(pane, 12);
        pane->append(QStringLiteral("after"));
    }) << QStringList{"before{}"} + reportShown + QStringList{"after{}"};
    // The report starts at position 1, after the empty first paragraph, so positions 3..9 cover
    // "aluati". The "x" inserted later replaces that selection in black and leaves "Ev" and "on
    // Error: Line:1" red, so the selection outlives the append.
    QTest::newRow("part of a report selected, then printed lines") << UserSteps([](OutputArea *pane) {
        pane->appendRedReport(report);
        selectByDrag(pane, 3, 9);
        pane->append(QStringLiteral("after"));
        pane->insertPlainText(QStringLiteral("x"));
    }) << QStringList{"", "Ev{" + red + "}x{}on Error: Line:1{" + red + "}", reportShown.at(1), "after{}"};
    // The selection over "prin" is left alone: the report goes after the printed line, not over
    // the selected text.
    QTest::newRow("printed text selected, then a report") << UserSteps([](OutputArea *pane) {
        pane->append(QStringLiteral("printed"));
        selectByDrag(pane, 0, 4);
        pane->appendRedReport(report);
    }) << QStringList{"printed{}"} + reportShown;
    // Typed text keeps the default colour and stays in the printed paragraph.
    QTest::newRow("typed at the end, then a report") << UserSteps([](OutputArea *pane) {
        pane->append(QStringLiteral("printed"));
        pane->moveCursor(QTextCursor::End);
        QTest::keyClicks(pane, QStringLiteral(" typed"));
        pane->appendRedReport(report);
        pane->append(QStringLiteral("after"));
    }) << QStringList{"printed typed{}"} + reportShown + QStringList{"after{}"};
    // A script's own colours are its own.
    QTest::newRow("a printed line in colour after a click on a report") << UserSteps([](OutputArea *pane) {
        pane->appendRedReport(report);
        clickAt(pane, 5);
        pane->append(QStringLiteral("<font color=#0000ff>blue</font>"));
    }) << firstReportShown + QStringList{"blue{#0000ff}"};
}

// What each line of the pane is shows in its own colour, read back from the pane's text.
void tst_OutputArea::linesKeepTheirOwnColour()
{
    QFETCH(UserSteps, steps);
    QFETCH(QStringList, expected);
    OutputArea pane;
    // A shown pane with a size gives its text a layout, which clickAt() and selectByDrag() need to
    // find their points.
    pane.resize(400, 300);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    steps(&pane);
    QCOMPARE(shownPieces(pane), expected);
}

void tst_OutputArea::reportIsScrolledIntoViewWhole_data()
{
    // A negative printedLines prints as many lines as its size and then clicks at position 3. The
    // pane's own cursor then sits far above the end when the report arrives.
    QTest::addColumn<int>("printedLines");
    QTest::addColumn<int>("reportLines");
    QTest::newRow("after long output") << 200 << 3;
    QTest::newRow("after long output, the user's cursor higher up") << -200 << 3;
    // Taller than the pane: its start shows, at the top.
    QTest::newRow("taller than the pane") << 10 << 60;
}

void tst_OutputArea::reportIsScrolledIntoViewWhole()
{
    QFETCH(int, printedLines);
    QFETCH(int, reportLines);
    OutputArea pane;
    // At this height, 200 printed lines overflow the viewport.
    pane.resize(300, 150);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    for (int i = 0; i < qAbs(printedLines); ++i)
        pane.append(QStringLiteral("line %1").arg(i));
    if (printedLines < 0)
        clickAt(&pane, 3);
    QStringList lines;
    for (int i = 0; i < reportLines; ++i)
        lines << QStringLiteral("report %1").arg(i);
    pane.appendRedReport(lines.join(QLatin1String("<BR>")));

    QTextCursor start(pane.document());
    // The printed lines read "line N", so "report 0" is found only in the report.
    start.setPosition(pane.document()->toPlainText().indexOf(QLatin1String("report 0")));
    QTextCursor end(pane.document());
    end.movePosition(QTextCursor::End);
    const QRect shown = pane.viewport()->rect();
    QVERIFY2(shown.contains(pane.cursorRect(start)), "the report's first line is not in view");
    // If the report fits in the viewport, from its first line's top to the end's bottom, its last
    // line must be in view too. Otherwise its first line must lie in the top quarter.
    if (pane.cursorRect(end).bottom() - pane.cursorRect(start).top() < shown.height())
        QVERIFY2(shown.contains(pane.cursorRect(end)), "the report's last line is not in view");
    else
        QVERIFY2(pane.cursorRect(start).top() < shown.height() / 4, "the long report does not start at the top");
}

void tst_OutputArea::keepsTheNewestParagraphs()
{
    OutputArea pane;
    const int printed = OutputArea::KeptParagraphs + 5;
    // Paragraphs 1 to KeptParagraphs + 5 are written straight into the document through a cursor,
    // and only the report goes through the pane.
    QTextCursor end(pane.document());
    for (int i = 1; i <= printed; ++i) {
        if (i > 1)
            end.insertBlock();
        end.insertText(QString::number(i));
    }
    pane.appendRedReport(QStringLiteral("last"));
    QCOMPARE(pane.document()->blockCount(), OutputArea::KeptParagraphs);
    QCOMPARE(pane.document()->lastBlock().text(), QStringLiteral("last"));
    // With, say, 10 kept paragraphs and 15 printed, the report takes the last place and printed
    // paragraphs 7 to 15 stay, and 15 - 10 + 2 = 7.
    QCOMPARE(pane.document()->firstBlock().text(), QString::number(printed - OutputArea::KeptParagraphs + 2));
}

// Long paragraphs reach the character bound long before the paragraph bound.
void tst_OutputArea::keepsTheNewestCharacters()
{
    OutputArea pane;
    // Each line holds an eighth of the bound in x's plus its number, so twelve such lines come to
    // about half again the bound.
    const QString line = QString(OutputArea::KeptCharacters / 8, QLatin1Char('x'));
    for (int i = 0; i < 12; ++i)
        pane.append(QString::number(i) + line);
    // The check is retried up to HangBoundMs, so a trim that comes after append() returns also
    // passes.
    QTRY_VERIFY_WITH_TIMEOUT(pane.document()->characterCount() <= OutputArea::KeptCharacters, HangBoundMs);
    QVERIFY(pane.document()->lastBlock().text().startsWith(QLatin1String("11x")));
    // At least six of the twelve lines must remain, so trimming has to stop near the bound instead
    // of dropping nearly everything.
    QVERIFY(pane.document()->blockCount() >= 6);
    pane.append(QStringLiteral("goes on"));
    QCOMPARE(pane.document()->lastBlock().text(), QStringLiteral("goes on"));
}

QTEST_MAIN(tst_OutputArea)
#include "tst_OutputArea.moc"
