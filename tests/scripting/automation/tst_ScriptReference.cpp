/*
 * Checks that the scripting reference document and the running program agree. readReference turns
 * the level-four headings of SCRIPTING.md into functions, each with its arity and first code
 * example, and into object names. everyFunctionIsDescribedWithItsArguments runs s_listFunctions in
 * an Editor to list the globals and Support's functions with their arities, then compares names
 * and arities against the reference in both directions. examplesRun takes one data row per
 * described function and runs its example against the sample window and temporary working folder
 * that init builds and cleanup undoes.
 */
#include "EditorRun.h"
#include "ModalAnswer.h"
#include "TestApp.h"

#include "scripting/automation/GlobalFunctions.h"
#include "scripting/editor/Editor.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScriptEngine>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

using QMMistlark::Editor;

namespace {

// A function of the reference: its arity is the number of its arguments before the first optional one ("[").
struct Entry
{
    // Arguments before the first "[", so "mouseClick(w[, x, y])" gives 1 ("w" survives the cut)
    // and "f([a])" gives 0.
    int arity = 0;
    // The first fenced block under the function's heading, each of its lines followed by a
    // newline.
    QString example;
};

struct Reference
{
    QMap<QString, Entry> functions; // "printout", "Support.delay"
    QStringList objects;            // "Support", "Qt", ...
    // Collects every complaint found while reading; callers fail on any text here, so empty means
    // the reference was read whole.
    QString problem;
};

// Walks the file line by line, tracking which function's section it is in so that a code fence is
// credited to that function.
Reference readReference()
{
    Reference reference;
    QFile file(QStringLiteral(TARSEL_SOURCE_DIR "/SCRIPTING.md"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Returns at once with only the file error, so both tests stop on it instead of seeing an
        // empty reference.
        reference.problem = file.fileName() + QStringLiteral(": ") + file.errorString();
        return reference;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // A heading such as "#### `Support.delay(ms)`" captures "Support.delay" and "ms"; any prefix
    // other than "Support." does not match.
    static const QRegularExpression function(QStringLiteral("^#### `((?:Support\\.)?\\w+)\\(([^`]*)\\)`"));
    // Matches only a backticked bare word, so a function heading, tried first, never lands here.
    static const QRegularExpression object(QStringLiteral("^#### `(\\w+)`"));
    // The function whose section is open; empty outside such a section, so fences there are
    // ignored.
    QString current;
    bool inExample = false;
    for (const QString &line : lines) {
        const QRegularExpressionMatch heading = function.match(line);
        if (heading.hasMatch()) {
            current = heading.captured(1);
            // insert below replaces the earlier entry, so the duplicate is reported here rather
            // than lost silently.
            if (reference.functions.contains(current))
                reference.problem += QStringLiteral("%1 is described twice; ").arg(current);
            const QString arguments = heading.captured(2).section(QLatin1Char('['), 0, 0).trimmed();
            Entry entry;
            // SkipEmptyParts keeps a trailing comma from counting, so "a, b," gives 2.
            entry.arity = arguments.isEmpty() ? 0 : arguments.split(QLatin1Char(','), Qt::SkipEmptyParts).size();
            reference.functions.insert(current, entry);
            continue;
        }
        const QRegularExpressionMatch named = object.match(line);
        if (named.hasMatch()) {
            reference.objects << named.captured(1);
            current.clear();
            continue;
        }
        // Any other heading closes the function section, so later examples are not credited to it.
        if (line.startsWith(QLatin1String("#")))
            current.clear();
        if (line.startsWith(QLatin1String("```"))) {
            // An opening fence starts capture only inside a function section whose example is
            // still empty; a closing fence always ends it, because !inExample is then false. So
            // only the first non-empty block of each function is kept.
            inExample = !inExample && !current.isEmpty() && reference.functions[current].example.isEmpty();
            continue;
        }
        if (inExample)
            reference.functions[current].example += line + QLatin1Char('\n');
    }
    return reference;
}

// The names as the script sees them, printed one a line as "name arity".
const char s_listFunctions[] = R"js((function (global) {
    // A function of Support's table called with too few arguments names the argument lists it takes.
    function fewestArguments(name) {
        try {
            Support[name]();
        } catch (error) {
            var fewest = -1;
            String(error).split("\n").slice(1).forEach(function (form) {
                var types = form.substring(form.indexOf("(") + 1, form.lastIndexOf(")"));
                var count = types ? types.split(",").length : 0;
                fewest = fewest < 0 ? count : Math.min(fewest, count);
            });
            return fewest;
        }
        return 0;
    }
    var bare = {};
    BARE.split(",").forEach(function (name) { bare[name] = true; });
    Object.getOwnPropertyNames(global).forEach(function (name) {
        if (bare[name])
            return;
        var value = global[name];
        printout(typeof value == "function" ? "function " + name : "object " + name);
    });
    var plain = {};
    for (var name in plainObject)
        plain[name] = true;
    for (var name in Support) {
        if (plain[name])
            continue;
        var bracket = name.indexOf("(");
        if (bracket < 0) {
            if (typeof Support[name] == "function")
                printout("function Support." + name + " " + fewestArguments(name));
            continue;
        }
        // A slot shows once per form, the forms with default arguments left out among them.
        var types = name.substring(bracket + 1, name.length - 1);
        printout("function Support." + name.substring(0, bracket) + " " + (types ? types.split(",").length : 0));
    }
})(this);
)js";

} // namespace

