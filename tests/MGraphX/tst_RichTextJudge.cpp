#include "MGraphX/OutsideResources.h"
#include "MGraphX/RichTextJudge.h"

#include "ChildRun.h"
#include "CompressedBomb.h"
#include "HangBound.h"
#include "HostileResource.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using MGraphX::judgeText;
using MGraphX::TextFormat;

namespace {

QString repeated(const QString &unit, int times)
{
    QString text;
    text.reserve(unit.size() * times);
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

// A GIF of 35 bytes whose first frame is 1 x 1 on a logical screen of 16000 x 16000, which Qt's decoder
// allocates whole.
QByteArray screenGif()
{
    return QByteArray::fromBase64("R0lGODlhgD6APoAAAAAAAP///ywAAAAAAQABAAACAkQBADs=");
}

// Lists inside each other by the indentation of their items, one item a line.
QString nestedByIndentation(int depth)
{
    QString text;
    for (int level = 0; level < depth; ++level)
        text += QString(2 * level, QLatin1Char(' ')) + QStringLiteral("- item\n");
    return text;
}

// A pipe table of Markdown with a header, the rows given and the columns given.
QString markdownTable(int rows, int columns)
{
    QString text = QStringLiteral("|") + repeated(QStringLiteral(" head |"), columns) + QStringLiteral("\n|")
        + repeated(QStringLiteral("------|"), columns) + QLatin1Char('\n');
    const QString row = QStringLiteral("|") + repeated(QStringLiteral(" cell |"), columns) + QLatin1Char('\n');
    return text + repeated(row, rows);
}

// What a page of Markdown holds: headings, paragraphs with emphasis and links, a list, a small table, code.
QString ordinaryMarkdown()
{
    QString text = QStringLiteral("# A page\n\n");
    for (int section = 1; section <= 5; ++section) {
        text += QStringLiteral("## Section %1\n\n").arg(section);
        text += repeated(QStringLiteral("Some words of a paragraph, with *emphasis* and a [link](https://x.org/a). "
                                        "It goes on for a few lines\nand ends here.\n\n"),
                         10);
        text += repeated(QStringLiteral("- an item of a list, with `code`\n"), 6) + QLatin1Char('\n');
    }
    text += markdownTable(5, 4) + QLatin1Char('\n');
    text += QStringLiteral("```\n") + repeated(QStringLiteral("int value = compute(a, b); // a line of code\n"), 30)
        + QStringLiteral("```\n");
    return text;
}

// The refusal is empty where no reason is expected, and names the reason otherwise.
void verifyRefusal(const QString &refusal, const QString &reason)
{
    if (reason.isEmpty())
        QCOMPARE(refusal, QString());
    else
        QVERIFY2(refusal.contains(reason), qPrintable(refusal.left(1000)));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), qPrintable(file.errorString()));
}

} // namespace

class tst_RichTextJudge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void nestingIsJudgedBeforeLayout_data();
    void nestingIsJudgedBeforeLayout();
    void everyLengthOfEveryFormat_data();
    void everyLengthOfEveryFormat();
    void markdownIsJudgedAsQtReadsIt_data();
    void markdownIsJudgedAsQtReadsIt();
    void qrcNamesAreFilesAsQtOpensThem_data();
    void qrcNamesAreFilesAsQtOpensThem();
    void namesAreJudgedAsWrittenAndDecoded_data();
    void namesAreJudgedAsWrittenAndDecoded();
    void documentStyleSheetNamesAreJudged();
    void hugeDataUrlIsRefusedUnread();
    void picturesOfATextCountOncePerPicture();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void tst_RichTextJudge::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->path();
}

