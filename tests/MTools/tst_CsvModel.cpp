/*
 * Tests CsvModel, a Qt table model over CSV lines, through QtTest: parsing rules, editing through
 * a QTableView, saving with every field quoted, inserting and removing rows, and refusing bad
 * arguments, hostile files, tables too large for memory and saves that a later load would refuse.
 * The model keeps the file's first line as the horizontal header and each later line as a data
 * row, so data row r is lines()[r + 1]. Files are written and read with writeFileBytes and
 * readFileBytes in one QTemporaryDir shared by all test functions. MemoryNearlySpent lowers the
 * process's address-space limit so that a save meets a failing allocation.
 */
#include "HangBound.h"
#include "ChildRun.h"
#include "HostileFile.h"
#include "HostileResource.h"

#include "FileBytes.h"
#include "MTools/CsvModel.h"
#include "MTools/FileReading.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

using MTools::CsvModel;

using Lines = QList<QStringList>;
// Lets a list of lines serve as a QTest data column type.
Q_DECLARE_METATYPE(Lines)

namespace {

// Holds the process's address space at what it takes now and a little more while it lives, as a machine whose memory
// is spent would: a large allocation fails. The sanitizer's allocator must be told to return null then
// (allocator_may_return_null), as the system's does, instead of ending the process.
class MemoryNearlySpent
{
public:
    // Saves the current limit, then sets the soft limit to the process's VmSize, read in kB from
    // /proc/self/status, plus the headroom. If VmSize is not found, kilobytes stays -1, setrlimit
    // is not called and the object reports itself inactive.
    MemoryNearlySpent()
    {
        getrlimit(RLIMIT_AS, &m_previous);
        QFile status(QStringLiteral("/proc/self/status"));
        qint64 kilobytes = -1;
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmSize:"))
                    kilobytes = line.mid(7).trimmed().split(' ').value(0).toLongLong();
            }
        }
        struct rlimit limit = m_previous;
        limit.rlim_cur = rlim_t(kilobytes * 1024 + headroom);
        m_active = kilobytes > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
    }
    // Restores the saved limit, so code after the guarded block allocates as before.
    ~MemoryNearlySpent() { setrlimit(RLIMIT_AS, &m_previous); }
    bool isActive() const { return m_active; }

    // 16 MiB beyond the process's current size.
    static constexpr qint64 headroom = 16 * 1024 * 1024;

private:
    struct rlimit m_previous;
    bool m_active = false;
};

} // namespace

class tst_CsvModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void load_data();
    void load();
    void editThroughAViewAndSaveRoundTrips();
    void filesOfTheOldFormReadBackTheSame();
    void raggedRows();
    void toolTipAndSizeHint();
    void rowsAndSectionsOutOfRangeAreRefused();
    void insertAndRemoveRows();
    void manyRowsGoInPlaceInOneInsertion_data();
    void manyRowsGoInPlaceInOneInsertion();
    void countsPastTheBoundsAreRefused_data();
    void countsPastTheBoundsAreRefused();
    void failedLoadAndSaveKeepWhatThereWas();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void tablesThatWouldTakeTooMuchMemoryAreRefused_data();
    void tablesThatWouldTakeTooMuchMemoryAreRefused();
    void oneHugeCellLoadsWithinItsMemory();
    void saveThatLoadWouldRefuseIsRefused_data();
    void saveThatLoadWouldRefuseIsRefused();
    void saveWithoutTheMemoryForItFails();
    void fileNameWithoutExtension_data();
    void fileNameWithoutExtension();

private:
    // One folder for all test functions; init checks it before each.
    QTemporaryDir m_dir;
};

void tst_CsvModel::init()
{
    QVERIFY(m_dir.isValid());
}

