#include "scripting/editor/SyntaxHighlighter.h"

#include "HangBound.h"
#include "WidgetPaint.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using QMMistlark::SyntaxHighlighter;

namespace {

// The colour of each character as one letter, the form of the expected.txt files:
// k keyword or operator (blue), n digit (black), s string (dark red), c comment (dark green), . none.
// A format that changes anything besides the foreground shows as "!", one of another colour as "?".
QChar letterFor(const QTextCharFormat &format)
{
    if (format.properties().size() != 1 || !format.hasProperty(QTextFormat::ForegroundBrush))
        return QLatin1Char('!');
    const QColor colour = format.foreground().color();
    if (colour == QColor(Qt::blue))
        return QLatin1Char('k');
    if (colour == QColor(Qt::black))
        return QLatin1Char('n');
    if (colour == QColor(204, 0, 0))
        return QLatin1Char('s');
    if (colour == QColor(Qt::darkGreen))
        return QLatin1Char('c');
    return QLatin1Char('?');
}

QString colourMask(const QTextBlock &block)
{
    QString mask(block.text().length(), QLatin1Char('.'));
    const QVector<QTextLayout::FormatRange> ranges = block.layout()->formats();
    for (const QTextLayout::FormatRange &range : ranges) {
        for (int i = range.start; i < range.start + range.length && i < mask.length(); ++i)
            mask[i] = letterFor(range.format);
    }
    return mask;
}

QStringList colourMasks(const QTextDocument &document)
{
    QStringList masks;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        masks.append(colourMask(block));
    return masks;
}

// Lines of the document and their masks side by side, marking the lines that differ from the expectation.
QString mismatchReport(const QTextDocument &document, const QStringList &expected, const QStringList &actual)
{
    QString report;
    const QStringList lines = document.toPlainText().split(QLatin1Char('\n'));
    for (int i = 0; i < qMax(expected.size(), actual.size()); ++i) {
        if (expected.value(i) == actual.value(i))
            continue;
        report += QStringLiteral("\nline %1: %2\n  expected %3\n  actual   %4")
                      .arg(i + 1)
                      .arg(lines.value(i), expected.value(i), actual.value(i));
    }
    return report;
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// What JavaScript makes of each character of a script, as a parser reads it.
enum class Kind : char { Code, String, Comment, RegularExpression };

// The kinds of the script's characters, from Debian's acorn run by node on the script; empty with *error set
// when that fails.
QVector<Kind> kindsByParser(const QString &script, int length, QString *error)
{
    const QString node = !QStandardPaths::findExecutable("node").isEmpty() ? QStandardPaths::findExecutable("node")
                                                                           : QStandardPaths::findExecutable("nodejs");
    const QString acorn = QStringLiteral("/usr/share/nodejs/acorn");
    if (node.isEmpty() || !QFileInfo(acorn).isDir()) {
        *error = QStringLiteral("node and acorn are needed: install packages.txt (nodejs, node-acorn)");
        return {};
    }
    QProcess parser;
    parser.start(node, {QStringLiteral(TARSEL_TEST_SOURCE_DIR "/literal_spans.js"), acorn, script});
    if (!parser.waitForFinished(HangBoundMs) || parser.exitCode() != 0) {
        *error = QString::fromLocal8Bit(parser.readAllStandardError());
        return {};
    }
    QVector<Kind> kinds(length, Kind::Code);
    const QList<QByteArray> lines = parser.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 3)
            continue;
        const Kind kind = fields.at(0) == "string" ? Kind::String
            : fields.at(0) == "comment"            ? Kind::Comment
                                                   : Kind::RegularExpression;
        for (int i = fields.at(1).toInt(); i < fields.at(2).toInt() && i < length; ++i)
            kinds[i] = kind;
    }
    return kinds;
}

} // namespace

class tst_SyntaxHighlighter : public QObject
{
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void closingACommentRecoloursTheLinesAfter();
    void literalsAsJavaScriptReadsThem_data();
    void literalsAsJavaScriptReadsThem();
    void everyColourReadsOnWhite();
};

void tst_SyntaxHighlighter::colours_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    const QString root = QStringLiteral(TARSEL_TEST_DATA_DIR "/highlighter");
    QVERIFY2(QFileInfo(root).isDir(), "tests/data/highlighter not found");
    const QStringList cases = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY(!cases.isEmpty());
    for (const QString &name : cases) {
        const QString folder = root + QLatin1Char('/') + name;
        QTest::newRow(qPrintable(name)) << folder + QLatin1String("/input.js")
                                        << folder + QLatin1String("/expected.txt");
    }
}

