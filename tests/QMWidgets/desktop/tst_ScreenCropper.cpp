#include "ButtonLookup.h"
#include "ChildRun.h"
#include "DesktopStandIn.h"
#include "LinkCatcher.h"
#include "ModalAnswer.h"
#include "PaintedText.h"
#include "TestApp.h"

#include "QMWidgets/desktop/ScreenCropper.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

using QMWidgets::ScreenCropper;

// Qt Test runs each private slot as a test function, with init before it and cleanup after it; a
// slot ending in _data supplies the rows for the function of the same name.
class tst_ScreenCropper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cropsTheDraggedPiece_data();
    void cropsTheDraggedPiece();
    void ownerMayDeleteItOnItsSignals_data();
    void ownerMayDeleteItOnItsSignals();
    void helpTextFitsItsBox_data();
    void helpTextFitsItsBox();
    void escapeWhileSelectingCancels();
    void closingTakesItsCursorsAway_data();
    void closingTakesItsCursorsAway();
    void savesUnderTheHomeWithoutDesktop();
    void savesOnTheDesktopWhenItExists();
    void saveRevealsTheFileWhenAsked_data();
    void saveRevealsTheFileWhenAsked();
    void failedSaveWarnsAndIsNotReported();
    void keyAShowsTheAboutBox();

private:
    // Returns a null QImage when the cropper never gets exposed; the caller's size comparison then
    // fails instead of crashing.
    QImage cropWith(ScreenCropper &cropper, const QPoint &from, const QPoint &to,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    DesktopStandIn *m_desktop = nullptr;
    // Saving tests compare its links() with the folder URLs they expect to be opened; init clears
    // it so each test sees only its own links.
    LinkCatcher m_links{{"file"}};
};

void tst_ScreenCropper::initTestCase()
{
    // The cropper grabs and covers the whole screen: never on a desktop that someone is using.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QFAIL("this test runs only on the offscreen platform");
}

void tst_ScreenCropper::init()
{
    m_desktop = new DesktopStandIn;
    // The tests compare grabs against picture(), so the pattern has to be on screen before any
    // cropper grabs.
    m_desktop->setPicture(DesktopStandIn::pattern(1));
    m_desktop->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_desktop));
    // Clearing here keeps links caught by one test from showing up in the next test's comparison.
    m_links.clear();
}

