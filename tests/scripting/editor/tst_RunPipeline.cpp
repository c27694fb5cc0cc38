/*
 * Tests the Editor's run of a script, from the document to the output. It covers the prologue
 * built from include() calls and the embedded functions, the reports of syntax errors and
 * exceptions, and how included files are found, refused, checked in an engine of their own and
 * read again. Each test writes its files into the fixture's folder, opens or sets the script,
 * calls run() and compares the output lines and hasError(). Expected lines hold "%1" for that
 * folder, and inFolder() fills it in. The prologue holds each included file's header, text and
 * line break, then the main program mark, ahead of the document. Reported lines must still count
 * from the document.
 */
#include "ChildRun.h"
#include "EditorRun.h"
#include "HangBound.h"
#include "HostileFile.h"
#include "RunPipelineFixtures.h"
#include "TestApp.h"

#include "MTools/FileReading.h"
#include "scripting/editor/Editor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <sys/stat.h>
#include <sys/types.h>

using QMMistlark::Editor;
using namespace RunPipelineTest;

namespace {

// The header starts and ends with a line break, so each one adds two lines to the prologue.
QString includeHeader(const QString &fileName)
{
    return QStringLiteral("\n // ------- included file \"") + fileName + QStringLiteral("\"--------\n");
}

// The mark ends with one line break, so the document starts on a fresh line after it.
const char mainProgramMark[] = "// --------- Main Program ----------\n";

} // namespace

class tst_RunPipeline : public ScriptFolderTest
{
    Q_OBJECT

private slots:
    void documentWithoutIncludesRunsAsItStands();
    void failures_data();
    void failures();
    void hostileIncludedFilesAreRefused_data();
    void hostileIncludedFilesAreRefused();
    void errorLinesAreCorrectedByThePrologue_data();
    void errorLinesAreCorrectedByThePrologue();
    void prologueOfATwoLineInclude();
    void includeRules_data();
    void includeRules();
    void includeNamesResolve_data();
    void includeNamesResolve();
    void embeddedFunctionsRunWhenAskedFor();
    void includedFileRunsAsItWasChecked();
    void changedIncludeIsCheckedAgain_data();
    void changedIncludeIsCheckedAgain();

private:
    // Name, content, name, content...: a content of "/" makes a folder, "|" a named pipe.
    void writeFiles(const QStringList &files);
    // The lines with "%1" standing for the script's folder.
    QStringList inFolder(QStringList lines) const;
};

// Entries are read as name and content pairs, and a last name without a content is skipped. A
// named pipe must be made with mkfifo() returning 0, or the row fails.
void tst_RunPipeline::writeFiles(const QStringList &files)
{
    for (int i = 0; i + 1 < files.size(); i += 2) {
        if (files.at(i + 1) == QLatin1String("/"))
            QVERIFY(QDir().mkpath(path(files.at(i))));
        else if (files.at(i + 1) == QLatin1String("|"))
            QCOMPARE(mkfifo(QFile::encodeName(path(files.at(i))).constData(), 0600), 0);
        else
            writeFile(files.at(i), files.at(i + 1).toUtf8());
    }
}

QStringList tst_RunPipeline::inFolder(QStringList lines) const
{
    // replace() is used rather than arg(), so a line may hold "%1" any number of times or not at
    // all.
    for (QString &line : lines)
        line.replace(QLatin1String("%1"), m_dir->path());
    return lines;
}

void tst_RunPipeline::documentWithoutIncludesRunsAsItStands()
{
    Editor editor;
    // A text set directly has no file, so the backtrace names only the line, "at 3", where an
    // opened script gives its path and line.
    editor.setText(QStringLiteral("printout(1);\nprintout(2);\nnoSuchFunction();\nprintout(3);"));
    QCOMPARE(editor.buildPrologue(), QString());
    editor.run();
    QVERIFY(editor.hasError());
    QCOMPARE(outputLines(editor), QStringList({"1", "2", "Evaluation Error: Line:3",
                                               "ReferenceError: Can't find variable: noSuchFunction",
                                               "Backtrace: <global>() at 3"}));

    editor.setText(QStringLiteral("printout('fine');"));
    editor.run();
    QVERIFY2(!editor.hasError(), "the next run clears the flag first");
    QCOMPARE(outputText(editor), QStringLiteral("fine"));
}

