/*
 * Tests of the script Editor: its script engine and the globals it publishes, refusals when a
 * script deletes the Editor's own objects, the zoom level, the line-number gutter, messages,
 * cursor positions, title forwarding, event filters and the target main widget. Most tests build
 * their own Editor, run scripts through runScript and read back what printout wrote. The zoom
 * level is shared application state under the "zoom" value. An Editor reads it when constructed
 * and writes it on each zoom step, so init resets it and tests that zoom restore it.
 */
#include "EditorRun.h"
#include "HangBound.h"
#include "TestApp.h"

#include "QMWidgets/app/App.h"
#include "scripting/editor/DocWindow.h"
#include "scripting/editor/Editor.h"
#include "scripting/automation/EditorFilter.h"
#include "scripting/editor/LineTextWidget.h"
#include "scripting/editor/OutputArea.h"
#include "scripting/automation/TargetMainWidget.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QScriptEngine>
#include <QSignalSpy>

using QMMistlark::Editor;

namespace {

// Counts only filters that are direct children of the object, so a filter on a parent window is
// not counted for its child widgets.
int filtersOn(const QObject *object)
{
    return object->findChildren<QMMistlark::EditorFilter *>(QString(), Qt::FindDirectChildrenOnly).size();
}

// The document and the output pane may start at different sizes, so the lower clamp is reached
// first by the smaller of their fonts.
qreal smallerPointSize(const Editor &editor)
{
    return qMin(editor.document()->font().pointSizeF(),
                editor.findChild<QMMistlark::OutputArea *>()->font().pointSizeF());
}

// Zooming in, the 96-point clamp is reached first by the larger of the two fonts.
qreal largerPointSize(const Editor &editor)
{
    return qMax(editor.document()->font().pointSizeF(),
                editor.findChild<QMMistlark::OutputArea *>()->font().pointSizeF());
}

// Lists the enumerable names of the global object; the standard engine lists its own few as well.
const char listGlobalNames[] =
    "(function (global) { var names = []; for (var name in global) names.push(name);"
    " printout(names.sort().join(',')); })(this);";

} // namespace

class tst_Editor : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void freshEngineHoldsOutputAndTheFunctions();
    void globalsPersistWithinOneEditorOnly();
    void replacedPrintoutBreaksOnlyThatEditor();
    void publishingUnderATakenNameKeepsTheLast();
    void scriptCannotDeleteTheOwnObjects_data();
    void scriptCannotDeleteTheOwnObjects();
    void scriptCannotDeletePartsFoundByLookups_data();
    void scriptCannotDeletePartsFoundByLookups();

    void storedZoomIsApplied();
    void zoomIsClamped_data();
    void zoomIsClamped();

    void gutterWidensForZoomedNumbers();
    void gutterShowsTheNumbersOfAnOpenedFile();
    void messages_data();
    void messages();
    void cursorPositionCountsFromOne();
    void titleOfTheDocumentIsPassedOn();

    void filtersSkipMenusAndOwnWidgets();
    void targetMainWidgetIsNullUntilSetAndWhenGone();
};

// What the gutter shows on screen: the dark pixels inside its border, as the window system was last given them.
int darkPixelsShown(const QMMistlark::LineTextWidget &gutter)
{
    // Grabs what the window system was last given, not what the widget would paint now, so a paint
    // that never reached the screen shows as blank.
    const QImage shown = gutter.window()->windowHandle()->screen()->grabWindow(gutter.window()->winId()).toImage();
    // The rectangle is inset by 2 pixels on each side so that the gutter's border is not counted
    // as dark.
    const QRect inside = QRect(gutter.mapTo(gutter.window(), QPoint(0, 0)), gutter.size()).adjusted(2, 2, -2, -2);
    int dark = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            dark += QColor(shown.pixel(x, y)).lightness() < 128;
    }
    return dark;
}

void tst_Editor::init()
{
    // An Editor applies the stored level when it is built, so each test starts from level 0
    // whatever the previous one left behind.
    QMWidgets::App::instance()->setValue(QStringLiteral("zoom"), 0);
}