void tst_ScreenCropper::cleanup()
{
    delete m_desktop;
    m_desktop = nullptr;
    // savesOnTheDesktopWhenItExists creates this folder; removing it keeps
    // savesUnderTheHomeWithoutDesktop, whose help text must name the home location, independent of
    // test order.
    QDir(TestApp::homePath() + "/Desktop").removeRecursively();
    // restoreOverrideCursor pops only one cursor per call, so the loop runs until the
    // application's stack is empty, whatever a failed test left on it.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

QImage tst_ScreenCropper::cropWith(ScreenCropper &cropper, const QPoint &from, const QPoint &to,
                                   Qt::KeyboardModifiers modifiers)
{
    cropper.grabScreen();
    if (!QTest::qWaitForWindowExposed(&cropper))
        return QImage();
    // The selection ends when the mouse is released, and by then the cropper has taken the piece;
    // modifiers are held during the drag, as the Alt rows of the reveal test need.
    dragSelection(&cropper, from, to, modifiers);
    return cropper.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

void tst_ScreenCropper::cropsTheDraggedPiece_data()
{
    // The rows with a size set switch the cropper to display mode 2 and resize it to that size, so
    // the desktop is drawn scaled into the window.
    QTest::addColumn<QSize>("window"); // none: full screen
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("piece");
    // Both end pixels count: x runs from 100 to 299, which is 200 pixels, and y runs from 100 to
    // 149, which is 50 pixels.
    QTest::newRow("down and to the right") << QSize() << QPoint(100, 100) << QPoint(299, 149) << QRect(100, 100, 200, 50);
    QTest::newRow("up and to the left gives the same piece") << QSize() << QPoint(299, 149) << QPoint(100, 100)
                                                             << QRect(100, 100, 200, 50);
    // When press and release land on the same pixel, the piece is that one pixel, 1x1.
    QTest::newRow("a plain click gives one pixel") << QSize() << QPoint(40, 30) << QPoint(40, 30) << QRect(40, 30, 1, 1);
    // (0, 0) would stand for the centre in QTest's mouse functions.
    QTest::newRow("up to the screen's last pixel") << QSize() << QPoint(1, 1) << QPoint(799, 599) << QRect(1, 1, 799, 599);
    // An empty rectangle used to copy the whole desktop.
    QTest::newRow("ending one pixel left of the press") << QSize() << QPoint(300, 100) << QPoint(299, 400)
                                                        << QRect(299, 100, 2, 301);
    // The end point is one row above the press, so the rectangle is normalised to rows 299 and 300
    // (height 2) and columns 100 to 400 (width 301).
    QTest::newRow("ending one pixel above the press") << QSize() << QPoint(100, 300) << QPoint(400, 299)
                                                      << QRect(100, 299, 301, 2);
    // The desktop is drawn stretched over a smaller window: the piece used to be cut at window coordinates.
    QTest::newRow("half the screen's size") << QSize(400, 300) << QPoint(100, 50) << QPoint(149, 99)
                                            << QRect(200, 100, 100, 100);
    // The window is 600/800 of the screen, so window pixels scale by 4/3: start 30 maps to 40, and
    // 30 window pixels (30 to 59) map to 40 screen pixels.
    QTest::newRow("three quarters of it") << QSize(600, 450) << QPoint(30, 30) << QPoint(59, 59)
                                          << QRect(40, 40, 40, 40);
    // At half size each window pixel covers 2 x 2 screen pixels, so a click at 40,30 picks 80,60
    // with a size of 2x2.
    QTest::newRow("a click in a half-size window") << QSize(400, 300) << QPoint(40, 30) << QPoint(40, 30)
                                                   << QRect(80, 60, 2, 2);
}

void tst_ScreenCropper::cropsTheDraggedPiece()
{
    QFETCH(QSize, window);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, piece);

    ScreenCropper cropper;
    if (window.isValid()) {
        cropper.setDisplayMode(2);
        cropper.resize(window);
    }
    QStringList events;
    QImage signalled;
    connect(&cropper, qOverload<QPixmap>(&ScreenCropper::done), [&](const QPixmap &pixmap) {
        // Records isHidden at the moment of emission; the expected value 1 means the cropper has
        // already hidden itself when done(QPixmap) arrives.
        events << QStringLiteral("done(QPixmap) hidden=%1").arg(cropper.isHidden());
        signalled = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    });
    connect(&cropper, qOverload<>(&ScreenCropper::done), [&] { events << QStringLiteral("done()"); });

    const QImage cropped = cropWith(cropper, from, to);
    if (window.isValid())
        QCOMPARE(cropper.size(), window);
    else
        QCOMPARE(cropper.geometry(), QGuiApplication::primaryScreen()->geometry());
    // The order matters: done(QPixmap) comes first, while the cropper is hidden, and done() comes
    // after it.
    QCOMPARE(events, QStringList({"done(QPixmap) hidden=1", "done()"}));
    const QImage expected = m_desktop->picture().copy(piece);
    // Comparing sizes first gives a readable failure before the pixel-by-pixel image comparisons.
    QCOMPARE(cropped.size(), piece.size());
    QVERIFY(cropped == expected);
    QVERIFY(signalled == expected);
}

void tst_ScreenCropper::ownerMayDeleteItOnItsSignals_data()
{
    QTest::addColumn<QString>("deletingSignal");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("on closed()") << "closed()" << QStringList{"closed()"};
    // The drag from 100,100 to 199,149 gives a 100x50 piece; closed() is emitted before
    // done(QPixmap), and done() is never seen because the cropper is already deleted.
    QTest::newRow("on done(QPixmap)") << "done(QPixmap)" << QStringList{"closed()", "done(QPixmap) 100x50"};
}

// The owner deletes the cropper in a slot on one of the signals of a release: the release must read nothing of
// it afterwards (in a process of its own: freed memory aborts the sanitizer build).
void tst_ScreenCropper::ownerMayDeleteItOnItsSignals()
{
    // When ranRowInChild returns true, the row has already been handled in its own process, so
    // this call stops here.
    if (ranRowInChild())
        return;
    QFETCH(QString, deletingSignal);
    QFETCH(QStringList, seen);
    // QPointer becomes null when the cropper is deleted, so the checks below can tell it is gone
    // without touching freed memory.
    QPointer<ScreenCropper> cropper = new ScreenCropper;
    QStringList events;
    const auto owner = [&](const QString &event) {
        events << event;
        // The match is on the start of the text, so "done(QPixmap)" matches the recorded
        // "done(QPixmap) 100x50" but not "done()".
        if (event.startsWith(deletingSignal))
            delete cropper;
    };
    connect(cropper, &ScreenCropper::closed, [&] { owner("closed()"); });
    connect(cropper, qOverload<QPixmap>(&ScreenCropper::done), [&](const QPixmap &piece) {
        owner(QStringLiteral("done(QPixmap) %1x%2").arg(piece.width()).arg(piece.height()));
    });
    connect(cropper, qOverload<>(&ScreenCropper::done), [&] { owner("done()"); });

    cropper->grabScreen();
    QVERIFY(QTest::qWaitForWindowExposed(cropper));
    dragSelection(cropper, QPoint(100, 100), QPoint(199, 149));
    QVERIFY(cropper.isNull());
    QCOMPARE(events, seen);
}

void tst_ScreenCropper::helpTextFitsItsBox_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("helpText"); // none: the built-in one
    // The box used to be a fifth of the window's height, too low for the text even on this small screen.
    QTest::newRow("full screen") << QSize(800, 600) << QString();
    QTest::newRow("half the screen's size") << QSize(400, 300) << QString();
    QTest::newRow("a small window") << QSize(220, 160) << QString();
    QTest::newRow("a text of one's own") << QSize(400, 300) << QString("Drag over the chart\nEscape cancels");
}