void tst_RunPipeline::failures_data()
{
    QTest::addColumn<QStringList>("files"); // as writeFiles() takes them
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected"); // "%1" stands for the script's folder

    // The check rejects the document before it runs, so not even the first printout() shows.
    QTest::newRow("syntax error in the document, nothing runs")
        << QStringList() << "printout(1);\nvar s = 'open;\nprintout(2);"
        << QStringList({"Syntax Error:Unclosed string at end of line", "Line:2", "Column:9"});
    // The syntax check gives no text for some errors: the engine's own is shown.
    QTest::newRow("syntax error without the check's message")
        << QStringList() << "printout(1);\nvar x = ;"
        << QStringList({"Syntax Error:SyntaxError: Parse error", "Line:2", "Column:9"});
    // The first four lines report the file's evaluation on its own, the last three its syntax
    // check, and the document's printout(1) never shows.
    QTest::newRow("syntax error in an included file")
        << QStringList({"lib.js", "var ok = 1;\nvar s = 'open;"}) << "include(\"lib.js\");\nprintout(1);"
        << QStringList({"Evaluation Error in included file:\"%1/lib.js\"", "nLine2",
                        "SyntaxError: Parse error", "Backtrace:",
                        "Syntax Error in included file \"%1/lib.js\":Unclosed string at end of line", "Line:2",
                        "Column:9"});
    QTest::newRow("syntax error without the check's message in the second included file")
        << QStringList({"a.js", "var a = 1;", "b.js", "var b = 2;\nvar x = ;"})
        << "include(\"a.js\");\ninclude(\"b.js\");\nprintout(1);"
        << QStringList({"Evaluation Error in included file:\"%1/b.js\"", "nLine2", "SyntaxError: Parse error",
                        "Backtrace:", "Syntax Error in included file \"%1/b.js\":SyntaxError: Parse error",
                        "Line:2", "Column:9"});
    // The backtrace places the document as %1/main.js, with the line of the failing statement.
    QTest::newRow("uncaught exception in the document")
        << QStringList() << "printout('a');\nundefinedName;"
        << QStringList({"a", "Evaluation Error: Line:2", "ReferenceError: Can't find variable: undefinedName",
                        "Backtrace: <global>() at %1/main.js:2"});
    // The backtrace places each call as the report does: in the included file or in the document.
    QTest::newRow("uncaught exception in an included file")
        << QStringList({"lib.js", "var x = 1;\n\nfunction boom() { throw new Error('deep'); }"})
        << "include(\"lib.js\");\nprintout('a');\nboom();"
        << QStringList({"a", "Evaluation Error in included file \"%1/lib.js\": Line:3", "Error: deep",
                        "Backtrace: boom() at %1/lib.js:3", "<global>() at %1/main.js:3"});
    // The call's argument prints with its function's source, so "twice(f = function boom() {" and
    // that function's body come out as separate lines.
    QTest::newRow("uncaught exception in the second included file")
        << QStringList({"a.js", "function twice(f) {\n    f();\n    f();\n}", "b.js", "function boom() {\n    nothing();\n}"})
        << "include(\"a.js\");\ninclude(\"b.js\");\n\ntwice(boom);"
        << QStringList({"Evaluation Error in included file \"%1/b.js\": Line:2",
                        "ReferenceError: Can't find variable: nothing",
                        "Backtrace: boom() at %1/b.js:2", "twice(f = function boom() {", "nothing();",
                        "}) at %1/a.js:2", "<global>() at %1/main.js:4"});
    // A missing or unreadable included file is reported as one error line, and the document still
    // runs and prints "ran".
    QTest::newRow("included file missing, the run goes on")
        << QStringList() << "include(\"missing.js\");\nprintout('ran');"
        << QStringList({"Error: The included file\"%1/missing.js\" does not exist", "ran"});
    QTest::newRow("included file not readable, the run goes on")
        << QStringList({"folder.js", "/"}) << "include(\"folder.js\");\nprintout('ran');"
        << QStringList({"Error: The included file\"%1/folder.js\" can not be opened: It is a folder, not a file", "ran"});
    // Opening a named pipe waits for a writer: the run would hang where nothing can stop it.
    QTest::newRow("included named pipe is refused, the run goes on")
        << QStringList({"pipe.js", "|"}) << "include(\"pipe.js\");\nprintout('ran');"
        << QStringList({"Error: The included file\"%1/pipe.js\" can not be opened: "
                        "It is a named pipe, not a regular file", "ran"});
    // The file is checked in an engine without the published functions, but runs with them in the real one.
    QTest::newRow("included file fails in its own engine, still runs")
        << QStringList({"lib.js", "printout('from lib');"}) << "include(\"lib.js\");\nprintout('from main');"
        << QStringList({"Evaluation Error in included file:\"%1/lib.js\"", "nLine1",
                        "ReferenceError: Can't find variable: printout", "Backtrace: <global>() at 1", "from lib",
                        "from main"});
    // The document's missing brace is reported at the document's Line:3 with no mention of lib.js,
    // though the prologue holds lib.js's text.
    QTest::newRow("incomplete document is the document's error, not the included file's")
        << QStringList({"lib.js", "var x = 1;"}) << "include(\"lib.js\");\nfunction f() {\n    printout(1);\n"
        << QStringList({"Syntax Error:Expected `}'", "Line:3", "Column:16"});
    // A handler or a timer's callback that throws after the run is reported as the run's exception is. Each of these
    // scripts ends without an error and prints "after" once its handlers have run.
    const QString after = QStringLiteral("\nsingleShotTimer(200).timeout.connect(function () { printout('after'); });");
    // The callback's error comes after "first", and its backtrace ends in "<global>() at -1"
    // rather than at a document line.
    QTest::newRow("a timer's callback calls an undefined function")
        << QStringList()
        << "printout('ran');\nsingleShotTimer(10).timeout.connect(function () {\n    printout('first');\n"
           "    undefinedFunction();\n});" + after
        << QStringList({"ran", "first", "Evaluation Error: Line:4",
                        "ReferenceError: Can't find variable: undefinedFunction",
                        "Backtrace: <anonymous>() at %1/main.js:4", "<global>() at -1", "after"});
    // The thrown text's line break splits it over two output lines.
    QTest::newRow("a handler throws a text of two lines")
        << QStringList() << "singleShotTimer(10).timeout.connect(function () {\n    throw 'plain\\nsecond';\n});" + after
        << QStringList({"Evaluation Error: Line:2", "plain", "second", "Backtrace: <anonymous>() at %1/main.js:2",
                        "<global>() at -1", "after"});
    QTest::newRow("the handler lies in an included file")
        << QStringList({"lib.js", "function tick() {\n    nothing();\n}"})
        << "include(\"lib.js\");\nsingleShotTimer(10).timeout.connect(tick);" + after
        << QStringList({"Evaluation Error in included file \"%1/lib.js\": Line:2",
                        "ReferenceError: Can't find variable: nothing", "Backtrace: tick() at %1/lib.js:2",
                        "<global>() at -1", "after"});
    // The inner handler's exception ends the outer one, which reports it once.
    QTest::newRow("a handler throws while another one waits")
        << QStringList()
        << "var inner = createTimer();\ninner.timeout.connect(function () {\n    nothing();\n});\n"
           "singleShotTimer(10).timeout.connect(function () {\n    inner.start(5);\n    delay(50);\n"
           "    printout('not reached');\n});" + after
        << QStringList({"Evaluation Error: Line:3", "ReferenceError: Can't find variable: nothing",
                        "Backtrace: <anonymous>() at %1/main.js:3", "<native>(50) at -1",
                        "<anonymous>() at %1/main.js:7", "<global>() at -1", "after"});
}