void tst_Editor::freshEngineHoldsOutputAndTheFunctions()
{
    // A plain engine lists its own enumerable globals. These are taken out of the Editor's list so
    // that only the names the Editor published remain.
    QScriptEngine bare;
    const QStringList builtIns =
        bare.evaluate(QStringLiteral("(function (g) { var n = []; for (var k in g) n.push(k); return n.join(','); })(this)"))
            .toString()
            .split(QLatin1Char(','), Qt::SkipEmptyParts);

    Editor editor;
    const QStringList lines =
        runScript(editor, QString::fromLatin1(listGlobalNames)
                              + QStringLiteral("\nprintout(printout.length + ' ' + delay.length + ' ' + include.length);"
                                               "\nprintout(typeof output.append);"))
            .split(QLatin1Char('\n'));
    QVERIFY2(!editor.hasError(), qPrintable(outputText(editor)));
    // One line each for the global names, the three function lengths and the type of
    // output.append.
    QCOMPARE(lines.size(), 3);
    QStringList published = lines.at(0).split(QLatin1Char(','));
    for (const QString &name : qAsConst(builtIns))
        QVERIFY2(published.removeOne(name), qPrintable(name));
    // The full list of published names is checked with the global functions.
    for (const char *name : {"delay", "include", "output", "printout"})
        QVERIFY2(published.contains(QLatin1String(name)), name);
    // A length of 0 means none of printout, delay or include declares a formal parameter.
    QCOMPARE(lines.at(1), QStringLiteral("0 0 0"));
    QCOMPARE(lines.at(2), QStringLiteral("function"));
}

void tst_Editor::globalsPersistWithinOneEditorOnly()
{
    Editor first;
    // A variable and a function from the first run, then a second run that replaces the function,
    // show that globals and reassignments carry over between runs of one Editor.
    runScript(first, QStringLiteral("var counter = 1;\nfunction f() { return 'old'; }"));
    runScript(first, QStringLiteral("f = function () { return 'new'; };"));
    QCOMPARE(runScript(first, QStringLiteral("printout(counter + ' ' + f());")), QStringLiteral("1 new"));

    // A second Editor has its own engine, so neither name exists there.
    Editor second;
    QCOMPARE(runScript(second, QStringLiteral("printout(typeof counter + ' ' + typeof f);")),
             QStringLiteral("undefined undefined"));
}

void tst_Editor::replacedPrintoutBreaksOnlyThatEditor()
{
    Editor broken;
    Editor other;
    // Assigning null is no error in itself; the TypeError comes only when the next run calls it.
    runScript(broken, QStringLiteral("printout = null;"));
    QVERIFY(!broken.hasError());

    const QString report = runScript(broken, QStringLiteral("printout('x');"));
    QVERIFY(broken.hasError());
    QVERIFY2(report.contains(QLatin1String("TypeError")), qPrintable(report));

    // The other Editor's printout is untouched by the broken one.
    QCOMPARE(runScript(other, QStringLiteral("printout('x');")), QStringLiteral("x"));
    QVERIFY(!other.hasError());
}

void tst_Editor::publishingUnderATakenNameKeepsTheLast()
{
    Editor editor;
    // The second object is on the heap so the QPointer can show whether the engine deleted it when
    // its last script reference went away.
    QObject first;
    first.setObjectName(QStringLiteral("first"));
    auto *second = new QObject;
    second->setObjectName(QStringLiteral("second"));
    QPointer<QObject> secondAlive(second);
    editor.addScriptObject(&first, QStringLiteral("host"));
    editor.addScriptObject(second, QStringLiteral("host"));
    // Publishing twice under "host" leaves the second object bound.
    QCOMPARE(runScript(editor, QStringLiteral("printout(host.objectName);")), QStringLiteral("second"));

    // Published objects stay the host's: dropping the last reference and collecting garbage (every run does)
    // must not delete them.
    runScript(editor, QStringLiteral("host = null;"));
    runScript(editor, QStringLiteral("1;"));
    QVERIFY(secondAlive);
    // The Editor did not take ownership, so the test frees the object itself.
    delete second;
}

void tst_Editor::scriptCannotDeleteTheOwnObjects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("report");
    // Four are members of the Editor, never allocated on their own; the pane is used by every run.
    const QString objectKept = QStringLiteral("A script may not delete an object of the program: it stays.");
    // The output pane gets the report for a part of the script window; the other four names get
    // the report for a program object.
    QTest::newRow("output") << "output" << "A script may not delete a part of the script window: it stays.";
    for (const char *name : {"Qt", "QEvent", "Test", "Support"})
        QTest::newRow(name) << QString::fromLatin1(name) << objectKept;
}