// One data row of examplesRun per described function, plus one whole comparison of the reference
// against the program.
class tst_ScriptReference : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyFunctionIsDescribedWithItsArguments();
    void examplesRun_data();
    void examplesRun();

private:
    // Rebuilt by init for every row and destroyed by cleanup, so no example sees another's changes
    // to it.
    std::unique_ptr<QWidget> m_window;
    // One temporary folder for the whole test object, removed when the object is destroyed; rows
    // share whatever files earlier rows wrote.
    QTemporaryDir m_folder;
    QString m_previousFolder;
};

// The window the examples name: "Sample", with a button okButton ("OK", tool tip "Confirm"), a line edit nameEdit,
// a label statusLabel and a menu fileMenu with an entry "Open".
void tst_ScriptReference::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(QStringLiteral("sampleWindow"));
    m_window->setWindowTitle(QStringLiteral("Sample"));
    auto *layout = new QVBoxLayout(m_window.get());
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setToolTip(QStringLiteral("Confirm"));
    auto *name = new QLineEdit;
    name->setObjectName(QStringLiteral("nameEdit"));
    auto *status = new QLabel(QStringLiteral("Ready"));
    status->setObjectName(QStringLiteral("statusLabel"));
    layout->addWidget(ok);
    layout->addWidget(name);
    layout->addWidget(status);
    // Parented to the window but never shown, so it lives and dies with the window and can be
    // found below it.
    auto *menu = new QMenu(m_window.get());
    menu->setObjectName(QStringLiteral("fileMenu"));
    menu->addAction(QStringLiteral("Open"));
    m_window->show();
    // Files the examples write go to a folder of their own.
    QVERIFY2(m_folder.isValid(), qPrintable(m_folder.errorString()));
    // Saved so cleanup can undo the change of working folder; relative paths in examples and
    // helpers.js then land in m_folder.
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_folder.path());
}

void tst_ScriptReference::cleanup()
{
    // Restored before the window goes, so the folder is reset even if a later step misbehaves.
    QDir::setCurrent(m_previousFolder);
    m_window.reset();
}