void tst_RichTextJudge::nestingIsJudgedBeforeLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // empty: the text passes
    const QString costly = QStringLiteral("more than the 1000 ms a text may take");
    // Qt lays each cell out twice for every table around it: twenty tables took 30 s on 301 characters.
    QTest::newRow("tables twenty deep") << repeated("<table><tr><td>", 20) + "a" << "more than 16 deep";
    QTest::newRow("lists twenty deep") << repeated("<ul><li>", 20) + "a" << "more than 16 deep";
    QTest::newRow("cells of tables inside tables")
        << repeated("<table>" + repeated("<tr>" + repeated("<td>x</td>", 10) + "</tr>", 10) + "<tr><td>", 10) + "a"
        << costly;
    // Qt's parser takes time in proportion to the depth of each element: 100,000 deep held it for minutes.
    QTest::newRow("inline elements 100,000 deep") << repeated("<b><i>", 50000) + "a"
                                                  << "nests its elements more than 256 deep";
    QTest::newRow("tags hidden in a quoted attribute close nothing")
        << repeated("<b title=\"</b>\">", 300) << "nests its elements more than 256 deep";
    QTest::newRow("a single quote after a backslash goes on")
        << repeated("<b title='x\\'</b>'>", 300) << "nests its elements more than 256 deep";
    QTest::newRow("cells spanning the widest table Qt makes, row after row")
        << "<table>" + repeated("<tr><td colspan=\"20480\">a</td></tr>", 10) + "</table>" << "more than 62500 cells";
    QTest::newRow("tables five deep pass") << repeated("<table><tr><td>", 5) + "a" << "";
    QTest::newRow("closed elements stay flat") << repeated("<b>x</b><i>y</i>", 20000) << "";
    QTest::newRow("paragraphs and items Qt closes stay flat")
        << repeated("<p><b>x<p>y", 5000) + repeated("<li>z", 3000) << "";
    // Qt's parser has each item it adds lay every item of its list out again: 10,000 items took it 1.8 s.
    QTest::newRow("a list of 5,000 items") << "<ul>" + repeated("<li>z", 5000) << "more than 4000 items";
    QTest::newRow("cells Qt closes stay flat") << "<table>" + repeated("<tr><td>a<td>b", 2000) << "";
    QTest::newRow("a megabyte of paragraphs passes") << repeated("<p>a line of some words, numbered</p>", 25000)
                                                      << "";
}

// Refused for what Qt would make of the text, before Qt lays it out, and in a time that follows the text: judged
// for the output pane, which lays a text out once.
void tst_RichTextJudge::nestingIsJudgedBeforeLayout()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    RUN_ROW_IN_CHILD(HangBoundMs);
    QTextEdit pane;
    const QString refusal = judgeText(text, TextFormat::Html, MGraphX::TextContext::of(pane.document())).refusal;
    verifyRefusal(refusal, reason);
}

void tst_RichTextJudge::everyLengthOfEveryFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // empty: the text passes
    // A border of 4,500,000 px kept Qt's layout spinning at full load for minutes.
    QTest::newRow("border width of a cell")
        << "<table><tr><td style=\"border-width:4500000px;border-style:solid\">a</td></tr></table>"
        << "a length of 4500000 pixels";
    QTest::newRow("border shorthand") << "<table><tr><td style=\"border: 4500000px solid\">a</td></tr></table>"
                                      << "a length of 4500000 pixels";
    QTest::newRow("border of one side") << "<table><tr><td style=\"border-left: 4500000px solid\">a</td></tr></table>"
                                        << "a length of 4500000 pixels";
    QTest::newRow("border of a table") << "<table border=\"4500000\"><tr><td>a</td></tr></table>"
                                       << "a length of 4500000 pixels";
    QTest::newRow("cell spacing") << "<table cellspacing=\"4500000\"><tr><td>a</td></tr></table>"
                                  << "a length of 4500000 pixels";
    QTest::newRow("line height") << "<p style=\"line-height:4500000px\">a</p>" << "a length of 4500000 pixels";
    QTest::newRow("indent of a paragraph") << "<p style=\"-qt-block-indent: 5000\">a</p>" << "a length of 200000";
    QTest::newRow("word spacing") << "<p style=\"word-spacing:4500000px\">a</p>" << "a length of 4500000 pixels";
    QTest::newRow("font of 100000 px") << "<span style=\"font-size:100000px\">a</span>" << "a font of 100000";
    QTest::newRow("a page's borders pass") << "<table border=\"2\" style=\"border: 3px solid\"><tr><td>a</td></tr></table>"
                                           << "";
}

void tst_RichTextJudge::everyLengthOfEveryFormat()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const QString refusal = judgeText(text, TextFormat::Html).refusal;
    verifyRefusal(refusal, reason);
}