void tst_CsvModel::load_data()
{
    // The file's bytes, and the lines that lines() must give after loading them.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Lines>("lines");
    QTest::newRow("quoted and bare fields") << QByteArray("\"a\",\"b,c\",x,\"d\"\n")
                                            << Lines{{"a", "b,c", "x", "d"}};
    QTest::newRow("doubled quote is one quote") << QByteArray("\"say \"\"hi\"\"\"\n") << Lines{{"say \"hi\""}};
    QTest::newRow("line break inside quotes") << QByteArray("h1,h2\n\"one\ntwo\",v\n")
                                              << Lines{{"h1", "h2"}, {"one\ntwo", "v"}};
    QTest::newRow("CR LF line ends") << QByteArray("a,b\r\nc,d\r\n") << Lines{{"a", "b"}, {"c", "d"}};
    QTest::newRow("CR LF kept inside quotes") << QByteArray("\"a\r\nb\"\r\n") << Lines{{"a\r\nb"}};
    QTest::newRow("no line end at the end") << QByteArray("a,b") << Lines{{"a", "b"}};
    // A quote that is never closed runs to the end of the file, line break included.
    QTest::newRow("unclosed last field keeps its text") << QByteArray("a,\"open\ntext") << Lines{{"a", "open\ntext"}};
    // An empty line is a row of one empty field, not skipped.
    QTest::newRow("empty line is one empty field") << QByteArray("h\n\nx\n") << Lines{{"h"}, {""}, {"x"}};
    QTest::newRow("empty fields") << QByteArray(",,\n") << Lines{{"", "", ""}};
    QTest::newRow("quote inside a bare field stays") << QByteArray("ab\"c,d\n") << Lines{{"ab\"c", "d"}};
    // Text after a closing quote joins the same field: "a"b reads as ab.
    QTest::newRow("text after a closing quote is kept") << QByteArray("\"a\"b,c\n") << Lines{{"ab", "c"}};
    QTest::newRow("UTF-8") << QByteArray("\"Gr\xc3\xb6\xc3\x9f\x65\",\xe5\x90\x8d\n")
                           << Lines{{QString::fromUtf8("Gr\xc3\xb6\xc3\x9f\x65"), QString::fromUtf8("\xe5\x90\x8d")}};
    // An empty file gives no lines at all, not one empty line.
    QTest::newRow("empty file") << QByteArray() << Lines{};
}

void tst_CsvModel::load()
{
    QFETCH(QByteArray, file);
    QFETCH(Lines, lines);
    const QString path = writeFileBytes(m_dir, QStringLiteral("load.csv"), file);
    CsvModel model;
    QSignalSpy reset(&model, &CsvModel::modelReset);
    QVERIFY(model.load(path));
    // Each load resets the model once.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.lines(), lines);
    // Columns come from the header's size, rows from the lines after it; qMax keeps 0 for an empty
    // file.
    QCOMPARE(model.columnCount(), lines.isEmpty() ? 0 : lines.first().size());
    QCOMPARE(model.rowCount(), qMax(0, lines.size() - 1));
    if (!lines.isEmpty()) {
        for (int column = 0; column < lines.first().size(); ++column)
            QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), lines.first().at(column));
    }
    for (int row = 1; row < lines.size(); ++row) {
        for (int column = 0; column < lines.at(row).size(); ++column)
            QCOMPARE(model.data(model.index(row - 1, column)).toString(), lines.at(row).at(column));
    }
}

void tst_CsvModel::editThroughAViewAndSaveRoundTrips()
{
    // Fields with a comma, with doubled quotes and with a line break inside quotes.
    const QByteArray original = "Name,Note\n"
                                "\"Smith, Ann\",\"She said \"\"hello\"\"\"\n"
                                "Bob,\"two\nlines\"\n";
    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("people.csv"), original)));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("She said \"hello\""));

    QTableView view;
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy changed(&model, &CsvModel::dataChanged);
    // F2 opens an editor on data row 1, column 0, which holds "Bob"; selectAll makes the typed
    // text replace it.
    view.setCurrentIndex(model.index(1, 0));
    QTest::keyClick(&view, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Bob \"B\", Jr"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits through a queued call.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, HangBoundMs);
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Bob \"B\", Jr"));

    const QString savedPath = m_dir.filePath(QStringLiteral("saved.csv"));
    QVERIFY(model.save(savedPath));
    // save quotes every field, the header's included, and doubles each quote; the line break
    // inside a field is written as it is.
    QCOMPARE(readFileBytes(savedPath), QByteArray("\"Name\",\"Note\"\n"
                                             "\"Smith, Ann\",\"She said \"\"hello\"\"\"\n"
                                             "\"Bob \"\"B\"\", Jr\",\"two\nlines\"\n"));
    CsvModel reloaded;
    QVERIFY(reloaded.load(savedPath));
    QCOMPARE(reloaded.lines(), model.lines());
}

