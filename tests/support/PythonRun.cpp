/*
 * Runs a script with the build's Python through QProcess, feeds the input on its standard input
 * and collects its output, or why it failed. Both its start and its finish are bounded by
 * HangBoundMs; a script still running then is killed.
 */
#include "PythonRun.h"

#include "HangBound.h"

#include <QProcess>

PythonRun runPython(const QString &script, const QByteArray &input)
{
    PythonRun run;
    QProcess python;
    python.start(QStringLiteral(TARSEL_PYTHON), {QStringLiteral("-c"), script});
    if (!python.waitForStarted(HangBoundMs)) {
        run.error = QStringLiteral("%1 did not start: %2").arg(QStringLiteral(TARSEL_PYTHON), python.errorString());
        return run;
    }
    python.write(input);
    // Without closing the channel, a script that reads its input to the end would wait until the
    // hang bound.
    python.closeWriteChannel();
    if (!python.waitForFinished(HangBoundMs)) {
        python.kill();
        python.waitForFinished();
        run.error = QStringLiteral("Python did not finish within %1 ms").arg(HangBoundMs);
        return run;
    }
    run.output = python.readAllStandardOutput();
    run.finished = python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    if (!run.finished)
        run.error = QStringLiteral("Python ended with %1: %2")
                        .arg(python.exitCode())
                        .arg(QString::fromLocal8Bit(python.readAllStandardError()));
    return run;
}