// Text that does not fit the rectangle it is drawn into is clipped to it, and lines are cut off: every line
// must lie inside the box, unclipped.
void tst_ScreenCropper::helpTextFitsItsBox()
{
    QFETCH(QSize, window);
    QFETCH(QString, helpText);
    // Turns any literal backslash-n pair into a real line break before the text is handed to the
    // cropper.
    helpText.replace("\\n", "\n");
    ScreenCropper cropper;
    // An empty text keeps the built-in help text, which is then read back through helpText() for
    // the final comparison.
    cropper.setHelpText(helpText);
    cropper.resize(window);
    // Each entry is one drawn piece of text: its box, the shape that holds it and the clip that
    // was set when it was painted.
    const QList<PaintedText> lines = paintedTexts(cropper);

    QVERIFY(!lines.isEmpty());
    QString painted;
    for (const PaintedText &line : lines) {
        const auto show = [](const QRectF &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        const QString where = QStringLiteral("\"%1\" at %2 in the box %3, clipped to %4")
                                  .arg(line.text, show(line.box), show(line.shape), show(line.clip));
        // Three rules per line: its shape lies inside the window, its box lies inside its shape,
        // and no clip was set.
        QVERIFY2(QRectF(QPointF(0, 0), window).contains(line.shape), qPrintable(where));
        QVERIFY2(line.shape.contains(line.box), qPrintable(where));
        QVERIFY2(line.clip.isNull(), qPrintable(where));
        // Lines are joined with spaces and both sides are simplified, so a line break in the
        // source matches a wrap between painted lines.
        painted += line.text + ' ';
    }
    const QString shown = helpText.isEmpty() ? cropper.helpText() : helpText;
    QCOMPARE(painted.simplified(), shown.simplified());
}

void tst_ScreenCropper::escapeWhileSelectingCancels()
{
    ScreenCropper cropper;
    cropper.grabScreen();
    QVERIFY(QTest::qWaitForWindowActive(&cropper));
    QStringList events;
    connect(&cropper, &ScreenCropper::closed, [&] { events << "closed"; });
    connect(&cropper, &ScreenCropper::escaped, [&] { events << "escaped"; });
    connect(&cropper, qOverload<>(&ScreenCropper::done), [&] { events << "done"; });

    // The button is pressed but never released, so Escape arrives in the middle of a selection.
    QTest::mousePress(&cropper, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::keyClick(&cropper, Qt::Key_Escape);
    // Escape gives closed and then escaped, and never done.
    QCOMPARE(events, QStringList({"closed", "escaped"}));
    QVERIFY(cropper.isHidden());
}

void tst_ScreenCropper::closingTakesItsCursorsAway_data()
{
    QTest::addColumn<int>("ending");
    // Each number picks a case of the switch below.
    QTest::newRow("release") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("slotClose") << 2;
    QTest::newRow("a second grab, then release") << 3;
}

void tst_ScreenCropper::closingTakesItsCursorsAway()
{
    QFETCH(int, ending);
    ScreenCropper cropper;
    cropper.grabScreen();
    QVERIFY(QTest::qWaitForWindowActive(&cropper));
    QVERIFY(QGuiApplication::overrideCursor());
    // grabScreen puts a cross cursor on the application's override stack; each ending must take it
    // off again.
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);

    switch (ending) {
    case 0:
        dragSelection(&cropper, QPoint(5, 5), QPoint(20, 20));
        break;
    case 1:
        QTest::keyClick(&cropper, Qt::Key_Escape);
        break;
    case 2:
        cropper.slotClose();
        break;
    case 3:
        // A second grabScreen while the cropper is already showing must not leave an extra cursor
        // behind after the release.
        cropper.grabScreen();
        dragSelection(&cropper, QPoint(5, 5), QPoint(20, 20));
        break;
    }
    QVERIFY(cropper.isHidden());
    QVERIFY2(!QGuiApplication::overrideCursor(), "a cursor of the cropper stayed on the application's stack");
}

void tst_ScreenCropper::savesUnderTheHomeWithoutDesktop()
{
    ScreenCropper cropper;
    // cleanup removed the Desktop folder, so the help text names the home location as the place to
    // save.
    QVERIFY(cropper.helpText().contains("The image file will be saved in Home Location\n"));
    const QImage piece = cropWith(cropper, QPoint(10, 20), QPoint(59, 39));
    QSignalSpy saved(&cropper, &ScreenCropper::saved);
    // Taken before the save, so the second written in the file name can differ from it by at most
    // one tick.
    const QDateTime before = QDateTime::currentDateTime();
    cropper.slotSave();
    QCOMPARE(saved.count(), 1);

    const QStringList files = QDir(TestApp::homePath()).entryList({"ScreenShot_*.png"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    // "ScreenShot_" is 11 characters long, and the stamp that follows it, in the format
    // yyyy-MM-dd_hh-mm-ss, is 19.
    const QDateTime stamp = QDateTime::fromString(files.first().mid(11, 19), "yyyy-MM-dd_hh-mm-ss");
    QVERIFY2(stamp.isValid(), qPrintable(files.first()));
    QVERIFY(qAbs(stamp.secsTo(before)) <= 1);
    QImage reloaded(TestApp::homePath() + '/' + files.first());
    QVERIFY(reloaded.convertToFormat(QImage::Format_RGB32) == piece);
    // The file is removed so it cannot be counted by later tests that list the same folder.
    QVERIFY(QFile::remove(TestApp::homePath() + '/' + files.first()));
    // Without Alt or Return, saving must not open the folder.
    QVERIFY(m_links.links().isEmpty());
}

void tst_ScreenCropper::savesOnTheDesktopWhenItExists()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QVERIFY(QDir().mkpath(desktop));
    ScreenCropper cropper;
    QVERIFY(cropper.helpText().contains("The image file will be saved on Desktop\n"));
    // This drag goes up and to the left, so it also checks that a normalised selection is what
    // gets saved.
    const QImage piece = cropWith(cropper, QPoint(300, 200), QPoint(250, 100));
    cropper.slotSave();
    const QStringList files = QDir(desktop).entryList({"ScreenShot_*.png"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(QImage(desktop + '/' + files.first()).convertToFormat(QImage::Format_RGB32) == piece);
}

void tst_ScreenCropper::saveRevealsTheFileWhenAsked_data()
{
    QTest::addColumn<bool>("altAtRelease");
    QTest::addColumn<bool>("returnPressed");
    QTest::addColumn<bool>("revealed");
    QTest::newRow("neither") << false << false << false;
    QTest::newRow("Alt held at the release") << true << false << true;
    QTest::newRow("Return pressed while selecting") << false << true << true;
}

void tst_ScreenCropper::saveRevealsTheFileWhenAsked()
{
    QFETCH(bool, altAtRelease);
    QFETCH(bool, returnPressed);
    QFETCH(bool, revealed);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QVERIFY(QDir().mkpath(desktop));
    ScreenCropper cropper;
    cropper.grabScreen();
    QVERIFY(QTest::qWaitForWindowActive(&cropper));
    // Return is pressed before the drag, while the cropper is waiting for a selection.
    if (returnPressed)
        QTest::keyClick(&cropper, Qt::Key_Return);
    dragSelection(&cropper, QPoint(1, 1), QPoint(8, 8), altAtRelease ? Qt::AltModifier : Qt::NoModifier);
    cropper.slotSave();
    // Saving twice checks that the request to reveal the file holds for every save, not only the
    // first.
    cropper.slotSave();

    // With no file manager on the machine the file's folder is opened, once for each save.
    QList<QUrl> expected;
    if (revealed)
        expected = {QUrl::fromLocalFile(desktop), QUrl::fromLocalFile(desktop)};
    QCOMPARE(m_links.links(), expected);
}

void tst_ScreenCropper::failedSaveWarnsAndIsNotReported()
{
    ScreenCropper cropper;
    cropWith(cropper, QPoint(10, 10), QPoint(20, 20));
    // Folders at the names the next few seconds give leave no way to write the file.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList names;
    // Covers the current second and the two after it, so whichever second slotSave uses for its
    // file name, a folder already sits at that path.
    for (int second = 0; second < 3; ++second) {
        names << TestApp::homePath() + "/ScreenShot_" + now.addSecs(second).toString("yyyy-MM-dd_hh-mm-ss") + ".png";
        QVERIFY(QDir().mkpath(names.last()));
    }
    QSignalSpy saved(&cropper, &ScreenCropper::saved);
    QString warning;
    // Collects the text of every label in the warning box, then clicks its first push button to
    // close it.
    answerNextModal(this, [&warning](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            warning += label->text();
        box->findChild<QPushButton *>()->click();
    });
    cropper.slotSave();
    // A failed save emits no saved signal.
    QCOMPARE(saved.count(), 0);
    const bool namesTheFile = std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
        // The warning must name one of the blocked paths, written with the platform's separators.
        return warning.contains(QDir::toNativeSeparators(name));
    });
    QVERIFY2(namesTheFile, qPrintable(warning));
    for (const QString &name : names)
        QDir(name).removeRecursively();
}

void tst_ScreenCropper::keyAShowsTheAboutBox()
{
    ScreenCropper cropper;
    cropper.grabScreen();
    QVERIFY(QTest::qWaitForWindowActive(&cropper));
    QString shown;
    answerNextModal(this, [&shown](QWidget *box) {
        shown = box->objectName();
        // Ok is clicked so the modal box returns and the key press below completes.
        buttonWithText(box, "&Ok")->click();
    });
    QTest::keyClick(&cropper, Qt::Key_A);
    QCOMPARE(shown, QString("AboutDialog"));
    // No modal widget is left open after Ok.
    QVERIFY(!QApplication::activeModalWidget());
    // The box leaves the selection as it was.
    QVERIFY(cropper.isVisible());
}

// The .moc file included below holds the meta-object code that Q_OBJECT needs for a class declared
// in a .cpp file.
TARSEL_APP_TEST_MAIN(tst_ScreenCropper)
#include "tst_ScreenCropper.moc"