void tst_CsvModel::filesOfTheOldFormReadBackTheSame()
{
    // A file with every field quoted round-trips byte for byte; an empty quoted field reads as
    // empty and is written back as "".
    const QByteArray oldForm = "\"a\",\"b\"\n\"c, d\",\"\"\n\"\"\n";
    const QString path = writeFileBytes(m_dir, QStringLiteral("old.csv"), oldForm);
    CsvModel model;
    QVERIFY(model.load(path));
    QCOMPARE(model.lines(), (Lines{{"a", "b"}, {"c, d", ""}, {""}}));
    QVERIFY(model.save(path));
    QCOMPARE(readFileBytes(path), oldForm);
}

void tst_CsvModel::raggedRows()
{
    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("ragged.csv"), "h1,h2,h3\nshort\na,b,c,d,e\n")));
    // Columns follow the header's 3, though the last row has 5.
    QCOMPARE(model.columnCount(), 3);
    // The short row's missing cells read as invalid, not as empty strings.
    QVERIFY(!model.data(model.index(0, 1)).isValid());
    QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("c"));

    // Setting a cell past the end of a short row pads it with empty strings, so column 1 now reads
    // as empty text.
    QVERIFY(model.setData(model.index(0, 2), QStringLiteral("new")));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString());
    QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("new"));

    // The tooltip pairs each header with the row's cell for the header's columns only; d and e are
    // left out of it, but are kept when saved.
    const QString tip = model.data(model.index(1, 0), Qt::ToolTipRole).toString();
    QCOMPARE(tip, QStringLiteral("<table><tr><td><b>h1</b>: a</td></tr><tr><td><b>h2</b>: b</td></tr>"
                                 "<tr><td><b>h3</b>: c</td></tr></table>"));

    const QString path = m_dir.filePath(QStringLiteral("ragged-saved.csv"));
    QVERIFY(model.save(path));
    CsvModel reloaded;
    QVERIFY(reloaded.load(path));
    QCOMPARE(reloaded.lines(), (Lines{{"h1", "h2", "h3"}, {"short", "", "new"}, {"a", "b", "c", "d", "e"}}));
}

void tst_CsvModel::toolTipAndSizeHint()
{
    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("tip.csv"), "Name,Age\nAnn,\n,\n")));
    // Empty cells are left out of the tooltip; a row of only empty cells gives an empty table.
    QCOMPARE(model.data(model.index(0, 0), Qt::ToolTipRole).toString(),
             QStringLiteral("<table><tr><td><b>Name</b>: Ann</td></tr></table>"));
    QCOMPARE(model.data(model.index(1, 1), Qt::ToolTipRole).toString(), QStringLiteral("<table></table>"));
    QCOMPARE(model.data(model.index(0, 0), Qt::SizeHintRole).toSize(), QSize(30, 12));
    QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    // The model is flat: only the root has children, and a cell has no rows.
    QVERIFY(model.hasChildren());
    QVERIFY(!model.hasChildren(model.index(0, 0)));
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
}

void tst_CsvModel::rowsAndSectionsOutOfRangeAreRefused()
{
    CsvModel empty;
    QVERIFY(!empty.headerData(0, Qt::Horizontal).isValid());
    QVERIFY(!empty.insertRows(0, 1));
    QVERIFY(!empty.removeRows(0, 1));
    QCOMPARE(empty.rowCount(), 0);

    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("range.csv"), "a,b\n1,2\n3,4\n")));
    QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(-1, Qt::Horizontal).isValid());
    // The vertical header gives the row number from 1: section 1 is shown as 2, and section 2 is
    // past the two data rows.
    QCOMPARE(model.headerData(1, Qt::Vertical).toInt(), 2);
    QVERIFY(!model.headerData(2, Qt::Vertical).isValid());
    // Only the edit role can be set.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), Qt::ToolTipRole));
    QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x")));
    // A cell of another table names no cell of this one.
    QStandardItemModel other(2, 2);
    QVERIFY(!model.setData(other.index(0, 0), QStringLiteral("x")));
    QVERIFY(!model.insertRows(-1, 1));
    // With two data rows, insertion is taken at rows 0 to 2 only; a count of 0 and any parent cell
    // are refused.
    QVERIFY(!model.insertRows(3, 1));
    QVERIFY(!model.insertRows(0, 0));
    QVERIFY(!model.insertRows(0, 1, model.index(0, 0)));
    // Rows 1 and 2 of a two-row table run past its end.
    QVERIFY(!model.removeRows(1, 2));
    QVERIFY(!model.removeRows(-1, 1));
    QVERIFY(!model.removeRows(0, -1));
    QCOMPARE(model.lines(), (Lines{{"a", "b"}, {"1", "2"}, {"3", "4"}}));
}

