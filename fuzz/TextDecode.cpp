// Any bytes are a possible text file: reading them as text loses nothing, so that the text written back in the
// encoding it was read in is the same bytes, also through the editor's form of it, where every line break is one line
// feed. Bytes are refused only with a reason.

#include "MTools/FileText.h"
#include "MTools/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    MTools::FileText file;
    QString error;
    if (!file.read(bytes, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    QByteArray written;
    if (!MTools::encodeText(file.text(), file.encoding(), &written) || written != bytes)
        std::abort();

    QString shown = MTools::FileText::editorForm(file.text());
    if (file.textToWrite(shown) != file.text())
        std::abort();
    // An edit in the middle reads back as the editor's text.
    shown.insert(shown.size() / 2, QLatin1String("x\n"));
    if (MTools::FileText::editorForm(file.textToWrite(shown)) != shown)
        std::abort();
    return 0;
}
