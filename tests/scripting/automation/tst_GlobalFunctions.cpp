/*
 * Checks the global functions and objects that an Editor publishes to its script engine. Each slot
 * builds an Editor or a JSMainWindow and runs a script whose printout() calls fill the output
 * pane. It then compares that pane text and the side effects the script leaves: tool tips, log and
 * protocol files, dialogs and timers. Slots with a _data twin run once per row and fetch that
 * row's columns first. QtTest runs the slots in declaration order, and the first slot relies on
 * that.
 */
#include "ChildRun.h"
#include "EditorRun.h"
#include "FileSizeLimit.h"
#include "HangBound.h"
#include "GlobalFunctionsFixtures.h"
#include "ModalAnswer.h"
#include "TestApp.h"

#include "QMWidgets/app/App.h"
#include "app/JSMainWindow.h"
#include "scripting/editor/Editor.h"
#include "scripting/automation/EditorFilter.h"

#include <QAction>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScriptEngine>
#include <QSpinBox>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using QMMistlark::Editor;
using namespace GlobalFunctionsTest;

namespace {

// The published objects, then the global functions, in the order in which they are published.
const char *const s_publishedNames[] = {
    "output", "Qt", "QEvent", "Support", "Test",
    "getWidgetByObjectName", "getWidgetByWindowTitle", "getWidgetByClassName", "getSubWidgetByClassName",
    "getVisibleSubWidgetByClassName", "getSubWidgetByToolTip", "getWidgetByToolTip", "getVisibleWidgetByToolTip",
    "currentDateTimeString", "currentAppVersion", "currentAppBuild", "getVisibleWidgetByClassName", "getWidgetByID",
    "getSubWidgetByObjectName", "getParentWidgetByClassName", "grab", "grabAndSave", "dragAndDrop",
    "quitApplication", "getSubWidgetByInheritClassName", "sendEvent", "clickMenuItem", "mouseClick",
    "mouseDoubleClick", "mousePress", "mouseRelease", "keyPress", "shortCutPress", "enterPress", "spacePress",
    "information", "alert", "message", "generateIDs", "restoreOriginalToolTips", "saveOutputToProtocol",
    "createTimer", "newObject", "singleShotTimer", "parent", "parentByClassName", "className", "textDialog",
    "intDialog", "getVisibleDialog", "waitForDialogTermination", "abort", "getVisiblePopup", "printToScriptLog",
    "printChildren", "dumpHierarchy", "getFileNames", "waitForPopupTermination", "include", "printout",
    "generateIDsForWidget", "delay",
};

// Enumerates the global object (this, at top level) with for-in and joins the property names with
// commas. Only enumerable properties appear, in the engine's order. A bare engine therefore yields
// its enumerable built-ins, and an Editor's engine yields those plus what the Editor published.
const char s_listGlobalNames[] =
    "(function (g) { var n = []; for (var k in g) n.push(k); return n.join(','); })(this)";

// Every text the format gives for a second from first to last, so that a run that crosses a second still matches.
QStringList timeTexts(const QDateTime &first, const QDateTime &last, const QString &format)
{
    QStringList texts;
    // The bound is last plus one second so that last's own second is always reached. With first at
    // 10:00:00.4 and last at 10:00:01.2, the times tried are 00.4 and 01.4 (01.4 is not past
    // 02.2), giving both texts. A bound of last alone would stop after 00.4 and miss 10:00:01.
    for (QDateTime time = first; time <= last.addSecs(1); time = time.addSecs(1))
        texts << time.toString(format);
    return texts;
}

// Writes the script into the folder; its path.
QString writeScript(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile script(path);
    // A failed open or short write is only warned about and the path comes back anyway, so the
    // test fails later, when the Editor opens or runs a missing or cut script.
    if (!script.open(QIODevice::WriteOnly) || script.write(text) != text.size())
        qWarning("%s: %s", qPrintable(path), qPrintable(script.errorString()));
    return path;
}

// How the handler in dialogs() ends a dialog: click its Ok button, reject it, or leave it to close
// by itself.
enum class Answer { Accept, Cancel, None };

// Where the script log goes: a named pipe whose reader pauses, or a file under a file-size limit.
enum class LogTarget { PausedPipe, LimitedFile, LimitedFileDefaultSignal };

} // namespace