void tst_RunPipeline::failures()
{
    QFETCH(QStringList, files);
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    writeFiles(files);
    expected = inFolder(expected);

    Editor editor;
    openScript(editor, script);
    editor.run();
    // A row ending in "after" fails only in a handler. The run itself must end without an error,
    // and the test then waits up to HangBoundMs for that last line.
    if (expected.constLast() == QLatin1String("after")) {
        QVERIFY2(!editor.hasError(), qPrintable(outputText(editor)));
        QTRY_VERIFY_WITH_TIMEOUT(outputLines(editor).contains(QLatin1String("after")), HangBoundMs);
    }
    QCOMPARE(outputLines(editor), expected);
    // Every row ends with the error flag set, including the rows whose exception comes from a late
    // handler.
    QVERIFY(editor.hasError());
}

void tst_RunPipeline::hostileIncludedFilesAreRefused_data()
{
    // The rows come from the shared hostile-file fixtures.
    addHostileFileRows();
}

// Both the check in an engine of its own and the expansion read the file: neither may wait or swallow it.
void tst_RunPipeline::hostileIncludedFilesAreRefused()
{
    RUN_ROW_IN_CHILD();
    // makeHostileFile() is given the folder and MTools::ScriptFileBound, and returns the file's
    // path and the reason text the refusal must show.
    const HostileFile hostile = makeHostileFile(m_dir->path(), MTools::ScriptFileBound);
    Editor editor;
    openScript(editor, QStringLiteral("include(\"%1\");\nprintout('ran');").arg(hostile.path));
    editor.run();
    const QString refusal =
        QStringLiteral("Error: The included file\"%1\" can not be opened: %2").arg(hostile.path, hostile.reason);
    // Only one refusal line appears, and the run still goes on to print "ran".
    QCOMPARE(outputLines(editor), QStringList({refusal, "ran"}));
    QVERIFY(editor.hasError());
}

