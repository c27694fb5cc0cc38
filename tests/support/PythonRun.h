#pragma once

#include <QByteArray>
#include <QString>

// What a Python script that a test runs as an oracle printed.
struct PythonRun
{
    bool finished = false; // exited with 0 within the hang bound
    QByteArray output;     // its standard output
    QString error;         // why it did not finish, with its standard error
};

// Runs the script with the Python of the build, the input on its standard input.
PythonRun runPython(const QString &script, const QByteArray &input);