// Registering both enums lets QTest::addColumn and QFETCH carry them in data rows.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(LogTarget)

class tst_GlobalFunctions : public ScriptFunctionsTest
{
    Q_OBJECT

private slots:
    // First: the original tool tips are recorded when the first Editor of the process is built.
    void generatedIdsFindWidgetsAndToolTipsComeBack();

    void freshEditorPublishesObjectsAndFunctions();
    void results_data();
    void results();
    void newObject_data();
    void newObject();
    void getFileNames_data();
    void getFileNames();
    void protocolFilesBesideSavedScript();
    void protocolFilesOfUnsavedDocument();
    void scriptLogSaysWhenItFails_data();
    void scriptLogSaysWhenItFails();
    void protocolSaysWhenItFails();
    void dialogs_data();
    void dialogs();
    void abortEndsTheRun();
    void timersFromScripts();
    void printChildrenListsDescendants();
    void generateIDsForWidgetLabelsSubtree();
};

void tst_GlobalFunctions::generatedIdsFindWidgetsAndToolTipsComeBack()
{
    QWidget window;
    window.setObjectName(QStringLiteral("main"));
    auto *name = new QLineEdit(&window);
    name->setObjectName(QStringLiteral("name"));
    name->setToolTip(QStringLiteral("Your name"));
    // The button has no tool tip of its own, so its ID comes from its text and restoring later
    // leaves it empty.
    auto *ok = new QPushButton(QStringLiteral("OK"), &window);

    JSMainWindow scriptWindow;
    scriptWindow.setText(QStringLiteral("generateIDs();\n"
                                        "printout(getWidgetByID('T#Your name').objectName);\n"
                                        "printout(className(getWidgetByID('L#OK')));"));
    // The test expects generateIDs to prefix T# to an existing tool tip and otherwise use L# with
    // the button's text, and getWidgetByID to look up those generated texts; the pane joins
    // printout lines with newlines.
    scriptWindow.run();
    QCOMPARE(outputText(scriptWindow), QStringLiteral("name\nQPushButton"));
    QCOMPARE(name->toolTip(), QStringLiteral("T#Your name"));
    QCOMPARE(ok->toolTip(), QStringLiteral("L#OK"));

    // The window's slots, as a host reaches them by name.
    QVERIFY(QMetaObject::invokeMethod(&scriptWindow, "restoreOriginalToolTips"));
    QCOMPARE(name->toolTip(), QStringLiteral("Your name"));
    // The original tool tip was empty, so restoring clears the generated one.
    QCOMPARE(ok->toolTip(), QString());
    QVERIFY(QMetaObject::invokeMethod(&scriptWindow, "generateIDs"));
    QCOMPARE(name->toolTip(), QStringLiteral("T#Your name"));

    scriptWindow.setText(QStringLiteral("restoreOriginalToolTips();\n"
                                        "printout(getWidgetByID('T#Your name'));"));
    scriptWindow.run();
    // With the IDs gone the lookup finds nothing, and printout(null) prints the text null.
    QCOMPARE(outputText(scriptWindow), QStringLiteral("null"));
    QCOMPARE(name->toolTip(), QStringLiteral("Your name"));
}

void tst_GlobalFunctions::freshEditorPublishesObjectsAndFunctions()
{
    // A plain engine gives the baseline of enumerable globals that any engine has; SkipEmptyParts
    // turns an empty answer into an empty list rather than one empty name.
    QScriptEngine bare;
    const QStringList builtIns =
        bare.evaluate(QLatin1String(s_listGlobalNames)).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList expected;
    for (const char *name : s_publishedNames)
        expected << QLatin1String(name);

    Editor editor;
    QStringList published =
        runScript(editor, QStringLiteral("printout(") + QLatin1String(s_listGlobalNames) + QStringLiteral(");"))
            .split(QLatin1Char(','));
    QVERIFY2(!editor.hasError(), qPrintable(outputText(editor)));
    // Each built-in must still be present. Removing them leaves only what the Editor added, which
    // must equal s_publishedNames exactly, in publication order.
    for (const QString &name : qAsConst(builtIns))
        QVERIFY2(published.removeOne(name), qPrintable(name));
    QCOMPARE(published, expected);

    // Every function has the length 0; the objects are the Editor's own.
    const QString check = QStringLiteral(
        "var names = ['%1'];\n"
        "var wrong = [];\n"
        "for (var i = 0; i < names.length; ++i)\n"
        "    if (typeof this[names[i]] != 'function' || this[names[i]].length !== 0) wrong.push(names[i]);\n"
        "printout(wrong.length + ' ' + wrong.join(','));\n"
        "printout([className(output), className(Qt), className(QEvent), className(Support), className(Test)]);")
        .arg(expected.mid(5).join(QStringLiteral("', '")));
    // The first line is the count of wrong names, a blank and their empty join, hence 0 followed
    // by a space. expected.mid(5) skips the five objects so only functions are checked. The second
    // line is the array of class names, comma-joined.
    QCOMPARE(runScript(editor, check),
             QStringLiteral("0 \nQMMistlark::OutputArea,QMMistlark::QtDefs,QMMistlark::QEventDefs,"
                            "QMMistlark::Support,QMMistlark::TestObj"));
}

