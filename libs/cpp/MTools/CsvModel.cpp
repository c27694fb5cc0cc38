#include "MTools/CsvModel.h"

#include "MTools/FileReading.h"
#include "MTools/FileWriting.h"
#include "MTools/TextEncoding.h"

#include <QCoreApplication>
#include <QSize>

#include <algorithm>
#include <limits>
#include <new>

namespace MTools {

namespace {

const QChar quote = QLatin1Char('"');
const QChar comma = QLatin1Char(',');
const QChar lineFeed = QLatin1Char('\n');
const QChar carriageReturn = QLatin1Char('\r');

// What the model keeps for what it parses, as the allocator hands it out (measured: a file of empty lines took
// about 60 bytes a line, one of one-character cells about 60 bytes a cell): a row's list with its entry, a
// cell's entry, and a cell's text with its header. load counts with these, and so does save, which must not write
// a table that load would refuse.
constexpr qint64 RowMemory = 64;
qint64 cellMemory(int length)
{
    constexpr qint64 CellMemory = 16;
    return CellMemory + (length == 0 ? 0 : (2 * qint64(length) + 26 + 8 + 15) / 16 * 16);
}

// A table may take this many times the size of its file, and this much whatever its size.
qint64 memoryBudget(qint64 fileSize)
{
    constexpr qint64 MemoryPerFileByte = 16;
    constexpr qint64 MemoryFloor = 256 * 1024 * 1024;
    return qMax(MemoryFloor, MemoryPerFileByte * fileSize);
}

QString translated(const char *text)
{
    return QCoreApplication::translate("MTools::CsvModel", text);
}

// How the lines of a text end, outside quotes.
struct LineEnds
{
    qint64 feeds = 0;
    qint64 returns = 0;
    qint64 pairs = 0;
};

// Splits the text into lines of fields, counting what they take; false, with lines cut short, past the budget.
bool parseWithin(const QString &text, qint64 budget, QList<QStringList> *lines, LineEnds *ends = nullptr)
{
    LineEnds counted;
    qint64 kept = 0;
    const QChar *position = text.constData();
    const QChar *const end = position + text.size();
    while (position < end) {
        QStringList fields;
        kept += RowMemory;
        for (;;) {
            QString field;
            if (position < end && *position == quote) {
                ++position;
                for (;;) {
                    const QChar *run = position;
                    while (position < end && *position != quote)
                        ++position;
                    field.append(run, int(position - run));
                    if (position == end)
                        break; // unclosed: keep what was there
                    ++position;
                    if (position < end && *position == quote) {
                        field.append(quote);
                        ++position;
                        continue;
                    }
                    break;
                }
            }
            // Bare text, or stray text after a closing quote, runs to the next comma or line end.
            const QChar *run = position;
            while (position < end && *position != comma && *position != lineFeed && *position != carriageReturn)
                ++position;
            if (field.isEmpty())
                field = QString(run, int(position - run));
            else
                field.append(run, int(position - run));
            kept += cellMemory(field.size());
            if (kept > budget)
                return false;
            fields.append(field);
            if (position < end && *position == comma) {
                ++position;
                continue;
            }
            break;
        }
        const bool lineReturn = position < end && *position == carriageReturn;
        if (lineReturn)
            ++position;
        const bool lineFed = position < end && *position == lineFeed;
        if (lineFed)
            ++position;
        if (lineReturn)
            ++(lineFed ? counted.pairs : counted.returns);
        else if (lineFed)
            ++counted.feeds;
        lines->append(fields);
    }
    if (ends)
        *ends = counted;
    return true;
}

// What load would count for the lines as save writes them: a line without fields is written as one empty field.
qint64 memoryOnceLoaded(const QList<QStringList> &lines)
{
    qint64 kept = 0;
    for (const QStringList &line : lines) {
        kept += RowMemory + (line.isEmpty() ? cellMemory(0) : 0);
        for (const QString &cell : line)
            kept += cellMemory(cell.size());
    }
    return kept;
}

// Where the encoding of a save met a character it cannot hold: the line (0 the header), the field and the index.
struct Unheld
{
    int line = -1;
    int field = -1;
    int index = -1;
};

// The lines in the form save writes, in the encoding with its mark: every field in quotes, a quote inside doubled,
// the fields of a line joined by commas, each line ended by a line feed, or by CR LF. Counts the bytes when out is
// null, writes them otherwise; -1, with unheld telling where, when the encoding cannot hold a character of a cell.
qint64 encodeLines(const QList<QStringList> &lines, TextEncoding encoding, bool carriageReturns, char *out,
                   Unheld *unheld)
{
    qint64 size = 0;
    char scratch[4];
    const auto put = [&](QChar c) {
        int index = 0;
        size += encodeCharacterAt(&c, 1, &index, encoding, out ? out + size : scratch);
    };
    // ASCII takes one byte of its own value in these, the bulk of most tables.
    const bool asciiAsItIs = encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8WithMark
        || encoding == TextEncoding::Latin1;
    const QByteArray mark = byteOrderMark(encoding);
    if (out)
        std::copy(mark.cbegin(), mark.cend(), out);
    size += mark.size();
    for (int lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const QStringList &line = lines.at(lineIndex);
        put(quote);
        for (int field = 0; field < line.size(); ++field) {
            if (field > 0) {
                put(quote);
                put(comma);
                put(quote);
            }
            const QString &cell = line.at(field);
            const QChar *const units = cell.constData();
            const int count = cell.size();
            for (int i = 0; i < count;) {
                const ushort unit = units[i].unicode();
                if (unit == '"')
                    put(quote);
                if (unit < 0x80 && asciiAsItIs) {
                    if (out)
                        out[size] = char(unit);
                    ++size;
                    ++i;
                    continue;
                }
                const int length = encodeCharacterAt(units, count, &i, encoding, out ? out + size : scratch);
                if (length == 0) {
                    *unheld = Unheld{lineIndex, field, i};
                    return -1;
                }
                size += length;
            }
        }
        put(quote);
        if (carriageReturns)
            put(carriageReturn);
        put(lineFeed);
    }
    return size;
}

// The bytes of the lines, which encodeLines counted as size; throws std::bad_alloc when memory cannot hold them.
QByteArray encodedLines(const QList<QStringList> &lines, TextEncoding encoding, bool carriageReturns, qint64 size)
{
    if (size > std::numeric_limits<int>::max())
        throw std::bad_alloc();
    QByteArray bytes(int(size), Qt::Uninitialized);
    Unheld unheld;
    encodeLines(lines, encoding, carriageReturns, bytes.data(), &unheld);
    return bytes;
}

QString unheldReason(const QList<QStringList> &lines, const Unheld &unheld, TextEncoding encoding)
{
    const QString place = unheld.line == 0
        ? translated("The header, column %1").arg(unheld.field + 1)
        : translated("Row %1, column %2").arg(unheld.line).arg(unheld.field + 1);
    return translated("%1 holds %2, which %3 cannot hold")
        .arg(place, describeCharacter(lines.at(unheld.line).at(unheld.field), unheld.index), encodingName(encoding));
}

} // namespace

CsvModel::CsvModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

CsvModel::~CsvModel() = default;

bool CsvModel::isDataRow(int row) const
{
    return row >= 0 && row < m_lines.size() - 1;
}

int CsvModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || m_lines.isEmpty())
        return 0;
    return m_lines.size() - 1;
}