void tst_CsvModel::insertAndRemoveRows()
{
    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("rows.csv"), "a,b\n1,2\n3,4\n")));
    QSignalSpy inserted(&model, &CsvModel::rowsInserted);
    QVERIFY(model.insertRows(1, 2));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 1);
    QCOMPARE(inserted.first().at(2).toInt(), 2);
    // Each new row has as many empty cells as the header.
    QCOMPARE(model.lines(), (Lines{{"a", "b"}, {"1", "2"}, {"", ""}, {"", ""}, {"3", "4"}}));
    QVERIFY(model.insertRows(model.rowCount(), 1));
    QCOMPARE(model.rowCount(), 5);

    QSignalSpy removed(&model, &CsvModel::rowsRemoved);
    QVERIFY(model.removeRows(1, 2));
    QVERIFY(model.removeRows(model.rowCount() - 1, 1)); // the last data row
    QCOMPARE(removed.count(), 2);
    QCOMPARE(model.lines(), (Lines{{"a", "b"}, {"1", "2"}, {"3", "4"}}));
}

void tst_CsvModel::manyRowsGoInPlaceInOneInsertion_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("at the front") << 0;
    QTest::newRow("in the middle") << 500;
    QTest::newRow("at the end") << 1000;
}

void tst_CsvModel::manyRowsGoInPlaceInOneInsertion()
{
    QFETCH(int, row);
    // A header and 1000 data rows.
    QByteArray text = "id,name\n";
    for (int i = 0; i < 1000; ++i)
        text += QByteArray::number(i) + ",n" + QByteArray::number(i) + "\n";
    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("many.csv"), text)));
    const Lines before = model.lines();
    QSignalSpy inserted(&model, &CsvModel::rowsInserted);
    const int count = 10000;
    QVERIFY(model.insertRows(row, count));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), row);
    // One signal covers every new row, from row to row + 9999.
    QCOMPARE(inserted.first().at(2).toInt(), row + count - 1);
    const Lines after = model.lines();
    QCOMPARE(after.size(), before.size() + count);
    // The header and the first row data rows stay in front; the rest follow the inserted block.
    QCOMPARE(after.mid(0, row + 1), before.mid(0, row + 1));
    QCOMPARE(after.mid(row + 1 + count), before.mid(row + 1));
    for (int i = row + 1; i <= row + count; ++i)
        QVERIFY2(after.at(i) == (QStringList{QString(), QString()}), qPrintable(QString::number(i)));
}

void tst_CsvModel::countsPastTheBoundsAreRefused_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("count");
    // 5 + INT_MAX - 1 is past what an int holds.
    QTest::newRow("insert INT_MAX rows") << true << 5 << qint64(INT_MAX);
    // With 9 data rows, inserting MaxRows - 8 more gives MaxRows + 1, one past the bound.
    QTest::newRow("insert past the table's bound") << true << 0 << CsvModel::MaxRows - 8;
    QTest::newRow("remove INT_MAX rows") << false << 1 << qint64(INT_MAX);
    QTest::newRow("remove from row INT_MAX") << false << INT_MAX << qint64(1);
}

void tst_CsvModel::countsPastTheBoundsAreRefused()
{
    QFETCH(bool, insert);
    QFETCH(int, row);
    QFETCH(qint64, count);
    // Before the mend row + count - 1 overflowed, and the rows went in one at a time until the memory or the
    // time ran out.
    RUN_ROW_IN_CHILD(30000);
    QByteArray text = "a,b\n";
    for (int i = 0; i < 9; ++i)
        text += QByteArray::number(i) + ",x\n";
    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("bound.csv"), text)));
    const Lines before = model.lines();
    // A refusal must come before the model announces any change.
    QSignalSpy announced(&model, insert ? &CsvModel::rowsAboutToBeInserted : &CsvModel::rowsAboutToBeRemoved);
    QVERIFY(!(insert ? model.insertRows(row, int(count)) : model.removeRows(row, int(count))));
    QCOMPARE(announced.count(), 0);
    QCOMPARE(model.lines(), before);
}