void tst_Editor::scriptCannotDeleteTheOwnObjects()
{
    QFETCH(QString, name);
    QFETCH(QString, report);
    Editor editor;
    // The refusal is printed as a message and the script goes on, so the output is the report
    // followed by "goes on".
    QCOMPARE(runScript(editor, name + QStringLiteral(".deleteLater(); printout('goes on');")).trimmed(),
             report + QStringLiteral("\ngoes on"));
    QVERIFY(!editor.hasError());
    // Delivers pending deferred deletes now, so a deleteLater that had gone through would destroy
    // the object before the next run checks it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // "object 1": the name is still bound to an object, and Qt.LeftButton still reads 1.
    QCOMPARE(runScript(editor, QStringLiteral("printout(typeof %1 + ' ' + Qt.LeftButton);").arg(name)),
             QStringLiteral("object 1"));
    QVERIFY(!editor.hasError());
}

void tst_Editor::scriptCannotDeletePartsFoundByLookups_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("className");
    // The splitter holds the document, its gutter and the pane.
    QTest::newRow("the Editor itself") << "parent(parent(output))" << "QMMistlark::Editor";
    QTest::newRow("the pane's parent") << "parent(output)" << "QSplitter";
    // The pane's viewport is a plain QWidget child, so its parent is the pane itself.
    QTest::newRow("the pane, through its viewport") << "parent(getSubWidgetByClassName(output, 'QWidget'))"
                                                    << "QMMistlark::OutputArea";
    QTest::newRow("the document") << "getSubWidgetByClassName(parent(output), 'QMMistlark::DocWindow')"
                                  << "QMMistlark::DocWindow";
    QTest::newRow("the gutter") << "getSubWidgetByClassName(parent(output), 'QMMistlark::LineTextWidget')"
                                << "QMMistlark::LineTextWidget";
    QTest::newRow("a scroll bar of the document")
        << "getSubWidgetByClassName(getSubWidgetByClassName(parent(output), 'QMMistlark::DocWindow'), 'QScrollBar')"
        << "QScrollBar";
}

// A script reaches the Editor's widgets through lookups, and the Editor uses them after the run: a
// deleteLater() on one is refused with a red report, and the next run finds the Editor whole.
void tst_Editor::scriptCannotDeletePartsFoundByLookups()
{
    QFETCH(QString, lookup);
    QFETCH(QString, className);
    Editor editor;
    editor.show();
    const QString printed = runScript(editor, QStringLiteral("var part = %1;\nprintout(className(part));\n"
                                                             "part.deleteLater();").arg(lookup));
    QVERIFY2(!editor.hasError(), qPrintable(printed));
    // The class name is printed first, then the refusal for the deleteLater.
    QCOMPARE(printed, className + QStringLiteral("\nA script may not delete a part of the script window: it stays."));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(runScript(editor, QStringLiteral("printout('again');")), QStringLiteral("again"));
    QVERIFY(!editor.hasError());
    // Zooming touches the fonts of the document and the pane, so it fails if either was deleted.
    // It also stores the level, hence the reset after it.
    editor.zoomIn();
    QMWidgets::App::instance()->setValue(QStringLiteral("zoom"), 0);
}

void tst_Editor::storedZoomIsApplied()
{
    Editor plain;
    // Base sizes come from an Editor built at level 0.
    const qreal documentSize = plain.document()->font().pointSizeF();
    const qreal outputSize = plain.findChild<QMMistlark::OutputArea *>()->font().pointSizeF();

    // The level must be stored before the Editor is built, since it is read at construction.
    QMWidgets::App::instance()->setValue(QStringLiteral("zoom"), -2);
    Editor zoomed;
    // Each level is one point: level -2 gives the base size minus 2 for both fonts.
    QCOMPARE(zoomed.document()->font().pointSizeF(), documentSize - 2);
    QCOMPARE(zoomed.findChild<QMMistlark::OutputArea *>()->font().pointSizeF(), outputSize - 2);

    zoomed.zoomIn();
    // A step writes the new level back at once: -2 plus one step in is -1.
    QCOMPARE(QMWidgets::App::instance()->value(QStringLiteral("zoom"), 0).toInt(), -1);
    QCOMPARE(zoomed.document()->font().pointSizeF(), documentSize - 1);
    QCOMPARE(zoomed.findChild<QMMistlark::OutputArea *>()->font().pointSizeF(), outputSize - 1);

    zoomed.zoomOut();
    zoomed.zoomOut();
    QCOMPARE(QMWidgets::App::instance()->value(QStringLiteral("zoom"), 0).toInt(), -3);
    QCOMPARE(zoomed.document()->font().pointSizeF(), documentSize - 3);
}