int CsvModel::columnCount(const QModelIndex &) const
{
    return m_lines.isEmpty() ? 0 : m_lines.first().size();
}

bool CsvModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid();
}

QVariant CsvModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || m_lines.isEmpty() || !isDataRow(index.row()) || index.column() < 0
        || index.column() >= columnCount())
        return QVariant();
    const QStringList &line = m_lines.at(index.row() + 1);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() >= line.size())
            return QVariant();
        return line.at(index.column());
    case Qt::ToolTipRole: {
        QString tip = QStringLiteral("<table>");
        const int shown = qMin(line.size(), columnCount());
        for (int i = 0; i < shown; ++i) {
            if (line.at(i).isEmpty())
                continue;
            tip += QStringLiteral("<tr><td><b>%1</b>: %2</td></tr>")
                       .arg(headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(), line.at(i));
        }
        return tip + QStringLiteral("</table>");
    }
    case Qt::SizeHintRole:
        return QSize(30, 12);
    default:
        return QVariant();
    }
}

bool CsvModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.model() != this || (role != Qt::DisplayRole && role != Qt::EditRole)
        || !isDataRow(index.row()) || index.column() < 0 || index.column() >= columnCount())
        return false;
    QStringList &line = m_lines[index.row() + 1];
    // A short row grows to the edited cell.
    while (line.size() <= index.column())
        line.append(QString());
    line[index.column()] = value.toString();
    emit dataChanged(index, index);
    return true;
}