void tst_RunPipeline::errorLinesAreCorrectedByThePrologue_data()
{
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("report");

    QTest::newRow("no prologue") << false << "1;\n2;\nnoSuch();" << "Evaluation Error: Line:3";
    QTest::newRow("include") << false << "include(\"lib.js\");\nnoSuch();" << "Evaluation Error: Line:2";
    QTest::newRow("embedded functions") << true << "1;\nnoSuch();" << "Evaluation Error: Line:2";
    QTest::newRow("embedded functions and include")
        << true << "include(\"lib.js\");\n\nnoSuch();" << "Evaluation Error: Line:3";
    // For a syntax error the line comes on an output line of its own, "Line:2".
    QTest::newRow("syntax error after an include") << false << "include(\"lib.js\");\nvar s = 'open;" << "Line:2";
}

void tst_RunPipeline::errorLinesAreCorrectedByThePrologue()
{
    QFETCH(bool, embedded);
    QFETCH(QString, script);
    QFETCH(QString, report);
    writeFile(QStringLiteral("lib.js"), "var a = 1;\nvar b = 2;");
    Editor editor;
    editor.setUseEmbeddedFunctions(embedded);
    openScript(editor, script);
    editor.run();
    QVERIFY(editor.hasError());
    QVERIFY2(outputLines(editor).contains(report), qPrintable(outputText(editor)));
}

void tst_RunPipeline::prologueOfATwoLineInclude()
{
    // lib.js has no final line break, so the prologue adds one after its text.
    writeFile(QStringLiteral("lib.js"), "var a = 1;\nvar b = 2;");
    Editor editor;
    openScript(editor, QStringLiteral("include(\"lib.js\");\nprintout(a + b);"));
    const QString prologue = editor.buildPrologue();
    QCOMPARE(prologue, includeHeader(path(QStringLiteral("lib.js"))) + QStringLiteral("var a = 1;\nvar b = 2;\n")
                           + QLatin1String(mainProgramMark));
    // Four line breaks of its own and the file's inner one: the document's line 1 is the program's line 6.
    QCOMPARE(prologue.count(QLatin1Char('\n')), 5);
}

void tst_RunPipeline::includeRules_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("included");

    QTest::newRow("call form") << "include(\"a.js\");" << QStringList({"a.js"});
    QTest::newRow("blanks before the parenthesis") << "include  (\"a.js\");" << QStringList({"a.js"});
    QTest::newRow("in order of appearance") << "include(\"b.js\");\ninclude(\"a.js\");" << QStringList({"b.js", "a.js"});
    // A comment standing before the first include() stops the scan for all of them, while one
    // after it does not, so a later commented include still counts.
    QTest::newRow("a line comment before the first disables all")
        << "// include(\"a.js\")\ninclude(\"b.js\");" << QStringList();
    QTest::newRow("a line comment before a later one does not")
        << "include(\"a.js\");\n// include(\"b.js\")" << QStringList({"a.js", "b.js"});
    QTest::newRow("an open block comment before the first disables all")
        << "/* notes\ninclude(\"a.js\");" << QStringList();
    QTest::newRow("a closed block comment does not") << "/* notes */\ninclude(\"a.js\");" << QStringList({"a.js"});
    // The word counts only as a whole name: "includeName" and "myinclude" ask for nothing. An
    // identifier before the first include does not stop the scan.
    QTest::newRow("an identifier starting with the word is no include")
        << "var includeName = \"a.js\";" << QStringList();
    QTest::newRow("an identifier before the first include")
        << "var includeName = \"b.js\";\ninclude(\"a.js\");" << QStringList({"a.js"});
    QTest::newRow("the word inside another word is no include") << "myinclude(\"a.js\");" << QStringList();
    // The unclosed name ends the scan there, while the include before it stays.
    QTest::newRow("an unclosed name ends the list")
        << "include(\"a.js\");\ninclude(\"b.js);" << QStringList({"a.js"});
    // Read as the double-quoted form is, never as the file of the next double-quoted text.
    QTest::newRow("single-quoted name") << "include('a.js');\nvar s = \"b.js\";" << QStringList({"a.js"});
    QTest::newRow("a name that is no quoted text asks for no file")
        << "var name = \"a.js\";\ninclude(name);\nvar other = \"b.js\";" << QStringList();
    QTest::newRow("blanks and a line break before the name")
        << "include( \n  'a.js' );" << QStringList({"a.js"});
    QTest::newRow("a file is included as often as named")
        << "include(\"a.js\");\ninclude(\"a.js\");" << QStringList({"a.js", "a.js"});
}

