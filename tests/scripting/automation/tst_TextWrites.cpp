#include "app/JavaScriptEvaluator.h"
#include "scripting/automation/ObjectWrapping.h"
#include "scripting/automation/Support.h"
#include "scripting/automation/TestObj.h"
#include "scripting/editor/Editor.h"
#include "scripting/editor/OutputArea.h"

#include "ChildRun.h"
#include "CompressedBomb.h"
#include "EditorRun.h"
#include "HangBound.h"
#include "HostileResource.h"
#include "TestApp.h"
#include "TextShowing.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QScriptEngine>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

using QMMistlark::Editor;
using QMMistlark::OutputArea;

namespace {

// A GIF of 35 bytes whose first frame is 1 x 1 on a logical screen of 16000 x 16000, which Qt's decoder
// allocates whole.
QByteArray screenGif()
{
    return QByteArray::fromBase64("R0lGODlhgD6APoAAAAAAAP///ywAAAAAAQABAAACAkQBADs=");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), qPrintable(file.errorString()));
}

QString quoted(const QString &text)
{
    return QLatin1Char('\'')
        + QString(text)
              .replace(QLatin1Char('\\'), QLatin1String("\\\\"))
              .replace(QLatin1Char('\''), QLatin1String("\\'"))
              .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        + QLatin1Char('\'');
}

// The members of the meta-object that take one text: its slots, signals and invokables, as signature forms.
QStringList oneTextMembers(const QMetaObject *meta)
{
    QStringList members;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.access() == QMetaMethod::Private || method.parameterCount() != 1
            || method.parameterType(0) != QMetaType::QString)
            continue;
        const QString signature = QString::fromLatin1(method.methodSignature());
        // Qt takes a plain text as it stands: nothing there is shown as rich text.
        if (!signature.contains(QLatin1String("PlainText")) && !members.contains(signature))
            members << signature;
    }
    return members;
}

// Lays out the pane, as showing it would, so that it loads its pictures.
void layOut(Editor &editor)
{
    QTextDocument *pane = editor.findChild<OutputArea *>()->document();
    pane->setTextWidth(800);
    pane->documentLayout()->documentSize();
}

} // namespace

class tst_TextWrites : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyTextMemberOfEveryObjectIsJudged();
    void labelsAreJudgedInEveryFormat_data();
    void labelsAreJudgedInEveryFormat();
    void picturesKeptAcrossTextsAreBounded_data();
    void picturesKeptAcrossTextsAreBounded();
    void toolTipsLoadWithinTheBounds();
    void hugeDataUrlIsRefusedUnread();
    void realPagesAreShownByScripts_data();
    void realPagesAreShownByScripts();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void tst_TextWrites::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->path();
}