// Fails on any name or arity on only one side, and on any difference in the set of global objects.
void tst_ScriptReference::everyFunctionIsDescribedWithItsArguments()
{
    const Reference reference = readReference();
    QVERIFY2(reference.problem.isEmpty(), qPrintable(reference.problem));

    // A plain engine's global names are the language's own; the listing skips them so only names
    // the program adds are checked.
    QScriptEngine bareEngine;
    const QString bare =
        bareEngine.evaluate(QStringLiteral("Object.getOwnPropertyNames(this).join(',')")).toString();
    Editor editor;
    QObject plainObject;
    // Its properties are those every QObject shows a script; the listing uses them to leave such
    // names out of Support's.
    editor.addScriptObject(&plainObject, QStringLiteral("plainObject"));
    // BARE becomes a quoted, comma-joined string literal inside the script.
    const QString listed = runScript(editor, QString::fromLatin1(s_listFunctions).replace(
                                                 QLatin1String("BARE"), QLatin1Char('"') + bare + QLatin1Char('"')));
    QVERIFY2(!editor.hasError(), qPrintable(listed));

    QMap<QString, int> seen;
    QStringList objects;
    // Each line is "object name", "function name" for a global, or "function Support.name arity".
    for (const QString &line : listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList words = line.split(QLatin1Char(' '));
        if (words.value(0) == QLatin1String("object")) {
            if (words.value(1) != QLatin1String("plainObject"))
                objects << words.value(1);
            continue;
        }
        // Every global function's length is 0: its arity is its row's.
        if (words.size() == 2)
            words << QString::number(QMMistlark::globalFunctionArity(words.at(1)));
        QCOMPARE(words.size(), 3);
        const QString name = words.at(1);
        // A slot's forms with default arguments: it takes the fewest.
        seen[name] = seen.contains(name) ? qMin(seen[name], words.at(2).toInt()) : words.at(2).toInt();
    }
    // Far fewer would mean the listing itself failed.
    QVERIFY2(seen.size() > 50, qPrintable(listed));

    QStringList missing;
    QStringList unknown;
    QStringList arities;
    // A name the program has but the reference lacks goes to missing; a described name with
    // another arity goes to arities.
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        if (!reference.functions.contains(it.key()))
            missing << QStringLiteral("%1 (%2 arguments)").arg(it.key()).arg(it.value());
        else if (reference.functions[it.key()].arity != it.value())
            arities << QStringLiteral("%1: %2 in the reference, %3 in the program")
                           .arg(it.key())
                           .arg(reference.functions[it.key()].arity)
                           .arg(it.value());
    }
    // The other direction: described functions the program does not have.
    for (auto it = reference.functions.cbegin(); it != reference.functions.cend(); ++it) {
        if (!seen.contains(it.key()))
            unknown << it.key();
    }
    QStringList problems;
    if (!missing.isEmpty())
        problems << QStringLiteral("not in the reference: ") + missing.join(QLatin1String(", "));
    if (!unknown.isEmpty())
        problems << QStringLiteral("in the reference, but no such function: ") + unknown.join(QLatin1String(", "));
    if (!arities.isEmpty())
        problems << QStringLiteral("arguments differ: ") + arities.join(QLatin1String("; "));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // Sorted on both sides so only the set of names counts, not their order in the document.
    objects.sort();
    QStringList described = reference.objects;
    described.sort();
    QCOMPARE(described, objects);
}

// The rows are tagged by function name, and an empty example still gets a row so examplesRun
// reports it.
void tst_ScriptReference::examplesRun_data()
{
    QTest::addColumn<QString>("example");

    const Reference reference = readReference();
    QVERIFY2(reference.problem.isEmpty(), qPrintable(reference.problem));
    for (auto it = reference.functions.cbegin(); it != reference.functions.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value().example;
}

void tst_ScriptReference::examplesRun()
{
    QFETCH(QString, example);
    // The tag set in examplesRun_data, e.g. "Support.delay".
    const QString function = QString::fromLatin1(QTest::currentDataTag());

    QVERIFY2(!example.trimmed().isEmpty(), "the function has no example");
    // An example must be a single line: "a\nb\n" trims to "a\nb", which has one newline and fails.
    QCOMPARE(example.trimmed().count(QLatin1Char('\n')), 0);
    // Checked before running, so a row whose run is skipped still has its syntax tried.
    QCOMPARE(QScriptEngine::checkSyntax(example).state(), QScriptSyntaxCheckResult::Valid);
    // Quitting would close every window of this test; the syntax is all that is tried.
    if (function.endsWith(QLatin1String("quitApplication")))
        return;
    Editor editor;
    // A dialog is answered as a user would, with Cancel.
    answerNextModal(&editor, [](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    // include() names a file beside the script, which the run reads first.
    QFile helpers(QStringLiteral("helpers.js"));
    // Written into the current folder, which init made m_folder.
    QVERIFY(helpers.open(QIODevice::WriteOnly));
    helpers.write("function greet(name) { return 'Hello ' + name; }\n");
    helpers.close();

    const QString output = runScript(editor, example);
    // abort is expected to end the script with an error whose output mentions "aborted".
    if (function == QLatin1String("abort")) {
        QVERIFY2(editor.hasError() && output.contains(QLatin1String("aborted")), qPrintable(output));
        return;
    }
    QVERIFY2(!editor.hasError(), qPrintable(output));
}

TARSEL_APP_TEST_MAIN(tst_ScriptReference)

#include "tst_ScriptReference.moc"