void tst_GlobalFunctions::results_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    // Loose equality converts the returned variant object to its text before comparing; the strict
    // test in the next row fails because the types differ.
    QTest::newRow("version equals its text") << "currentAppVersion() == '1.8.2'" << "true";
    QTest::newRow("version is a variant, not the text itself") << "currentAppVersion() === '1.8.2'" << "false";
    QTest::newRow("version is an object") << "typeof currentAppVersion()" << "object";
    // The build date must print exactly as the application object gives it.
    QTest::newRow("build date text") << "String(currentAppBuild())" << QMWidgets::App::instance()->buildDateText();
    // Only the year is compared, so the row holds unless the run crosses into a new year.
    QTest::newRow("date and time in the given format")
        << "currentDateTimeString('yyyy') == '" + QDate::currentDate().toString(QStringLiteral("yyyy")) + "'" << "true";
    QTest::newRow("a lookup that finds nothing is null") << "getWidgetByObjectName('no such widget') === null"
                                                         << "true";
    // Printing an array joins its items with commas; 1 and 19 are Qt's values for Qt::LeftButton
    // and QEvent::Close.
    QTest::newRow("the published objects") << "[Qt.LeftButton, QEvent.Close, typeof Test.verify, typeof Support.delay]"
                                           << "1,19,function,function";
    // include(0) returns null, which printout shows as the text null.
    QTest::newRow("include does nothing") << "include(0)" << "null";
}

void tst_GlobalFunctions::results()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);

    Editor editor;
    // Each row's expression is wrapped in one printout call, so the whole pane text must be the
    // expected value and nothing else.
    const QString output = runScript(editor, QStringLiteral("printout(") + expression + QStringLiteral(");"));
    QVERIFY2(!editor.hasError(), qPrintable(output));
    QCOMPARE(output, expected);
}

void tst_GlobalFunctions::newObject_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("expected");

    // Expected: the class name, no parent, and not visible, as newObject leaves the widget it
    // creates.
    QTest::newRow("label") << "QLabel" << "QLabel true false";
    QTest::newRow("widget") << "QWidget" << "QWidget true false";
    // Only the exact names QLabel and QWidget are made; any other name, including a case variant,
    // gives null.
    QTest::newRow("the name is case-sensitive") << "qlabel" << "null";
    QTest::newRow("other classes are not made") << "QPushButton" << "null";
}

void tst_GlobalFunctions::newObject()
{
    QFETCH(QString, typeName);
    QFETCH(QString, expected);

    Editor editor;
    // The script deletes the created widget with deleteLater, since it has no parent to own it.
    const QString output =
        runScript(editor, QStringLiteral("var o = newObject('%1');\n"
                                         "printout(o === null ? 'null' : className(o) + ' ' + (parent(o) === null)"
                                         " + ' ' + o.visible);\n"
                                         "if (o) o.deleteLater();")
                              .arg(typeName));
    QVERIFY2(!editor.hasError(), qPrintable(output));
    QCOMPARE(output, expected);
}

void tst_GlobalFunctions::getFileNames_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QString>("expected");

    // "%1" stands for a folder with A.txt, b.js, c.png, .hidden.js and a folder d.js.
    QTest::newRow("two blanks pass an empty filter between the patterns") << "%1" << "*.js  *.txt" << "2 A.txt,b.js";
    QTest::newRow("one pattern") << "%1" << "*.js" << "1 b.js";
    // Length 0 and an empty join print as 0 and a space.
    QTest::newRow("an empty filter alone matches nothing") << "%1" << "" << "0 ";
    // An empty folder text means the working directory, which getFileNames() sets to the temporary
    // folder before the run.
    QTest::newRow("empty folder text is the working directory") << "" << "*.txt *.png" << "2 A.txt,c.png";
    QTest::newRow("missing folder gives an empty array") << "%1/missing" << "*" << "0 ";
}