void tst_SyntaxHighlighter::colours()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);

    const QString script = readText(input);
    const QStringList expectedMasks = readText(expected).split(QLatin1Char('\n'));
    QVERIFY2(!script.isEmpty(), qPrintable(input));

    QTextDocument document;
    // A view gives its document a layout; a document without one reports no changes to highlight.
    document.documentLayout();
    new SyntaxHighlighter(&document);
    document.setPlainText(script);

    const QStringList actualMasks = colourMasks(document);
    QVERIFY2(actualMasks == expectedMasks, qPrintable(mismatchReport(document, expectedMasks, actualMasks)));
}

void tst_SyntaxHighlighter::closingACommentRecoloursTheLinesAfter()
{
    QTextDocument document;
    document.documentLayout();
    new SyntaxHighlighter(&document);
    document.setPlainText(QStringLiteral("/* open\nif (x)\nvar y;"));
    const QStringList open = {QStringLiteral("ccccccc"), QStringLiteral("cccccc"), QStringLiteral("cccccc")};
    QCOMPARE(colourMasks(document), open);

    QTextCursor cursor(document.firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral("*/"));
    const QStringList closed = {QStringLiteral("ccccccccc"), QStringLiteral("kk.k.k"), QStringLiteral("kkk..k")};
    QCOMPARE(colourMasks(document), closed);

    cursor.deletePreviousChar();
    const QStringList reopened = {QStringLiteral("cccccccc"), QStringLiteral("cccccc"), QStringLiteral("cccccc")};
    QCOMPARE(colourMasks(document), reopened);
}

void tst_SyntaxHighlighter::literalsAsJavaScriptReadsThem_data()
{
    QTest::addColumn<QString>("library");
    // The libraries Debian ships (packages.txt): strings with escaped backslashes, regular expressions holding
    // quotes, strings of either quote holding the other.
    for (const char *library : {"jquery/jquery.js", "underscore/underscore.js", "lodash/lodash.js",
                                "moment/moment-with-locales.js", "d3/d3.js"})
        QTest::newRow(library) << QStringLiteral("/usr/share/javascript/") + QLatin1String(library);
}

// Every string, comment and regular expression of a real library is where JavaScript puts it: no code is coloured
// as a string or a comment, no string or comment is left uncoloured, no regular expression is coloured as either.
void tst_SyntaxHighlighter::literalsAsJavaScriptReadsThem()
{
    QFETCH(QString, library);
    QVERIFY2(QFileInfo(library).isFile(), qPrintable(library + " is missing: install packages.txt"));
    QFile file(library);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QString script = QString::fromUtf8(file.readAll());
    QVERIFY2(!script.contains(QLatin1Char('\r')), "the offsets below count a line break as one character");
    QString error;
    const QVector<Kind> kinds = kindsByParser(library, script.size(), &error);
    QVERIFY2(!kinds.isEmpty(), qPrintable(error));

    QTextDocument document;
    document.documentLayout();
    new SyntaxHighlighter(&document);
    document.setPlainText(script);

    int wrongLines = 0;
    QString report;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        const QString mask = colourMask(block);
        QString wrong;
        for (int i = 0; i < mask.size(); ++i) {
            const Kind kind = kinds.value(block.position() + i);
            const QChar colour = mask.at(i);
            const bool right = kind == Kind::String ? colour == QLatin1Char('s')
                : kind == Kind::Comment             ? colour == QLatin1Char('c')
                                                    : colour != QLatin1Char('s') && colour != QLatin1Char('c');
            wrong += right ? QLatin1Char(' ') : QLatin1Char('^');
        }
        if (wrong.trimmed().isEmpty())
            continue;
        if (++wrongLines <= 5)
            report += QStringLiteral("\nline %1: %2\n        %3").arg(block.blockNumber() + 1).arg(block.text(), wrong);
    }
    QVERIFY2(wrongLines == 0, qPrintable(QStringLiteral("%1 lines coloured otherwise than JavaScript reads them:")
                                             .arg(wrongLines) + report));
}

// The editor's ground is white: each colour must read there as text, at 4.5:1 (pure red read at 4.0:1).
void tst_SyntaxHighlighter::everyColourReadsOnWhite()
{
    QTextDocument document;
    document.documentLayout();
    new SyntaxHighlighter(&document);
    document.setPlainText(QStringLiteral("var s = \"text\" + 1; // note"));
    const QVector<QTextLayout::FormatRange> ranges = document.firstBlock().layout()->formats();
    // All four kinds are on the line.
    QCOMPARE(colourMask(document.firstBlock()), QStringLiteral("kkk...k.ssssss.k.nk.ccccccc"));
    for (const QTextLayout::FormatRange &range : ranges) {
        const QColor colour = range.format.foreground().color();
        QVERIFY2(contrastRatio(colour, Qt::white) >= 4.5, qPrintable(colour.name()));
    }
}

QTEST_MAIN(tst_SyntaxHighlighter)
#include "tst_SyntaxHighlighter.moc"
