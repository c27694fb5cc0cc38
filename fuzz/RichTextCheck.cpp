// Any text may be shown as rich text or as Markdown by a script, a file or a server: judging it as Qt reads it,
// and showing a text the judgement passes in a label that loads what it names, must neither crash nor read past
// the bounds nor take unbounded time or memory, whatever it names or nests.

#include "MGraphX/OutsideResources.h"
#include "MTools/FileOpenJudge.h"

#include <QApplication>
#include <QLabel>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As in the program: every file opened by name is judged from before the application object on.
    MTools::judgeFilesOpenedByName();
    static QApplication app(*argc, *argv);
    return 0;
}

namespace {

// The program shows only what the judgement lets pass: that must lay out and draw in bounded time and memory.
void showIfPassed(const QString &text, Qt::TextFormat format)
{
    const MGraphX::TextFormat judged =
        format == Qt::MarkdownText ? MGraphX::TextFormat::Markdown : MGraphX::TextFormat::Html;
    if (!MGraphX::judgeText(text, judged).refusal.isEmpty())
        return;
    QLabel label;
    label.setTextFormat(format);
    label.setText(text);
    MGraphX::boundLabelResources(&label);
    label.resize(label.sizeHint().boundedTo(QSize(2000, 2000)));
    label.grab();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    showIfPassed(text, Qt::RichText);
    showIfPassed(text, Qt::MarkdownText);
    return 0;
}