void tst_RunPipeline::includeRules()
{
    QFETCH(QString, script);
    QFETCH(QStringList, included);
    writeFile(QStringLiteral("a.js"), "var a = 1;");
    writeFile(QStringLiteral("b.js"), "var b = 2;");

    // The expected prologue is rebuilt from the files themselves. Each name in order, repeats
    // included, gets its header, its text and a line break. The mark follows only when at least
    // one file is named.
    QString expected;
    for (const QString &name : qAsConst(included)) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        expected += includeHeader(path(name)) + QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    if (!expected.isEmpty())
        expected += QLatin1String(mainProgramMark);

    Editor editor;
    openScript(editor, script);
    QCOMPARE(editor.buildPrologue(), expected);
    // Building the prologue prints nothing for any of these rows.
    QCOMPARE(outputText(editor), QString()); // no problem reported
}

void tst_RunPipeline::includeNamesResolve_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");

    QTest::newRow("bare name beside a saved script") << true << "lib.js" << "script folder";
    QTest::newRow("name with a folder from the working directory") << true << "sub/lib.js" << "working sub";
    QTest::newRow("bare name of a script never saved, working directory") << false << "lib.js" << "working folder";
}

void tst_RunPipeline::includeNamesResolve()
{
    QFETCH(bool, saved);
    QFETCH(QString, name);
    QFETCH(QString, found);
    // Four files with the same name hold different values, so the printed value tells which one
    // was read.
    writeFile(QStringLiteral("scripts/lib.js"), "var where = 'script folder';");
    writeFile(QStringLiteral("scripts/sub/lib.js"), "var where = 'script sub';");
    writeFile(QStringLiteral("work/lib.js"), "var where = 'working folder';");
    writeFile(QStringLiteral("work/sub/lib.js"), "var where = 'working sub';");
    // The working directory is "work", apart from "scripts", where the saved script lies.
    QVERIFY(QDir::setCurrent(path(QStringLiteral("work"))));

    const QString script = QStringLiteral("include(\"") + name + QStringLiteral("\");\nprintout(where);");
    Editor editor;
    // A saved script is opened from "scripts", while an unsaved one is only set as text and has no
    // folder of its own.
    if (saved) {
        writeFile(QStringLiteral("scripts/main.js"), script.toUtf8());
        editor.open(path(QStringLiteral("scripts/main.js")));
    } else {
        editor.setText(script);
    }
    editor.run();
    QCOMPARE(outputText(editor), found);
    QVERIFY(!editor.hasError());
}

void tst_RunPipeline::embeddedFunctionsRunWhenAskedFor()
{
    Editor editor;
    // printOut, with a capital O, runs only when the embedded functions are in use.
    editor.setText(QStringLiteral("printOut('via helper');"));
    editor.run();
    QVERIFY2(editor.hasError(), "no helpers unless asked for");

    editor.setUseEmbeddedFunctions(true);
    editor.run();
    QCOMPARE(outputText(editor), QStringLiteral("via helper"));
    QVERIFY(!editor.hasError());
    const QString prologue = editor.buildPrologue();
    QVERIFY(prologue.startsWith(editor.embeddedFunctions()));
    // With embedded functions and no include, the prologue holds 22 line breaks, and the
    // document's reported lines must still count from its own start.
    QCOMPARE(prologue.count(QLatin1Char('\n')), 22);
}