QVariant CsvModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (m_lines.isEmpty())
        return QVariant();
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount())
            return QVariant();
        return m_lines.first().at(section);
    }
    if (role == Qt::DisplayRole && orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount())
            return QVariant();
        return section + 1;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool CsvModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || m_lines.isEmpty() || count < 1 || row < 0 || row > rowCount()
        || count > MaxRows - rowCount())
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    // All at the end, then turned into place: one pass over the rows after them, however many come. Inserted one
    // by one, every row moved all those after it, and a million-row table took seconds.
    const QStringList empty = QVector<QString>(columnCount()).toList();
    m_lines.reserve(m_lines.size() + count);
    for (int i = 0; i < count; ++i)
        m_lines.append(empty);
    std::rotate(m_lines.begin() + row + 1, m_lines.end() - count, m_lines.end());
    endInsertRows();
    return true;
}

bool CsvModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count < 1 || row < 0 || qint64(row) + count >= m_lines.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_lines.erase(m_lines.begin() + row + 1, m_lines.begin() + row + 1 + count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags CsvModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || m_lines.isEmpty())
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QList<QStringList> CsvModel::parse(const QString &text)
{
    QList<QStringList> lines;
    parseWithin(text, std::numeric_limits<qint64>::max(), &lines);
    return lines;
}

bool CsvModel::load(const QString &path, QString *error)
{
    QByteArray bytes;
    if (!readFileBounded(path, TableFileBound, &bytes, error))
        return false;
    // What the table will keep is counted as it is parsed: a file of empty lines or of one-character cells
    // takes some 60 bytes of memory a byte, and would end the program long before the file's bound.
    const qint64 budget = memoryBudget(bytes.size());
    QList<QStringList> lines;
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnds ends;
    try {
        // The bytes go before the parse, which holds the text and the fields at once.
        QString text;
        if (!decodeText(bytes, &text, &encoding, error))
            return false;
        bytes = QByteArray();
        if (!parseWithin(text, budget, &lines, &ends)) {
            if (error)
                *error = translated("The table would take more than %1 of memory, the most this program gives "
                                    "a table of this size")
                             .arg(describeBound(budget));
            return false;
        }
    } catch (const std::bad_alloc &) {
        if (error)
            *error = translated("There is not enough memory for this table");
        return false;
    }
    beginResetModel();
    m_lines.swap(lines);
    m_encoding = encoding;
    // A file whose lines all end in CR LF, as spreadsheets on Windows write them, is saved so.
    m_carriageReturns = ends.pairs > 0 && ends.feeds == 0 && ends.returns == 0;
    endResetModel();
    return true;
}

QString CsvModel::format(const QList<QStringList> &lines)
{
    qint64 size = 0;
    for (const QStringList &line : lines) {
        size += 3 + qMax(0, line.size() - 1) * 3;
        for (const QString &cell : line)
            size += cell.size() + cell.count(quote);
    }
    if (size > std::numeric_limits<int>::max())
        throw std::bad_alloc();
    QString text;
    text.reserve(int(size));
    for (const QStringList &line : lines) {
        text += quote;
        for (int i = 0; i < line.size(); ++i) {
            if (i > 0)
                text += QLatin1String("\",\"");
            const QString &cell = line.at(i);
            int run = 0;
            for (int quoteAt = cell.indexOf(quote); quoteAt >= 0; quoteAt = cell.indexOf(quote, quoteAt + 1)) {
                text += cell.midRef(run, quoteAt + 1 - run);
                text += quote;
                run = quoteAt + 1;
            }
            text += cell.midRef(run);
        }
        text += quote;
        text += lineFeed;
    }
    return text;
}

bool CsvModel::save(const QString &path, QString *error)
{
    // Counted before anything is made: a table too large for load is refused without the memory of its file.
    Unheld unheld;
    const qint64 size = encodeLines(m_lines, m_encoding, m_carriageReturns, nullptr, &unheld);
    if (size < 0)
        return refuseSave(path, unheldReason(m_lines, unheld, m_encoding), error);
    if (size > TableFileBound)
        return refuseSave(path, largerThanReadBound(TableFileBound), error);
    // Empty rows take three bytes of the file each, and some 80 bytes of memory once loaded.
    const qint64 budget = memoryBudget(size);
    if (memoryOnceLoaded(m_lines) > budget) {
        return refuseSave(path,
                          translated("Opened again, the table would take more than %1 of memory, the most this "
                                     "program gives a table of this size")
                              .arg(describeBound(budget)),
                          error);
    }
    QByteArray bytes;
    try {
        bytes = encodedLines(m_lines, m_encoding, m_carriageReturns, size);
    } catch (const std::bad_alloc &) {
        return refuseSave(path, translated("There is not enough memory to save this table"), error);
    }
    return writeReadableFileSafely(path, bytes, TableFileBound, error);
}

QString fileNameWithoutExtension(const QFileInfo &info)
{
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace MTools