void tst_CsvModel::failedLoadAndSaveKeepWhatThereWas()
{
    CsvModel model;
    const QString path = writeFileBytes(m_dir, QStringLiteral("keep.csv"), "a\n1\n");
    QVERIFY(model.load(path));
    // The failed load keeps the one data row loaded before.
    QVERIFY(!model.load(m_dir.filePath(QStringLiteral("missing.csv"))));
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(!model.save(m_dir.filePath(QStringLiteral("no/such/folder.csv"))));
    // A folder's path cannot be saved to either.
    QVERIFY(!model.save(m_dir.path()));
    // The first file is untouched by the failed calls.
    QCOMPARE(readFileBytes(path), QByteArray("a\n1\n"));
}

void tst_CsvModel::hostileFilesAreRefused_data()
{
    addHostileFileRows();
}

void tst_CsvModel::hostileFilesAreRefused()
{
    RUN_ROW_IN_CHILD();
    // The hostile file is made against the bound that loading tables uses.
    const HostileFile hostile = makeHostileFile(m_dir.path(), MTools::TableFileBound);
    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("keep.csv"), "a\n1\n")));
    QString error;
    QVERIFY(!model.load(hostile.path, &error));
    // The error text must be the reason this row's hostile file carries.
    QCOMPARE(error, hostile.reason);
    QCOMPARE(model.lines(), (Lines{{"a"}, {"1"}}));
}

void tst_CsvModel::tablesThatWouldTakeTooMuchMemoryAreRefused_data()
{
    QTest::addColumn<QByteArray>("pattern");
    // Each took some 60 bytes of memory a byte of file: 300 MB of empty lines ended the program.
    QTest::newRow("empty lines") << QByteArray("\n");
    // Half as many rows as the empty lines, but two cells each.
    QTest::newRow("one-character cells") << QByteArray("a,");
}

// Refused with a clear reason before the table takes its memory, the model as it was.
void tst_CsvModel::tablesThatWouldTakeTooMuchMemoryAreRefused()
{
    QFETCH(QByteArray, pattern);
    RUN_ROW_IN_CHILD();
    // 20 MiB: "\n" gives 20971520 empty lines and "a," gives 10485760 one-character cells.
    const qint64 size = 20 * 1024 * 1024;
    const QString path = writeFileBytes(m_dir, QStringLiteral("dense.csv"), pattern.repeated(int(size / pattern.size())));
    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("keep.csv"), "a\n1\n")));
    QString error;
    QVERIFY(!model.load(path, &error));
    // Only the start of the message is checked.
    QVERIFY2(error.startsWith(QLatin1String("The table would take more than 320 MB of memory")), qPrintable(error));
    QCOMPARE(model.lines(), (Lines{{"a"}, {"1"}}));
}

// One cell as large as a tenth of the file bound loads, taking a few times its size.
void tst_CsvModel::oneHugeCellLoadsWithinItsMemory()
{
    RUN_ROW_IN_CHILD();
    const int size = 50 * 1024 * 1024;
    // One quoted field of 50 MiB on one line.
    const QString path = writeFileBytes(m_dir, QStringLiteral("cell.csv"), "\"" + QByteArray(size, 'x') + "\"\n");
    const qint64 peakBefore = peakResidentBytes();
    CsvModel model;
    QString error;
    QVERIFY2(model.load(path, &error), qPrintable(error));
    QCOMPARE(model.lines().value(0).value(0).size(), size);
    // The peak resident size may grow by less than 16 times the cell, 800 MiB.
    QVERIFY((peakResidentBytes() - peakBefore) < 16 * qint64(size));
}

void tst_CsvModel::saveThatLoadWouldRefuseIsRefused_data()
{
    QTest::addColumn<int>("rows");         // empty rows under the header "a"
    QTest::addColumn<qint64>("cellBytes"); // the first row's cell as bytes of the file: euro signs, three bytes each
    QTest::addColumn<QString>("reason");   // none: saved, and load reads it
    // The file: the header's 4 bytes, then a quote, the cell and a quote and line end: one byte past the bound.
    QTest::newRow("file larger than load takes")
        << 1 << MTools::TableFileBound + 1 - 4 - 3
        << "The file would be larger than 512 MB, the most this program reads of such a file";
    // A file of 10 MB, which load gives 256 MB of memory: the header takes 128 bytes there, each row 80. A table
    // a row larger was saved, and load refused it.
    const int rowsAtTheBound = (256 * 1024 * 1024 - 128) / 80;
    QTest::newRow("table as large as load gives memory") << rowsAtTheBound << qint64(0) << QString();
    QTest::newRow("table larger than load gives memory")
        << rowsAtTheBound + 1 << qint64(0)
        << "Opened again, the table would take more than 256 MB of memory, the most this program gives a table of "
           "this size";
}