// Found as the program has them now, so that an object or a member added later is tried too: every member that
// takes one text, of every object a script reaches in a window and of the objects every script has, is called
// with a text that shows a picture over the bounds. Each call is refused, and none loads the picture.
void tst_TextWrites::everyTextMemberOfEveryObjectIsJudged()
{
    RUN_ROW_IN_CHILD(HangBoundMs * 4);
    const QString picture = m_folder + QStringLiteral("/huge.png");
    writeFile(picture, hugePng(QSize(15000, 15000)));
    const QString text = QStringLiteral("<p>x</p><img src=\"%1\">").arg(picture);
    const QString markdown = QStringLiteral("x\n\n![y](%1)").arg(picture);
    const QString sheet = QStringLiteral("QWidget { background-image: url(%1) }").arg(picture);

    JavaScriptEvaluator window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Editor *editor = window.findChild<Editor *>();
    QString script = QStringLiteral("var tried = 0, refused = 0, passed = [];\n"
                                    "function attempt(target, member, text) {\n"
                                    "    tried++;\n"
                                    "    try { target[member](text); passed.push(className(target) + '.' + member); }\n"
                                    "    catch (e) {\n"
                                    "        if (/15000 x 15000/.test(String(e))) refused++;\n"
                                    "        else if (/of deleted QObject/.test(String(e))) tried--; // went on its own\n"
                                    "        else passed.push(className(target) + '.' + member + ' ' + e);\n"
                                    "    }\n"
                                    "}\n");
    const auto tryAll = [&](const QString &target, const QMetaObject *meta) {
        for (const QString &member : oneTextMembers(meta)) {
            const QString given = member.contains(QLatin1String("StyleSheet"), Qt::CaseInsensitive) ? sheet
                : member.contains(QLatin1String("Markdown"), Qt::CaseInsensitive)                  ? markdown
                                                                                                   : text;
            script += QStringLiteral("attempt(%1, %2, %3);\n").arg(target, quoted(member), quoted(given));
        }
    };
    // The objects reach the script as it would reach them, in a list of their own: the run may add objects.
    QList<QObject *> all = window.findChildren<QObject *>();
    all.prepend(&window);
    QScriptEngine *engine = editor->findChild<QScriptEngine *>();
    QScriptValue targets = engine->newArray(uint(all.size()));
    for (int i = 0; i < all.size(); ++i) {
        targets.setProperty(quint32(i), QMMistlark::wrapObject(engine, all.at(i)));
        tryAll(QStringLiteral("targets[%1]").arg(i), all.at(i)->metaObject());
    }
    engine->globalObject().setProperty(QStringLiteral("targets"), targets);
    tryAll(QStringLiteral("Support"), &QMMistlark::Support::staticMetaObject);
    tryAll(QStringLiteral("Test"), &QMMistlark::TestObj::staticMetaObject);
    script += QStringLiteral("printout('tried ' + tried + ', refused ' + refused + '; ' + passed.join('; '));\n");

    const RouteCost cost;
    window.setText(script);
    editor->run();
    const QString shown = outputText(*editor);
    const QRegularExpressionMatch counts =
        QRegularExpression(QStringLiteral("tried (\\d+), refused (\\d+); (.*)$")).match(shown);
    QVERIFY2(counts.hasMatch(), qPrintable(shown.right(2000)));
    QVERIFY2(counts.captured(1).toInt() > 100, qPrintable(counts.captured(0)));
    QVERIFY2(counts.captured(2) == counts.captured(1), qPrintable(counts.captured(0).left(3000)));
    window.grab();
    QVERIFY2(cost.excess().isEmpty(), qPrintable(cost.excess()));
}

void tst_TextWrites::labelsAreJudgedInEveryFormat_data()
{
    // %1 is a folder with "screen.gif" (a screen of 16000 x 16000 in 35 bytes) and "huge.png" (15000 x 15000).
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("reason");
    QTest::newRow("Markdown label, GIF screen") << "m.textFormat = 3; m.text = '![x](%1/screen.gif)';"
                                                << "16000 x 16000";
    QTest::newRow("Markdown label, huge picture") << "m.textFormat = 3; m.text = '![x](%1/huge.png)';"
                                                  << "15000 x 15000";
    QTest::newRow("text first, then Markdown") << "m.text = '![x](%1/screen.gif)'; m.textFormat = 3;"
                                               << "16000 x 16000";
    QTest::newRow("a label's own text read anew as Markdown")
        << "m.textFormat = 0; m.text = '![x](%1/screen.gif)'; m.textFormat = 3;" << "16000 x 16000";
    QTest::newRow("setText of a Markdown label") << "m.textFormat = 3; m.setText('![x](%1/screen.gif)');"
                                                 << "16000 x 16000";
    // A single line without a tag went past the check unread; Qt then laid out lists 100,000 deep for 11 s.
    QTest::newRow("Markdown label, lists deep on one line")
        << "m.textFormat = 3; m.text = new Array(1001).join('- ') + 'a';" << "more than 16 deep";
    QTest::newRow("Markdown label, a paragraph of 20,000 lines")
        << "m.textFormat = 3; m.text = new Array(20001).join('abcdefgh\\n');" << "more than the 1000 ms a text may take";
    QTest::newRow("textFormat named, not numbered")
        << "m.text = new Array(21).join('> ') + 'a'; m.textFormat = 'MarkdownText';" << "more than 16 deep";
    // A label of the default format never reads Markdown: its text is not judged as Markdown.
    QTest::newRow("label of the default format, quotes twenty deep in Markdown")
        << "m.text = new Array(21).join('> ') + 'a';" << "";
    QTest::newRow("a document's default style sheet")
        << "var docs = output.findChildren(), doc = null;\n"
           "for (var i = 0; i < docs.length; i++) if (className(docs[i]) == 'QTextDocument') doc = docs[i];\n"
           "doc.defaultStyleSheet = 'b { background-image: url(%1/screen.gif) }';"
        << "16000 x 16000";
}

