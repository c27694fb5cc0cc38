/*
 * Runs rows of this test executable again under a virtual X server. The function's rows come from
 * the executable's -datatags output and are split into interleaved parts. Each part runs in a
 * child through xvfb-run on the xcb platform. The parent checks that the child passed and printed
 * one PASS line per row.
 */
#include "XvfbRun.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

XvfbRun runUnderXvfb(const QStringList &testFunctions, const QString &screen)
{
    XvfbRun run;
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    // Without xvfb-run, started stays false, which the caller turns into a skip.
    if (xvfbRun.isEmpty())
        return run;
    run.started = true;

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("TARSEL_EXPECT_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // -a picks a free display number; -s hands the screen given as screen to the X server.
    child.start(xvfbRun, QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 ") + screen,
                                     QCoreApplication::applicationFilePath()}
                             + testFunctions);
    // A drag that waits for a real mouse release would hang the child: it ends within CTest's bound of an
    // entry, so that its output still shows.
    const bool finished = child.waitForFinished(240000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    run.output = QString::fromLocal8Bit(child.readAll());
    run.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return run;
}

void verifyPlatformOfTheXRun()
{
    // Set only in the children that runUnderXvfb starts; in other runs the check does nothing.
    const QString expectedPlatform = qEnvironmentVariable("TARSEL_EXPECT_PLATFORM");
    if (!expectedPlatform.isEmpty())
        QCOMPARE(QGuiApplication::platformName(), expectedPlatform);
}

QStringList rowsOfThisProgram(const QString &testFunction, int part, int parts)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-datatags")});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    // "Class function tag" for each row.
    QStringList rows;
    const QString prefix = QStringLiteral(" ") + testFunction + QStringLiteral(" ");
    for (const QString &line : QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int at = line.indexOf(prefix);
        // The match must follow the first word, the class name. For "Cls fn a b", at is 3 and the
        // row is "fn:a b"; a line holding " fn " only further into its tag is not taken.
        if (at > 0 && !line.left(at).contains(QLatin1Char(' ')))
            rows << testFunction + QStringLiteral(":") + line.mid(at + prefix.size());
    }
    QStringList picked;
    // Rows are dealt out in turn: with 5 rows and 2 parts, part 0 gets rows 0, 2 and 4, and part 1
    // gets rows 1 and 3.
    for (int i = 0; i < rows.size(); ++i) {
        if (i % parts == part)
            picked << rows.at(i);
    }
    return picked;
}

void addXvfbPartRows(int parts)
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("parts");
    for (int part = 0; part < parts; ++part)
        QTest::addRow("part %d of %d", part + 1, parts) << part << parts;
}

void verifyRowsPassUnderXvfb(const QString &testFunction, int part, int parts)
{
    // Only the offscreen run acts as the parent; under xcb this skips, so a child never starts X
    // runs of its own.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("Runs only as the parent of the X run");
    const QStringList rows = rowsOfThisProgram(testFunction, part, parts);
    QVERIFY(rows.size() >= 2);
    const XvfbRun run = runUnderXvfb(rows);
    if (!run.started)
        QSKIP("xvfb-run is not installed (package xvfb)");
    QVERIFY2(run.passed, qPrintable(run.output));
    const QString passed = QStringLiteral("PASS   : %1::%2(")
                               .arg(QLatin1String(QTest::testObject()->metaObject()->className()), testFunction);
    // Counting PASS lines checks that as many rows passed as were picked, which an exit code of 0
    // alone would not show.
    QVERIFY2(run.output.count(passed) == rows.size(), qPrintable(run.output));
}
