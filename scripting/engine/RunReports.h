#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QScriptEngine;
class QScriptSyntaxCheckResult;
class QScriptValue;

namespace QMMistlark {

// The red reports of a run. The program is the prologue (the included files, each after a header line, and the
// embedded functions) followed by the document, so a line of the program is a line of the document or of one part of
// the prologue: each report names the line where the author finds it, in the document or in the included file.
class RunReports
{
public:
    // Forgets the parts of the last prologue.
    void clear();
    // A part of the prologue: its name (an included file's) and its lines, counted in the program from 1.
    void addPart(const QString &name, int firstProgramLine, int lineCount);
    void setPrologueLineCount(int count);
    int prologueLineCount() const;

    // The syntax check's report of the program: its message, or the evaluation's where the check gives none.
    QString syntaxError(const QScriptSyntaxCheckResult &check, const QString &program) const;
    // The report of an exception that the engine has as uncaught: the run's, or a handler's after it. The program was
    // evaluated under the file name, which its backtrace shows.
    QString exception(const QScriptEngine *engine, const QScriptValue &result, const QString &programFileName) const;

private:
    struct Part
    {
        QString name;
        int firstProgramLine;
        int lineCount;
    };

    // The part of the prologue that holds a line of the program; null for the document's lines.
    const Part *partAt(int programLine) const;
    bool liesInPrologue(int programLine) const;
    // "Line:" and the line in the document or in its part.
    QString placedLine(int programLine) const;
    // The backtrace's program lines as the author finds them: the document's, or the included file's with its name.
    QStringList placedBacktrace(const QStringList &backtrace, const QString &programFileName) const;

    QVector<Part> m_parts;
    int m_prologueLineCount = 0;
};

} // namespace QMMistlark
