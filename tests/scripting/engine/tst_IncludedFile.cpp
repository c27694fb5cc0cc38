#include "scripting/engine/IncludedFile.h"

#include "EncodedText.h"

#include <QDir>
#include <QScriptEngine>
#include <QTemporaryDir>
#include <QtTest>

class tst_IncludedFile : public QObject
{
    Q_OBJECT

private slots:
    void includedFilesAreReadWhole_data();
    void includedFilesAreReadWhole();
    void fileThatCannotBeReadWholeIsReported();
};

void tst_IncludedFile::includedFilesAreReadWhole_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("greeting"); // what the file's variable holds once run
    const QString script = QString::fromUtf8("var greeting = \"Grüße\";\r\n");
    const QString grusse = QString::fromUtf8("Grüße");
    QTest::newRow("UTF-8") << script.toUtf8() << grusse;
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + script.toUtf8() << grusse;
    // Cut at its first zero byte, the text was "v": an error, and nothing of the file was included.
    QTest::newRow("UTF-16 LE with its mark") << "\xFF\xFE" + utf16Bytes(script, true) << grusse;
    QTest::newRow("UTF-16 BE with its mark") << "\xFE\xFF" + utf16Bytes(script, false) << grusse;
    // Read as UTF-8, the two letters were replacement characters.
    QTest::newRow("Latin-1") << script.toLatin1() << grusse;
    QTest::newRow("not UTF-8: an overlong form") << QByteArray("var greeting = \"\xC0\x80\";")
                                                 << QString::fromLatin1("\xC0\x80");
    // The text ended at the zero byte: the rest of the file was left out without a word.
    static const char zeroByte[] = "var greeting = \"a\"; // \0\ngreeting += \"b\";";
    QTest::newRow("a zero byte") << QByteArray(zeroByte, int(sizeof zeroByte) - 1) << "ab";
}

// An included file is read as a script is opened, whole: its text is what its encoding says.
void tst_IncludedFile::includedFilesAreReadWhole()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, greeting);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile lib(dir.filePath(QStringLiteral("lib.js")));
    QVERIFY2(lib.open(QIODevice::WriteOnly) && lib.write(file) == file.size(), qPrintable(lib.errorString()));
    lib.close();

    QString content;
    QCOMPARE(QMMistlark::checkIncludedFile(lib.fileName(), nullptr, &content), QString());
    QScriptEngine engine;
    const QScriptValue value = engine.evaluate(content + QLatin1String("\ngreeting"));
    QVERIFY2(!engine.hasUncaughtException(), qPrintable(value.toString()));
    QCOMPARE(value.toString(), greeting);
}

void tst_IncludedFile::fileThatCannotBeReadWholeIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile lib(dir.filePath(QStringLiteral("odd.js")));
    QVERIFY(lib.open(QIODevice::WriteOnly) && lib.write("\xFF\xFEv\0a", 5) == 5);
    lib.close();
    QString content = QStringLiteral("left over");
    QCOMPARE(QMMistlark::checkIncludedFile(lib.fileName(), nullptr, &content),
             QStringLiteral("Error: The included file\"%1\" can not be opened: The file begins with the byte-order "
                            "mark of UTF-16 (little-endian), but its length is an odd number of bytes")
                 .arg(lib.fileName()));
    QVERIFY(content.isNull());
}

QTEST_MAIN(tst_IncludedFile)
#include "tst_IncludedFile.moc"