// A table that would make a file load refuses is not saved, rather than saved as a file that cannot be opened again;
// one that load takes is saved.
void tst_CsvModel::saveThatLoadWouldRefuseIsRefused()
{
    QFETCH(int, rows);
    QFETCH(qint64, cellBytes);
    QFETCH(QString, reason);
    RUN_ROW_IN_CHILD();
    const QString path = writeFileBytes(m_dir, QStringLiteral("large.csv"), "old table\n");
    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("header.csv"), "a\n")));
    QVERIFY(model.insertRows(0, rows));
    // cellBytes / 3 euro signs of 3 UTF-8 bytes each, then cellBytes % 3 one-byte 'x's: 10 bytes
    // give 4 characters, three euro signs and one 'x'.
    const int cellLength = int(cellBytes / 3 + cellBytes % 3);
    QString cell(cellLength, QChar(0x20ac));
    // Replaces the last cellBytes % 3 euro signs with 'x'.
    for (int i = 0; i < cellBytes % 3; ++i)
        cell[cell.size() - 1 - i] = QLatin1Char('x');
    QVERIFY(model.setData(model.index(0, 0), cell));
    // Frees the test's own copy of the cell before the save.
    cell.clear();

    QString error;
    // No reason: the table must save, and load must read it back whole.
    if (reason.isEmpty()) {
        QVERIFY2(model.save(path, &error), qPrintable(error));
        CsvModel loaded;
        QVERIFY2(loaded.load(path, &error), qPrintable(error));
        QCOMPARE(loaded.rowCount(), rows);
        return;
    }
    // A refused save logs a warning naming the file and the reason.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("large\\.csv was not saved: " + QRegularExpression::escape(reason)));
    QVERIFY(!model.save(path, &error));
    QCOMPARE(error, reason);
    // The old file stays, and the model keeps its rows and cell.
    QCOMPARE(readFileBytes(path), QByteArray("old table\n"));
    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(model.data(model.index(0, 0)).toString().size(), cellLength);
}

// Making the file's bytes may find the memory spent: the save fails with a reason and the old file and the table stay,
// where it used to end the program with an uncaught std::bad_alloc.
void tst_CsvModel::saveWithoutTheMemoryForItFails()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("allocator_may_return_null=1"));
    RUN_ROW_IN_CHILD(180000, environment);
    const QString path = writeFileBytes(m_dir, QStringLiteral("table.csv"), "old table\n");
    CsvModel model;
    QVERIFY(model.load(writeFileBytes(m_dir, QStringLiteral("header.csv"), "a,b,c,d\n")));
    QVERIFY(model.insertRows(0, 1));
    // Four cells, each of them below the headroom, the file above it.
    const int cellLength = int(MemoryNearlySpent::headroom / 2);
    for (int column = 0; column < 4; ++column)
        QVERIFY(model.setData(model.index(0, column), QString(cellLength, QLatin1Char('a' + column))));

    QString error;
    bool saved = true;
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("table\\.csv was not saved: There is not enough memory"));
        // The limit lasts only for this block, so the checks after it allocate freely.
        const MemoryNearlySpent spent;
        // A limit that could not be set fails the test, since the save would then meet no
        // shortage.
        QVERIFY(spent.isActive());
        saved = model.save(path, &error);
    }
    QVERIFY(!saved);
    QCOMPARE(error, QString("There is not enough memory to save this table"));
    QCOMPARE(readFileBytes(path), QByteArray("old table\n"));
    QCOMPARE(model.data(model.index(0, 3)).toString(), QString(cellLength, QLatin1Char('d')));
}

void tst_CsvModel::fileNameWithoutExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // Only the file name's last extension is taken off; a dot in a folder's name is ignored.
    QTest::newRow("one extension") << "/tmp/table.csv" << "table";
    QTest::newRow("last dot only") << "dir/archive.tar.gz" << "archive.tar";
    QTest::newRow("no dot") << "/tmp/README" << "README";
    QTest::newRow("dot in the folder only") << "/tmp/my.dir/file" << "file";
}

void tst_CsvModel::fileNameWithoutExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(MTools::fileNameWithoutExtension(QFileInfo(path)), name);
}

// Creates the application object that the QTableView in the editing test needs.
QTEST_MAIN(tst_CsvModel)
#include "tst_CsvModel.moc"