void tst_RichTextJudge::markdownIsJudgedAsQtReadsIt_data()
{
    // %1 is a folder with "screen.gif" (a 16000 x 16000 screen in 35 bytes) and "small.png".
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("reason"); // empty: the text passes
    QTest::newRow("picture whose screen is too large") << "![x](%1/screen.gif)" << "16000 x 16000";
    QTest::newRow("picture by reference") << "![x][s]\n\n[s]: %1/screen.gif" << "16000 x 16000";
    QTest::newRow("quotes twenty deep") << repeated(">", 20) + " a" << "more than 16 deep";
    QTest::newRow("HTML inside") << "a\n\n<table cellspacing=\"4500000\"><tr><td>b</td></tr></table>\n"
                                 << "a length of 4500000";
    QTest::newRow("small picture passes") << "# Title\n\n![x](%1/small.png)" << "";
    // One line, no tag: it went past the check unread, and a label then laid out lists 100,000 deep for 11 s.
    QTest::newRow("lists 100,000 deep on one line") << repeated("- ", 100000) + "a" << "more than 16 deep";
    QTest::newRow("lists 1,000 deep on one line") << repeated("- ", 1000) + "a" << "more than 16 deep";
    QTest::newRow("lists nested by indentation") << nestedByIndentation(17) << "more than 16 deep";
    QTest::newRow("lists 16 deep by indentation pass") << nestedByIndentation(16) << "";
    QTest::newRow("quotes 16 deep pass") << repeated("> ", 16) + "a" << "";
    QTest::newRow("quotes and lists 16 deep on one line pass") << repeated("> - ", 8) + "a" << "";
    // Qt's reader lays the block out again for each piece it inserts, a whole list for each item and a whole table
    // for each cell: 20,000 lines took the check 31 s, a list of 2,000 items a label 8.6 s, 400 cells 4.2 s.
    const QString costly = QStringLiteral("more than the 1000 ms a text may take");
    QTest::newRow("a paragraph of 20,000 lines") << repeated("abcdefgh\n", 20000) << costly;
    QTest::newRow("a paragraph of 1,000 lines") << repeated("abcdefgh\n", 1000) << costly;
    QTest::newRow("2,000 emphases in a paragraph") << repeated("*a* ", 2000) << costly;
    QTest::newRow("a list of 2,000 items") << repeated("- item\n", 2000) << costly;
    QTest::newRow("a table of 400 cells") << markdownTable(40, 10) << costly;
    QTest::newRow("a pipe table of 485 KB") << markdownTable(4400, 10) << costly;
    QTest::newRow("30,000 links in one paragraph") << repeated("www.a.b ", 30000) << costly;
    // What Qt reads and shows in a label within a second, which the counts of marks refused.
    QTest::newRow("a paragraph of 236 lines passes") << repeated("abcdefgh\n", 236) << "";
    QTest::newRow("a list of 500 one-word items passes") << repeated("- item\n", 500) << "";
    QTest::newRow("a table of 13 rows of 10 cells passes") << markdownTable(13, 10) << "";
    QTest::newRow("a page of headings, paragraphs, a list, a table and code passes") << ordinaryMarkdown() << "";
}

// Judged as Qt reads it, in a time that follows the text.
void tst_RichTextJudge::markdownIsJudgedAsQtReadsIt()
{
    QFETCH(QString, markdown);
    QFETCH(QString, reason);
    RUN_ROW_IN_CHILD(HangBoundMs);
    writeFile(m_folder + "/screen.gif", screenGif());
    writeFile(m_folder + "/small.png", hugePng(QSize(4, 4)));
    const QString refusal = judgeText(QString(markdown).replace("%1", m_folder), TextFormat::Markdown).refusal;
    verifyRefusal(refusal, reason);
}

void tst_RichTextJudge::qrcNamesAreFilesAsQtOpensThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("picture named qrc:, a pipe") << "<p>a</p><img src=\"qrc:x.png\">"
                                                << "It is a named pipe, not a regular file";
    QTest::newRow("background named qrc:, a pipe") << "<p style=\"background-image:url(qrc:x.png)\">a</p>"
                                                   << "It is a named pipe, not a regular file";
    QTest::newRow("picture named qrc:, a link to a huge screen") << "<p>a</p><img src=\"qrc:big.gif\">"
                                                                 << "16000 x 16000";
    QTest::newRow("the program's own picture") << "<p>a</p><img src=\":/qt-project.org/styles/commonstyle/images/file-16.png\">"
                                               << "";
}

// Qt opens a "qrc:" name as a file of that name in the working folder: it is judged as that file.
void tst_RichTextJudge::qrcNamesAreFilesAsQtOpensThem()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    RUN_ROW_IN_CHILD(HangBoundMs);
    QVERIFY(QDir::setCurrent(m_folder));
    QCOMPARE(mkfifo("qrc:x.png", 0600), 0);
    writeFile(m_folder + "/screen.gif", screenGif());
    QVERIFY(QFile::link(m_folder + "/screen.gif", "qrc:big.gif"));
    const QString refusal = judgeText(text, TextFormat::Html).refusal;
    verifyRefusal(refusal, reason);
}

void tst_RichTextJudge::namesAreJudgedAsWrittenAndDecoded_data()
{
    // Each name is a file of the working folder holding the 16000 x 16000 screen, and no file has the name's
    // decoded form: a document without a loader of its own finds nothing there, and Qt's picture handler then
    // opens the name as it stands.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a letter written as %41") << "x%41.gif" << "16000 x 16000";
    QTest::newRow("a blank written as %20") << "y%20z.gif" << "16000 x 16000";
    QTest::newRow("qrc: with a percent sign") << "qrc:x%41.gif" << "16000 x 16000";
    QTest::newRow("file: with a percent sign") << "file:x%41.gif" << "16000 x 16000";
    QTest::newRow("a scheme Qt's document does not load") << "X:a%41.gif" << "16000 x 16000";
    QTest::newRow("missing under both names") << "m%41.gif" << "";
}