void tst_GlobalFunctions::getFileNames()
{
    QFETCH(QString, directory);
    QFETCH(QString, filters);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    // Each file is created empty by opening it for writing; the QFile closes it when the iteration
    // ends.
    for (const char *name : {"A.txt", "b.js", "c.png", ".hidden.js"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    }
    // A folder whose name matches *.js checks that only files are listed.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("d.js")));
    const QString previousDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));

    Editor editor;
    // The row's own %1 is replaced by the folder path first; the script's %1 and %2 then take that
    // folder text and the filters.
    const QString output =
        runScript(editor, QStringLiteral("var names = getFileNames('%1', '%2');\n"
                                         "printout(names.length + ' ' + names.join(','));\n"
                                         "printout(names instanceof Array);")
                              .arg(QString(directory).replace(QStringLiteral("%1"), dir.path()), filters));
    // Restored before the checks, since a failing QVERIFY returns from the slot and would leave
    // the process in the temporary folder.
    QDir::setCurrent(previousDirectory);
    QVERIFY2(!editor.hasError(), qPrintable(output));
    QCOMPARE(output, expected + QStringLiteral("\ntrue"));
}

void tst_GlobalFunctions::protocolFilesBesideSavedScript()
{
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    // The name has two dots; the script writes a pane line, one log line and a protocol of the
    // pane.
    const QString scriptPath = writeScript(dir, QStringLiteral("login.test.js"),
                                           "printout('line one');\nprintToScriptLog('start');\nsaveOutputToProtocol();\n");

    Editor editor;
    editor.open(scriptPath);
    // before and after bracket both runs, so every timestamp the files carry lies in the seconds
    // timeTexts lists.
    const QDateTime before = QDateTime::currentDateTime();
    editor.run();
    editor.run(); // the log grows across runs
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY2(!editor.hasError(), qPrintable(outputText(editor)));

    // The base name ends at the first dot.
    const QString protocolDirectory = dir.filePath(QStringLiteral("protocol"));
    // Two runs give two log lines and a final newline, hence three parts with an empty last one.
    const QStringList logLines = readFile(protocolDirectory + QStringLiteral("/login.log")).split(QLatin1Char('\n'));
    QCOMPARE(logLines.size(), 3);
    QCOMPARE(logLines.at(2), QString());
    const QStringList lineTimes = timeTexts(before, after, QStringLiteral("MMM-dd_hh-mm-ss"));
    for (int i = 0; i < 2; ++i) {
        const QString line = logLines.at(i);
        // chopped(7) removes ': start', leaving the timestamp prefix in MMM-dd_hh-mm-ss form.
        QVERIFY2(line.endsWith(QStringLiteral(": start")) && lineTimes.contains(line.chopped(7)), qPrintable(line));
    }
    // The pane shows the last run's line.
    QCOMPARE(outputText(editor), QStringLiteral("line one\n") + logLines.at(1));

    const QStringList protocols = QDir(protocolDirectory).entryList({QStringLiteral("*.txt")}, QDir::Files);
    // Protocol names have one-second resolution. Two runs in the same second share one name and
    // leave one file; otherwise each run leaves its own.
    QVERIFY2(protocols.size() == 1 || protocols.size() == 2, qPrintable(protocols.join(QLatin1Char(','))));
    const QStringList fileTimes = timeTexts(before, after, QStringLiteral("yyyy-MMM-dd_hh-mm-ss"));
    for (const QString &protocol : protocols) {
        // mid(5) drops login and chopped(4) drops .txt, leaving the yyyy-MMM-dd_hh-mm-ss
        // timestamp.
        QVERIFY2(protocol.startsWith(QStringLiteral("login")) && protocol.endsWith(QStringLiteral(".txt"))
                     && fileTimes.contains(protocol.mid(5).chopped(4)),
                 qPrintable(protocol));
    }
    // The protocol is the pane text: the printed line, then the log line, with no final newline.
    const QString protocolText = readFile(protocolDirectory + QLatin1Char('/') + protocols.last());
    QVERIFY2(protocolText.startsWith(QStringLiteral("line one\n")) && protocolText.endsWith(QStringLiteral(": start")),
             qPrintable(protocolText));
}