// The check lets events be handled while an included file loops: a change made then waits for the next run, and
// the run evaluates the text that its syntax check saw.
void tst_RunPipeline::includedFileRunsAsItWasChecked()
{
    // lib.js busy-waits about 300 ms before it sets where, so the zero-delay timer can fire while
    // the file is still being checked.
    writeFile(QStringLiteral("lib.js"), "var until = Date.now() + 300;\nwhile (Date.now() < until) {}\nvar where = 'checked';");
    Editor editor;
    openScript(editor, QStringLiteral("include(\"lib.js\");\nprintout(where);"));
    QTimer::singleShot(0, this, [this] {
        QFile file(path(QStringLiteral("lib.js")));
        if (file.open(QIODevice::WriteOnly))
            file.write("var where = 'changed';");
    });
    editor.run();
    // The first run prints the text its check saw, and the second run reads the rewritten file.
    QCOMPARE(outputLines(editor), QStringList({"checked"}));
    editor.run();
    QCOMPARE(outputLines(editor), QStringList({"changed"}));
}

void tst_RunPipeline::changedIncludeIsCheckedAgain_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second"); // null: left as it is; "-": removed
    QTest::addColumn<bool>("sameSizeLater"); // the second text has the first's size and a later time
    QTest::addColumn<QStringList>("expected"); // of the second run; "%1" stands for the script's folder

    // The check's engine lacks printout, so each run reports the file's failure again, and the
    // real engine then prints "function".
    QTest::newRow("unchanged, its problem is reported again")
        << QByteArray("var where = printout;") << QByteArray() << false
        << QStringList({"Evaluation Error in included file:\"%1/lib.js\"", "nLine1",
                        "ReferenceError: Can't find variable: printout", "Backtrace: <global>() at 1", "function"});
    // The rewritten file is longer, so its size alone shows the change.
    QTest::newRow("grown") << QByteArray("var where = 'one';") << QByteArray("var where = 'three';") << false
                           << QStringList({"three"});
    QTest::newRow("same size, later time") << QByteArray("var where = 'one';") << QByteArray("var where = 'two';")
                                           << true << QStringList({"two"});
    // The rewritten file fails both the check, reported first, and the real run, reported after it
    // with a backtrace into lib.js.
    QTest::newRow("now failing") << QByteArray("var where = 'one';") << QByteArray("var where = nothing;") << false
                                 << QStringList({"Evaluation Error in included file:\"%1/lib.js\"", "nLine1",
                                                 "ReferenceError: Can't find variable: nothing",
                                                 "Backtrace: <global>() at 1",
                                                 "Evaluation Error in included file \"%1/lib.js\": Line:1",
                                                 "ReferenceError: Can't find variable: nothing",
                                                 "Backtrace: <global>() at %1/lib.js:1"});
    // After removal the include is reported missing. where, cleared at the end of the first run,
    // prints "undefined".
    QTest::newRow("removed") << QByteArray("var where = 'one';") << QByteArray("-") << false
                             << QStringList({"Error: The included file\"%1/lib.js\" does not exist", "undefined"});
}

void tst_RunPipeline::changedIncludeIsCheckedAgain()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, sameSizeLater);
    QFETCH(QStringList, expected);
    expected = inFolder(expected);
    writeFile(QStringLiteral("lib.js"), first);
    Editor editor;
    // The engine keeps what a run defined: the script forgets the included file's value for the next run.
    openScript(editor, QStringLiteral("include(\"lib.js\");\nprintout(typeof where == 'function' ? 'function' : where);\n"
                                      "where = undefined;"));
    editor.run();

    const QString library = path(QStringLiteral("lib.js"));
    // Taken after the first run and before any change, as the base for a later time.
    const QDateTime checkedTime = QFileInfo(library).lastModified();
    if (second == "-") {
        QVERIFY(QFile::remove(library));
    } else if (!second.isNull()) {
        writeFile(QStringLiteral("lib.js"), second);
        // With the same size and a time 60 s later, only the modification time shows the change.
        // The file is open while setFileTime() sets that time.
        if (sameSizeLater) {
            QCOMPARE(second.size(), first.size());
            QFile file(library);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(checkedTime.addSecs(60), QFileDevice::FileModificationTime));
        }
    }
    // The output holds only the latest run, so the expected lines cover the second run alone.
    editor.run();
    QCOMPARE(outputLines(editor), expected);
}

TARSEL_APP_TEST_MAIN(tst_RunPipeline)
#include "tst_RunPipeline.moc"