// A label reads its text in the format it is told, and guesses rich text in the default one: the text is judged in
// the format the label reads it in, also when the format changes after the text.
void tst_TextWrites::labelsAreJudgedInEveryFormat()
{
    QFETCH(QString, write);
    QFETCH(QString, reason); // empty: the label shows the text
    RUN_ROW_IN_CHILD(HangBoundMs);
    writeFile(m_folder + QStringLiteral("/screen.gif"), screenGif());
    writeFile(m_folder + QStringLiteral("/huge.png"), hugePng(QSize(15000, 15000)));
    const RouteCost cost;
    Editor editor;
    const QString shown = runScript(editor, QStringLiteral("var m = newObject('QLabel');\n")
                                                + QString(write).replace(QStringLiteral("%1"), m_folder)
                                                + QStringLiteral("\nm.show(); printout('shown');"));
    if (reason.isEmpty()) {
        QVERIFY2(!editor.hasError() && shown.endsWith(QStringLiteral("shown")), qPrintable(shown.right(1000)));
        return;
    }
    QVERIFY(editor.hasError());
    QVERIFY2(shown.contains(QStringLiteral("RangeError")) && shown.contains(reason) && !shown.contains("shown"),
             qPrintable(shown));
    QVERIFY2(cost.excess().isEmpty(), qPrintable(cost.excess()));
}

void tst_TextWrites::picturesKeptAcrossTextsAreBounded_data()
{
    // %1 is a folder with "big1.png" to "big4.png", each 8000 x 8000 pixels (64 million), and "wide.png",
    // 6000 x 6000 (36 million).
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("shown"); // the pane is laid out, and decodes its pictures within a route's memory
    QTest::addColumn<QString>("expected"); // what the script printed last
    // Decoded once whatever its name: six texts of one picture keep it once.
    QTest::newRow("six names of one picture in six texts")
        << "var names = ['%1/big1.png', '%1/./big1.png', '%1//big1.png', 'file://%1/big1.png',\n"
           "             '%1/../' + '%2/big1.png', 'file://%1//./big1.png'];\n"
           "for (var i = 0; i < names.length; i++) printout('<img src=\"' + names[i] + '\">');\n"
           "printout('printed');"
        << true << "printed";
    QTest::newRow("pictures past the total in the pane")
        << "for (var i = 1; i <= 4; i++) {\n"
           "    try { printout('<img src=\"%1/big' + i + '.png\">'); }\n"
           "    catch (e) { printout('refused ' + i + ': ' + e); }\n"
           "}"
        << false << "refused 4: RangeError: The pictures shown would take more than 200 million pixels";
    // Qt decodes a style sheet's picture for each widget it styles, twice once shown.
    QTest::newRow("style sheets of labels past the total")
        << "for (var i = 1; i <= 4; i++) {\n"
           "    var m = newObject('QLabel');\n"
           "    try { m.styleSheet = 'QLabel { background-image: url(%1/wide.png) }'; }\n"
           "    catch (e) { printout('refused ' + i + ': ' + e); break; }\n"
           "}"
        << false << "refused 3: RangeError: The pictures shown would take more than 200 million pixels";
    // What's This shows its text in a document of its own, which decodes the picture by Qt's own loader.
    QTest::newRow("What's This texts past the total")
        << "for (var i = 1; i <= 4; i++) {\n"
           "    var w = newObject('QWidget');\n"
           "    try { w.whatsThis = '<img src=\"%1/big' + i + '.png\">'; }\n"
           "    catch (e) { printout('refused ' + i + ': ' + e); break; }\n"
           "}"
        << false << "refused 4: RangeError: The pictures shown would take more than 200 million pixels";
    QTest::newRow("a widget's next What's This takes the place of its last")
        << "var w = newObject('QWidget');\n"
           "for (var i = 1; i <= 4; i++) w.whatsThis = '<img src=\"%1/big' + i + '.png\">';\n"
           "printout('kept the last');"
        << false << "kept the last";
}

// The pictures that the pane, labels, documents and style sheets keep for scripts stay within one total,
// whatever the names: six texts of one picture of 169 million pixels took 27 s and 4 GB.
void tst_TextWrites::picturesKeptAcrossTextsAreBounded()
{
    QFETCH(QString, script);
    QFETCH(bool, shown);
    QFETCH(QString, expected);
    RUN_ROW_IN_CHILD(HangBoundMs * 2);
    for (int i = 1; i <= 4; ++i)
        writeFile(m_folder + QStringLiteral("/big%1.png").arg(i), hugePng(QSize(8000, 8000)));
    writeFile(m_folder + QStringLiteral("/wide.png"), hugePng(QSize(6000, 6000)));
    const RouteCost cost;
    Editor editor;
    const QString printed = runScript(editor, QString(script).replace(QStringLiteral("%1"), m_folder)
                                                  .replace(QStringLiteral("%2"), QDir(m_folder).dirName()));
    QVERIFY2(printed.section(QLatin1Char('\n'), -1).startsWith(expected), qPrintable(printed.right(1000)));
    if (shown) {
        layOut(editor);
        QVERIFY2(cost.excess().isEmpty(), qPrintable(cost.excess()));
    }
}