// A document never saved keeps its files in the user's data folder, never in the working folder (a checkout when
// the program is started from one).
void tst_GlobalFunctions::protocolFilesOfUnsavedDocument()
{
    // The data folder under the test's home path is removed first, so its existence below proves
    // this run created it; removeRecursively also succeeds when the folder is missing.
    const QDir protocolDirectory(TestApp::homePath() + QStringLiteral("/.local/share/Borlune/Tarsel/protocol"));
    QVERIFY(QDir(protocolDirectory).removeRecursively());
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const QString previousDirectory = QDir::currentPath();
    // An empty working folder lets the check below see any file written there.
    QVERIFY(QDir::setCurrent(dir.path()));

    Editor editor;
    const QString output = runScript(editor, QStringLiteral("printToScriptLog('unsaved');\nsaveOutputToProtocol();"));
    QDir::setCurrent(previousDirectory);
    QVERIFY2(!editor.hasError(), qPrintable(output));

    const QStringList inWorkingFolder =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QVERIFY2(inWorkingFolder.isEmpty(), qPrintable(inWorkingFolder.join(QLatin1Char(','))));
    QVERIFY2(protocolDirectory.exists(), qPrintable(protocolDirectory.path()));
    // The log holds the one line and its newline, and the pane shows that same line, so the log
    // equals output plus a newline.
    QCOMPARE(readFile(protocolDirectory.filePath(QStringLiteral("Untitled.log"))), output + QLatin1Char('\n'));
    const QStringList protocols = protocolDirectory.entryList({QStringLiteral("Untitled*.txt")}, QDir::Files);
    QCOMPARE(protocols.size(), 1);
    // The timestamped protocol holds the pane text without a final newline.
    QCOMPARE(readFile(protocolDirectory.filePath(protocols.first())), output);
}

void tst_GlobalFunctions::scriptLogSaysWhenItFails_data()
{
    QTest::addColumn<LogTarget>("target");
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<QString>("reason");
    // 1000-byte lines fill the pipe's buffer because its reader does not read until the run is
    // over.
    QTest::newRow("pipe whose reader pauses") << LogTarget::PausedPipe << 1000
                                              << "The program that reads this named pipe does not keep up with it";
    // A 10000-byte line exceeds what a pipe accepts as one atomic write, so it may be refused from
    // the very first line.
    QTest::newRow("line longer than a pipe takes whole") << LogTarget::PausedPipe << 10000
                                                         << "More than 4 KB cannot go to a named pipe whole";
    // A 16000-byte limit with 100-byte lines lets some lines in and refuses the rest.
    QTest::newRow("file-size limit") << LogTarget::LimitedFile << 100 << "the file-size limit this program runs under";
    // The limit's signal ended the program at the first line that met the limit, and left half of it in the log.
    QTest::newRow("file-size limit, its signal at the default action")
        << LogTarget::LimitedFileDefaultSignal << 100 << "the file-size limit this program runs under";
}

