#pragma once

#include "MTools/FileReading.h"
#include "MTools/TextEncoding.h"

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

namespace MTools {

// An editable table over the lines of a CSV file whose first line is the header row. A file is read as
// decodeText() reads it (a byte-order mark decides, then UTF-8, else Latin-1), every character a zero byte
// included, and saved in the encoding it was read in with its mark; a new table is UTF-8. load reads RFC 4180
// (quoted or bare fields, "" for a quote inside quotes, commas and line breaks inside quotes, LF or CR LF line
// ends); save puts every field in quotes, doubles the quotes inside and ends each line with a line feed, or with CR
// LF where every line of the file read ended so.
// Rows may have more or fewer fields than the header: the columns are the header's, a missing cell
// reads as no value, and fields past the header are kept but not shown.
class CsvModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CsvModel(QObject *parent = nullptr);
    ~CsvModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // New rows hold one empty text per header column; there must be a header. A count that would take the table
    // past MaxRows is refused, and so is one past the end of int.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The most rows a table holds: no file that load reads holds more, at three bytes (two quotes and the line end)
    // for the smallest row. Memory bounds what save writes well before that (see load).
    static constexpr qint64 MaxRows = TableFileBound / 3;

    // false, with the model unchanged, when the file cannot be read, cannot be decoded without loss (a byte-order
    // mark before bytes that do not hold what it names), is larger than TableFileBound, or would take more memory
    // than 16 times its size (at least 256 MB) as a table, or more than there is; error then receives the reason.
    bool load(const QString &path, QString *error = nullptr);
    // false, with the file on disk as it was, when the file cannot be written, when the encoding cannot hold a
    // character of a cell (above U+00FF in Latin-1, a surrogate without its pair in anything but UTF-16), when load
    // would refuse it (larger than TableFileBound, or a table taking more memory than load gives the file), or
    // memory cannot hold it; error then receives the reason, which is also logged.
    bool save(const QString &path, QString *error = nullptr);

    // The encoding of the file last read, which save writes.
    TextEncoding encoding() const { return m_encoding; }
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }

    // The lines as read: header first, then one per row.
    QList<QStringList> lines() const { return m_lines; }

    // Splits CSV text into lines of fields.
    static QList<QStringList> parse(const QString &text);
    // The lines in the form save writes, each line ended by a line feed; throws std::bad_alloc when memory cannot
    // hold the text.
    static QString format(const QList<QStringList> &lines);

private:
    bool isDataRow(int row) const;

    QList<QStringList> m_lines;
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_carriageReturns = false;
};

// The file name up to its last "."; a name without one whole.
QString fileNameWithoutExtension(const QFileInfo &info);

} // namespace MTools
