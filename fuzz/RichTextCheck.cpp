// Any text may be shown as rich text or as Markdown by a script, a file or a server: judging it as Qt reads it,
// and showing a text the judgement passes in a label that loads what it names, must neither crash nor read past
// the bounds nor take unbounded time or memory, whatever it names or nests. A text that the judgement passes
// and that a word-wrapped label in a scroll area, the widget that lays a text out most often, then takes over a
// second to show is a finding too: it would hold the window.

#include "MGraphX/OutsideResources.h"
#include "MTools/FileOpenJudge.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As in the program: every file opened by name is judged from before the application object on.
    MTools::judgeFilesOpenedByName();
    static QApplication app(*argc, *argv);
    return 0;
}

namespace {

// The time this thread has run, in milliseconds: what the text cost, whatever else the machine does.
double threadMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1000000.0;
}

// The program shows only what the judgement lets pass: that must lay out and draw in bounded time and memory.
void showIfPassed(const QString &text, Qt::TextFormat format)
{
    const double start = threadMilliseconds();
    const MGraphX::TextFormat judged =
        format == Qt::MarkdownText ? MGraphX::TextFormat::Markdown : MGraphX::TextFormat::Html;
    if (!MGraphX::judgeText(text, judged).refusal.isEmpty())
        return;
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(800, 600);
    auto *label = new QLabel;
    label->setWordWrap(true);
    label->setTextFormat(format);
    area.setWidget(label);
    label->setText(text);
    MGraphX::boundLabelResources(label);
    area.show();
    QApplication::processEvents();
    area.grab();
    const double spent = threadMilliseconds() - start;
    if (spent > 1000) {
        std::fprintf(stderr, "The text passed the judgement and held the window for %.0f ms as %s\n", spent,
                     format == Qt::MarkdownText ? "Markdown" : "rich text");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    showIfPassed(text, Qt::RichText);
    showIfPassed(text, Qt::MarkdownText);
    return 0;
}