// 200 lines go to a log that cannot take them all: each line the log did not take whole is a script error that
// says why, the log holds only whole lines, and the pane shows exactly the lines the log took.
void tst_GlobalFunctions::scriptLogSaysWhenItFails()
{
    QFETCH(LogTarget, target);
    QFETCH(int, lineLength);
    QFETCH(QString, reason);
    RUN_ROW_IN_CHILD(HangBoundMs);
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    // new Array(n + 1).join('x') makes n x's, so lineLength 100 passes Array(101) and logs 100 x's
    // per line. The last printed line summarises the kept and refused counts and the last error.
    const QString script =
        QStringLiteral("var line = new Array(%1).join('x'), kept = 0, refused = 0, why = '';\n"
                       "for (var i = 0; i < 200; i++) {\n"
                       "    try { printToScriptLog(line); kept++; } catch (e) { refused++; why = String(e); }\n"
                       "}\n"
                       "printout('kept ' + kept + ', refused ' + refused + ': ' + why);\n")
            .arg(lineLength + 1);
    const QString scriptPath = writeScript(dir, QStringLiteral("log.js"), script.toUtf8());
    // The protocol folder is made first, so the pipe can be created at the log's path before the
    // run.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("protocol")));
    const QString log = dir.filePath(QStringLiteral("protocol/log.log"));
    int reader = -1;
    if (target == LogTarget::PausedPipe) {
        QCOMPARE(mkfifo(QFile::encodeName(log).constData(), 0600), 0);
        // The reader is opened non-blocking so the open does not wait for a writer. Holding it
        // open lets the Editor's writes reach the pipe. Not reading it until after the run makes
        // the pipe fill.
        reader = ::open(QFile::encodeName(log).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
    }

    Editor editor;
    editor.open(scriptPath);
    {
        // Pipe rows run without a size limit; file rows limit files to 16000 bytes, with the
        // limit's signal ignored or left at its default. The inner block ends the limit object's
        // life right after the run.
        FileSizeLimit limit(target == LogTarget::PausedPipe ? RLIM_INFINITY : 16000,
                            target == LogTarget::LimitedFileDefaultSignal ? FileSizeLimit::Signal::Default
                                                                          : FileSizeLimit::Signal::Ignored);
        editor.run();
    }
    QByteArray logged;
    if (reader >= 0) {
        // The non-blocking read drains everything buffered and stops at 0, or at -1 once the pipe
        // is empty.
        char chunk[4096];
        for (ssize_t got; (got = ::read(reader, chunk, sizeof chunk)) > 0;)
            logged.append(chunk, int(got));
        ::close(reader);
    } else {
        // A file target is read back as bytes for the same line checks.
        logged = readFile(log).toLocal8Bit();
    }

    const QStringList shown = outputText(editor).split(QLatin1Char('\n'));
    // The script's summary is the pane's last line.
    const QRegularExpressionMatch counts =
        QRegularExpression(QStringLiteral("^kept (\\d+), refused (\\d+): (.*)$")).match(shown.last());
    QVERIFY2(counts.hasMatch(), qPrintable(shown.last()));
    const int kept = counts.captured(1).toInt();
    // Every one of the 200 lines is either kept or refused.
    QCOMPARE(kept + counts.captured(2).toInt(), 200);
    QVERIFY2(counts.captured(2).toInt() > 0 && counts.captured(3).contains(reason), qPrintable(shown.last()));
    // A 10000-byte line may be refused from the start, so only shorter lines must have at least
    // one line kept.
    if (lineLength < 4000)
        QVERIFY2(kept > 0, "a line that fits goes to the log");
    const QList<QByteArray> lines = logged.split('\n');
    // Only whole lines may be in the log: the kept lines plus the empty part after the last
    // newline, with no partial line from a refused write.
    QCOMPARE(lines.size(), kept + 1);
    QCOMPARE(lines.last(), QByteArray()); // ends with a whole line
    for (int i = 0; i < kept; ++i)
        QVERIFY2(lines.at(i).endsWith(": " + QByteArray(lineLength, 'x')), lines.at(i).left(100).constData());
    // The pane shows each kept line once, plus the summary.
    QCOMPARE(shown.size(), kept + 1);
}

// A protocol that cannot be written is a script error that says why.
void tst_GlobalFunctions::protocolSaysWhenItFails()
{
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const QString scriptPath =
        writeScript(dir, QStringLiteral("protocolled.js"),
                    "printout('line');\n"
                    "try { saveOutputToProtocol(); printout('saved'); } catch (e) { printout('refused: ' + e); }\n");
    // A file where the protocol folder would be: nothing can be written below it.
    QFile blocker(dir.filePath(QStringLiteral("protocol")));
    QVERIFY2(blocker.open(QIODevice::WriteOnly), qPrintable(blocker.errorString()));
    blocker.close();

    Editor editor;
    editor.open(scriptPath);
    editor.run();
    const QString shown = outputText(editor);
    // The error names the protocol, contains the script's folder and says it could not be written;
    // the catch prints it after the first pane line.
    QVERIFY2(shown.startsWith(QStringLiteral("line\nrefused: Error: The protocol ")) && shown.contains(dir.path())
                 && shown.contains(QStringLiteral("could not be written: ")),
             qPrintable(shown));
}

void tst_GlobalFunctions::dialogs_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("information") << "information('Step 3 done');\nprintout('after');" << Answer::Accept << ""
                                 << "Information" << "Step 3 done" << "after";
    QTest::newRow("alert is information") << "alert('Step 3 done');\nprintout('after');" << Answer::Accept << ""
                                          << "Information" << "Step 3 done" << "after";
    // message closes after 50 ms by itself, so the handler only arms a fallback, and the title
    // Message must still appear.
    QTest::newRow("message closes itself") << "message(50, 'Working');\nprintout('after');" << Answer::None << ""
                                           << "Message" << "Working" << "after";
    // The typed text replaces the preset abc; the result is an object holding xyz.
    QTest::newRow("textDialog gives the entered text as a variant")
        << "var r = textDialog('Your name', 'abc');\nprintout(typeof r + ' ' + r);" << Answer::Accept << "xyz"
        << "Script Text Dialog" << "Your name" << "object xyz";
    QTest::newRow("intDialog gives the entered number") << "printout(intDialog('Count', 5) + 1);" << Answer::Accept
                                                        << "42" << "Script Text Dialog" << "Count" << "43";
    // Cancelling ignores the typed 42 and returns the preset 5, so 6 is printed.
    QTest::newRow("intDialog cancelled gives the preset") << "printout(intDialog('Count', 5) + 1);" << Answer::Cancel
                                                          << "42" << "Script Text Dialog" << "Count" << "6";
}