void tst_Editor::zoomIsClamped_data()
{
    QTest::addColumn<int>("storedLevel");
    QTest::addColumn<bool>("inward");
    // Far past either clamp, so the level cannot be reached by the font.
    QTest::newRow("far out stops at a point size of 1") << -1000 << false;
    QTest::newRow("far in stops at a point size of 96") << 1000 << true;
}

// A level past what the font can show would make zooming back take many dead steps.
void tst_Editor::zoomIsClamped()
{
    QFETCH(int, storedLevel);
    QFETCH(bool, inward);
    Editor plain;
    const qreal unzoomedSize = plain.document()->font().pointSizeF();

    QMWidgets::App::instance()->setValue(QStringLiteral("zoom"), storedLevel);
    Editor zoomed;
    // The clamp applies to whichever font reaches it first: the smaller font when zooming out, the
    // larger when zooming in.
    if (inward)
        QCOMPARE(largerPointSize(zoomed), 96.0);
    else
        QCOMPARE(smallerPointSize(zoomed), 1.0);
    const qreal clampedSize = zoomed.document()->font().pointSizeF();

    // One step further changes nothing and stores the level actually shown.
    if (inward)
        zoomed.zoomIn();
    else
        zoomed.zoomOut();
    QCOMPARE(zoomed.document()->font().pointSizeF(), clampedSize);
    // The stored level is the point difference actually shown. For example, an unzoomed 10 clamped
    // at 96 stores 86, not 1001.
    const int shownLevel = qRound(clampedSize - unzoomedSize);
    QCOMPARE(QMWidgets::App::instance()->value(QStringLiteral("zoom"), 0).toInt(), shownLevel);

    // And one step back is seen at once.
    if (inward)
        zoomed.zoomOut();
    else
        zoomed.zoomIn();
    // Because the stored level matches the shown size, one step back moves the size by one point.
    QCOMPARE(zoomed.document()->font().pointSizeF(), clampedSize + (inward ? -1 : 1));
}

// The numbers stand right-aligned 7 pixels from the right edge, one width of "0" per digit; the cursor's line
// is bold. Zoomed in, "100" would reach past the left edge of a 40-pixel gutter.
void tst_Editor::gutterWidensForZoomedNumbers()
{
    Editor editor;
    editor.show();
    auto *gutter = editor.findChild<QMMistlark::LineTextWidget *>();
    QVERIFY(gutter);
    // The gutter starts 40 pixels wide.
    QCOMPARE(gutter->width(), 40);

    QStringList lines;
    // A hundred lines make the widest number, 100, three digits long.
    for (int i = 1; i <= 100; ++i)
        lines << QStringLiteral("printout(%1);").arg(i);
    editor.setText(lines.join(QLatin1Char('\n')));
    const auto numberFits = [&] {
        QFont bold = editor.document()->font();
        bold.setWeight(QFont::Bold);
        // The number fits when the width, less the 7-pixel margin and three widths of a bold "0",
        // is not negative. Bold metrics are used because the cursor's line is drawn bold.
        return gutter->width() - 7 - 3 * QFontMetrics(bold).horizontalAdvance(QLatin1Char('0')) >= 0;
    };
    QVERIFY(numberFits());
    const int unzoomedWidth = gutter->width();
    QVERIFY(unzoomedWidth >= 40);

    for (int step = 0; step < 20; ++step)
        editor.zoomIn();
    QVERIFY(gutter->width() > unzoomedWidth);
    QVERIFY2(numberFits(), qPrintable(QString::number(gutter->width())));

    for (int step = 0; step < 20; ++step)
        editor.zoomOut();
    // Twenty steps out undo twenty steps in, and the gutter narrows back to its first width.
    QCOMPARE(gutter->width(), unzoomedWidth);
}

// Right after a long file is set, before Qt has laid it out, the numbers still begin at the top: the gutter painted
// then was left blank until the next change.
void tst_Editor::gutterShowsTheNumbersOfAnOpenedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.js"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 2000 lines are far more than a 400-pixel-high window shows.
    for (int line = 0; line < 2000; ++line)
        file.write("    var value = compute(line, 'a string of some length', [1, 2, 3]); // a comment\n");
    file.close();
    Editor editor;
    editor.resize(500, 400);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QString error;
    QVERIFY2(editor.load(path, &error), qPrintable(error));
    const auto *gutter = editor.findChild<QMMistlark::LineTextWidget *>();
    const QVector<QMMistlark::LineTextWidget::NumberRow> rows = gutter->visibleNumbers();
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.first().number, 1);
    // Retries until the screen shows more than 50 dark pixels in the gutter, up to the hang bound;
    // a gutter left blank stays below that.
    QTRY_VERIFY_WITH_TIMEOUT(darkPixelsShown(*gutter) > 50, HangBoundMs);
}

