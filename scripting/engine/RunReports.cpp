#include "scripting/engine/RunReports.h"

#include "scripting/engine/ScriptBounds.h"

#include <QScriptEngine>
#include <QScriptSyntaxCheckResult>

namespace QMMistlark {

namespace {

QString shownHtml(const QString &text)
{
    return shownText(text).toHtmlEscaped();
}

// HTML takes a line break for a blank: each line of the text stays a line of its own.
QString shownLines(const QString &text)
{
    return shownHtml(text).replace(QLatin1Char('\n'), QLatin1String("<BR>"));
}

// The engine's own text of the syntax error, where its syntax check gives none. The statement before the program
// throws before anything of it runs, should the engine take the program after all; on line 1, it moves no line.
QString evaluationsSyntaxMessage(const QString &program)
{
    QScriptEngine scratch;
    const QScriptValue result = scratch.evaluate(QStringLiteral("throw 0; ") + program);
    if (result.isError() && result.property(QStringLiteral("name")).toString() == QLatin1String("SyntaxError"))
        return result.toString();
    return QStringLiteral("SyntaxError");
}

} // namespace

void RunReports::clear()
{
    m_parts.clear();
    m_prologueLineCount = 0;
}

void RunReports::addPart(const QString &name, int firstProgramLine, int lineCount)
{
    m_parts.append({name, firstProgramLine, lineCount});
}

void RunReports::setPrologueLineCount(int count)
{
    m_prologueLineCount = count;
}

int RunReports::prologueLineCount() const
{
    return m_prologueLineCount;
}

const RunReports::Part *RunReports::partAt(int programLine) const
{
    for (const Part &part : m_parts) {
        if (programLine >= part.firstProgramLine && programLine < part.firstProgramLine + part.lineCount)
            return &part;
    }
    return nullptr;
}

// A line that is unknown (below 1) is taken as the document's.
bool RunReports::liesInPrologue(int programLine) const
{
    return m_prologueLineCount > 0 && programLine >= 1 && programLine <= m_prologueLineCount;
}

QString RunReports::placedLine(int programLine) const
{
    const Part *part = partAt(programLine);
    const int line = part ? programLine - part->firstProgramLine + 1 : programLine - m_prologueLineCount;
    return QStringLiteral("Line:") + QString::number(line);
}

QString RunReports::syntaxError(const QScriptSyntaxCheckResult &check, const QString &program) const
{
    QString message = check.errorMessage();
    if (message.isEmpty())
        message = evaluationsSyntaxMessage(program);
    const int line = check.errorLineNumber();
    const QString place = QStringLiteral("<BR>") + placedLine(line) + QStringLiteral("<BR>Column:")
        + QString::number(check.errorColumnNumber());
    if (liesInPrologue(line)) {
        // A line of the prologue's own (a header) names no file.
        const Part *part = partAt(line);
        if (!part)
            return QStringLiteral("Syntax Error in included file:") + shownHtml(message);
        return QStringLiteral("Syntax Error in included file \"") + shownHtml(part->name) + QStringLiteral("\":")
            + shownHtml(message) + place;
    }
    if (line < 1)
        return QStringLiteral("Syntax Error:") + shownHtml(message);
    return QStringLiteral("Syntax Error:") + shownHtml(message) + place;
}

QString RunReports::exception(const QScriptEngine *engine, const QScriptValue &result,
                              const QString &programFileName) const
{
    const int line = engine->uncaughtExceptionLineNumber();
    // The texts are the engine's, shown as HTML: escaped, so that a backtrace's "<global>" is not taken for a tag.
    // Cut as printed text is: a thrown text, or a backtrace that lists a call's arguments, may be megabytes long.
    // Each call of the backtrace, and each line of a function's text among its arguments, on a line of its own.
    const QString details = QStringLiteral("<BR>") + shownLines(result.toString()) + QStringLiteral("<BR>Backtrace: ")
        + shownLines(placedBacktrace(engine->uncaughtExceptionBacktrace(), programFileName).join(QLatin1Char('\n')));
    if (liesInPrologue(line)) {
        const Part *part = partAt(line);
        if (!part)
            return QStringLiteral("Evaluation Error in included file:") + details;
        return QStringLiteral("Evaluation Error in included file \"") + shownHtml(part->name) + QStringLiteral("\": ")
            + placedLine(line) + details;
    }
    if (line < 1)
        return QStringLiteral("Evaluation Error:") + details; // no line, as for a stopped script
    return QStringLiteral("Evaluation Error: ") + placedLine(line) + details;
}

// Entries read "function() at file:line", or "function() at line" for a program without a file name; a native
// function's is "at -1".
QStringList RunReports::placedBacktrace(const QStringList &backtrace, const QString &programFileName) const
{
    const QString file = programFileName.isEmpty() ? QString() : programFileName + QLatin1Char(':');
    QStringList placed;
    placed.reserve(backtrace.size());
    for (const QString &entry : backtrace) {
        const int at = entry.lastIndexOf(QLatin1String(" at ") + file);
        bool known = false;
        const int programLine = at < 0 ? 0 : entry.midRef(at + 4 + file.size()).toInt(&known);
        if (!known || programLine < 1) {
            placed << entry;
            continue;
        }
        const QString call = entry.left(at + 4);
        if (const Part *part = partAt(programLine))
            placed << call + part->name + QLatin1Char(':') + QString::number(programLine - part->firstProgramLine + 1);
        else if (liesInPrologue(programLine))
            placed << entry;
        else
            placed << call + file + QString::number(programLine - m_prologueLineCount);
    }
    return placed;
}

} // namespace QMMistlark