void tst_GlobalFunctions::dialogs()
{
    QFETCH(QString, script);
    QFETCH(Answer, answer);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QString shownTitle;
    QString shownText;
    bool closedByTest = false;
    QObject guard;
    // The handler answers the next modal dialog the script opens: it records the title and text,
    // types the row's input, then ends the dialog as the row says.
    answerNextModal(&guard, [&](QWidget *dialog) {
        shownTitle = dialog->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            shownText = box->text();
        if (auto *input = qobject_cast<QInputDialog *>(dialog))
            shownText = input->labelText();
        // An integer dialog holds a spin box with a line edit inside it; checking the spin box
        // first sends the keys to the spin box itself.
        if (QSpinBox *spin = dialog->findChild<QSpinBox *>()) {
            // Selecting all makes the typed keys replace the preset.
            spin->selectAll();
            QTest::keyClicks(spin, typed);
        } else if (QLineEdit *edit = dialog->findChild<QLineEdit *>()) {
            edit->selectAll();
            QTest::keyClicks(edit, typed);
        }
        auto *asDialog = qobject_cast<QDialog *>(dialog);
        switch (answer) {
        case Answer::Accept:
            // Accept clicks Ok through the dialog's button box; without one the dialog is left
            // open.
            if (QDialogButtonBox *buttons = dialog->findChild<QDialogButtonBox *>())
                buttons->button(QDialogButtonBox::Ok)->click();
            break;
        case Answer::Cancel:
            asDialog->reject();
            break;
        case Answer::None:
            // Only when the dialog fails to close itself.
            QTimer::singleShot(5000, dialog, [&closedByTest, asDialog] {
                closedByTest = true;
                asDialog->reject();
            });
            break;
        }
    });

    Editor editor;
    const QString output = runScript(editor, script);
    QVERIFY2(!editor.hasError(), qPrintable(output));
    QCOMPARE(output, expected);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownText, text);
    // The dialog closed by itself or through the handler's answer, never through the fallback.
    QVERIFY(!closedByTest);
}

void tst_GlobalFunctions::abortEndsTheRun()
{
    Editor editor;
    const QString output = runScript(editor, QStringLiteral("printout('before');\nabort();\nprintout('after');"));
    // abort() makes the run fail: the pane shows the text printed before it and the abort message,
    // and nothing after.
    QVERIFY(editor.hasError());
    QVERIFY2(output.startsWith(QStringLiteral("before")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("the script execution is aborted")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("after")), qPrintable(output));

    // The engine is not left aborting: the next run goes through.
    QCOMPARE(runScript(editor, QStringLiteral("printout('again');")), QStringLiteral("again"));
    QVERIFY(!editor.hasError());
}

