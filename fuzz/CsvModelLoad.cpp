// Any bytes are a possible CSV file: loading them must neither crash nor lose what a save writes back, and every cell
// the model shows must be readable. A file is refused only with a reason, the model left as it was. Tables and files
// are compared whole, as lists of texts and byte arrays of their length: a zero byte is a character like any other.

#include "FuzzInput.h"
#include "MTools/CsvModel.h"
#include "MTools/TextEncoding.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = writeFuzzInput(data, size, QStringLiteral("input.csv"));
    MTools::CsvModel model;
    QString error;
    if (!model.load(path, &error)) {
        if (error.isEmpty() || !model.lines().isEmpty())
            std::abort();
        return 0;
    }
    const QList<QStringList> lines = model.lines();
    if (MTools::CsvModel::parse(MTools::CsvModel::format(lines)) != lines)
        std::abort();

    // A save writes the table in the encoding it was read in; read again, it is the same table, and saved again, the
    // same bytes. Only a table read as Latin-1 whose file, as saved, is valid UTF-8 reads back otherwise: as UTF-8.
    const QString saved = path + QLatin1String(".saved");
    if (!model.save(saved, &error))
        std::abort();
    const QByteArray bytes = readAll(saved);
    const bool readsAsUtf8 = model.encoding() == MTools::TextEncoding::Latin1
        && MTools::isValidUtf8(bytes.constData(), bytes.size());
    MTools::CsvModel reloaded;
    if (!reloaded.load(saved, &error)
        || (readsAsUtf8 ? reloaded.encoding() != MTools::TextEncoding::Utf8
                        : reloaded.lines() != lines || reloaded.encoding() != model.encoding())
        || !reloaded.save(saved, &error) || readAll(saved) != bytes)
        std::abort();

    const int rows = qMin(model.rowCount(), 64);
    const int columns = qMin(model.columnCount(), 64);
    for (int row = 0; row < rows; ++row) {
        model.headerData(row, Qt::Vertical);
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model.index(row, column);
            model.data(index);
            model.data(index, Qt::ToolTipRole);
        }
    }
    if (rows > 0) {
        model.setData(model.index(0, columns - 1), QStringLiteral("x"));
        model.insertRows(rows, 1);
        model.removeRows(0, 1);
    }
    return 0;
}