// Qt's tool tips show the rich text they are given, the debugger's view of a value among them: what it names is
// loaded within the bounds once scripts can run.
void tst_TextWrites::toolTipsLoadWithinTheBounds()
{
    RUN_ROW_IN_CHILD(HangBoundMs);
    writeFile(m_folder + QStringLiteral("/screen.gif"), screenGif());
    Editor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const RouteCost cost;
    QToolTip::showText(editor.mapToGlobal(QPoint(5, 5)),
                       QStringLiteral("<p>value</p><img src=\"%1/screen.gif\">").arg(m_folder), &editor);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), HangBoundMs);
    QVERIFY2(cost.excess().isEmpty(), qPrintable(cost.excess()));
    QToolTip::hideText();
}

// A data URL of 100 MB through the pane's own append, which cuts nothing: refused by its length before anything
// parses or decodes it. It ended the program in std::bad_alloc under a memory limit.
void tst_TextWrites::hugeDataUrlIsRefusedUnread()
{
    RUN_ROW_IN_CHILD(HangBoundMs);
    Editor editor;
    const QString shown = runScript(editor, QStringLiteral(
        "var data = 'A';\n"
        "while (data.length < 100 * 1000 * 1000) data += data;\n"
        "try { output.append('<img src=\"data:image/png;base64,' + data + '\">'); printout('appended'); }\n"
        "catch (e) { printout(String(e)); }"));
    QVERIFY2(shown.contains(QStringLiteral("RangeError")) && shown.contains(QStringLiteral("more than the 2000000"))
                 && !shown.contains(QStringLiteral("appended")),
             qPrintable(shown.left(1000)));
}

TARSEL_APP_TEST_MAIN(tst_TextWrites)
#include "tst_TextWrites.moc"

void tst_TextWrites::realPagesAreShownByScripts_data()
{
    QTest::addColumn<QString>("show");
    QTest::addColumn<bool>("inPane");
    QTest::newRow("output.setMarkdown") << "output.setMarkdown(page);" << true;
    // A label the height of a page is larger than a window may be: it is shown in a scroll area.
    QTest::newRow("a word-wrapped Markdown label in a scroll area") << "label.text = page;" << false;
}

// The largest page of real documentation on this machine that Qt was measured to show within 0.8 s there goes
// the whole road a script's text takes, and is shown.
void tst_TextWrites::realPagesAreShownByScripts()
{
    QFETCH(QString, show);
    QFETCH(bool, inPane);
    RUN_ROW_IN_CHILD(HangBoundMs);
    const QHash<QString, QtShowingTimes> measured = measuredShowingTimes();
    QString largest;
    for (const QString &path : documentationPages()) {
        const QString text = readDocumentationPage(path);
        const auto found = measured.constFind(pageKey(text));
        if (found != measured.cend() && (inPane ? found->paneMs : found->labelMs) < 800 && text.size() > largest.size())
            largest = text;
    }
    if (largest.isEmpty())
        QSKIP("no page here that Qt's times were measured on");
    Editor editor;
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(800, 600);
    auto *label = new QLabel;
    label->setWordWrap(true);
    label->setTextFormat(Qt::MarkdownText);
    area.setWidget(label);
    area.show();
    QScriptEngine *engine = editor.findChild<QScriptEngine *>();
    engine->globalObject().setProperty(QStringLiteral("page"), largest);
    engine->globalObject().setProperty(QStringLiteral("label"), QMMistlark::wrapObject(engine, label));
    const QString shown = runScript(editor, show + QStringLiteral("\nprintout('shown');"));
    QVERIFY2(!editor.hasError() && shown.endsWith(QStringLiteral("shown")),
             qPrintable(QStringLiteral("a page of %1 characters: %2").arg(largest.size()).arg(shown.right(1000))));
    if (!inPane)
        QCOMPARE(label->text(), largest);
}
