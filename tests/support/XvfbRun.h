#pragma once

#include <QString>
#include <QStringList>

// The outcome of running test functions of this very executable on an X server of their own.
struct XvfbRun
{
    bool started = false;  // false: xvfb-run is not installed
    bool passed = false;   // finished in time with exit code 0
    QString output;        // the child's standard output and error
};

// Runs the given test functions of this executable under xvfb-run on the xcb platform, with a screen of
// the given size ("1280x1024x24"). The child finds TARSEL_EXPECT_PLATFORM set to "xcb", so that a test
// can make sure that it does not run offscreen by mistake.
XvfbRun runUnderXvfb(const QStringList &testFunctions, const QString &screen = QStringLiteral("1280x1024x24"));

// In the child of an X run, fails the current test unless it runs on the platform that the run asked for; elsewhere
// does nothing.
void verifyPlatformOfTheXRun();

// The rows of a test function of this executable as arguments ("function:tag"), the given part of them in turn
// (part counted from 0): a long function runs on the X server in several entries.
QStringList rowsOfThisProgram(const QString &testFunction, int part = 0, int parts = 1);

// For a function that runs another one's rows on the X server in parts: its rows "part 1 of n" to "part n of n", with
// the columns "part" and "parts".
void addXvfbPartRows(int parts);
// Runs the given part of the rows of the test function on the X server and fails the current test unless each of
// them passed there. Skips on the X server itself, and where xvfb-run is not installed.
void verifyRowsPassUnderXvfb(const QString &testFunction, int part, int parts);
