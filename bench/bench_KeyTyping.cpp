// Times keyPress typing a text into a shown script editor, from the script's call until the document holds the
// whole text, per character: a short text (posted key by key) beside a long one (typed at once), as lines of code,
// whose cost per character must not grow with the length of what is typed, and as one line, which Qt lays out and
// measures again at every key (shown, with no goal).
// Prints "measure<TAB>value<TAB>unit<TAB>goal" rows.
#include "BenchRow.h"
#include "TestApp.h"

#include "scripting/editor/DocWindow.h"
#include "scripting/editor/Editor.h"

#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <cstdio>

static const int samples = 3;

// Lines as a script author types them.
static QString codeLines(int length)
{
    QString text;
    for (int line = 0; text.size() < length; ++line)
        text += QStringLiteral("var total%1 = step(%1) + 7; // note\n").arg(line);
    return text.left(length);
}

static QString oneLine(int length)
{
    QString text;
    while (text.size() < length)
        text += QStringLiteral("total = step(total) + 7; ");
    return text.left(length);
}

// The text as a script's string literal.
static QString literal(const QString &text)
{
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n")) + QLatin1Char('"');
}

// Milliseconds per character from the run's start until the target shows the whole text; negative when it never did.
static double millisecondsPerCharacter(const QString &text)
{
    QMMistlark::Editor typist;
    QMMistlark::Editor target;
    target.setText(QString());
    target.resize(800, 600);
    target.show();
    // Shown and painted once before the clock starts.
    QCoreApplication::processEvents();
    QMMistlark::DocWindow *document = target.document();
    typist.addScriptObject(document, QStringLiteral("target"));
    typist.setText(QStringLiteral("keyPress(target, %1);").arg(literal(text)));
    QElapsedTimer timer;
    timer.start();
    typist.run();
    while (document->toPlainText().size() < text.size() && !timer.hasExpired(600 * 1000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (document->toPlainText() != text) {
        std::fprintf(stderr, "bench_KeyTyping: the document does not hold what was typed (%d of %d characters)\n",
                     int(document->toPlainText().size()), int(text.size()));
        return -1;
    }
    return elapsed / text.size();
}

static double medianMillisecondsPerCharacter(const QString &text)
{
    QVector<double> costs;
    for (int sample = 0; sample < samples; ++sample) {
        const double cost = millisecondsPerCharacter(text);
        if (cost < 0)
            return -1;
        costs << cost;
    }
    std::sort(costs.begin(), costs.end());
    return costs.at(samples / 2);
}

int main(int argc, char **argv)
{
    TestApp app(argc, argv);
    struct Shape
    {
        const char *label;
        QString (*text)(int length);
        int longLength;
        const char *goal;
    };
    const Shape shapes[] = {{"lines of code", &codeLines, 25000, "<= 2"}, {"one line", &oneLine, 5000, "-"}};
    for (const Shape &shape : shapes) {
        const double shortCost = medianMillisecondsPerCharacter(shape.text(1000));
        const double longCost = medianMillisecondsPerCharacter(shape.text(shape.longLength));
        if (shortCost < 0 || longCost < 0)
            return 1;
        const QString label = QLatin1String(shape.label);
        const QString longLength = QLocale(QLocale::English).toString(shape.longLength);
        printRow(QStringLiteral("keyPress into the editor, %1, 1,000 characters").arg(label), shortCost * 1000,
                 "us/char", QStringLiteral("-"), 1);
        printRow(QStringLiteral("keyPress into the editor, %1, %2 characters").arg(label, longLength), longCost * 1000,
                 "us/char", QStringLiteral("-"), 1);
        printRow(QStringLiteral("keyPress into the editor, %1, cost per character at %2 / at 1,000").arg(label, longLength),
                 longCost / shortCost, "x", QLatin1String(shape.goal));
    }
    return 0;
}