// The timers fire in the order they fall due, the delay's own last.
void tst_GlobalFunctions::timersFromScripts()
{
    Editor editor;
    // singleShotTimer(10) fires once after 10 ms. createTimer() gives an inactive single-shot
    // timer, as the first printed line shows, so with a 20 ms interval it also fires once.
    // delay(200) lets both fire before the log is printed.
    const QString output = runScript(editor, QStringLiteral(
        "var log = [];\n"
        "var once = singleShotTimer(10);\n"
        "once.timeout.connect(function () { log.push('single'); });\n"
        "var made = createTimer();\n"
        "printout(made.active + ' ' + made.singleShot);\n"
        "made.interval = 20;\n"
        "made.timeout.connect(function () { log.push('created'); });\n"
        "made.start();\n"
        "delay(200);\n"
        "printout(log.join(','));\n"
        "printout(className(once) + ' ' + (parent(made) === null));\n"
        "once.deleteLater();\n"
        "made.deleteLater();"));
    QVERIFY2(!editor.hasError(), qPrintable(output));
    // The second line lists the timers' firings; the third shows the single-shot timer's class and
    // that the created timer has no parent.
    QCOMPARE(output, QStringLiteral("false true\nsingle,created\nQMMistlark::Timer true"));
}

void tst_GlobalFunctions::printChildrenListsDescendants()
{
    QWidget root;
    root.setObjectName(QStringLiteral("root"));
    auto *frame = new QFrame(&root);
    new QPushButton(frame);
    new QLabel(&root);
    new QAction(&root); // not a widget

    Editor editor;
    const QString output = runScript(editor, QStringLiteral("printChildren(getWidgetByObjectName('root'));"));
    QVERIFY2(!editor.hasError(), qPrintable(output));
    // Descendant widgets come depth-first, the frame before its button, then the label; the root
    // itself and the action are not listed.
    QCOMPARE(output, QStringLiteral("QFrame\nQPushButton\nQLabel"));
}

void tst_GlobalFunctions::generateIDsForWidgetLabelsSubtree()
{
    // Built first, so that the window is not among the widgets whose tool tips an Editor records.
    Editor editor;
    QWidget window;
    window.setObjectName(QStringLiteral("panel"));
    window.setToolTip(QStringLiteral("Panel tip"));
    auto *left = new QFrame(&window);
    left->setObjectName(QStringLiteral("left"));
    auto *right = new QFrame(&window);
    right->setObjectName(QStringLiteral("right"));
    auto *leftOk = new QPushButton(QStringLiteral("OK"), left);
    auto *rightOk = new QPushButton(QStringLiteral("OK"), right);
    // Two buttons share the text OK, so only their parents' names in the path tell them apart.
    auto *label = new QLabel(QStringLiteral("Name"), &window);

    // generateIDsForWidget gives each widget under panel a path ID. restoreOriginalToolTips then
    // leaves those IDs, so the right button is found by its full path.
    const QString output = runScript(editor, QStringLiteral(
        "generateIDsForWidget(getWidgetByObjectName('panel'));\n"
        "restoreOriginalToolTips();\n"
        "printout(getWidgetByToolTip('Vis/O#right/L#OK') !== null);"));
    QVERIFY2(!editor.hasError(), qPrintable(output));
    QCOMPARE(output, QStringLiteral("true"));

    // The root keeps its own tool tip; the labels are not recorded, so restoring leaves them.
    QCOMPARE(window.toolTip(), QStringLiteral("Panel tip"));
    // Frames get O# with their object name, and buttons and labels get L# with their text, joined
    // by / under Vis.
    QCOMPARE(left->toolTip(), QStringLiteral("Vis/O#left"));
    QCOMPARE(leftOk->toolTip(), QStringLiteral("Vis/O#left/L#OK"));
    QCOMPARE(rightOk->toolTip(), QStringLiteral("Vis/O#right/L#OK"));
    QCOMPARE(label->toolTip(), QStringLiteral("Vis/L#Name"));
    // Each labelled widget carries a pass-through filter that goes with it.
    for (QWidget *widget : {static_cast<QWidget *>(left), static_cast<QWidget *>(right), static_cast<QWidget *>(leftOk),
                            static_cast<QWidget *>(rightOk), static_cast<QWidget *>(label)}) {
        // Exactly one EditorFilter is a direct child of each labelled widget.
        QCOMPARE(widget->findChildren<QMMistlark::EditorFilter *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }
    // The root got no ID and so no filter.
    QCOMPARE(window.findChildren<QMMistlark::EditorFilter *>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
}

TARSEL_APP_TEST_MAIN(tst_GlobalFunctions)
#include "tst_GlobalFunctions.moc"