// Qt opens the decoded name through the document and, failing that, the name as written: both are judged.
void tst_RichTextJudge::namesAreJudgedAsWrittenAndDecoded()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString before = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(m_folder));
    for (const char *file : {"x%41.gif", "y%20z.gif", "qrc:x%41.gif", "file:x%41.gif", "X:a%41.gif"})
        writeFile(QString::fromLatin1(file), screenGif());
    const QString text = QStringLiteral("<p>a</p><img src=\"%1\">").arg(name);
    verifyRefusal(judgeText(text, TextFormat::Html).refusal, reason);
    verifyRefusal(judgeText(QStringLiteral("a ![b](%1)").arg(name), TextFormat::Markdown).refusal, reason);
}

// A document loads what its default style sheet names for each text it parses: the sheet's pictures are
// judged as the document's resources.
void tst_RichTextJudge::documentStyleSheetNamesAreJudged()
{
    writeFile(m_folder + "/screen.gif", screenGif());
    const QString sheet = QStringLiteral("b { background-image: url(%1/screen.gif) }").arg(m_folder);
    QVERIFY2(MGraphX::judgeDocumentStyleSheet(sheet).refusal.contains("16000 x 16000"),
             qPrintable(MGraphX::judgeDocumentStyleSheet(sheet).refusal));
    MGraphX::TextContext context;
    context.defaultStyleSheet = sheet;
    // A plain text parsed as HTML gets the sheet too.
    QVERIFY(!judgeText(QStringLiteral("<b>x</b>"), TextFormat::Html, context).refusal.isEmpty());
    QCOMPARE(MGraphX::judgeDocumentStyleSheet(QStringLiteral("b { color: red }")).refusal, QString());
}

// A data URL of 100 MB is refused by the length of its text, before anything decodes it or makes it a string of
// a URL: it aborted the program under a memory limit.
void tst_RichTextJudge::hugeDataUrlIsRefusedUnread()
{
    RUN_ROW_IN_CHILD(HangBoundMs);
    const RouteCost cost;
    QString text = QStringLiteral("<img src=\"data:image/png;base64,");
    text += QString(100 * 1000 * 1000, QLatin1Char('A'));
    text += QStringLiteral("\">");
    const QString refusal = judgeText(text, TextFormat::Html).refusal;
    QVERIFY2(refusal.contains(QStringLiteral("more than the 2000000")), qPrintable(refusal.left(300)));
    const QString inside = QStringLiteral("<p>") + text.mid(0, 1500 * 1000) + QStringLiteral("</p>");
    QVERIFY2(judgeText(inside, TextFormat::Html).refusal.contains(QStringLiteral("A data URL is longer than")),
             qPrintable(judgeText(inside, TextFormat::Html).refusal.left(300)));
    const QVariant loaded = MGraphX::loadTextResource(
        QTextDocument::ImageResource, QUrl(QStringLiteral("data:image/png;base64,") + QString(3000000, 'A')));
    QCOMPARE(loaded.value<QPixmap>().size(), QSize(16, 16)); // Qt's own placeholder
    QVERIFY2(cost.excess().isEmpty(), qPrintable(cost.excess()));
}

// The loaders decode a picture once whatever names lead to it: a text counts each picture once, and refuses
// pictures that are too many pixels together.
void tst_RichTextJudge::picturesOfATextCountOncePerPicture()
{
    for (const char *name : {"big1.png", "big2.png", "big3.png"})
        writeFile(m_folder + QLatin1Char('/') + QLatin1String(name), hugePng(QSize(10000, 10000)));
    const QString spellings = QStringLiteral("<img src=\"%1/big1.png\"><img src=\"%1/./big1.png\">"
                                             "<img src=\"%1//big1.png\"><img src=\"file://%1/big1.png\">")
                                  .arg(m_folder);
    const MGraphX::TextJudgement once = judgeText(spellings, TextFormat::Html);
    QCOMPARE(once.refusal, QString());
    QCOMPARE(once.pictures.size(), 1);
    const QString three = QStringLiteral("<img src=\"%1/big1.png\"><img src=\"%1/big2.png\"><img src=\"%1/big3.png\">")
                              .arg(m_folder);
    QVERIFY2(judgeText(three, TextFormat::Html).refusal.contains("million pixels in all"),
             qPrintable(judgeText(three, TextFormat::Html).refusal));
}

QTEST_MAIN(tst_RichTextJudge)
#include "tst_RichTextJudge.moc"