void tst_Editor::messages_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The "Error:" prefix is followed directly by the text, with no blank.
    QTest::newRow("error, no blank after the colon") << true << "x" << "Error:x";
    // Tags are rendered rather than shown, so only their text appears.
    QTest::newRow("error text is rendered as HTML") << true << "<b>bold</b> word" << "Error:bold word";
    // A warning prints "Warning:" and leaves hasError false.
    QTest::newRow("warning leaves the error flag") << false << "y" << "Warning:y";
}

void tst_Editor::messages()
{
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    Editor editor;
    // Earlier output shows that the message is added on its own line after it.
    runScript(editor, QStringLiteral("printout('before');"));
    QVERIFY(!editor.hasError());

    if (error)
        editor.displayError(text);
    else
        editor.displayWarning(text);
    QCOMPARE(outputText(editor), QStringLiteral("before\n") + shown);
    QCOMPARE(editor.hasError(), error);
}

void tst_Editor::cursorPositionCountsFromOne()
{
    Editor editor;
    editor.setText(QString());
    QSignalSpy positions(&editor, &Editor::cursorPositionChanged);

    // Positions are sent as line then column, both from one: after "ab" on the first line the
    // column is 3.
    QTest::keyClicks(editor.document(), QStringLiteral("ab"));
    QCOMPARE(positions.last(), QVariantList({1, 3}));
    QTest::keyClick(editor.document(), Qt::Key_Return);
    QTest::keyClicks(editor.document(), QStringLiteral("cde"));
    QCOMPARE(positions.last(), QVariantList({2, 4}));
    QTest::keyClick(editor.document(), Qt::Key_Home);
    // Home goes back to column 1 of the same line.
    QCOMPARE(positions.last(), QVariantList({2, 1}));
}

void tst_Editor::titleOfTheDocumentIsPassedOn()
{
    Editor editor;
    QSignalSpy documentTitles(editor.document(), &QMMistlark::DocWindow::changeWindowTitle);
    QSignalSpy editorTitles(&editor, &Editor::changeWindowTitle);
    QTest::keyClicks(editor.document(), QStringLiteral("x"));
    QVERIFY(!documentTitles.isEmpty());
    // The Editor re-emits each title of its document, with the same arguments and in the same
    // order.
    QCOMPARE(editorTitles, documentTitles);
}

void tst_Editor::filtersSkipMenusAndOwnWidgets()
{
    QWidget window;
    auto *panel = new QWidget(&window);
    auto *field = new QLineEdit(panel);
    QMenu menu;
    auto *menuChild = new QWidget(&menu);
    QMMistlark::OutputArea ownWidget;

    Editor editor;
    // Once an Editor exists, each widget already present gets one filter: the window, the panel
    // and the field.
    QCOMPARE(filtersOn(&window), 1);
    QCOMPARE(filtersOn(panel), 1);
    QCOMPARE(filtersOn(field), 1);
    // Menus, their children, an OutputArea, and the Editor with its document get no filter.
    QCOMPARE(filtersOn(&menu), 0);
    QCOMPARE(filtersOn(menuChild), 0);
    QCOMPARE(filtersOn(&ownWidget), 0);
    QCOMPARE(filtersOn(&editor), 0);
    QCOMPARE(filtersOn(editor.document()), 0);

    QWidget later;
    // A widget created after the Editor gets no filter.
    QCOMPARE(filtersOn(&later), 0);

    // The filters change no event.
    QTest::keyClicks(field, QStringLiteral("typed"));
    QCOMPARE(field->text(), QStringLiteral("typed"));
}

void tst_Editor::targetMainWidgetIsNullUntilSetAndWhenGone()
{
    // Before anything is set, the target main widget is null.
    QCOMPARE(QMMistlark::targetMainWidget(), nullptr);
    {
        QWidget main;
        QMMistlark::setTargetMainWidget(&main);
        QCOMPARE(QMMistlark::targetMainWidget(), &main);
    }
    // After the widget set as target is destroyed, the getter returns null again.
    QCOMPARE(QMMistlark::targetMainWidget(), nullptr);
}

TARSEL_APP_TEST_MAIN(tst_Editor)
#include "tst_Editor.moc"
