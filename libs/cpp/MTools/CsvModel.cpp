#include "MTools/CsvModel.h"

#include "MTools/FileReading.h"
#include "MTools/FileWriting.h"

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

// Splits the text into lines of fields, counting what they take; false, with lines cut short, past the budget.
bool parseWithin(const QString &text, qint64 budget, QList<QStringList> *lines)
{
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
        if (position < end && *position == carriageReturn)
            ++position;
        if (position < end && *position == lineFeed)
            ++position;
        lines->append(fields);
    }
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

// Each character as UTF-8, a quote doubled; a character that is half of no pair, which has no UTF-8 form, as "?".
// Counts the bytes when out is null, writes them otherwise.
qint64 encodeCell(const QString &cell, char *out)
{
    qint64 size = 0;
    const auto put = [&](uint byte) {
        if (out)
            out[size] = char(byte);
        ++size;
    };
    const ushort *unit = cell.utf16();
    const ushort *const end = unit + cell.size();
    for (; unit < end; ++unit) {
        uint code = *unit;
        if (QChar::isSurrogate(code)) {
            if (QChar::isHighSurrogate(code) && unit + 1 < end && QChar::isLowSurrogate(unit[1])) {
                code = QChar::surrogateToUcs4(ushort(code), unit[1]);
                ++unit;
            } else {
                code = '?';
            }
        }
        if (code < 0x80) {
            if (code == '"')
                put(code);
            put(code);
        } else if (code < 0x800) {
            put(0xc0 | code >> 6);
            put(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            put(0xe0 | code >> 12);
            put(0x80 | (code >> 6 & 0x3f));
            put(0x80 | (code & 0x3f));
        } else {
            put(0xf0 | code >> 18);
            put(0x80 | (code >> 12 & 0x3f));
            put(0x80 | (code >> 6 & 0x3f));
            put(0x80 | (code & 0x3f));
        }
    }
    return size;
}

// The lines in the form save writes: every field in quotes, the fields of a line joined by commas, each line ended
// by a line feed. Counts the bytes when out is null, writes them otherwise.
qint64 encodeLines(const QList<QStringList> &lines, char *out)
{
    qint64 size = 0;
    const auto put = [&](char byte) {
        if (out)
            out[size] = byte;
        ++size;
    };
    for (const QStringList &line : lines) {
        put('"');
        for (int i = 0; i < line.size(); ++i) {
            if (i > 0) {
                put('"');
                put(',');
                put('"');
            }
            size += encodeCell(line.at(i), out ? out + size : nullptr);
        }
        put('"');
        put('\n');
    }
    return size;
}

// The bytes of the lines, which encodeLines counted as size; throws std::bad_alloc when memory cannot hold them.
QByteArray encodedLines(const QList<QStringList> &lines, qint64 size)
{
    if (size > std::numeric_limits<int>::max())
        throw std::bad_alloc();
    QByteArray bytes(int(size), Qt::Uninitialized);
    encodeLines(lines, bytes.data());
    return bytes;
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
    try {
        // The bytes go before the parse, which holds the text and the fields at once.
        QString text = QString::fromUtf8(bytes);
        bytes = QByteArray();
        if (!parseWithin(text, budget, &lines)) {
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
    endResetModel();
    return true;
}

QString CsvModel::format(const QList<QStringList> &lines)
{
    return QString::fromUtf8(encodedLines(lines, encodeLines(lines, nullptr)));
}

bool CsvModel::save(const QString &path, QString *error)
{
    // Counted before anything is made: a table too large for load is refused without the memory of its file.
    const qint64 size = encodeLines(m_lines, nullptr);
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
        bytes = encodedLines(m_lines, size);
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
